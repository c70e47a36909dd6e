// TPopupMenu: a menu that pops up at a point, or on a right click in the controls whose
// PopupMenu it is. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/menus/TMenu.h"

#include <functional>

class TPopupMenu : public TMenu {
    Q_OBJECT
    Q_PROPERTY(VclStdCtrls::TPopupAlignment Alignment MEMBER FAlignment)
    Q_PROPERTY(bool AutoPopup MEMBER FAutoPopup)
    Q_PROPERTY(int HelpContext MEMBER FHelpContext)
    Q_PROPERTY(TMethod OnPopup MEMBER FOnPopup)
public:
    Q_INVOKABLE explicit TPopupMenu(TComponent* owner = nullptr)
        : TMenu(owner)
    {
    }

    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool v) { FAutoPopup = v; }
    // The control the menu popped up for.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* c) { FPopupComponent = c; }
    // Runs OnPopup, then shows the menu at the screen point until the user chooses or leaves it;
    // the chosen item's Click runs.
    virtual void Popup(int x, int y);

    // When set, Popup asks the hook instead of showing a menu (tests and headless hosts): it gets
    // the menu and answers the item to click, or none.
    using TPopupHook = std::function<TMenuItem*(TPopupMenu* menu)>;
    static void SetPopupHook(TPopupHook hook);

    TMethod FOnPopup;

private:
    TPopupAlignment FAlignment = paLeft;
    bool FAutoPopup = true;
    int FHelpContext = 0;
    TWeak<TComponent> FPopupComponent;
};
