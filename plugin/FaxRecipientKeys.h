// The recipient key of a batch-fax page: one recipient per customer and fax number, so that
// every page goes to the fax number of the contact it was made for. Layer: plugin.
//
// Contacts of one customer whose fax numbers have the same dialling digits share the customer's
// recipient; a customer's second (third, ...) fax number gets the customer number with "#2"
// ("#3", ...). A key never holds "=", which ends a key in a recipient line.
#pragma once

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

class TFaxRecipientKeys {
public:
    // Forgets every key: a new page generation starts afresh.
    void Clear();
    // The key of a page for the customer and the contact's fax number.
    QString KeyFor(const QString& customer, const QString& fax);

    // The digits of a fax number, by which two numbers are the same recipient.
    static QString DiallingDigits(const QString& fax);

private:
    // (customer, dialling digits) -> key; key base -> how many keys it has.
    QHash<QPair<QString, QString>, QString> FKeys;
    QHash<QString, int> FCounts;
    QSet<QString> FUsed;
};
