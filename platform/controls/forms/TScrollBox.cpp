// TScrollBox. Layer: platform/controls.
#include "platform/controls/forms/TScrollBox.h"
#include "platform/classes/TWeak.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Keeps the scrolled area as large as the controls need whenever it is painted.
class TScrollBoxArea : public QScrollArea {
public:
    TScrollBoxArea(TScrollBox* box, QWidget* parent)
        : QScrollArea(parent)
        , FBox(box)
    {
    }

protected:
    bool viewportEvent(QEvent* e) override
    {
        // The extent is refreshed before the base class handles the paint, so controls moved or
        // resized since the last paint are taken into account.
        if (e->type() == QEvent::Paint && FBox)
            FBox->UpdateExtent();
        return QScrollArea::viewportEvent(e);
    }

private:
    // Held weakly and tested before use, because the widget may still receive events when the box
    // is gone.
    TWeak<TScrollBox> FBox;
};

}

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner)
    , FHorz(new TControlScrollBar(this))
    , FVert(new TControlScrollBar(this))
{
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetParentColor(false);
    // A change to either scroll bar object reapplies both bars to the widget.
    FHorz->OnChanged = [this] { ApplyScrollBars(); };
    FVert->OnChanged = [this] { ApplyScrollBars(); };
}

// Null until the widget exists, so callers must test the result.
QScrollArea* TScrollBox::Area() const { return qobject_cast<QScrollArea*>(Widget()); }

void TScrollBox::SetBorderStyle(TFormBorderStyle v)
{
    FBorderStyle = v;
    if (QScrollArea* a = Area())
        a->setFrameShape(v == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

QWidget* TScrollBox::CreateWidget(QWidget* parentWidget)
{
    auto* area = new TScrollBoxArea(this, parentWidget);
    auto* content = new QWidget;
    area->setWidget(content);
    // The content widget's size is managed by UpdateExtent; letting QScrollArea resize it to the
    // viewport would work against that.
    area->setWidgetResizable(false);
    area->setFrameShape(FBorderStyle == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
    // User scrolling flows back into FHorz and FVert, so their positions follow the real bars.
    connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int v) { FHorz->UpdatePosition(v); });
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
        [this](int v) { FVert->UpdatePosition(v); });
    return area;
}

QWidget* TScrollBox::ChildContainer()
{
    // Uses Handle() rather than Area(), and children go into the scrolled content widget, not into
    // the frame around it.
    QScrollArea* a = qobject_cast<QScrollArea*>(Handle());
    return a ? a->widget() : Handle();
}

void TScrollBox::UpdateExtent()
{
    QScrollArea* a = Area();
    if (!a || !a->widget())
        return;
    // The ranges are minimums: with a range of 300 and a visible control reaching to 420, w
    // becomes 420. Hidden controls do not count.
    int w = FHorz->Range(), h = FVert->Range();
    for (TControl* c : ControlList())
        if (c->Visible()) {
            w = qMax(w, c->Left() + c->Width());
            h = qMax(h, c->Top() + c->Height());
        }
    const QSize viewport = a->viewport()->size();
    const QSize size(qMax(w, viewport.width()), qMax(h, viewport.height()));
    // Resizing only on a real difference matters because this also runs during painting, where a
    // needless resize could cause another paint.
    if (a->widget()->size() != size)
        a->widget()->resize(size);
}

void TScrollBox::ApplyScrollBars()
{
    QScrollArea* a = Area();
    if (!a)
        return;
    a->setHorizontalScrollBarPolicy(
        FHorz->Visible() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    a->setVerticalScrollBarPolicy(
        FVert->Visible() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The extent must be settled before the positions are set, since a QScrollBar clamps its value
    // to the current range.
    UpdateExtent();
    a->horizontalScrollBar()->setValue(FHorz->Position());
    a->verticalScrollBar()->setValue(FVert->Position());
}

void TScrollBox::ScrollInView(TControl* control)
{
    if (QScrollArea* a = Area(); a && control && control->Widget())
        a->ensureWidgetVisible(control->Widget());
}

void TScrollBox::ControlListChanged(TControl* control, bool inserting)
{
    TWinControl::ControlListChanged(control, inserting);
    UpdateExtent();
}

void TScrollBox::Resize()
{
    TWinControl::Resize();
    UpdateExtent();
}
