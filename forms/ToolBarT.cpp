// TfraToolbar. Layer: forms.
#include "forms/ToolBarT.h"
#include "platform/classes/TWeak.h"

// Keeps a toolbar's state and passes its commands to the owner's handler. SetPower and
// SetToolbarValue store their value and then call SetMode(3), so a subclass overriding SetMode can
// update its buttons in one place.
TfraToolbar::TfraToolbar(TComponent* owner)
    : TFrame(owner)
    , FFirstGroup(new TStringList(this))
    , FSecondGroup(new TStringList(this))
{
}

TfraToolbar::~TfraToolbar() = default;

void TfraToolbar::SetToolbarFlag(quint8 flag) { FToolbarFlag = flag; }

void TfraToolbar::SetMode(quint8 mode)
{
    // An override must read FMode when it gets 3, since 3 itself is not stored.
    if (mode != 3)
        FMode = mode;
}

void TfraToolbar::SetPower(quint16 power)
{
    FPower = power;
    SetMode(3);
}

void TfraToolbar::SetToolbarValue(int value)
{
    FToolbarValue = value;
    SetMode(3);
}

void TfraToolbar::DoCommand(TObject* sender, int code)
{
    if (FOnCommand.IsEmpty())
        return;
    auto* toolbar = qobject_cast<TfraToolbar*>(sender);
    if (toolbar)
        toolbar->SetEnabled(false);
    // The toolbar may be freed by the command (closing the form); QPointer notices.
    TWeak<TfraToolbar> guard(toolbar);
    try {
        FOnCommand(sender, code);
    } catch (...) {
        // Both ways out enable the toolbar again; the exception still reaches the caller.
        if (guard)
            guard->SetEnabled(true);
        throw;
    }
    if (guard)
        guard->SetEnabled(true);
}

int TfraToolbar::QueryToolbarValue(int& value)
{
    value = 0;
    return 0;
}

int TfraToolbar::ToolbarHook(const QString&, const QString&, int, int, int, int) { return 0; }

void TfraToolbar::RefreshToolbar()
{
    SetMode(FMode);
    ArrangeButtons();
}

void TfraToolbar::ArrangeButtons()
{
    int x = 0;
    for (TStringList* group : { FFirstGroup, FSecondGroup }) {
        for (int i = 0; i < group->Count(); ++i) {
            auto* control = qobject_cast<TControl*>(group->Objects(i));
            // Hidden controls are skipped: widths 25, 30 (hidden) and 25 put the visible ones at 0
            // and 25.
            if (!control || !control->Visible())
                continue;
            control->SetLeft(x);
            x += control->Width();
        }
    }
}
