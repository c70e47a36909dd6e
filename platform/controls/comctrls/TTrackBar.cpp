// TTrackBar. Layer: platform/controls.
#include "platform/controls/comctrls/TTrackBar.h"

#include <QSignalBlocker>
#include <QSlider>

// Keeps range, position and look in fields and mirrors them into a QSlider when one exists.
// Setters correct the fields first, then Apply writes them all to the slider; a move by the user
// comes back through valueChanged into FPosition. Both routes end in Changed, which fires
// OnChange.
TTrackBar::TTrackBar(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

QSlider* TTrackBar::Slider() const { return qobject_cast<QSlider*>(Widget()); }

void TTrackBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax)
        FMin = FMax;
    // Clamps the position to the new range: with Position 8, SetMax(5) gives 5 and fires OnChange.
    // SetPosition returns early when nothing moves, so Apply must still follow for the range.
    SetPosition(FPosition);
    Apply();
}

void TTrackBar::SetMin(int v)
{
    FMin = v;
    if (FMax < FMin)
        FMax = FMin;
    SetPosition(FPosition);
    Apply();
}

void TTrackBar::SetPosition(int v)
{
    v = qBound(FMin, v, FMax);
    if (v == FPosition)
        return;
    FPosition = v;
    Apply();
    Changed();
}

void TTrackBar::Changed() { FOnChange(static_cast<TObject*>(this)); }

void TTrackBar::Apply()
{
    QSlider* s = Slider();
    if (!s)
        return;
    // Without the block, setRange could clamp the old value and emit valueChanged, overwriting
    // FPosition midway.
    const QSignalBlocker block(s);
    s->setOrientation(FOrientation == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    s->setRange(FMin, FMax);
    s->setValue(FPosition);
    s->setSingleStep(FLineSize);
    s->setPageStep(FPageSize);
    s->setTickInterval(FFrequency);
    s->setTickPosition(FTickStyle == tsNone ? QSlider::NoTicks
            : FTickMarks == tmBoth          ? QSlider::TicksBothSides
            : FTickMarks == tmTopLeft       ? QSlider::TicksAbove
                                            : QSlider::TicksBelow);
}

QWidget* TTrackBar::CreateWidget(QWidget* parentWidget)
{
    auto* s = new QSlider(parentWidget);
    connect(s, &QSlider::valueChanged, this, [this](int v) {
        if (v == FPosition)
            return;
        FPosition = v;
        Changed();
    });
    return s;
}

void TTrackBar::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // Hands over values set before the slider existed.
    Apply();
}
