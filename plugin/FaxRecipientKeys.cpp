// The recipient keys of batch-fax pages. Layer: plugin.
#include "plugin/FaxRecipientKeys.h"

void TFaxRecipientKeys::Clear()
{
    FKeys.clear();
    FCounts.clear();
    FUsed.clear();
}

QString TFaxRecipientKeys::DiallingDigits(const QString& fax)
{
    QString digits;
    for (const QChar c : fax) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
    }
    return digits;
}

QString TFaxRecipientKeys::KeyFor(const QString& customer, const QString& fax)
{
    const QPair<QString, QString> id(customer, DiallingDigits(fax));
    const auto found = FKeys.constFind(id);
    if (found != FKeys.constEnd())
        return found.value();
    // "=" ends a key in a recipient line; the count keeps apart the numbers that differ only
    // there, and a key already given (another customer's "C1#2") is never given twice.
    QString base = customer;
    base.replace(u'=', u'_');
    int& count = FCounts[base];
    QString key;
    do {
        ++count;
        key = count == 1 ? base : base + u'#' + QString::number(count);
    } while (FUsed.contains(key));
    FUsed.insert(key);
    FKeys.insert(id, key);
    return key;
}
