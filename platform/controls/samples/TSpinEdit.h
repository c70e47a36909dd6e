// TSpinEdit: a number edit with up and down buttons over QSpinBox; Value is held to MinValue ..
// MaxValue (no limit when both are equal). Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomEdit.h"

class QSpinBox;

class TSpinEdit : public TCustomEdit {
    Q_OBJECT
    Q_PROPERTY(bool EditorEnabled READ EditorEnabled WRITE SetEditorEnabled)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
public:
    Q_INVOKABLE explicit TSpinEdit(TComponent* owner = nullptr);

    bool EditorEnabled() const { return FEditorEnabled; }
    void SetEditorEnabled(bool v);
    int Increment() const { return FIncrement; }
    void SetIncrement(int v);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int v);
    int MinValue() const { return FMinValue; }
    void SetMinValue(int v);
    // The text as a number (MinValue when it is none).
    int Value() const;
    void SetValue(int v);
    // The value held to the limits.
    int CheckValue(int v) const;
    void SetText(const QString& text) override;
    // The text is the value; component texts keep Value.
    Q_INVOKABLE bool IsTextStored() const { return false; }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void DoExit() override;

private:
    QSpinBox* SpinBox() const;
    void ApplyRange();
    bool FEditorEnabled = true;
    int FIncrement = 1, FMaxValue = 0, FMinValue = 0;
};
