// TCustomLabeledEdit: an edit with its caption label (EditLabel) above, below, left or right of
// it, LabelSpacing pixels away; the label follows the edit's bounds, parent, visibility and
// enabled state. Component texts keep the label's values as "EditLabel.Caption" and the like.
// Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/stdctrls/TCustomEdit.h"

#include <QPointer>

class TBoundLabel;

class TCustomLabeledEdit : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(TBoundLabel* EditLabel READ EditLabel)
    Q_PROPERTY(VclStdCtrls::TLabelPosition LabelPosition READ LabelPosition WRITE SetLabelPosition)
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE SetLabelSpacing)
    Q_MOC_INCLUDE("platform/controls/extctrls/TBoundLabel.h")
public:
    Q_INVOKABLE explicit TCustomLabeledEdit(TComponent* owner = nullptr);
    ~TCustomLabeledEdit() override;

    // None once the label was freed on its own.
    TBoundLabel* EditLabel() const;
    TLabelPosition LabelPosition() const { return FLabelPosition; }
    // Stores the position and places the label again.
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(int spacing);
    // Puts the label at its place for the edit's bounds.
    void PlaceLabel();

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;
    void SetName(const QString& name) override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TWeak<TBoundLabel> FEditLabel;
    TLabelPosition FLabelPosition = lpAbove;
    int FLabelSpacing = 3;
};
