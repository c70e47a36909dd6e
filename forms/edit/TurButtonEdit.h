// TurButtonEdit: a labelled edit whose value is picked from a list: its button and its hot key
// (F2 unless set) raise OnDialog, which the base form answers. Layer: forms.
#pragma once

#include "forms/edit/TurCustomEdit.h"

class TurButtonEdit : public TurCustomEdit {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclGraphics::TColor LabelColor READ LabelColor WRITE SetLabelColor)
    Q_PROPERTY(int ButtonGlyphIndex READ ButtonGlyphIndex WRITE SetButtonGlyphIndex)
    Q_PROPERTY(int ButtonSpacing READ ButtonSpacing WRITE SetButtonSpacing)
    Q_PROPERTY(TMethod OnDialog MEMBER FOnDialog)
    Q_PROPERTY(int HotKey READ HotKeyValue WRITE SetHotKeyValue)
public:
    Q_INVOKABLE explicit TurButtonEdit(TComponent* owner = nullptr)
        : TurCustomEdit(owner)
    {
    }

    int HotKeyValue() const { return HotKey(); }
    void SetHotKeyValue(int key) { SetHotKey(TShortCut(key)); }
};
