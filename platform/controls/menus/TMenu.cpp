// TMenu, TMainMenu and TPopupMenu. Layer: platform/controls.
#include "platform/controls/menus/TMenu.h"

#include "platform/controls/menus/TMainMenu.h"
#include "platform/controls/menus/TPopupMenu.h"

#include <QMenu>
#include <QMenuBar>

// Gives main and pop-up menus a root TMenuItem and passes item lookup, child listing and child
// order on to it. The root's FMenu link is what lets an item find its menu by climbing its
// parents. CreateMenuBar makes a bar whose submenus are filled as they open, while Popup asks the
// hook when one is set and otherwise shows a temporary QMenu.
TMenu::TMenu(TComponent* owner)
    : TComponent(owner)
    , FItems(new TMenuItem(nullptr))
{
    FItems->FMenu = this;
}

TMenu::~TMenu()
{
    // Items the form owns are freed by the form; those still here go with the menu.
    delete FItems;
}

bool TMenu::IsShortCut(TShortCut shortCut)
{
    if (TMenuItem* item = FItems->FindShortCut(shortCut)) {
        item->Click();
        return true;
    }
    return false;
}

namespace {

TMenuItem* FindIn(const TMenuItem* parent, const QString& caption)
{
    // The direct sub-items are all compared before any of them is searched deeper.
    if (TMenuItem* item = parent->Find(caption))
        return item;
    for (int i = 0; i < parent->Count(); ++i)
        if (TMenuItem* item = FindIn(parent->Items(i), caption))
            return item;
    return nullptr;
}

TPopupMenu::TPopupHook& PopupHook()
{
    static TPopupMenu::TPopupHook hook;
    return hook;
}

}

TMenuItem* TMenu::FindItem(const QString& caption) const { return FindIn(FItems, caption); }

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    FItems->GetChildren(proc, root);
}

void TMenu::SetChildOrder(TComponent* child, int order) { FItems->SetChildOrder(child, order); }

QMenuBar* TMainMenu::CreateMenuBar(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    for (int i = 0; i < Items()->Count(); ++i) {
        TMenuItem* item = Items()->Items(i);
        if (!item->Visible())
            continue;
        if (item->Count() > 0) {
            QMenu* menu = bar->addMenu(item->Caption());
            menu->setEnabled(item->Enabled());
            // Filling the submenu on each opening picks up items and states changed since the last
            // one. With the menu as context, the connection ends when the menu does.
            QObject::connect(
                menu, &QMenu::aboutToShow, menu, [item, menu] { item->BuildMenu(menu); });
        } else
            bar->addAction(item->QtAction());
    }
    return bar;
}

void TPopupMenu::SetPopupHook(TPopupHook hook) { PopupHook() = std::move(hook); }

void TPopupMenu::Popup(int x, int y)
{
    // The handler runs before the items are built or the hook is asked, so its changes count for
    // this very opening.
    FOnPopup(static_cast<TObject*>(this));
    if (PopupHook()) {
        if (TMenuItem* item = PopupHook()(this))
            item->Click();
        return;
    }
    // The items' actions are not the menu's: they outlive it. The chosen one clicks its item.
    QMenu menu;
    Items()->BuildMenu(&menu);
    menu.exec(QPoint(x, y));
}
