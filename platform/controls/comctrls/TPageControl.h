// TPageControl: tabbed pages (TTabSheet). A click on a tab asks OnChanging, shows the page and
// fires OnChange; writing ActivePage shows the page without either. With OwnerDraw the tabs'
// faces are drawn by DrawTab (OnDrawTab) on the control's canvas. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"
#include "platform/controls/imglist/TCustomImageList.h"

#include <QList>
#include <QPointer>

class QTabBar;
class TCanvas;
class TTabSheet;

class TPageControl : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TTabSheet* ActivePage READ ActivePage WRITE SetActivePage)
    Q_PROPERTY(int ActivePageIndex READ ActivePageIndex WRITE SetActivePageIndex STORED false)
    Q_PROPERTY(bool HotTrack MEMBER FHotTrack)
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(bool MultiLine READ MultiLine WRITE SetMultiLine)
    Q_PROPERTY(bool OwnerDraw READ OwnerDraw WRITE SetOwnerDraw)
    Q_PROPERTY(bool RaggedRight MEMBER FRaggedRight)
    Q_PROPERTY(bool ScrollOpposite MEMBER FScrollOpposite)
    Q_PROPERTY(VclStdCtrls::TTabStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int TabHeight READ TabHeight WRITE SetTabHeight)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE SetTabIndex STORED false)
    Q_PROPERTY(VclStdCtrls::TTabPosition TabPosition READ TabPosition WRITE SetTabPosition)
    Q_PROPERTY(int TabWidth READ TabWidth WRITE SetTabWidth)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
    Q_PROPERTY(TMethod OnChanging MEMBER FOnChanging)
    Q_PROPERTY(TMethod OnDrawTab MEMBER FOnDrawTab)
    Q_PROPERTY(TMethod OnGetImageIndex MEMBER FOnGetImageIndex)
    Q_MOC_INCLUDE("platform/controls/comctrls/TTabSheet.h")
public:
    Q_INVOKABLE explicit TPageControl(TComponent* owner = nullptr);
    ~TPageControl() override;

    int PageCount() const { return int(FPages.size()); }
    TTabSheet* Pages(int index) const { return FPages.value(index); }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // The index of the active page's tab among the shown tabs; -1 with no active page.
    int TabIndex() const;
    void SetTabIndex(int index);
    int TabCount() const;
    // The page whose tab is shown at that position.
    TTabSheet* PageOfTab(int tabIndex) const;
    // Streaming: the pages in page order (the active page stands in front of the others as a
    // window, but keeps its place among the tabs), then any other child controls.
    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);
    bool MultiLine() const { return FMultiLine; }
    void SetMultiLine(bool v);
    bool OwnerDraw() const { return FOwnerDraw; }
    void SetOwnerDraw(bool v);
    TTabStyle Style() const { return FStyle; }
    void SetStyle(TTabStyle v);
    int TabHeight() const { return FTabHeight; }
    void SetTabHeight(int v);
    TTabPosition TabPosition() const { return FTabPosition; }
    void SetTabPosition(TTabPosition v);
    int TabWidth() const { return FTabWidth; }
    void SetTabWidth(int v);

    // The canvas the tabs are drawn on while DrawTab runs.
    TCanvas* Canvas() const { return FCanvas; }
    // The area the pages take, in the control's coordinates.
    QRect DisplayRect() const;
    // The rectangle of a shown tab; empty when there is none.
    QRect TabRect(int tabIndex) const;
    // The shown tab at a point; -1 when none.
    int IndexOfTabAt(int x, int y) const;

    // The next (or previous) page after the given one, wrapping; with checkTabVisible only pages
    // whose tab is shown.
    TTabSheet* FindNextPage(TTabSheet* current, bool goForward, bool checkTabVisible) const;
    // Moves to the next page as a tab click does: OnChanging, then the page, then OnChange.
    void SelectNextPage(bool goForward, bool checkTabVisible = true);
    // Ctrl+Tab and Ctrl+Shift+Tab move between the pages when the focus is inside.
    bool DialogKey(Word key, TShiftState shift) override;

    // Draws one tab's face: OnDrawTab when assigned, else the caption centred.
    virtual void DrawTab(int tabIndex, const QRect& rect, bool active);

    TMethod FOnChange, FOnChanging, FOnDrawTab, FOnGetImageIndex;

protected:
    // Asks OnChanging; false keeps the current page.
    virtual bool CanChange();
    virtual void Change();
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void Resize() override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;
    QRect AlignArea() const override { return DisplayRect(); }

private:
    friend class TTabSheet;
    friend class TPageTabBar;
    void InsertPage(TTabSheet* page);
    void RemovePage(TTabSheet* page);
    void MovePage(TTabSheet* page, int index);
    void ChangeActivePage(TTabSheet* page);
    // Rebuilds the tabs from the pages and places the pages.
    void UpdateTabs();
    void PlacePages();
    // The user picked a tab: the class library's OnChanging / OnChange cycle.
    bool UserSelectTab(int tabIndex);
    int TabBarHeight() const;
    QTabBar* TabBar() const;

    QList<TTabSheet*> FPages;
    TWeak<TTabSheet> FActivePage;
    TWeak<TCustomImageList> FImages;
    TCanvas* FCanvas;
    QPointer<QTabBar> FTabBar;
    bool FHotTrack = false, FMultiLine = false, FOwnerDraw = false, FRaggedRight = false,
         FScrollOpposite = false;
    TTabStyle FStyle = tsTabs;
    int FTabHeight = 0, FTabWidth = 0;
    TTabPosition FTabPosition = tpTop;
    bool FUpdatingTabs = false;
};
