// TCustomLabel: a caption painted on its parent, sized to its text, that hands the focus to its
// FocusControl on its accelerator key. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

class TCustomLabel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TWinControl* FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(VclStdCtrls::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(TMethod OnMouseEnter MEMBER FOnMouseEnter)
    Q_PROPERTY(TMethod OnMouseLeave MEMBER FOnMouseLeave)
public:
    Q_INVOKABLE explicit TCustomLabel(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    TWinControl* FocusControl() const;
    void SetFocusControl(TWinControl* control);
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout v);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);

    // The size the caption takes in the label's font (wrapped to the width with WordWrap).
    QSize TextSize() const;
    void Paint(QPainter& painter) override;
    bool DialogKey(Word key, TShiftState shift) override;

    TMethod FOnMouseEnter, FOnMouseLeave;

protected:
    // With AutoSize, fits the bounds to the caption (a right-aligned label keeps its right edge).
    virtual void AdjustBounds();
    void TextChanged() override;
    void FontChanged() override;
    void Loaded() override;
    bool WidgetEvent(QEvent* event) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TAlignment FAlignment = taLeftJustify;
    bool FAutoSize = true;
    TWeak<TWinControl> FFocusControl;
    TTextLayout FLayout = tlTop;
    bool FShowAccelChar = true;
    bool FTransparent = false;
    bool FWordWrap = false;
};

// Whether the caption has key (a letter or digit) as its accelerator ("&B").
bool IsAccel(Word key, const QString& caption);
