// The printers of QtPrinters.h.
#include "tests/support/QtPrinters.h"

#include <ostream>

// Writes Qt values to a stream as quoted, escaped text and spells out null and invalid ones, so
// that they can't be mistaken for empty ones. The list and variant overloads pass their contents
// to the string and byte array overloads, so a null string inside a list still shows as null.
void PrintTo(const QString& value, std::ostream* os)
{
    if (value.isNull()) {
        *os << "null QString";
        return;
    }
    QString quoted = value;
    // Backslashes go first: doubled later, they would include the ones that the other escapes add.
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    quoted.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    quoted.replace(u'\t', QStringLiteral("\\t"));
    *os << '"' << quoted.toStdString() << '"';
}

void PrintTo(const QStringList& value, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (i > 0)
            *os << ", ";
        PrintTo(value.at(i), os);
    }
    *os << '}';
}

void PrintTo(const QByteArray& value, std::ostream* os)
{
    if (value.isNull()) {
        *os << "null QByteArray";
        return;
    }
    // Bytes outside printable ASCII as \xNN, so that Big5 and control bytes show exactly.
    *os << "b\"";
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : value) {
        // Plain char may be signed, and a negative value would index outside hex. As unsigned,
        // 0xB0 splits into 0xB and 0 and prints \xB0.
        const auto u = static_cast<unsigned char>(c);
        if (u == '\\' || u == '"')
            *os << '\\' << c;
        else if (u >= 0x20 && u < 0x7F)
            *os << c;
        else
            *os << "\\x" << hex[u >> 4] << hex[u & 0xF];
    }
    *os << '"';
}

void PrintTo(const QVariant& value, std::ostream* os)
{
    if (!value.isValid()) {
        *os << "invalid QVariant";
        return;
    }
    *os << "QVariant(" << value.typeName() << ", ";
    // Byte arrays come before the string test because they convert to QString too, which would
    // hide their exact bytes. An int has no branch of its own and prints as its text, "42".
    if (value.metaType().id() == QMetaType::QByteArray)
        PrintTo(value.toByteArray(), os);
    else if (value.metaType().id() == QMetaType::QStringList)
        PrintTo(value.toStringList(), os);
    else if (value.canConvert<QString>())
        PrintTo(value.toString(), os);
    else
        *os << "?";
    *os << ')';
}
