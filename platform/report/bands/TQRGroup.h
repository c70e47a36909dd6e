// TQRGroup: a group header band, printed before the first row and whenever the value of its
// Expression changes from one row to the next; its FooterBand prints when the group ends.
// Layer: platform/report.
#pragma once

#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/TQRExpression.h"

class TQRGroup : public TQRCustomBand {
    Q_OBJECT
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(TQRCustomBand* FooterBand READ FooterBand WRITE SetFooterBand)
    Q_PROPERTY(TComponent* Master READ Master WRITE SetMaster)
    Q_PROPERTY(bool ReprintOnNewPage MEMBER FReprintOnNewPage)
public:
    Q_INVOKABLE explicit TQRGroup(TComponent* owner = nullptr);

    QString Expression() const { return FExpression.Text(); }
    // Parses the text at once: one nesting deeper than TQRExpression::MaxNestingDepth raises
    // EQRExpressionError and the previous expression stays. Unknown functions raise when the
    // expression is evaluated.
    void SetExpression(const QString& text);
    const TQRExpression& ParsedExpression() const { return FExpression; }
    TQRCustomBand* FooterBand() const { return FFooterBand; }
    void SetFooterBand(TQRCustomBand* band);
    // The report or the sub-detail whose rows the group follows; none means the report.
    TComponent* Master() const { return FMaster; }
    void SetMaster(TComponent* master);
    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool v) { FReprintOnNewPage = v; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TQRExpression FExpression;
    TQRCustomBand* FFooterBand = nullptr;
    TComponent* FMaster = nullptr;
    bool FReprintOnNewPage = false;
};
