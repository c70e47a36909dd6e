// TPageControl. Layer: platform/controls.
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/classes/TWeak.h"

#include "platform/controls/TCustomForm.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

// The tab row: tab changes by mouse and keyboard go through the page control's OnChanging /
// OnChange cycle, and owner-drawn tabs paint through DrawTab.
class TPageTabBar : public QTabBar {
public:
    TPageTabBar(TPageControl* control, QWidget* parent)
        : QTabBar(parent)
        , FControl(control)
    {
        // The line under the tabs is left out because TPageControlWidget paints the frame around
        // the page area.
        setDrawBase(false);
        setExpanding(false);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // The height follows TabBarHeight, while the width stays the one Qt measures from caption and
    // icon unless TabWidth is above 0.
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        if (FControl) {
            s.setHeight(FControl->TabBarHeight());
            if (FControl->TabWidth() > 0)
                s.setWidth(FControl->TabWidth());
        }
        return s;
    }
    // The same size as the hint, so Qt has no smaller size to squeeze the tabs to when the row is
    // too narrow.
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (!FControl || e->button() != Qt::LeftButton) {
            QTabBar::mousePressEvent(e);
            return;
        }
        // The active page's tab, not the bar's own current tab: with the active page's tab hidden
        // the bar still holds a current tab, and a click on it must open its page.
        const int index = tabAt(e->position().toPoint());
        // tabAt gives -1 beside the tabs. The base class is not called for a left click, so the
        // bar does not switch by itself; its current tab moves in UpdateTabs once the page has
        // changed, and a refusal by OnChanging leaves nothing to undo.
        if (index >= 0 && index != FControl->TabIndex())
            FControl->UserSelectTab(index);
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    // QTabBar would change tabs on the wheel; ignoring the event passes it on to the parent
    // instead.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }
    // Every tab is drawn here, so that only the active page's tab is drawn selected: a bar always
    // holds a current tab, but when the active page's tab is hidden no shown tab is the active one.
    void paintEvent(QPaintEvent* e) override
    {
        if (!FControl) {
            QTabBar::paintEvent(e);
            return;
        }
        const int active = FControl->TabIndex();
        const bool ownerDraw = FControl->OwnerDraw();
        QStylePainter painter(this);
        auto drawShape = [&](int i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            if (i != active)
                option.state &= ~QStyle::State_Selected;
            // Without an active tab, the neighbours of the bar's own current tab must not be
            // shaped as if they touched a selected one.
            if (active < 0)
                option.selectedPosition = QStyleOptionTab::NotAdjacent;
            if (ownerDraw) {
                // Only the empty tab shape is drawn here; DrawTab fills in the face below.
                option.text.clear();
                option.icon = QIcon();
                painter.drawControl(QStyle::CE_TabBarTabShape, option);
            } else {
                painter.drawControl(QStyle::CE_TabBarTab, option);
            }
        };
        // The selected tab overlaps its neighbours, so it is drawn last.
        for (int i = 0; i < count(); ++i)
            if (i != active)
                drawShape(i);
        if (active >= 0 && active < count())
            drawShape(active);
        if (!ownerDraw)
            return;
        TCanvas* canvas = FControl->Canvas();
        // The control's canvas draws through this painter until EndPaint, so the DrawTab calls
        // have to stay between the two.
        canvas->BeginPaint(&painter);
        for (int i = 0; i < count(); ++i) {
            // Font and brush are set again for each tab, so that what a handler changes for one
            // tab does not carry over to the next.
            canvas->Font()->Assign(FControl->Font());
            canvas->Brush()->SetColor(FControl->Color());
            canvas->Brush()->SetStyle(bsSolid);
            FControl->DrawTab(i, tabRect(i), i == active);
        }
        canvas->EndPaint();
    }

private:
    TWeak<TPageControl> FControl;
};

namespace {

// The page control's own window: the tab row and the frame around the page area.
class TPageControlWidget : public QWidget {
public:
    TPageControlWidget(TPageControl* control, QWidget* parent)
        : QWidget(parent)
        , FControl(control)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!FControl)
            return;
        QPainter painter(this);
        // The control's own colour around the tabs and under the frame, as a windowed control
        // erases its background; the pages cover the frame's inside with theirs.
        painter.fillRect(rect(), palette().color(QPalette::Window));
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        // The frame lies two pixels outside the page area, which itself keeps four pixels from the
        // control's edge, so two pixels of background remain around the frame.
        option.rect = FControl->DisplayRect().adjusted(-2, -2, 2, 2);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    TWeak<TPageControl> FControl;
};

}

TPageControl::TPageControl(TComponent* owner)
    : TWinControl(owner)
    , FCanvas(new TCanvas(this))
{
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
    // The page control and its pages take the colour of the form they stand on.
    SetColor(clBtnFace);
    SetParentColor(true);
}

TPageControl::~TPageControl()
{
    // A page that outlives this control must not keep a pointer to it.
    for (TTabSheet* page : FPages)
        page->FPageControl = nullptr;
}

QTabBar* TPageControl::TabBar() const { return FTabBar; }

TTabSheet* TPageControl::ActivePage() const { return FActivePage; }

int TPageControl::ActivePageIndex() const
{
    return FActivePage ? int(FPages.indexOf(FActivePage.data())) : -1;
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    // A page of another control is ignored, while null is accepted and leaves no page active.
    if (page && page->FPageControl != this)
        return;
    ChangeActivePage(page);
}

void TPageControl::SetActivePageIndex(int index)
{
    // An index out of range clears the active page, unlike SetTabIndex, which ignores an index
    // without a tab.
    SetActivePage(index >= 0 && index < PageCount() ? FPages.at(index) : nullptr);
}

void TPageControl::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    for (TTabSheet* page : FPages)
        if (!root || page->Owner() == root)
            proc(page);
    TWinControl::GetChildren(
        [this, &proc](TComponent* child) {
            // The pages were already reported above, so they are held back here to avoid listing
            // them twice. A child that is not a TTabSheet casts to null, which FPages does not
            // contain, and is passed on.
            if (!FPages.contains(qobject_cast<TTabSheet*>(child)))
                proc(child);
        },
        root);
}

int TPageControl::TabCount() const
{
    int n = 0;
    for (TTabSheet* p : FPages)
        if (p->TabVisible())
            ++n;
    return n;
}

// Counts shown tabs only. With pages A, B and C and B's tab hidden, index 1 skips B without
// counting it and gives C; a negative or too large index gives null.
TTabSheet* TPageControl::PageOfTab(int tabIndex) const
{
    int n = 0;
    for (TTabSheet* p : FPages)
        if (p->TabVisible() && n++ == tabIndex)
            return p;
    return nullptr;
}

int TPageControl::TabIndex() const { return FActivePage ? FActivePage->TabIndex() : -1; }

void TPageControl::SetTabIndex(int index)
{
    if (TTabSheet* page = PageOfTab(index))
        SetActivePage(page);
}

void TPageControl::SetImages(TCustomImageList* images)
{
    FImages = images;
    // Asks to be told when the list is destroyed; Notification then drops it.
    if (images)
        images->FreeNotification(this);
    UpdateTabs();
}

void TPageControl::SetMultiLine(bool v) { FMultiLine = v; }

void TPageControl::SetOwnerDraw(bool v)
{
    FOwnerDraw = v;
    if (FTabBar)
        FTabBar->update();
}

void TPageControl::SetStyle(TTabStyle v)
{
    FStyle = v;
    if (FTabBar)
        FTabBar->update();
}

void TPageControl::SetTabHeight(int v)
{
    // 0 stands for automatic: TabBarHeight then measures the font.
    FTabHeight = qMax(0, v);
    PlacePages();
}

void TPageControl::SetTabPosition(TTabPosition v)
{
    FTabPosition = v;
    if (FTabBar)
        FTabBar->setShape(v == tpBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    PlacePages();
}

void TPageControl::SetTabWidth(int v)
{
    FTabWidth = qMax(0, v);
    // Adding the tabs anew makes the bar ask tabSizeHint for their new width.
    UpdateTabs();
}

int TPageControl::TabBarHeight() const
{
    // With every tab hidden there is no tab row, and the pages take its room.
    if (TabCount() == 0)
        return 0;
    if (FTabHeight > 0)
        return FTabHeight;
    return QFontMetrics(Font()->ToQFont()).height() + 6;
}

// Leaves four pixels on each side plus the tab row. A control of 289 by 193 with a row of 20 gives
// 281 by 165, starting at (4, 24) with the tabs on top and at (4, 4) with them at the bottom. A
// control too small for this gets an empty area, not a negative size.
QRect TPageControl::DisplayRect() const
{
    const int tabs = TabBarHeight();
    if (FTabPosition == tpBottom)
        return QRect(4, 4, qMax(0, Width() - 8), qMax(0, Height() - tabs - 8));
    return QRect(4, tabs + 4, qMax(0, Width() - 8), qMax(0, Height() - tabs - 8));
}

QRect TPageControl::TabRect(int tabIndex) const
{
    if (!FTabBar || tabIndex < 0 || tabIndex >= FTabBar->count())
        return QRect();
    // The bar reports positions relative to itself; adding its position gives the control's
    // coordinates, and IndexOfTabAt subtracts it for the way back.
    return FTabBar->tabRect(tabIndex).translated(FTabBar->pos());
}

int TPageControl::IndexOfTabAt(int x, int y) const
{
    if (!FTabBar)
        return -1;
    return FTabBar->tabAt(QPoint(x, y) - FTabBar->pos());
}

// Appends the page at the end and ignores one already in the list. A new page stays hidden, since
// inserting it does not make it active.
void TPageControl::InsertPage(TTabSheet* page)
{
    if (FPages.contains(page))
        return;
    FPages.append(page);
    page->FPageControl = this;
    page->SetBounds(
        DisplayRect().left(), DisplayRect().top(), DisplayRect().width(), DisplayRect().height());
    page->SetVisible(page == FActivePage);
    UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page)
{
    if (!FPages.removeOne(page))
        return;
    page->FPageControl = nullptr;
    if (page == FActivePage) {
        // Cleared first, so that ChangeActivePage does not hide the removed page or call its
        // DoHide.
        FActivePage = nullptr;
        // The page has already left the list, so FindNextPage does not find it and starts from the
        // beginning: the first page with a shown tab becomes active, or none if there is no such
        // page.
        if (!IsDestroying())
            ChangeActivePage(FindNextPage(page, true, true));
    }
    if (!IsDestroying())
        UpdateTabs();
}

void TPageControl::MovePage(TTabSheet* page, int index)
{
    const int from = int(FPages.indexOf(page));
    if (from < 0)
        return;
    // The target is limited to the list, so index 9 among three pages moves the page to the end.
    // The active page stays active, and its tab moves with it.
    FPages.move(from, qBound(0, index, PageCount() - 1));
    UpdateTabs();
}

// The common path for every switch of pages, by code or by user. It asks no permission and fires
// no OnChange; SelectNextPage and UserSelectTab wrap it with CanChange and Change.
void TPageControl::ChangeActivePage(TTabSheet* page)
{
    if (page == FActivePage) {
        UpdateTabs();
        return;
    }
    TTabSheet* old = FActivePage;
    TCustomForm* form = ParentForm();
    // Must be read before the old page is hidden, because hiding a page takes the focus away from
    // the controls in it.
    const bool focusInside = form && old && form->ActiveControl()
        && old->ContainsControl(form->ActiveControl()) && form->ActiveControl()->Focused();
    FActivePage = page;
    if (page) {
        page->SetBounds(DisplayRect().left(), DisplayRect().top(), DisplayRect().width(),
            DisplayRect().height());
        // The new page is in front and visible before the old one goes, so there is no moment with
        // an empty page area.
        page->BringToFront();
        page->SetVisible(true);
    }
    if (old)
        old->SetVisible(false);
    UpdateTabs();
    // Both pages already have their new visibility and the tabs are rebuilt when these run: first
    // the old page's DoHide, then the new page's DoShow. Neither runs while loading.
    if (old && !IsLoading())
        old->DoHide();
    if (page && !IsLoading())
        page->DoShow();
    // Focus that was inside the old page moves to a control of the new one, or to the page control
    // itself if none is found. Focus elsewhere is left alone.
    if (focusInside) {
        TWinControl* next = page ? page->FindNextControl(nullptr, true, true, false) : nullptr;
        if (next)
            next->SetFocus();
        else if (CanFocus())
            SetFocus();
    }
}

TTabSheet* TPageControl::FindNextPage(
    TTabSheet* current, bool goForward, bool checkTabVisible) const
{
    if (FPages.isEmpty())
        return nullptr;
    const int count = PageCount();
    int start = current ? int(FPages.indexOf(current)) : -1;
    // Without a known starting page, start one step before the wanted end. With three pages,
    // forward starts at 2 and first tries (2 + 1) % 3 = 0; backward starts at 0 and first tries (0
    // - 1 + 3) % 3 = 2.
    if (start < 0)
        start = goForward ? count - 1 : 0;
    int i = start;
    // As many steps as there are pages, so the starting page is tried last and is returned when no
    // other one qualifies. Callers therefore compare the result with the active page.
    for (int n = 0; n < count; ++n) {
        i = goForward ? (i + 1) % count : (i - 1 + count) % count;
        TTabSheet* page = FPages.at(i);
        if (!checkTabVisible || page->TabVisible())
            return page;
    }
    return nullptr;
}

void TPageControl::SelectNextPage(bool goForward, bool checkTabVisible)
{
    TTabSheet* page = FindNextPage(FActivePage, goForward, checkTabVisible);
    // CanChange comes last, so OnChanging is not asked when there is nowhere to go.
    if (!page || page == FActivePage || !CanChange())
        return;
    ChangeActivePage(page);
    Change();
}

// Returns true only after a switch. A false result tells the bar's currentChanged handler to put
// the old tab back.
bool TPageControl::UserSelectTab(int tabIndex)
{
    TTabSheet* page = PageOfTab(tabIndex);
    if (!page || page == FActivePage || IsDesigning())
        return false;
    if (!CanChange())
        return false;
    ChangeActivePage(page);
    Change();
    return true;
}

bool TPageControl::DialogKey(Word key, TShiftState shift)
{
    if (key == VK::TAB && shift.testFlag(ssCtrl) && !shift.testFlag(ssAlt)) {
        QWidget* focus = QApplication::focusWidget();
        if (FWidget && focus && (focus == FWidget || FWidget->isAncestorOf(focus))) {
            // The key counts as handled even if OnChanging refuses or there is no other page.
            SelectNextPage(!shift.testFlag(ssShift));
            return true;
        }
        return false;
    }
    return TWinControl::DialogKey(key, shift);
}

bool TPageControl::CanChange()
{
    // Starts as true, so the change goes ahead unless the handler clears it.
    bool allow = true;
    FOnChanging(static_cast<TObject*>(this), allow);
    return allow;
}

void TPageControl::Change() { FOnChange(static_cast<TObject*>(this)); }

void TPageControl::DrawTab(int tabIndex, const QRect& rect, bool active)
{
    if (!FOnDrawTab.IsEmpty()) {
        FOnDrawTab(this, tabIndex, rect, active);
        return;
    }
    TTabSheet* page = PageOfTab(tabIndex);
    if (!page)
        return;
    QRect r = rect;
    // A clear brush keeps the tab shape painted earlier visible behind the caption; paintEvent had
    // set a solid one.
    FCanvas->Brush()->SetStyle(bsClear);
    FCanvas->DrawText(page->Caption(), r, DT::CENTER | DT::VCENTER | DT::SINGLELINE);
}

// Throws all tabs away and adds them again in page order. Before the widget exists there is no bar
// and this does nothing; InitWidget calls it again once there is one.
void TPageControl::UpdateTabs()
{
    QTabBar* bar = FTabBar;
    if (!bar || FUpdatingTabs)
        return;
    // Stops a nested rebuild, such as one started by an OnGetImageIndex handler that changes a
    // page while the loop below runs.
    FUpdatingTabs = true;
    // Removing and adding tabs moves the bar's current index, which must not reach the
    // currentChanged handler as a choice by the user.
    const QSignalBlocker block(bar);
    while (bar->count() > 0)
        bar->removeTab(bar->count() - 1);
    for (TTabSheet* page : FPages) {
        // Hidden pages get no tab, so an index in the bar equals the shown-tab index that
        // PageOfTab and TabIndex work with.
        if (!page->TabVisible())
            continue;
        int image = page->ImageIndex();
        // The handler can replace the page's own image index; a negative result leaves the tab
        // without an icon.
        FOnGetImageIndex(static_cast<TObject*>(this), page->TabIndex(), image);
        // Owner-drawn tabs keep the caption too: it gives the tab its width.
        const int i = bar->addTab(page->Caption());
        if (FImages && image >= 0)
            bar->setTabIcon(i, FImages->Icon(image));
    }
    bar->setCurrentIndex(TabIndex());
    FUpdatingTabs = false;
    PlacePages();
}

void TPageControl::PlacePages()
{
    const QRect display = DisplayRect();
    for (TTabSheet* page : FPages)
        page->SetBounds(display.left(), display.top(), display.width(), display.height());
    if (QTabBar* bar = FTabBar) {
        const int tabs = TabBarHeight();
        const int y = FTabPosition == tpBottom ? Height() - tabs - 2 : 2;
        // The bar is two pixels taller than the row and so overlaps the edge of the frame. With a
        // row of 20 on top it covers 2 to 24, where the page area begins, while the frame starts
        // at 22.
        bar->setGeometry(2, y, qMax(0, Width() - 4), tabs + 2);
        bar->setVisible(tabs > 0);
        bar->raise();
        bar->update();
    }
    if (FWidget)
        FWidget->update();
}

QWidget* TPageControl::CreateWidget(QWidget* parentWidget)
{
    auto* w = new TPageControlWidget(this, parentWidget);
    auto* bar = new TPageTabBar(this, w);
    bar->setShape(FTabPosition == tpBottom ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    // A tab chosen by other means than a click (a caption's mnemonic) takes the same way.
    connect(bar, &QTabBar::currentChanged, this, [this](int index) {
        if (FUpdatingTabs || index == TabIndex())
            return;
        // By now the bar has already moved to the new tab, so a refused change is undone by
        // rebuilding the tabs around the active page.
        if (!UserSelectTab(index))
            UpdateTabs();
    });
    // The bar is a child of w and is destroyed with it; the QPointer then turns null, which is why
    // the other methods test FTabBar first.
    FTabBar = bar;
    return w;
}

void TPageControl::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    UpdateTabs();
}

void TPageControl::Resize()
{
    TWinControl::Resize();
    PlacePages();
}

void TPageControl::Loaded()
{
    TWinControl::Loaded();
    // If no active page came from the stream, the first page with a shown tab is opened.
    if (!FActivePage)
        if (TTabSheet* first = FindNextPage(nullptr, true, true))
            ChangeActivePage(first);
    for (TTabSheet* page : FPages)
        page->SetVisible(page == FActivePage);
    UpdateTabs();
}

void TPageControl::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FImages)
        FImages = nullptr;
}
