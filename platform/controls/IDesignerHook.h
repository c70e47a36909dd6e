// The designer hook of a form: when a form has one, every mouse, key, paint, focus, close and
// move/size event of the form and its controls goes to the hook first. Layer: platform/controls.
#pragma once

#include <QString>

class QEvent;
class TComponent;
class TControl;
class TPersistent;

class IDesignerHook {
public:
    virtual ~IDesignerHook() = default;
    // Return true when the designer took the event; the control then does not see it.
    virtual bool IsDesignMsg(TControl* sender, QEvent* event) = 0;
    // Something of the designed form changed.
    virtual void Modified() { }
    // A component of the designed form was inserted or removed.
    virtual void Notification(TPersistent* component, int operation)
    {
        (void)component;
        (void)operation;
    }
    // Paints the design grid on the form's surface (called from the form's paint).
    virtual void PaintGrid() { }
    virtual void ValidateRename(
        TComponent* component, const QString& currentName, const QString& newName)
    {
        (void)component;
        (void)currentName;
        (void)newName;
    }
    virtual QString UniqueName(const QString& baseName) { return baseName; }
    virtual TComponent* GetRoot() { return nullptr; }
};
