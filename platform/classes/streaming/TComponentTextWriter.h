// TComponentTextWriter: a syntax tree back into component text. Layer: platform/classes.
//
// The text is written as the newer writers do: a header per block, two more blanks per level, CR LF
// line ends. Strings are printable ASCII inside quotes with quotes doubled; every other character
// is a character code #nnnn, its UTF-16 code unit. So the text is plain ASCII (and so the same in
// any code page) and holds any character, not only those Big5 has. A string
// is never broken across lines; only lists "(", collections "<" and binary data "{" span several
// lines, and each ends on the last character of its last line.
#pragma once

#include "platform/classes/streaming/ComponentTextTree.h"

class TComponentTextWriter {
public:
    // The block's text, ending with CR LF after the last "end".
    static QString Write(const TTextBlock& block, const char* codePage = nullptr);
    // The same text as bytes of the code page (none: Big5), for a file.
    static QByteArray WriteBytes(const TTextBlock& block, const char* codePage = nullptr);

    // One value as it stands after "Path = "; continuation lines are indented by indent + 2.
    static QString FormatValue(const TTextValue& value, int indent, const char* codePage = nullptr);
    // A string as quoted runs and character codes ("''" when empty).
    static QString QuoteString(const QString& text, const char* codePage = nullptr);
    // A fraction with a point and as few digits as read back to the same number
    // ("105.833333333333").
    static QString FormatFloat(double value);

    // Binary data is written 32 bytes (64 hexadecimal digits) a line.
    static constexpr int BinaryBytesPerLine = 32;
};
