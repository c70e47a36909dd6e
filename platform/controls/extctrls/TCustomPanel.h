// TCustomPanel: a raised or lowered box with a caption that holds other controls; aligned
// children share the area inside its border and bevels. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TCustomControl.h"

// Holds the settings from which a panel paints itself and insets its aligned children. Caption has
// no field here: it goes through the control's text, and TextChanged repaints when that changes.
// Properties with a WRITE setter take effect at once, while those bound with MEMBER just store the
// value, with no repaint or realignment.
class TCustomPanel : public TCustomControl {
    Q_OBJECT
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AutoSize MEMBER FAutoSize)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(VclControls::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool DockSite MEMBER FDockSite)
    Q_PROPERTY(bool FullRepaint MEMBER FFullRepaint)
    Q_PROPERTY(bool Locked MEMBER FLocked)
    Q_PROPERTY(bool ParentBackground MEMBER FParentBackground)
    Q_PROPERTY(VclControls::TVerticalAlignment VerticalAlignment READ VerticalAlignment WRITE
            SetVerticalAlignment)
    Q_PROPERTY(TMethod OnConstrainedResize MEMBER FOnConstrainedResize)
public:
    Q_INVOKABLE explicit TCustomPanel(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    // Values below 1 become 1; a bevel is removed with bvNone, not with a zero width.
    void SetBevelWidth(int v);
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);
    TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
    void SetVerticalAlignment(TVerticalAlignment v);

    // Draws through Canvas() and does not use the painter passed in.
    void Paint(QPainter& painter) override;

    // UseDockManager and OnCanResize are every windowed control's (TWinControl).
    TMethod FOnConstrainedResize;

protected:
    // Inside the border width, the window border and both bevels.
    QRect AlignArea() const override;
    // The caption is painted by Paint and does not affect AlignArea, so a repaint is enough.
    void TextChanged() override { Invalidate(); }

private:
    // For settings that AlignArea reads: realigns the children, then repaints.
    void Changed();
    TAlignment FAlignment = taCenter;
    bool FAutoSize = false;
    // By default only the raised outer bevel shows, which insets aligned children by one pixel.
    TBevelCut FBevelInner = bvNone, FBevelOuter = bvRaised;
    // Shared by both bevels, so with both on it counts twice: a width of 3 takes 6 pixels from
    // each side.
    int FBevelWidth = 1;
    // bsSingle adds 2 pixels on each side with FCtl3D, otherwise 1.
    TFormBorderStyle FBorderStyle = bsNone;
    // Lies between the outer and the inner bevel.
    int FBorderWidth = 0;
    bool FDockSite = false, FFullRepaint = true, FLocked = false, FParentBackground = true;
    TVerticalAlignment FVerticalAlignment = taVerticalCenter;
};
