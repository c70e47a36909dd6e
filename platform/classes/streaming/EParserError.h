// EParserError: a component text that does not parse. Layer: platform/classes.
// A kind of EReadError, so that callers that catch read errors catch it too.
#pragma once

#include "platform/rtl/Exceptions.h"

class EParserError : public EReadError {
public:
    // The message reads "<what> on line <line>" as the class library words it.
    EParserError(const QString& what, int line)
        : EReadError(QStringLiteral("%1 on line %2").arg(what).arg(line))
        , FLine(line)
    {
    }
    QString ClassName() const override { return QStringLiteral("EParserError"); }
    // The line of the text (counted from 1) where the error was found.
    int Line() const { return FLine; }

private:
    int FLine = 0;
};
