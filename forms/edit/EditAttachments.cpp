// The labelled edits' label and button. Layer: forms.
#include "forms/edit/EditAttachments.h"

#include "forms/edit/TurSpeedButton.h"
#include "platform/controls/TWinControl.h"

namespace EditAttachments {

// Computes where a label and a button stand beside an edit, and makes and re-parents those parts.
// The two placing functions are pure arithmetic on the edit's bounds, so callers run them again
// whenever the edit moves.
QPoint LabelPlace(const QRect& edit, const QSize& label, TLabelPosition position, int spacing)
{
    const int l = edit.left(), t = edit.top(), w = edit.width(), h = edit.height();
    switch (position) {
    case lpAbove:
        return QPoint(l, t - label.height() - spacing);
    case lpBelow:
        return QPoint(l, t + h + spacing);
    // An edit at (100, 50) of 80 x 21 with a 40 x 13 label and spacing 3 puts the label at (57,
    // 54).
    case lpLeft:
        return QPoint(l - label.width() - spacing, t + (h - label.height()) / 2);
    case lpRight:
    default:
        return QPoint(l + w + spacing, t + (h - label.height()) / 2);
    }
}

QRect ButtonBounds(const QRect& edit, int buttonWidth, int spacing)
{
    // The sum uses width() because QRect::right() is one pixel less than left plus width.
    return QRect(edit.left() + edit.width() + spacing, edit.top(), buttonWidth, edit.height());
}

TurSpeedButton* CreateSubButton(TComponent* edit)
{
    // The button comes back without a parent or click handler; the caller supplies both and places
    // it.
    auto* button = new TurSpeedButton(edit);
    button->SetName(QStringLiteral("SubButton"));
    button->SetFlat(true);
    button->SetCursor(crArrow);
    button->SetWidth(23);
    button->SetEnabled(true);
    button->SetVisible(true);
    return button;
}

void FollowParent(TControl* part, TWinControl* parent)
{
    // Only the parent changes here; callers copy the visibility and place the part afterwards.
    if (part && part->Parent() != parent)
        part->SetParent(parent);
}

}
