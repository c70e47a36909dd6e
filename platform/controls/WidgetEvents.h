// The one event filter that routes every control widget's events: to the form's designer hook
// first, then to the control itself. Layer: platform/controls.
#pragma once

#include <QObject>

#include <QPoint>

class QWidget;
class TControl;

class TControlEventFilter : public QObject {
    Q_OBJECT
public:
    static void Install(QWidget* widget);
    // The widget whose event is being routed now: the control's own widget or one of the inner
    // widgets it is made of (a combo box's line edit, a memo's viewport); none outside routing.
    static QWidget* CurrentWidget();
    // A position in the current widget, in the control's own widget coordinates.
    static QPoint MapToControl(const TControl* control, const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
