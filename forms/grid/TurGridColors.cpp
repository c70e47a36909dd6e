// TurGridColors. Layer: forms.
#include "forms/grid/TurGridColors.h"

// Copies the four colours from another TurGridColors and hands any other source, null included, to
// the inherited Assign.
void TurGridColors::Assign(TPersistent* source)
{
    if (auto* other = qobject_cast<TurGridColors*>(source)) {
        IndexField = other->IndexField;
        FixField = other->FixField;
        Title = other->Title;
        ReadOnlyField = other->ReadOnlyField;
        return;
    }
    TPersistent::Assign(source);
}
