// TurEdit: the plain labelled edit of the system's forms, without a lookup button. Layer: forms.
#pragma once

#include "forms/edit/TurCustomEdit.h"

class TurEdit : public TurCustomEdit {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclGraphics::TColor LabelColor READ LabelColor WRITE SetLabelColor)
public:
    Q_INVOKABLE explicit TurEdit(TComponent* owner = nullptr)
        : TurCustomEdit(owner)
    {
        FreeButton();
    }
};
