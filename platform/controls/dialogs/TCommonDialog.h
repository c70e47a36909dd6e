// TCommonDialog: the base of the standard dialogs (open, save, font, colour): Execute shows the
// dialog modally and answers whether the user confirmed. Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"

class TCommonDialog : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Ctl3D MEMBER FCtl3D)
    Q_PROPERTY(int HelpContext MEMBER FHelpContext)
    Q_PROPERTY(TMethod OnClose MEMBER FOnClose)
    Q_PROPERTY(TMethod OnShow MEMBER FOnShow)
public:
    Q_INVOKABLE explicit TCommonDialog(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }

    // OnShow, then the dialog (or the application's hook for it), then OnClose.
    bool Execute();

    TMethod FOnClose, FOnShow;

protected:
    // Shows the dialog itself; the base has none to show.
    virtual bool DoExecute() { return false; }
    // Asks the application's hook when one is set; true in handled when it answered.
    virtual bool ExecuteHook(bool& handled);

private:
    bool FCtl3D = true;
    int FHelpContext = 0;
};
