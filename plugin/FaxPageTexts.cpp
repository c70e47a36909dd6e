// The texts of a batch-fax page and of the option form's content lines. Layer: plugin.
#include "plugin/FaxPageTexts.h"

// Puts together the texts of the fax page and the option form from plain values, with no access to
// controls or data. Separators go in only when something stands before them, so a left-out part
// leaves no blank line or stray blank. FaxActivityLines calls FaxActivityTime for its third line;
// the other functions stand alone.
QString FaxRecipientText(const TFaxCoverChoice& choice, const TFaxRecipientValues& values)
{
    QString text;
    if (choice.ShowCustomerName)
        text = choice.CustomerNameKind == 1 ? values.ShortName : values.FullName;
    if (choice.ShowContactName && !values.ContactName.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n 收件人姓名 ");
        text += values.ContactName;
    }
    if (choice.ShowJobTitle && !values.JobTitle.isEmpty()) {
        if (!text.isEmpty())
            text += u' ';
        text += values.JobTitle;
    }
    return text;
}

QString FaxSenderBlock(
    const QString& designText, const QString& name, const QString& fax, const QString& phone)
{
    QString text = designText;
    // The name replaces the design text instead of following it.
    if (!name.isEmpty())
        text = QStringLiteral("寄件者姓名：") + name;
    const auto append = [&text](const QString& line) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += line;
    };
    if (!fax.isEmpty())
        append(QStringLiteral("傳真：") + fax);
    if (!phone.isEmpty())
        append(QStringLiteral("電話：") + phone);
    return text;
}

QString FaxActivityTime(const QString& start, const QString& end)
{
    // "0930" and "1745" give "09:30~17:45"; two empty times leave ":~:".
    return start.mid(0, 2) + u':' + start.mid(2, 2) + u'~' + end.mid(0, 2) + u':' + end.mid(2, 2);
}

QStringList FaxActivityLines(const QStringList& headings, const TFaxActivityValues& values)
{
    // Values meet headings by position, so this order must match the lines of the memo.
    const QStringList appended { values.Nature, values.FirstDate + u'~' + values.LastDate,
        FaxActivityTime(values.StartTime, values.EndTime), values.Organiser, values.Department,
        values.Theme, values.Content };
    QStringList lines = headings;
    for (int i = 0; i < lines.size() && i < appended.size(); ++i)
        lines[i] += appended.at(i);
    return lines;
}
