// TSpeedButton: a tool button that paints its glyph and caption itself; with a GroupIndex it
// stays down, and only one button of its group on the same parent is down (AllowAllUp lets
// the last one come up again). Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControl.h"

class TBitmap;

class TSpeedButton : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(TBitmap* Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(int GroupIndex READ GroupIndex WRITE SetGroupIndex)
    Q_PROPERTY(VclStdCtrls::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int Margin READ Margin WRITE SetMargin)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(int Spacing READ Spacing WRITE SetSpacing)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(TMethod OnMouseEnter MEMBER FOnMouseEnter)
    Q_PROPERTY(TMethod OnMouseLeave MEMBER FOnMouseLeave)
    Q_MOC_INCLUDE("platform/controls/graphics/TBitmap.h")
public:
    Q_INVOKABLE explicit TSpeedButton(TComponent* owner = nullptr);

    bool AllowAllUp() const { return FAllowAllUp; }
    // Spreads to the buttons of the same group.
    void SetAllowAllUp(bool v);
    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool Down() const { return FDown; }
    // Without a group a button is never down; the last down button of a group without
    // AllowAllUp cannot be put up.
    void SetDown(bool v);
    bool Flat() const { return FFlat; }
    void SetFlat(bool v)
    {
        FFlat = v;
        Invalidate();
    }
    TBitmap* Glyph() const { return FGlyph; }
    // Copies the bitmap; a bitmap whose width is a whole multiple of its height sets NumGlyphs.
    virtual void SetGlyph(TBitmap* glyph);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int v);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout v)
    {
        FLayout = v;
        Invalidate();
    }
    int Margin() const { return FMargin; }
    void SetMargin(int v)
    {
        FMargin = qMax(-1, v);
        Invalidate();
    }
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int v);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int v)
    {
        FSpacing = v;
        Invalidate();
    }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v)
    {
        FTransparent = v;
        Invalidate();
    }
    // The state the button paints: up, disabled, pressed (down while the mouse holds it) or
    // exclusive (down in its group).
    TButtonState State() const;
    bool MouseInControl() const { return FMouseInControl; }

    void Paint(QPainter& painter) override;
    void Click() override;
    // The caption's accelerator clicks the button (a grouped one goes down first).
    bool DialogKey(Word key, TShiftState shift) override;

    TMethod FOnMouseEnter, FOnMouseLeave;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool WidgetEvent(QEvent* event) override;
    void TextChanged() override { Invalidate(); }
    void ActionChange(TBasicAction* action) override;

private:
    Q_INVOKABLE void GlyphChanged(TObject* sender);
    void UpdateExclusive();
    TBitmap* FGlyph;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FFlat = false;
    int FGroupIndex = 0;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FNumGlyphs = 1;
    int FSpacing = 4;
    bool FTransparent = true;
    bool FPressed = false;
    bool FMouseInControl = false;
};
