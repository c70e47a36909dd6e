// Routing of control widget events. Layer: platform/controls.
#include "platform/controls/WidgetEvents.h"

#include "platform/controls/IDesignerHook.h"
#include "platform/controls/TControl.h"
#include "platform/controls/TCustomForm.h"

#include <QPointer>
#include <QWidget>

namespace {
// Install puts one shared filter on a widget. For an event, the filter finds the widget's control,
// records the widget as current, and offers the event to the form's designer before the control.
// While that routing lasts, handlers can ask which widget the event came from and convert its
// positions.
QPointer<QWidget> gCurrentWidget;
}

QWidget* TControlEventFilter::CurrentWidget() { return gCurrentWidget.data(); }

QPoint TControlEventFilter::MapToControl(const TControl* control, const QPoint& pos)
{
    QWidget* current = gCurrentWidget.data();
    QWidget* own = control ? control->Widget() : nullptr;
    if (!current || !own || current == own || !own->isAncestorOf(current))
        return pos;
    return current->mapTo(own, pos);
}

void TControlEventFilter::Install(QWidget* widget)
{
    static TControlEventFilter* filter = new TControlEventFilter;
    widget->installEventFilter(filter);
}

bool TControlEventFilter::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    TControl* control = ControlOfWidget(widget);
    if (!control || control->IsDestroying())
        return false;
    // Handling one event can send another through this filter, so the outer widget is put back on
    // either return; the QPointer turns null if that widget is deleted meanwhile.
    const QPointer<QWidget> outer = gCurrentWidget;
    gCurrentWidget = widget;
    struct Restore {
        const QPointer<QWidget>& Outer;
        ~Restore() { gCurrentWidget = Outer; }
    } restore { outer };
    if (TCustomForm* form = control->ParentForm())
        if (IDesignerHook* designer = form->Designer())
            if (designer->IsDesignMsg(control, event))
                return true;
    return control->WidgetEvent(event);
}
