// TProgressBar. Layer: platform/controls.
#include "platform/controls/comctrls/TProgressBar.h"

#include <QProgressBar>

// Keeps range and position in its own fields and copies them to the QProgressBar when there is
// one, so values set before the widget exists reach it through InitWidget.
TProgressBar::TProgressBar(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 150, 16);
}

QProgressBar* TProgressBar::Bar() const { return qobject_cast<QProgressBar*>(Widget()); }

void TProgressBar::SetMin(int v)
{
    FMin = v;
    // The bound set last wins and moves the other: Min 120 with Max 100 gives 120 to 120, and
    // SetPosition then pulls Position to 120.
    if (FMax < FMin)
        FMax = FMin;
    SetPosition(FPosition);
    Apply();
}

void TProgressBar::SetMax(int v)
{
    FMax = v;
    if (FMin > FMax)
        FMin = FMax;
    SetPosition(FPosition);
    Apply();
}

void TProgressBar::SetPosition(int v)
{
    FPosition = qBound(FMin, v, FMax);
    Apply();
}

void TProgressBar::Apply()
{
    if (QProgressBar* b = Bar()) {
        b->setRange(FMin, FMax);
        b->setValue(FPosition);
    }
}

QWidget* TProgressBar::CreateWidget(QWidget* parentWidget)
{
    auto* b = new QProgressBar(parentWidget);
    b->setTextVisible(false);
    return b;
}

void TProgressBar::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    Apply();
}
