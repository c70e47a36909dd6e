// Data texts. Layer: platform/report.
#include "platform/report/printables/TQRDBText.h"

#include "platform/report/engine/QRDataAccess.h"

// Reads a field's text at print time, from the control's own data set or, without one, through the
// report. The data set is not owned; a free notification clears the pointer when it goes away.
TQRDBText::TQRDBText(TComponent* owner)
    : TQRCustomLabel(owner)
{
}

void TQRDBText::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    if (FDataSet)
        FDataSet->RemoveFreeNotification(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->FreeNotification(this);
}

void TQRDBText::SetDataField(const QString& v)
{
    FDataField = v;
    AdjustSize();
    Changed();
}

void TQRDBText::Notification(TComponent* component, TOperation operation)
{
    TQRCustomLabel::Notification(component, operation);
    if (operation == opRemove && component == FDataSet)
        FDataSet = nullptr;
}

QString TQRDBText::PrintValue(const TQRPrintContext& context) const
{
    if (FDataField.isEmpty())
        return QString();
    TDataSet* set = FDataSet;
    TField* field = nullptr;
    if (set && set->Active())
        field = set->FindField(FDataField);
    // The report is searched only when no data set is assigned; one that is closed or lacks the
    // field does not fall back to it.
    if (!field && !set)
        field = QRData::FindField(context.Report, nullptr, QString(), FDataField);
    return QRData::FieldText(field, FMask);
}
