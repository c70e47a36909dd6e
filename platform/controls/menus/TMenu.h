// TMenu: the base of main and pop-up menus: a root item whose sub-items are the menu, and the
// images its items show. Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"
#include "platform/controls/imglist/TCustomImageList.h"
#include "platform/controls/menus/TMenuItem.h"

#include <QPointer>

class TMenu : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(TMenuItem* Items READ Items STORED false)
public:
    Q_INVOKABLE explicit TMenu(TComponent* owner = nullptr);
    ~TMenu() override;

    TMenuItem* Items() const { return FItems; }
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images) { FImages = images; }
    // Runs the item with that shortcut; true when one ran.
    bool IsShortCut(TShortCut shortCut);
    // The item (at any depth) with that caption path's last caption; none when absent.
    TMenuItem* FindItem(const QString& caption) const;

    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;

private:
    TMenuItem* FItems;
    TWeak<TCustomImageList> FImages;
};
