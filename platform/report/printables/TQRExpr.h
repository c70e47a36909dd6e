// TQRExpr: prints the value of its Expression (see TQRExpression), through its Mask. Aggregates
// (SUM, COUNT, ...) add up the rows of its Master (the report or a sub-detail) and start again
// after the control printed when ResetAfterPrint is on. Layer: platform/report.
#pragma once

#include "platform/report/engine/TQRExpression.h"
#include "platform/report/printables/TQRCustomLabel.h"

class TQRExpr : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)
    Q_PROPERTY(bool ResetAfterPrint MEMBER FResetAfterPrint)
    Q_PROPERTY(TComponent* Master READ Master WRITE SetMaster)
public:
    Q_INVOKABLE explicit TQRExpr(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    QString Expression() const { return FExpression.Text(); }
    void SetExpression(const QString& text);
    QString Mask() const { return FMask; }
    void SetMask(const QString& v) { FMask = v; }
    bool ResetAfterPrint() const { return FResetAfterPrint; }
    void SetResetAfterPrint(bool v) { FResetAfterPrint = v; }
    TComponent* Master() const { return FMaster; }
    void SetMaster(TComponent* master);

    bool IsAggregate() const { return FExpression.IsAggregate(); }
    // The current row of the master was printed: aggregates take it in.
    void Accumulate(TQuickRep* report);
    void ResetValue() { FExpression.Reset(); }
    QVariant Value(TQuickRep* report) const;

    QString PrintValue(const TQRPrintContext& context) const override;
    void Print(TQRPrintContext& context) override;
    QString DesignText() const override
    {
        return FExpression.Text().isEmpty() ? Name() : FExpression.Text();
    }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TQRExpression FExpression;
    QString FMask;
    bool FResetAfterPrint = false;
    TComponent* FMaster = nullptr;
};
