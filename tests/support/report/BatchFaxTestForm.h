// A report form for the batch-fax layout test: the layout's event handlers, recording the pages
// as the fax report does.
#pragma once

#include "platform/controls/TCustomForm.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"

#include <QStringList>

// Supplies a report's event handlers and keeps a log that a test can read afterwards.
// QuickRep1BeforePrint starts a fresh log, and each page header then adds an entry from the
// current record of Data. Data must be set before a page header or qrlReverDataPrint fires, as
// both read its fields. The handlers are invokable so that they can be reached by name.
class TBatchFaxTestForm : public TForm {
    Q_OBJECT
public:
    explicit TBatchFaxTestForm(TComponent* owner = nullptr)
        : TForm(owner)
    {
    }

    TDataSet* Data = nullptr;
    bool PrintCover = true;
    int PageCounter = 0;
    // Not cleared with the log, so it counts every start of the report while Recipients covers
    // just the latest.
    int Generations = 0;
    // "page:key:fax" for every page header event.
    QStringList Recipients;

    Q_INVOKABLE void QuickRep1BeforePrint(TObject* sender, bool& printReport)
    {
        Q_UNUSED(sender);
        printReport = true;
        Recipients.clear();
        PageCounter = 0;
        ++Generations;
    }
    Q_INVOKABLE void PageHeaderBand1BeforePrint(TObject* sender, bool& printBand)
    {
        Q_UNUSED(sender);
        // Counted before the entry is made, so pages start at 1. The entry is kept even when
        // PrintCover is false and the band isn't printed.
        ++PageCounter;
        // The two field values go in with one arg call, so a %3 inside the first isn't taken for a
        // placeholder.
        Recipients.append(QStringLiteral("%1:%2:%3")
                              .arg(PageCounter)
                              .arg(Data->FieldByName(QStringLiteral("IQB004"))->AsString(),
                                  Data->FieldByName(QStringLiteral("IQB011"))->AsString()));
        printBand = PrintCover;
    }
    Q_INVOKABLE void qrlReverDataPrint(TObject* sender, QString& value)
    {
        Q_UNUSED(sender);
        value = Data->FieldByName(QStringLiteral("DFA003"))->AsString();
        const QString contact = Data->FieldByName(QStringLiteral("IQB005"))->AsString();
        // Without a contact the value stays a single line, with no trailing break or empty label.
        if (!contact.isEmpty())
            value += QStringLiteral("\r\n 收件人姓名 ") + contact;
    }
};
