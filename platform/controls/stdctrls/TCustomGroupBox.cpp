// TCustomGroupBox. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomGroupBox.h"

#include <QFontMetrics>
#include <QGroupBox>

TCustomGroupBox::TCustomGroupBox(TComponent* owner)
    : TWinControl(owner)
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
    SetParentColor(true);
}

QWidget* TCustomGroupBox::CreateWidget(QWidget* parentWidget)
{
    return new QGroupBox(parentWidget);
}

void TCustomGroupBox::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    static_cast<QGroupBox*>(widget)->setTitle(Caption());
}

void TCustomGroupBox::TextChanged()
{
    if (auto* g = qobject_cast<QGroupBox*>(Widget()))
        g->setTitle(Caption());
}

QRect TCustomGroupBox::AlignArea() const
{
    const int h = QFontMetrics(Font()->ToQFont()).height();
    return ClientRect().adjusted(1, h, -1, -1);
}
