// TMenuItem: one entry of a main or pop-up menu, with its sub-items; a QAction stands for it in
// the Qt menus built from it. Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/menus/ShortCuts.h"

#include <QList>
#include <QPointer>

class QAction;
class QMenu;
class TBasicAction;
class TBitmap;
class TMenu;

class TMenuItem : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TBasicAction* Action READ Action WRITE SetAction)
    Q_PROPERTY(bool AutoCheck READ AutoCheck WRITE SetAutoCheck)
    Q_PROPERTY(TBitmap* Bitmap READ Bitmap WRITE SetBitmap)
    Q_PROPERTY(VclStdCtrls::TMenuBreak Break READ Break WRITE SetBreak)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(int HelpContext MEMBER FHelpContext)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool RadioItem READ RadioItem WRITE SetRadioItem)
    Q_PROPERTY(int ShortCut READ ShortCut WRITE SetShortCut)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(TMethod OnClick MEMBER FOnClick)
    Q_PROPERTY(TMethod OnDrawItem MEMBER FOnDrawItem)
    Q_PROPERTY(TMethod OnMeasureItem MEMBER FOnMeasureItem)
    Q_MOC_INCLUDE("platform/controls/actnlist/TBasicAction.h")
    Q_MOC_INCLUDE("platform/controls/graphics/TBitmap.h")
public:
    Q_INVOKABLE explicit TMenuItem(TComponent* owner = nullptr);
    ~TMenuItem() override;

    int Count() const { return int(FItems.size()); }
    TMenuItem* Items(int index) const { return FItems.at(index); }
    TMenuItem* operator[](int index) const { return FItems.at(index); }
    TMenuItem* Parent() const { return FParent; }
    // The menu the item belongs to, through its parents; none when not in a menu.
    TMenu* GetParentMenu() const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Delete(int index);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const
    {
        return int(FItems.indexOf(const_cast<TMenuItem*>(item)));
    }
    int MenuIndex() const { return FParent ? FParent->IndexOf(this) : -1; }
    void SetMenuIndex(int index);
    // Frees every sub-item.
    void Clear();
    // The sub-item whose caption (without "&") is that text, compared without regard to case.
    TMenuItem* Find(const QString& caption) const;
    // A caption of "-" makes a separator line.
    bool IsLine() const { return FCaption == QStringLiteral("-"); }

    TBasicAction* Action() const;
    void SetAction(TBasicAction* action);
    bool AutoCheck() const { return FAutoCheck; }
    void SetAutoCheck(bool v) { FAutoCheck = v; }
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* bitmap);
    TMenuBreak Break() const { return FBreak; }
    void SetBreak(TMenuBreak v) { FBreak = v; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& v);
    bool Checked() const { return FChecked; }
    // Checking a radio item unchecks the other items of its group beside it.
    void SetChecked(bool v);
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int v) { FGroupIndex = v; }
    QString Hint() const { return FHint; }
    void SetHint(const QString& v);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int v);
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool v);
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(int v);
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);

    // What choosing the item does: AutoCheck toggles, then OnClick or the action runs.
    virtual void Click();
    // The item (this one or below it) with that shortcut, visible and enabled; none otherwise.
    TMenuItem* FindShortCut(TShortCut shortCut);

    // The Qt action that stands for the item (made on first use); its sub-items form its menu.
    QAction* QtAction();
    // Fills a Qt menu with the item's visible sub-items.
    void BuildMenu(QMenu* menu);

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* parent) override;
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;

    TMethod FOnClick, FOnDrawItem, FOnMeasureItem;
    int FHelpContext = 0;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TMenu;
    void UpdateQtAction();
    void ActionChanged();

    QList<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;
    TWeak<TBasicAction> FAction;
    TBitmap* FBitmap = nullptr;
    QString FCaption, FHint;
    TMenuBreak FBreak = mbNone;
    bool FAutoCheck = false, FChecked = false, FDefault = false, FEnabled = true,
         FRadioItem = false, FVisible = true;
    int FGroupIndex = 0, FImageIndex = -1;
    TShortCut FShortCut = 0;
    QPointer<QAction> FQtAction;
};
