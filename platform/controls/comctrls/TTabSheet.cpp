// TTabSheet. Layer: platform/controls.
#include "platform/controls/comctrls/TTabSheet.h"

#include "platform/controls/comctrls/TPageControl.h"

#include <QWidget>

// Keeps a page and its page control in step. Whichever way the sheet is moved, by SetPageControl,
// by SetParentComponent or by SetParent itself, a page control as target leads to SetParent, which
// takes the sheet out of the old page list and puts it into the new one. Positions are looked up
// in the page control's list when asked for, and changes that affect the tab end in UpdateTabs.
TTabSheet::TTabSheet(TComponent* owner)
    : TWinControl(owner)
{
    SetVisible(false);
    SetColor(clBtnFace);
    SetParentColor(true);
}

TTabSheet::~TTabSheet()
{
    if (FPageControl)
        FPageControl->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* parent)
{
    // Read before the base call, so that the page control being left is still known afterwards.
    TPageControl* old = FPageControl;
    TWinControl::SetParent(parent);
    auto* pageControl = qobject_cast<TPageControl*>(parent);
    // A null or ordinary parent gives a null pageControl, so the sheet then only leaves its old
    // list.
    if (old && old != pageControl)
        old->RemovePage(this);
    if (pageControl)
        pageControl->InsertPage(this);
}

void TTabSheet::SetParentComponent(TComponent* parent)
{
    if (auto* pageControl = qobject_cast<TPageControl*>(parent))
        SetPageControl(pageControl);
    else
        TWinControl::SetParentComponent(parent);
}

void TTabSheet::SetPageControl(TPageControl* pageControl)
{
    if (pageControl == FPageControl)
        return;
    SetParent(pageControl);
}

int TTabSheet::PageIndex() const
{
    return FPageControl ? int(FPageControl->FPages.indexOf(const_cast<TTabSheet*>(this))) : -1;
}

void TTabSheet::SetPageIndex(int index)
{
    if (FPageControl)
        FPageControl->MovePage(this, index);
}

int TTabSheet::TabIndex() const
{
    if (!FPageControl || !FTabVisible)
        return -1;
    int n = 0;
    // Counts the shown tabs before this one. With pages A, B (tab hidden) and C, C has PageIndex 2
    // but TabIndex 1.
    for (TTabSheet* p : FPageControl->FPages) {
        if (p == this)
            return n;
        if (p->FTabVisible)
            ++n;
    }
    return -1;
}

void TTabSheet::SetTabVisible(bool v)
{
    if (FTabVisible == v)
        return;
    FTabVisible = v;
    if (FPageControl)
        FPageControl->UpdateTabs();
}

void TTabSheet::SetHighlighted(bool v)
{
    FHighlighted = v;
    if (FPageControl)
        FPageControl->UpdateTabs();
}

void TTabSheet::SetImageIndex(int v)
{
    FImageIndex = v;
    if (FPageControl)
        FPageControl->UpdateTabs();
}

void TTabSheet::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // Qt fills the widget's background from its palette before painting.
    widget->setAutoFillBackground(true);
}

void TTabSheet::TextChanged()
{
    if (FPageControl)
        FPageControl->UpdateTabs();
}

void TTabSheet::DoShow() { FOnShow(static_cast<TObject*>(this)); }

void TTabSheet::DoHide() { FOnHide(static_cast<TObject*>(this)); }
