// TMainMenu: a form's menu bar. Layer: platform/controls.
#pragma once

#include "platform/controls/menus/TMenu.h"

class QMenuBar;
class QWidget;

class TMainMenu : public TMenu {
    Q_OBJECT
    Q_PROPERTY(bool AutoMerge MEMBER FAutoMerge)
public:
    Q_INVOKABLE explicit TMainMenu(TComponent* owner = nullptr)
        : TMenu(owner)
    {
    }
    // A Qt menu bar of the menu's items, for a window that shows it.
    QMenuBar* CreateMenuBar(QWidget* parent);

private:
    bool FAutoMerge = false;
};
