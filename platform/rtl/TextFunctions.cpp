// Text functions of the class library. Layer: platform/rtl.
#include "platform/rtl/TextFunctions.h"

// Trims, compares, changes case and quotes text, leaving the argument untouched and returning the
// result by value. Trim runs the two one-sided trims in turn, so a text of blanks alone becomes
// empty. QuotedStr and DequotedStr are a pair: the first doubles inner quotes, the second folds
// them back.
QString TrimLeft(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) <= QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString TrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) <= QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString Trim(const QString& text) { return TrimLeft(TrimRight(text)); }

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

int CompareText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

QString UpperCase(const QString& text) { return text.toUpper(); }

QString LowerCase(const QString& text) { return text.toLower(); }

QString QuotedStr(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString DequotedStr(const QString& text, QChar quote)
{
    if (!text.startsWith(quote))
        return text;
    QString out;
    qsizetype i = 1;
    while (i < text.size()) {
        // Two quotes in a row stand for one; a lone quote ends the text, and what follows it is
        // left out: 'a''b'c gives a'b.
        if (text.at(i) == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                out += quote;
                i += 2;
                continue;
            }
            break;
        }
        out += text.at(i++);
    }
    return out;
}
