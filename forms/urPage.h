// urPage: TurPageControl, a page control that draws its own tabs in one of three colour styles.
// Layer: forms.
#pragma once

#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/graphics/GraphicsTypes.h"

class TurPageControl : public TPageControl {
    Q_OBJECT
    Q_PROPERTY(TColorStyle ColorStyle READ ColorStyle WRITE SetColorStyle)
public:
    enum TColorStyle { csMultiColor, csBlackWhite, csNone };
    Q_ENUM(TColorStyle)

    Q_INVOKABLE explicit TurPageControl(TComponent* owner = nullptr);

    TColorStyle ColorStyle() const { return FColorStyle; }
    // Stores the style and repaints.
    void SetColorStyle(TColorStyle style);

    // The tab's face: OnDrawTab when assigned; else filled in the style's colour, the active tab
    // 2 pixels smaller with a bold caption, the caption centred.
    void DrawTab(int tabIndex, const QRect& rect, bool active) override;

    // The brush and caption colours of a tab in a style: multi-colour cycles through five
    // colours by tab index.
    static TColor TabBrushColor(TColorStyle style, int tabIndex, bool active);
    static TColor TabCaptionColor(TColorStyle style);

private:
    TColorStyle FColorStyle = csMultiColor;
};
