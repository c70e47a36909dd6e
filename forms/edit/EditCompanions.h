// TEditCompanions: the caption label and lookup button that the masked and data-aware edits carry
// beside themselves: made with the edit, placed for its bounds, following its parent, visibility,
// enabled state and font, and forgotten when freed on their own. Layer: forms.
#pragma once

#include "forms/edit/TurBoundLabel.h"
#include "forms/edit/TurSpeedButton.h"
#include "platform/classes/TWeak.h"

class TFont;

class TEditCompanions {
public:
    // The label (a TurBoundLabel focusing the edit) and, when asked, the button "SubButton",
    // both owned by the edit; the button's clicks go to the edit's SubButtonClick.
    TEditCompanions(TControl* edit, bool withButton);

    TurBoundLabel* Label() const { return FLabel; }
    TurSpeedButton* Button() const { return FButton; }

    TLabelPosition LabelPosition = lpLeft;
    int LabelSpacing = 3;
    int ButtonSpacing = 0;

    void PlaceLabel();
    void PlaceButton();
    void Place()
    {
        PlaceLabel();
        PlaceButton();
    }
    void FollowParent(TWinControl* parent);
    void FollowVisible(bool visible);
    void FollowEnabled(bool enabled);
    // The label takes the edit's font but keeps its own colour.
    void FollowFont(const TFont* font);
    // Called from the edit's Notification.
    void Forget(TComponent* component);

private:
    TControl* FEdit;
    TWeak<TurBoundLabel> FLabel;
    TWeak<TurSpeedButton> FButton;
};
