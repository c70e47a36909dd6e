// Event handlers the report engine tests bind to bands and controls.
#pragma once

#include "platform/classes/TStrings.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/report/printables/TQRMemo.h"

#include <QObject>
#include <QStringList>

class TReportTestHandlers : public QObject {
    Q_OBJECT
public:
    TDataSet* Data = nullptr;
    TQRMemo* Memo = nullptr;
    QString MemoField;
    QStringList Calls;
    bool PrintHeader = true;
    bool PrintReport = true;
    int HeaderPages = 0;

    // Fills the memo from a field of the current row.
    Q_INVOKABLE void DetailBeforePrint(TObject* sender, bool& printBand)
    {
        Q_UNUSED(sender);
        printBand = true;
        Memo->Lines()->SetText(Data->FieldByName(MemoField)->AsString());
        Calls.append(QStringLiteral("detail"));
    }
    Q_INVOKABLE void HeaderBeforePrint(TObject* sender, bool& printBand)
    {
        Q_UNUSED(sender);
        ++HeaderPages;
        Calls.append(QStringLiteral("header:")
            + (Data ? Data->FieldByName(QStringLiteral("KEY"))->AsString() : QString()));
        printBand = PrintHeader;
    }
    Q_INVOKABLE void ReportBeforePrint(TObject* sender, bool& printReport)
    {
        Q_UNUSED(sender);
        Calls.append(QStringLiteral("report"));
        HeaderPages = 0;
        printReport = PrintReport;
    }
    // The print event of a label: the value from two fields of the row.
    Q_INVOKABLE void RecipientPrint(TObject* sender, QString& value)
    {
        Q_UNUSED(sender);
        value = Data->FieldByName(QStringLiteral("NAME"))->AsString()
            + QStringLiteral("\r\n 收件人姓名 ")
            + Data->FieldByName(QStringLiteral("CONTACT"))->AsString();
    }
    Q_INVOKABLE void OnPreview(TObject* sender)
    {
        Q_UNUSED(sender);
        Calls.append(QStringLiteral("preview"));
    }
};
