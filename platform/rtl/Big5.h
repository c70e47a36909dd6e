// The Big5 (code page 950) codec used at the program's edges: files and peers. Layer: platform/rtl.
#pragma once

#include <QByteArray>
#include <QString>

namespace Big5 {
// Bytes in code page 950 to text. A byte sequence that is not Big5 becomes U+FFFD, never an error.
QString Decode(const QByteArray& bytes);
// Text to code page 950 bytes. A character Big5 cannot hold becomes "?".
QByteArray Encode(const QString& text);
// Whether every character of the text has a Big5 form.
bool CanEncode(const QString& text);
}

// Text in another named code page ("GBK", "CP1251"); empty name means Big5.
QString DecodeCodePage(const QByteArray& bytes, const char* codePage);
QByteArray EncodeCodePage(const QString& text, const char* codePage);
