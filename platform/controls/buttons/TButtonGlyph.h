// TButtonGlyph: the picture strip of a speed or bitmap button (up, disabled, clicked, down
// images side by side), its transparent colour and the placing of glyph and caption.
// Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/graphics/GraphicsTypes.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class TBitmap;
class TCanvas;

class TButtonGlyph {
public:
    // The image of one state (bsUp, bsDisabled, bsDown, bsExclusive) out of numGlyphs images,
    // with the bitmap's transparent colour (its lower-left pixel) cleared; a disabled image is
    // made grayed when the strip has none of its own.
    static QImage StateImage(const TBitmap* glyph, int numGlyphs, TButtonState state);
    static QSize GlyphSize(const TBitmap* glyph, int numGlyphs);
    // Where the glyph and the caption go inside the client rectangle.
    static void CalcLayout(TCanvas* canvas, const QRect& client, const QPoint& offset,
        const QString& caption, const QSize& glyphSize, TButtonLayout layout, int margin,
        int spacing, QPoint& glyphPos, QRect& textBounds);
    // Draws glyph and caption.
    static void Draw(TCanvas* canvas, const QRect& client, const QPoint& offset,
        const QString& caption, const TBitmap* glyph, int numGlyphs, TButtonLayout layout,
        int margin, int spacing, TButtonState state);
};
