// Expression controls. Layer: platform/report.
#include "platform/report/printables/TQRExpr.h"

#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/QRDataAccess.h"

// Evaluates an expression for printing and keeps its running aggregates. Accumulate takes in a
// row, PrintValue formats the value for the text, and Print may then start the aggregates again.
// Accumulate and Value build their environment from the same master, so both read the same data.
TQRExpr::TQRExpr(TComponent* owner)
    : TQRCustomLabel(owner)
{
}

void TQRExpr::SetExpression(const QString& text)
{
    // The whole expression object is replaced, and anything it had accumulated goes with it.
    FExpression = TQRExpression(text);
    AdjustSize();
    Changed();
}

void TQRExpr::SetMaster(TComponent* master)
{
    if (FMaster == master)
        return;
    if (FMaster)
        FMaster->RemoveFreeNotification(this);
    FMaster = master;
    if (FMaster)
        FMaster->FreeNotification(this);
}

void TQRExpr::Notification(TComponent* component, TOperation operation)
{
    TQRCustomLabel::Notification(component, operation);
    if (operation == opRemove && component == FMaster)
        FMaster = nullptr;
}

namespace {
TDataSet* MasterDataSet(TComponent* master)
{
    // Only a sub-detail brings a data set of its own; any other master, or none, gives null.
    if (auto* sub = qobject_cast<TQRSubDetail*>(master))
        return sub->DataSet();
    return nullptr;
}
}

void TQRExpr::Accumulate(TQuickRep* report)
{
    FExpression.Accumulate(QRData::Environment(report, MasterDataSet(FMaster)));
}

QVariant TQRExpr::Value(TQuickRep* report) const
{
    return FExpression.Evaluate(QRData::Environment(report, MasterDataSet(FMaster)));
}

QString TQRExpr::PrintValue(const TQRPrintContext& context) const
{
    return QRData::FormatValue(Value(context.Report), FMask);
}

void TQRExpr::Print(TQRPrintContext& context)
{
    TQRCustomLabel::Print(context);
    // The printed text was taken earlier, in BeforePrintValue, so resetting here cannot change
    // what was just printed.
    if (FResetAfterPrint)
        FExpression.Reset();
}
