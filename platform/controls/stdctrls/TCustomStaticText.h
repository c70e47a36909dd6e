// TCustomStaticText: a windowed caption over QLabel, with a border and an accelerator that
// focuses its FocusControl. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

#include <QPointer>

// Declares a caption control that has a window of its own, unlike a label painted on its parent.
// Its fields hold the settings and the QLabel is refreshed from them, so they are valid with or
// without a widget. Caption, font and border decide the size while AutoSize is on, and the linked
// control receives the focus when the accelerator is pressed.
class TCustomStaticText : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelInner MEMBER FBevelInner)
    Q_PROPERTY(VclStdCtrls::TBevelKind BevelKind MEMBER FBevelKind)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelOuter MEMBER FBevelOuter)
    Q_PROPERTY(VclStdCtrls::TStaticBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TWinControl* FocusControl READ FocusControl WRITE SetFocusControl)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE SetShowAccelChar)
    Q_PROPERTY(bool Transparent MEMBER FTransparent)
public:
    Q_INVOKABLE explicit TCustomStaticText(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    TStaticBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TStaticBorderStyle v);
    TWinControl* FocusControl() const { return FFocusControl; }
    // Only stores the link; null is allowed and turns the accelerator off.
    void SetFocusControl(TWinControl* c) { FFocusControl = c; }
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    // True when the key moved the focus; false when Alt, the mark, the link or a focusable target
    // is lacking.
    bool DialogKey(Word key, TShiftState shift) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void TextChanged() override;
    void FontChanged() override;
    // Does nothing with AutoSize off or while loading; otherwise it keeps the top left corner and
    // replaces width and height.
    virtual void AdjustBounds();

private:
    // Pushes all shown settings at once, so a setter needn't know which of them changed.
    void UpdateWidget();
    TAlignment FAlignment = taLeftJustify;
    // While true, a size set by hand lasts only until the next change of caption, font or border.
    bool FAutoSize = true;
    TBevelCut FBevelInner = bvRaised, FBevelOuter = bvLowered;
    TBevelKind FBevelKind = bkNone;
    // Any style but sbsNone adds a frame and two pixels on each side to the fitted size.
    TStaticBorderStyle FBorderStyle = sbsNone;
    TWeak<TWinControl> FFocusControl;
    // When false, ampersands are shown as typed and DialogKey ignores the caption.
    bool FShowAccelChar = true;
    bool FTransparent = true;
};
