// TRPClickCover: the drill-down cover of a previewed page. Layer: report.
#include "report/RPClickCover.h"

#include "platform/report/printables/TQRPrintable.h"
#include "report/RPBaseFmtF.h"

#include <QEvent>

TRPClickCover::TRPClickCover(TComponent* owner)
    : TShape(owner)
{
    Brush()->SetStyle(bsClear);
    Pen()->SetStyle(psClear);
    Pen()->SetColor(clBlue);
    SetCursor(crHandPoint);
}

void TRPClickCover::PlaceOn(QWidget* pageArea)
{
    QWidget* w = Handle();
    w->setParent(pageArea);
    ApplyBoundsToWidget();
    w->show();
    w->raise();
}

void TRPClickCover::MouseEnter() { Pen()->SetStyle(psSolid); }

void TRPClickCover::MouseLeave() { Pen()->SetStyle(psClear); }

void TRPClickCover::Click()
{
    TShape::Click();
    if (!FHotspot || !FHotspot->Report)
        return;
    // The drill-down may close the preview and so free this cover: nothing of it is used after.
    TRPBaseFmt* report = FHotspot->Report.data();
    TQRPrintable* control = FHotspot->Control.data();
    const QString value = FHotspot->Value;
    report->DrillDown(control, value);
}

bool TRPClickCover::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Enter)
        MouseEnter();
    else if (event->type() == QEvent::Leave)
        MouseLeave();
    return TShape::WidgetEvent(event);
}
