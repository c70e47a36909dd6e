// The one event filter that routes every control widget's events: to the form's designer hook
// first, then to the control itself. Layer: platform/controls.
#pragma once

#include <QObject>

class QWidget;

class TControlEventFilter : public QObject {
    Q_OBJECT
public:
    static void Install(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
