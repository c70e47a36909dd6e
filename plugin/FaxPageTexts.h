// The texts a batch-fax page prints and the option form shows: the recipient block of the cover,
// the sender block and the activity's lines. Layer: plugin.
#pragma once

#include <QString>
#include <QStringList>

// What the cover shows about each recipient (the option form's cover check boxes).
struct TFaxCoverChoice {
    bool ShowCustomerName = false;
    // 0 the customer's full name, 1 its short name.
    int CustomerNameKind = 0;
    bool ShowContactName = false;
    bool ShowJobTitle = false;
};

// One contact's recipient values, as the report's row holds them.
struct TFaxRecipientValues {
    QString FullName; // DFA003
    QString ShortName; // DFA002
    QString ContactName; // IQB005
    QString JobTitle; // IQB006
};

// The recipient block: the customer name; the contact name after CR LF and " 收件人姓名 " when
// the text is not empty; the job title after a blank when the text is not empty.
QString FaxRecipientText(const TFaxCoverChoice& choice, const TFaxRecipientValues& values);

// The sender block: "寄件者姓名：" + name, then "傳真：" + fax and "電話：" + phone, each after a
// line break when the text is not empty; empty values are left out. With no name the block
// begins with the label's design text.
QString FaxSenderBlock(
    const QString& designText, const QString& name, const QString& fax, const QString& phone);

// The activity's values (CRMIQA IQA002 ... IQA010), as text.
struct TFaxActivityValues {
    QString Nature, FirstDate, LastDate, StartTime, EndTime, Organiser, Department, Theme, Content;
};

// The option form's content lines: each of the seven headings with its value appended.
// Headings beyond the seventh are kept as they are; missing headings stay missing.
QStringList FaxActivityLines(const QStringList& headings, const TFaxActivityValues& values);

// "hh:mm~hh:mm" from two four-digit hhmm times (characters 1-2, ":", characters 3-4).
QString FaxActivityTime(const QString& start, const QString& end);
