// TStatusBar, TStatusPanels and TStatusPanel. Layer: platform/controls.
#include "platform/controls/comctrls/TStatusBar.h"

#include "platform/controls/graphics/TCanvas.h"

// Draws a status bar and keeps it up to date with its panels. A change to a panel, or to the
// collection as a whole, ends in Invalidate on the bar, and the next Paint reads everything
// afresh. Paint takes the panels in index order and asks PanelRect for each place, so no positions
// are stored that could go stale. In simple mode the panels are skipped and one text fills the
// bar.
void TStatusPanel::Changed()
{
    // Gives null for a panel outside a TStatusPanels collection; such a panel just keeps its new
    // value.
    if (auto* panels = qobject_cast<TStatusPanels*>(Collection()))
        if (TStatusBar* bar = panels->StatusBar())
            bar->Invalidate();
}

TStatusPanels::TStatusPanels(TStatusBar* bar)
    : TCollection(TCollection::ItemsOf<TStatusPanel>(), bar)
    , FBar(bar)
{
}

TStatusPanel* TStatusPanels::Add() { return static_cast<TStatusPanel*>(TCollection::Add()); }

TStatusPanel* TStatusPanels::Items(int index) const
{
    return static_cast<TStatusPanel*>(TCollection::Items(index));
}

void TStatusPanels::Update(TCollectionItem*)
{
    if (FBar)
        FBar->Invalidate();
}

TStatusBar::TStatusBar(TComponent* owner)
    : TCustomControl(owner)
    , FPanels(new TStatusPanels(this))
{
    SetBounds(0, 0, 150, 19);
    SetAlign(alBottom);
    SetColor(clBtnFace);
    SetParentColor(false);
}

TStatusBar::~TStatusBar()
{
    delete FPanels;
    // Paint tests this pointer, so it is cleared once the collection is gone.
    FPanels = nullptr;
}

void TStatusBar::SetPanels(TStatusPanels* panels)
{
    // The bar keeps its own collection object, which its destructor deletes, and takes over the
    // contents through Assign. Null and self-assignment change nothing.
    if (panels && panels != FPanels)
        FPanels->Assign(panels);
}

QRect TStatusBar::PanelRect(int index) const
{
    if (index < 0 || index >= FPanels->Count())
        return QRect();
    int x = 0;
    // Each earlier panel takes its width plus a gap of 2. With three panels of width 50 in a bar
    // 300 wide, panel 2 starts at 104 and, being last, gets max(50, 300 - 104) = 196.
    for (int i = 0; i < index; ++i)
        x += FPanels->Items(i)->Width() + 2;
    const bool last = index == FPanels->Count() - 1;
    const int w = last ? qMax(FPanels->Items(index)->Width(), ClientWidth() - x)
                       : FPanels->Items(index)->Width();
    return QRect(x, 2, w, qMax(0, ClientHeight() - 2));
}

void TStatusBar::Paint(QPainter&)
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    if (!FPanels)
        return;
    auto drawText = [c](QRect r, const QString& text, TAlignment a) {
        r.adjust(2, 0, -2, 0);
        c->Brush()->SetStyle(bsClear);
        c->DrawText(text, r,
            DT::VCENTER | DT::SINGLELINE | DT::NOPREFIX
                | (a == taRightJustify  ? DT::RIGHT
                        : a == taCenter ? DT::CENTER
                                        : DT::LEFT));
    };
    if (FSimplePanel) {
        drawText(ClientRect(), FSimpleText, taLeftJustify);
        return;
    }
    for (int i = 0; i < FPanels->Count(); ++i) {
        TStatusPanel* p = FPanels->Items(i);
        QRect r = PanelRect(i);
        if (p->Bevel() != pbNone)
            Frame3D(c, r, p->Bevel() == pbLowered ? clBtnShadow : clBtnHighlight,
                p->Bevel() == pbLowered ? clBtnHighlight : clBtnShadow, 1);
        // An owner-drawn panel without a handler falls through and shows its text like any other.
        if (p->Style() == psOwnerDraw && !FOnDrawPanel.IsEmpty()) {
            FOnDrawPanel(this, p, r);
            continue;
        }
        drawText(r, p->Text(), p->Alignment());
    }
}
