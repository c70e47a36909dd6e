// Event recorders and small tables for the data-set tests.
#pragma once

#include "platform/db/client/TClientDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"

#include <QStringList>

#include <ostream>

// Shared support for the data-set tests: a readable QString printer for GoogleTest failures, two
// recorders and one sample table. A test binds handlers of TEventLog to a data set by method name
// through dynamic properties, drives the data set, then compares the Events list, which grows
// until the test clears it. TCountingLink does the same job for data-source notifications, with
// counters in place of names. MakeItems gives a test an open table with known rows and the cursor
// on the first one.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Records the data-set events it handles, by name, in order.
class TEventLog : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    QStringList Events;
    QString RejectFilterName;
    QString ForbiddenValue;
    int CalcCount = 0;

    Q_INVOKABLE void BeforeOpen(TDataSet*) { Events << QStringLiteral("BeforeOpen"); }
    Q_INVOKABLE void AfterOpen(TDataSet*) { Events << QStringLiteral("AfterOpen"); }
    Q_INVOKABLE void BeforeClose(TDataSet*) { Events << QStringLiteral("BeforeClose"); }
    Q_INVOKABLE void AfterClose(TDataSet*) { Events << QStringLiteral("AfterClose"); }
    Q_INVOKABLE void BeforeInsert(TDataSet*) { Events << QStringLiteral("BeforeInsert"); }
    Q_INVOKABLE void AfterInsert(TDataSet*) { Events << QStringLiteral("AfterInsert"); }
    Q_INVOKABLE void BeforeEdit(TDataSet*) { Events << QStringLiteral("BeforeEdit"); }
    Q_INVOKABLE void AfterEdit(TDataSet*) { Events << QStringLiteral("AfterEdit"); }
    Q_INVOKABLE void BeforePost(TDataSet*) { Events << QStringLiteral("BeforePost"); }
    Q_INVOKABLE void AfterPost(TDataSet*) { Events << QStringLiteral("AfterPost"); }
    Q_INVOKABLE void BeforeCancel(TDataSet*) { Events << QStringLiteral("BeforeCancel"); }
    Q_INVOKABLE void AfterCancel(TDataSet*) { Events << QStringLiteral("AfterCancel"); }
    Q_INVOKABLE void BeforeDelete(TDataSet*) { Events << QStringLiteral("BeforeDelete"); }
    Q_INVOKABLE void AfterDelete(TDataSet*) { Events << QStringLiteral("AfterDelete"); }
    Q_INVOKABLE void BeforeScroll(TDataSet*) { Events << QStringLiteral("BeforeScroll"); }
    Q_INVOKABLE void AfterScroll(TDataSet*) { Events << QStringLiteral("AfterScroll"); }
    // Writes Qty as well as logging, so a new row starts at 1. The data set must have a Qty field,
    // since FieldByName throws when the name is unknown.
    Q_INVOKABLE void NewRecord(TDataSet* ds)
    {
        Events << QStringLiteral("OnNewRecord");
        ds->FieldByName(QStringLiteral("Qty"))->SetAsInteger(1);
    }
    // Derives Total as ten times Qty, so a Qty of 4 gives 40. FindField returns null for a data
    // set without Total, and the handler then only counts the call.
    Q_INVOKABLE void CalcFields(TDataSet* ds)
    {
        ++CalcCount;
        TField* total = ds->FindField(QStringLiteral("Total"));
        if (total)
            total->SetValue(ds->FieldByName(QStringLiteral("Qty"))->AsInteger() * 10);
    }
    // Hides just the rows whose Name equals RejectFilterName, compared with case.
    Q_INVOKABLE void FilterRecord(TDataSet* ds, bool& accept)
    {
        accept = ds->FieldByName(QStringLiteral("Name"))->AsString() != RejectFilterName;
    }
    // Runs while the field already reads as the new value; throwing EAbort is what refuses it.
    Q_INVOKABLE void ValidateName(TField* field)
    {
        if (field->AsString() == ForbiddenValue)
            throw EAbort();
    }
    // The brackets show which text was asked for: angle ones for display, square ones for editing.
    Q_INVOKABLE void GetText(TField* field, QString& text, bool displayText)
    {
        text = (displayText ? QStringLiteral("<") : QStringLiteral("[")) + field->AsString()
            + (displayText ? QStringLiteral(">") : QStringLiteral("]"));
    }

    void BindAll(TDataSet* ds)
    {
        // Each string serves as both the property name and the handler name, so it must match a
        // method above exactly. Events whose property starts with "On" are bound separately by the
        // tests.
        static const char* const names[] = { "BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose",
            "BeforeInsert", "AfterInsert", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
            "BeforeCancel", "AfterCancel", "BeforeDelete", "AfterDelete", "BeforeScroll",
            "AfterScroll" };
        for (const char* n : names)
            ds->setProperty(n, QVariant::fromValue(TMethod(this, n)));
    }
};

// A link that counts what its data source tells it.
class TCountingLink : public TDataLink {
public:
    // Counts run from the moment the link is attached, so a test resets them or compares
    // differences.
    int Changes = 0;
    int Scrolls = 0;
    int Records = 0;
    int ActiveChanges = 0;
    void DataSetChanged() override { ++Changes; }
    void DataSetScrolled(int) override { ++Scrolls; }
    void RecordChanged(TField*) override { ++Records; }
    void ActiveChanged() override { ++ActiveChanges; }
};

// Name (string 20), Qty (integer), Price (float), Day (date).
inline void MakeItems(TClientDataSet& ds)
{
    ds.FieldDefs()->Add(QStringLiteral("Name"), ftString, 20);
    ds.FieldDefs()->Add(QStringLiteral("Qty"), ftInteger);
    ds.FieldDefs()->Add(QStringLiteral("Price"), ftFloat);
    ds.FieldDefs()->Add(QStringLiteral("Day"), ftDate);
    ds.CreateDataSet();
    // The rows differ on purpose in letter case, have Qty out of order, and one has a null Day.
    ds.AppendRecord({ QStringLiteral("apple"), 3, 1.5, QDate(2024, 1, 2) });
    ds.AppendRecord({ QStringLiteral("Banana"), 5, 0.25, QDate(2024, 1, 1) });
    ds.AppendRecord({ QStringLiteral("cherry"), 1, 10.0, QVariant() });
    ds.AppendRecord({ QStringLiteral("O'Neil"), 7, 2.0, QDate(2023, 12, 31) });
    ds.MergeChangeLog();
    // Appending leaves the cursor on the last row; the tests expect to start on apple.
    ds.First();
}
