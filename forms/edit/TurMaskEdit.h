// TurMaskEdit: the masked labelled edit of the forms, with its label, button, hot key and dialog
// event published. Layer: forms.
#pragma once

#include "forms/edit/TurCustomMaskEdit.h"

class TurMaskEdit : public TurCustomMaskEdit {
    Q_OBJECT
    Q_PROPERTY(TurBoundLabel* EditLabel READ EditLabel)
    Q_PROPERTY(VclStdCtrls::TLabelPosition LabelPosition READ LabelPosition WRITE SetLabelPosition)
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE SetLabelSpacing)
    Q_PROPERTY(TurSpeedButton* EditButton READ EditButton)
    Q_PROPERTY(int ButtonSpacing READ ButtonSpacing WRITE SetButtonSpacing)
    Q_PROPERTY(int HotKey READ HotKeyValue WRITE SetHotKeyValue)
    Q_PROPERTY(TMethod OnDialog MEMBER FOnDialog)
public:
    Q_INVOKABLE explicit TurMaskEdit(TComponent* owner = nullptr) : TurCustomMaskEdit(owner) { }
};
