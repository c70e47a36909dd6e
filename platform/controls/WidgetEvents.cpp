// Routing of control widget events. Layer: platform/controls.
#include "platform/controls/WidgetEvents.h"

#include "platform/controls/IDesignerHook.h"
#include "platform/controls/TControl.h"
#include "platform/controls/TCustomForm.h"

#include <QWidget>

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
    if (TCustomForm* form = control->ParentForm())
        if (IDesignerHook* designer = form->Designer())
            if (designer->IsDesignMsg(control, event))
                return true;
    return control->WidgetEvent(event);
}
