// Recipient lines and the checks of what reaches a spool command or a message header.
// Layer: peers/sendwire.
#include "peers/sendwire/core/SendWireRecipients.h"

// Splits recipient lines into fields and screens single texts before use. ParseRecipients does not
// judge address or number; DiallableNumber and UsableAddress do, and answer an empty text for a
// refusal, which callers must check. OneLine refuses nothing and only replaces characters.
QList<TSendWireRecipient> ParseRecipients(const QStringList& lines)
{
    QList<TSendWireRecipient> out;
    for (const QString& line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // "A7=|0123|1,x,3" gives key "A7", no address, fax "0123" and pages 1 and 3.
        const QStringList parts = line.mid(eq + 1).split(QLatin1Char('|'));
        if (parts.size() < 3)
            continue;
        TSendWireRecipient r;
        r.Key = line.left(eq);
        r.EMail = parts.at(0).trimmed();
        r.Fax = parts.at(1).trimmed();
        for (const QString& n : parts.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int page = n.trimmed().toInt(&ok);
            if (ok && page > 0)
                r.Pages.append(page);
        }
        // A recipient without a valid page would get nothing and is dropped.
        if (!r.Pages.isEmpty())
            out.append(r);
    }
    return out;
}

// Spaces are removed, any other unlisted character refuses the whole number: "+49 (30) 12" becomes
// "+49(30)12".
QString DiallableNumber(const QString& fax)
{
    QString out;
    bool digit = false;
    for (const QChar c : fax) {
        if (c == QLatin1Char(' '))
            continue;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digit = true;
        else if (!QStringLiteral("+-()*#,").contains(c))
            return {};
        out += c;
    }
    // A leading "-" would read as an option of the spool program.
    if (!digit || out.startsWith(QLatin1Char('-')) || out.startsWith(QLatin1Char(',')))
        return {};
    return out;
}

QString UsableAddress(const QString& address)
{
    const QString a = address.trimmed();
    const qsizetype at = a.indexOf(QLatin1Char('@'));
    // Exactly one "@", neither first nor last.
    if (at <= 0 || at != a.lastIndexOf(QLatin1Char('@')) || at == a.size() - 1)
        return {};
    for (const QChar c : a)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f
            || QStringLiteral("\"<>(),;:[]\\").contains(c))
            return {};
    return a;
}

// A line break would begin a new header line. Each character is replaced singly, so the length
// stays the same.
QString OneLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return out;
}
