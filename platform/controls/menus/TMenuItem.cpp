// TMenuItem. Layer: platform/controls.
#include "platform/controls/menus/TMenuItem.h"

#include "platform/controls/actnlist/TCustomAction.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/imglist/TCustomImageList.h"
#include "platform/controls/menus/TMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// Keeps a tree of menu entries and mirrors an entry into a QAction once one is asked for. Setters
// such as SetCaption store the value and call UpdateQtAction, which does nothing until QtAction
// has made the action. A linked action's values come in through ActionChanged, and Click runs
// either that action or OnClick. Insert and Delete change FItems and FParent together, and the
// destructor relies on the two agreeing.
TMenuItem::TMenuItem(TComponent* owner)
    : TComponent(owner)
{
}

TMenuItem::~TMenuItem()
{
    if (FAction)
        FAction->RemoveClient(this);
    // Each sub-item leaves the list and loses its parent before it is deleted, so its own
    // destructor does not reach back into this list.
    while (!FItems.isEmpty()) {
        TMenuItem* item = FItems.takeLast();
        item->FParent = nullptr;
        delete item;
    }
    if (FParent)
        FParent->FItems.removeOne(this);
    delete FBitmap;
    // QAction::setMenu takes no ownership, so the submenu that BuildMenu made is deleted here
    // along with the action.
    if (FQtAction) {
        delete FQtAction->menu();
        delete FQtAction.data();
    }
}

TMenu* TMenuItem::GetParentMenu() const
{
    const TMenuItem* item = this;
    while (item->FParent)
        item = item->FParent;
    // Only a menu's root item has FMenu set, so a tree that hangs in no menu gives null.
    return item->FMenu;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item)
{
    if (!item || item == this)
        return;
    // Leaving the old parent first keeps the item in one list only. The index is clamped after
    // that: adding an item again to its own parent of three asks for index 3 and gets 2.
    if (item->FParent)
        item->FParent->Remove(item);
    FItems.insert(qBound(0, index, Count()), item);
    item->FParent = this;
}

void TMenuItem::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    // The item is only detached, not freed; Clear is the one that deletes.
    TMenuItem* item = FItems.takeAt(index);
    item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* item)
{
    const int i = IndexOf(item);
    if (i >= 0)
        Delete(i);
}

void TMenuItem::SetMenuIndex(int index)
{
    if (!FParent)
        return;
    // Remove sets FParent to null, so the parent is kept in a local. The index counts with this
    // item already out: moving A to 1 in A, B, C gives B, A, C.
    TMenuItem* parent = FParent;
    parent->Remove(this);
    parent->Insert(index, this);
}

void TMenuItem::Clear()
{
    // The loop ends because each destructor takes its item out of this list through FParent.
    while (!FItems.isEmpty())
        delete FItems.last();
}

TMenuItem* TMenuItem::Find(const QString& caption) const
{
    const QString wanted = QString(caption).remove(u'&');
    for (TMenuItem* item : FItems)
        if (QString(item->FCaption).remove(u'&').compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

TBasicAction* TMenuItem::Action() const { return FAction; }

void TMenuItem::SetAction(TBasicAction* action)
{
    if (FAction == action)
        return;
    if (FAction)
        FAction->RemoveClient(this);
    FAction = action;
    // ActionChanged runs right away, so the item takes the action's values on linking. Linking
    // null leaves the values copied earlier in place.
    if (action) {
        action->AddClient(this, [this] { ActionChanged(); });
        action->FreeNotification(this);
        ActionChanged();
    }
}

void TMenuItem::ActionChanged()
{
    auto* a = qobject_cast<TCustomAction*>(FAction.data());
    if (!a)
        return;
    // The fields are written directly rather than through the setters, so a single UpdateQtAction
    // at the end serves them all.
    FCaption = a->Caption();
    FChecked = a->Checked();
    FEnabled = a->Enabled();
    FHint = a->Hint();
    FImageIndex = a->ImageIndex();
    FShortCut = a->ShortCut();
    FVisible = a->Visible();
    FHelpContext = a->HelpContext();
    UpdateQtAction();
}

void TMenuItem::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == FAction)
        FAction = nullptr;
}

TBitmap* TMenuItem::Bitmap()
{
    if (!FBitmap)
        FBitmap = new TBitmap;
    return FBitmap;
}

void TMenuItem::SetBitmap(TBitmap* bitmap)
{
    Bitmap()->Assign(bitmap);
    UpdateQtAction();
}

void TMenuItem::SetCaption(const QString& v)
{
    FCaption = v;
    UpdateQtAction();
}

void TMenuItem::SetChecked(bool v)
{
    if (FChecked == v)
        return;
    FChecked = v;
    // Only siblings that are radio items with the same group index are unchecked; these calls pass
    // false, so they do not spread further.
    if (v && FRadioItem && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
                sibling->SetChecked(false);
    UpdateQtAction();
}

void TMenuItem::SetDefault(bool v)
{
    FDefault = v;
    UpdateQtAction();
}

void TMenuItem::SetEnabled(bool v)
{
    FEnabled = v;
    UpdateQtAction();
}

void TMenuItem::SetHint(const QString& v)
{
    FHint = v;
    UpdateQtAction();
}

void TMenuItem::SetImageIndex(int v)
{
    FImageIndex = v;
    UpdateQtAction();
}

void TMenuItem::SetRadioItem(bool v)
{
    FRadioItem = v;
    UpdateQtAction();
}

void TMenuItem::SetShortCut(int v)
{
    FShortCut = TShortCut(v);
    UpdateQtAction();
}

void TMenuItem::SetVisible(bool v)
{
    FVisible = v;
    UpdateQtAction();
}

void TMenuItem::Click()
{
    if (!FEnabled)
        return;
    // With an action linked the item does not toggle itself, as its checked state is copied from
    // the action.
    if (FAutoCheck && !FAction)
        SetChecked(!FChecked);
    // The action runs when OnClick is empty or is the action's own OnExecute, which would
    // otherwise bypass Execute. A different OnClick takes its place.
    if (FAction && (FOnClick.IsEmpty() || FOnClick == FAction->FOnExecute)) {
        FAction->SetActionComponent(this);
        FAction->Execute();
        // Tested again because the handler may have freed the action, which clears FAction.
        if (FAction)
            FAction->SetActionComponent(nullptr);
        return;
    }
    FOnClick(static_cast<TObject*>(this));
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut)
{
    for (TMenuItem* item : FItems) {
        // The action is updated first so that the flags and the shortcut tested below are current.
        // A hidden or disabled item also shuts out everything beneath it, and an item with
        // sub-items never matches itself.
        if (item->FAction)
            item->FAction->Update();
        if (!item->FVisible || !item->FEnabled)
            continue;
        if (item->FShortCut == shortCut && item->Count() == 0)
            return item;
        if (TMenuItem* inner = item->FindShortCut(shortCut))
            return inner;
    }
    return nullptr;
}

QAction* TMenuItem::QtAction()
{
    if (!FQtAction) {
        FQtAction = new QAction;
        QObject::connect(FQtAction.data(), &QAction::triggered, this, [this] { Click(); });
        UpdateQtAction();
    }
    return FQtAction;
}

void TMenuItem::UpdateQtAction()
{
    if (!FQtAction)
        return;
    QAction* a = FQtAction;
    a->setSeparator(IsLine());
    a->setText(FCaption);
    // A checked item must be checkable for Qt to show its mark, even when it is neither a radio
    // item nor AutoCheck.
    a->setCheckable(FChecked || FRadioItem || FAutoCheck);
    a->setChecked(FChecked);
    a->setEnabled(FEnabled);
    a->setVisible(FVisible);
    a->setToolTip(FHint);
    a->setStatusTip(FHint);
    // Shortcuts run through the form's shortcut handling; the menu only shows them.
    a->setShortcut(ShortCutToKeySequence(FShortCut));
    a->setShortcutContext(Qt::WidgetShortcut);
    QFont font = a->font();
    font.setBold(FDefault);
    a->setFont(font);
    // The item's own bitmap wins over the menu's image list; a negative index, the default, means
    // no image from the list.
    QIcon icon;
    if (FBitmap && !FBitmap->Empty())
        icon = QIcon(QPixmap::fromImage(FBitmap->Image()));
    else if (TMenu* menu = GetParentMenu(); menu && menu->Images() && FImageIndex >= 0)
        icon = menu->Images()->Icon(FImageIndex);
    a->setIcon(icon);
}

void TMenuItem::BuildMenu(QMenu* menu)
{
    // QMenu::clear deletes only actions the menu owns. The items' actions have no parent, so they
    // survive and are added again below.
    menu->clear();
    for (TMenuItem* item : FItems) {
        if (item->FAction)
            item->FAction->Update();
        QAction* a = item->QtAction();
        // An existing action needs this too: SetAutoCheck and TMenu::SetImages change what it
        // should show without refreshing it.
        item->UpdateQtAction();
        if (item->Count() > 0) {
            QMenu* sub = a->menu();
            if (!sub) {
                sub = new QMenu;
                a->setMenu(sub);
            }
            item->BuildMenu(sub);
        }
        menu->addAction(a);
    }
}

TComponent* TMenuItem::GetParentComponent() const
{
    // A top-level item hangs under the menu's root item, but the menu itself is reported as its
    // parent. SetParentComponent does the reverse by adding to the menu's Items().
    if (FParent && FParent->FMenu)
        return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    if (auto* menu = qobject_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = qobject_cast<TMenuItem*>(parent))
        item->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    for (TMenuItem* item : FItems)
        if (item->Owner() == root)
            proc(item);
}

void TMenuItem::SetChildOrder(TComponent* child, int order)
{
    if (auto* item = qobject_cast<TMenuItem*>(child))
        item->SetMenuIndex(order);
}
