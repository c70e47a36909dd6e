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
    Q_PROPERTY(TMethod OnEndDock MEMBER FOnEndDock)
    Q_PROPERTY(TMethod OnStartDock MEMBER FOnStartDock)
    // Three properties of the platform edit that the masked edit leaves unpublished.
    Q_PROPERTY(bool HideSelection READ HiddenHideSelection DESIGNABLE false STORED false)
    Q_PROPERTY(bool OEMConvert READ HiddenOEMConvert DESIGNABLE false STORED false)
    Q_PROPERTY(TMethod OnContextPopup READ HiddenOnContextPopup DESIGNABLE false STORED false)
public:
    Q_INVOKABLE explicit TurMaskEdit(TComponent* owner = nullptr)
        : TurCustomMaskEdit(owner)
    {
    }

    // Docking events, kept for the descriptions that bind them (nothing docks here).
    TMethod FOnEndDock, FOnStartDock;

private:
    bool HiddenHideSelection() const { return BaseProperty("HideSelection").toBool(); }
    bool HiddenOEMConvert() const { return BaseProperty("OEMConvert").toBool(); }
    TMethod HiddenOnContextPopup() const { return FOnContextPopup; }
    QVariant BaseProperty(const char* name) const
    {
        const QMetaObject& base = TurCustomMaskEdit::staticMetaObject;
        return base.property(base.indexOfProperty(name)).read(this);
    }
};
