// TBitBtn: a push button with a glyph; its Kind gives the standard captions, results and
// pictures (OK, Cancel, Yes, No, Close...). Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/stdctrls/TButton.h"

class TBitmap;

class TBitBtn : public TButton {
    Q_OBJECT
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(VclStdCtrls::TBitBtnKind Kind READ Kind WRITE SetKind)
    Q_PROPERTY(VclStdCtrls::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(VclStdCtrls::TButtonStyle Style MEMBER FStyle)
    Q_MOC_INCLUDE("platform/controls/graphics/TBitmap.h")
public:
    Q_INVOKABLE explicit TBitBtn(TComponent* owner = nullptr);

    TBitmap* Glyph() const { return FGlyph; }
    void SetGlyph(TBitmap* glyph);
    TBitBtnKind Kind() const;
    // A kind other than bkCustom sets the caption, the modal result, Default or Cancel.
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout v);
    int Margin() const { return FMargin; }
    void SetMargin(int v) { FMargin = v; }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int v);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int v) { FSpacing = v; }

    // bkClose closes the form.
    void Click() override;

protected:
    void InitWidget(QWidget* widget) override;

private:
    Q_INVOKABLE void GlyphChanged(TObject* sender);
    void UpdateIcon();
    TBitmap* FGlyph;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1, FNumGlyphs = 1, FSpacing = 4;
    TButtonStyle FStyle = bsAutoDetect;
};
