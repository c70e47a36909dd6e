// urChkBox: TurCheckBox, a check box that paints itself from three glyph bitmaps (checked,
// grayed, unchecked). Layer: forms.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TCustomControl.h"
#include "platform/controls/graphics/TBitmap.h"

class TurCheckBox : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(TBitmap* CheckedGlyph READ CheckedGlyph WRITE SetCheckedGlyph STORED false)
    Q_PROPERTY(int CheckedNumGlyphs READ CheckedNumGlyphs WRITE SetCheckedNumGlyphs)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(TBitmap* GrayedGlyph READ GrayedGlyph WRITE SetGrayedGlyph STORED false)
    Q_PROPERTY(int GrayedNumGlyphs READ GrayedNumGlyphs WRITE SetGrayedNumGlyphs)
    Q_PROPERTY(bool ParentCtl3D READ ParentCtl3D WRITE SetParentCtl3D)
    Q_PROPERTY(VclStdCtrls::TCheckBoxState State READ State WRITE SetState)
    Q_PROPERTY(TBitmap* UncheckedGlyph READ UncheckedGlyph WRITE SetUncheckedGlyph STORED false)
    Q_PROPERTY(int UncheckedNumGlyphs READ UncheckedNumGlyphs WRITE SetUncheckedNumGlyphs)
public:
    Q_INVOKABLE explicit TurCheckBox(TComponent* owner = nullptr);
    ~TurCheckBox() override;

    // Unchecked -> grayed (with AllowGrayed) or checked; checked -> unchecked; grayed -> checked.
    void Toggle();

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool v) { FAllowGrayed = v; }
    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v);
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v) { FParentCtl3D = v; }

    // A bitmap is copied; none loads the default picture again. A width that is a whole
    // multiple of the height sets the glyph's number of images.
    TBitmap* CheckedGlyph() const { return FGlyphs[cbChecked]; }
    void SetCheckedGlyph(TBitmap* bitmap) { SetGlyph(cbChecked, bitmap); }
    TBitmap* GrayedGlyph() const { return FGlyphs[cbGrayed]; }
    void SetGrayedGlyph(TBitmap* bitmap) { SetGlyph(cbGrayed, bitmap); }
    TBitmap* UncheckedGlyph() const { return FGlyphs[cbUnchecked]; }
    void SetUncheckedGlyph(TBitmap* bitmap) { SetGlyph(cbUnchecked, bitmap); }
    // Held to 1 or 2: the second image is the disabled look.
    int CheckedNumGlyphs() const { return FNumGlyphs[cbChecked]; }
    void SetCheckedNumGlyphs(int n) { SetNumGlyphs(cbChecked, n); }
    int GrayedNumGlyphs() const { return FNumGlyphs[cbGrayed]; }
    void SetGrayedNumGlyphs(int n) { SetNumGlyphs(cbGrayed, n); }
    int UncheckedNumGlyphs() const { return FNumGlyphs[cbUnchecked]; }
    void SetUncheckedNumGlyphs(int n) { SetNumGlyphs(cbUnchecked, n); }

    // Where the caption is drawn, as the painting measures it (without the width of "&").
    QRect CaptionRect();
    // Where the glyph of the current state is drawn, and which part of its bitmap.
    QRect GlyphRect() const;
    QRect GlyphSourceRect() const;

    // A click toggles, raises OnClick, then takes the focus when it can.
    void Click() override;
    void Paint(QPainter& painter) override;
    bool DialogKey(Word key, TShiftState shift) override;

protected:
    void KeyPress(QChar& key) override;
    bool WidgetEvent(QEvent* event) override;
    void InitWidget(QWidget* widget) override;

private:
    void SetGlyph(TCheckBoxState state, TBitmap* bitmap);
    void SetNumGlyphs(TCheckBoxState state, int n);
    void LoadDefaultGlyph(TCheckBoxState state);
    int ImageWidth() const;

    TAlignment FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    TBitmap* FGlyphs[3] = { nullptr, nullptr, nullptr };
    int FNumGlyphs[3] = { 1, 1, 1 };
};
