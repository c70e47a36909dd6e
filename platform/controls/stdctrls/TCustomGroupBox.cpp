// TCustomGroupBox. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomGroupBox.h"

#include "platform/controls/graphics/GraphicsTypes.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>

TCustomGroupBox::TCustomGroupBox(TComponent* owner)
    : TWinControl(owner)
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetBounds(0, 0, 185, 105);
    SetColor(clBtnFace);
    SetParentColor(true);
}

namespace {

// The class library's group box: its colour flat over the whole control, an etched frame from
// the caption's middle line down, and the caption on the colour at the left of the top line
// (the style's group box tints its inside, a box on a coloured form).
class TGroupBoxWidget : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QColor face = palette().color(QPalette::Window);
        painter.fillRect(rect(), face);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2 - 1, 0, 0);
        painter.setPen(ToQColor(clBtnShadow));
        painter.drawRect(frame.adjusted(0, 0, -2, -2));
        painter.setPen(ToQColor(clBtnHighlight));
        painter.drawRect(frame.adjusted(1, 1, -1, -1));
        if (title().isEmpty())
            return;
        const QRect text(8, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
        painter.fillRect(text, face);
        painter.setPen(isEnabled() ? palette().color(QPalette::WindowText) : ToQColor(clGrayText));
        painter.drawText(text, Qt::AlignCenter | Qt::TextShowMnemonic, title());
    }
};

}

QWidget* TCustomGroupBox::CreateWidget(QWidget* parentWidget)
{
    return new TGroupBoxWidget(parentWidget);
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
