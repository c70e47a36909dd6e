// TurBoundLabel. Layer: forms.
#include "forms/edit/TurBoundLabel.h"

#include "platform/controls/extctrls/TCustomLabeledEdit.h"

TurBoundLabel::TurBoundLabel(TComponent* owner)
    : TBoundLabel(owner)
{
    SetTransparent(true);
}

void TurBoundLabel::AdjustBounds()
{
    TBoundLabel::AdjustBounds();
    // A labelled edit of the platform placed it already; the system's own edits do it here.
    if (Owner() && !qobject_cast<TCustomLabeledEdit*>(Owner()))
        QMetaObject::invokeMethod(Owner(), "PlaceLabel", Qt::DirectConnection);
}
