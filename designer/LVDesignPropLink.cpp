// TDesignPropLink: design messages to the property editor. Layer: designer.
#include "designer/LVDesignPropLink.h"

#include "platform/controls/TControl.h"

#include <QCoreApplication>
#include <QMouseEvent>

// Connects the form designer with the property editor in both directions. Design messages arrive
// through DesignMessage, which remembers the sending designer and passes them to the editor, while
// the editor's selection requests go back to that designer. Both ends are guarded pointers, so
// either may be destroyed first. The application-wide event filter records mouse presses on the
// designed form.
TDesignPropLink::TDesignPropLink(TfrmRPDesignProp* editor)
    : FEditor(editor)
{
    AddDesignListener(this);
    QCoreApplication::instance()->installEventFilter(this);
}

TDesignPropLink::~TDesignPropLink()
{
    QCoreApplication::instance()->removeEventFilter(this);
    RemoveDesignListener(this);
}

void TDesignPropLink::DesignMessage(TDesignMessage& message)
{
    if (!FEditor)
        return;
    // The selection message names its form designer; the others act on the one known.
    if (message.Msg == DM_SELECTIONCHANGED && message.LParam)
        FDesigner = static_cast<TLVFormDesigner*>(const_cast<void*>(message.LParam));
    // The selection can be null, since DM_EDITQUERY is broadcast without one.
    const auto* selection = static_cast<const QList<TControl*>*>(message.WParam);
    FEditor->DesignMessage(message.Msg, selection, FDesigner ? this : nullptr);
}

TComponent* TDesignPropLink::DesignRoot() const
{
    return FDesigner ? FDesigner->GetRoot() : nullptr;
}

const QList<TControl*>& TDesignPropLink::DesignSelection() const
{
    // The static list gives the returned reference something lasting to refer to when no designer
    // is known.
    static const QList<TControl*> none;
    return FDesigner ? FDesigner->Selection() : none;
}

void TDesignPropLink::SelectSingle(TControl* control)
{
    if (FDesigner)
        FDesigner->SelectSingle(control);
}

void TDesignPropLink::ClearSelection()
{
    if (FDesigner)
        FDesigner->ClearSelection();
}

// The filter sees the events of all widgets, so it keeps presses on the root or its descendants
// and lets each event continue.
bool TDesignPropLink::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress && FDesigner) {
        auto* root = qobject_cast<TControl*>(FDesigner->GetRoot());
        auto* widget = qobject_cast<QWidget*>(watched);
        if (root && widget && root->Widget()
            && (widget == root->Widget() || root->Widget()->isAncestorOf(widget)))
            FLastPress = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    }
    return QObject::eventFilter(watched, event);
}
