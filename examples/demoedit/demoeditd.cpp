// The sample editing window's data module. Layer: examples.
#include "examples/demoedit/demoeditd.h"

#include "platform/db/fields/TField.h"

#include <QDate>

TdmDemoEdit::TdmDemoEdit(TComponent* owner)
    : TdmRadical(owner)
{
    // What the form description of a data module holds: the metaphor and the flags.
    ipMaster->Metaphor()->SetText(
        QStringLiteral("<Projects><Project><TableInfo Unique_Table=\"DEMORD\" "
                       "Unique_Keys=\"ORD001\"/></Project></Projects>"));
    DefaultOrderBy = QStringLiteral("ORD001 DESC");
}

void TdmDemoEdit::InitNewRecord(TDataSet* dataSet)
{
    if (TField* date = dataSet->FindField(QStringLiteral("ORD002")))
        date->SetAsString(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}
