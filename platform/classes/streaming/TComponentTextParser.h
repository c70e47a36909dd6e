// TComponentTextParser: the component text format into its syntax tree. Layer: platform/classes.
//
// The text is the ANSI bytes of the workstation's code page, and nothing in it names the code page.
// Raw bytes inside quotes are characters of that code page (Big5 unless another is asked for); a
// character code #nnn is always a UTF-16 code unit (#176 is the degree sign, #25991 a CJK
// character), as every writer of the format means it.
// The whole text is parsed before anything is assigned; any fault raises EParserError with the
// line.
#pragma once

#include "platform/classes/streaming/ComponentTextTree.h"
#include "platform/classes/streaming/EParserError.h"

class TComponentTextParser {
public:
    // Parses the bytes of a file; codePage names the ANSI code page (none: Big5, "GBK", "CP1251").
    static TTextBlock ParseBytes(const QByteArray& bytes, const char* codePage = nullptr);
    // Parses a text that is already characters (an addition file's element, a resource decoded as
    // UTF-8); character codes below 256 are still bytes of the code page.
    static TTextBlock Parse(const QString& text, const char* codePage = nullptr);

    // Values deeper than this (nested lists, blocks) are refused rather than risking the stack.
    static constexpr int MaxDepth = 100;
};
