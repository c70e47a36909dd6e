// The component text writer. Layer: platform/classes.
#include "platform/classes/streaming/TComponentTextWriter.h"

#include "platform/rtl/Big5.h"

#include <QLocale>
#include <cmath>

namespace {

// Turns a tree of blocks back into component text that TComponentTextParser can read. Write and
// WriteBytes start WriteBlock, which writes the header, the properties and then the nested blocks,
// calling itself for each. Values go through FormatValue, which calls itself for lists and comes
// back to WriteProperties for collection items. The indent handed down is that of the line a value
// starts on.
const QString CrLf = QStringLiteral("\r\n");

QString Blanks(int count) { return QString(count, u' '); }

void WriteProperties(
    QString& out, const QList<TTextProperty>& properties, int indent, const char* codePage)
{
    for (const TTextProperty& p : properties)
        out += Blanks(indent) + p.Path + QStringLiteral(" = ")
            + TComponentTextWriter::FormatValue(p.Value, indent, codePage) + CrLf;
}

void WriteBlock(QString& out, const TTextBlock& block, int indent, const char* codePage)
{
    out += Blanks(indent) + TextBlockKeyword(block.Kind) + u' ';
    if (!block.Name.isEmpty())
        out += block.Name + QStringLiteral(": ");
    out += block.ClassName;
    // A negative index means the block has none, so no brackets are written.
    if (block.Index >= 0)
        out += QStringLiteral(" [%1]").arg(block.Index);
    out += CrLf;
    // Properties must come before nested blocks; the parser accepts none after the first block.
    WriteProperties(out, block.Properties, indent + 2, codePage);
    for (const TTextBlock& child : block.Children)
        WriteBlock(out, child, indent + 2, codePage);
    out += Blanks(indent) + QStringLiteral("end") + CrLf;
}

}

QString TComponentTextWriter::Write(const TTextBlock& block, const char* codePage)
{
    QString out;
    WriteBlock(out, block, 0, codePage);
    return out;
}

QByteArray TComponentTextWriter::WriteBytes(const TTextBlock& block, const char* codePage)
{
    const QString text = Write(block, codePage);
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return EncodeCodePage(text, codePage);
    return text.toLatin1();
}

QString TComponentTextWriter::FormatValue(const TTextValue& value, int indent, const char* codePage)
{
    switch (value.Kind) {
    case TTextValueKind::Integer:
        return QString::number(value.Integer);
    case TTextValueKind::Float:
        return FormatFloat(value.Float)
            + (value.FloatSuffix.isNull() ? QString() : QString(value.FloatSuffix));
    case TTextValueKind::String:
        return QuoteString(value.Text, codePage);
    case TTextValueKind::Identifier:
        return value.Text;
    case TTextValueKind::Set:
        return u'[' + value.Members.join(QStringLiteral(", ")) + u']';
    case TTextValueKind::List: {
        QString out = QStringLiteral("(");
        // With indent 2 the items stand at 4 blanks, those of a list inside it at 6. An empty list
        // is "()".
        for (const TTextValue& item : value.Items)
            out += CrLf + Blanks(indent + 2) + FormatValue(item, indent + 2, codePage);
        return out + u')';
    }
    case TTextValueKind::Collection: {
        QString out = QStringLiteral("<");
        for (const TTextCollectionItem& item : value.CollectionItems) {
            out += CrLf + Blanks(indent + 2);
            if (item.Index >= 0)
                out += QStringLiteral("[%1] ").arg(item.Index);
            out += QStringLiteral("item") + CrLf;
            WriteProperties(out, item.Properties, indent + 4, codePage);
            out += Blanks(indent + 2) + QStringLiteral("end");
        }
        return out + u'>';
    }
    case TTextValueKind::Binary: {
        QString out = QStringLiteral("{");
        const QByteArray hex = value.Binary.toHex().toUpper();
        // Two digits a byte: 40 bytes make 80 digits, one line of 64 and one of 16.
        for (qsizetype i = 0; i < hex.size(); i += BinaryBytesPerLine * 2)
            out += CrLf + Blanks(indent + 2)
                + QString::fromLatin1(hex.mid(i, BinaryBytesPerLine * 2));
        return out + u'}';
    }
    }
    return QString();
}

QString TComponentTextWriter::QuoteString(const QString& text, const char* codePage)
{
    Q_UNUSED(codePage);
    if (text.isEmpty())
        return QStringLiteral("''");
    QString out;
    bool quoted = false;
    // Closes an open quoted run first, since "#" between quotes would be plain text: a, CR, LF, b
    // becomes 'a'#13#10'b'.
    auto code = [&](uint unit) {
        if (quoted) {
            out += u'\'';
            quoted = false;
        }
        out += u'#' + QString::number(unit);
    };
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // 0x7F is a control character and is written as a code. A digit after a code opens a new
        // quoted run, so it cannot be read as part of the code.
        if (u >= 0x20 && u < 0x7F) {
            if (!quoted) {
                out += u'\'';
                quoted = true;
            }
            out += c;
            if (u == u'\'')
                out += c;
        } else {
            code(u);
        }
    }
    if (quoted)
        out += u'\'';
    return out;
}

QString TComponentTextWriter::FormatFloat(double value)
{
    // The number format has no form for infinity or NaN, so both are written as zero and the value
    // is lost.
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Without a point or exponent the parser would read an integer, and would refuse a suffix: 3
    // becomes "3.0", while "1e+21" stays.
    if (!s.contains(u'.') && !s.contains(u'e'))
        s += QStringLiteral(".0");
    return s;
}
