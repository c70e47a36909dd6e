// TButtonGlyph. Layer: platform/controls.
#include "platform/controls/buttons/TButtonGlyph.h"

#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TCanvas.h"

// Cuts a button state's picture out of a strip, computes where picture and caption go, and paints
// both. Draw ties the steps together: GlyphSize feeds CalcLayout, whose positions are then used
// for the image from StateImage and for the text. No state is kept between calls, but Draw changes
// the brush and font of the canvas it is given.
QSize TButtonGlyph::GlyphSize(const TBitmap* glyph, int numGlyphs)
{
    if (!glyph || glyph->Empty())
        return QSize(0, 0);
    // Integer division: a 64 by 16 strip of 4 images gives 16 by 16 each, and leftover columns on
    // the right are not used.
    return QSize(glyph->Width() / qMax(1, numGlyphs), glyph->Height());
}

QImage TButtonGlyph::StateImage(const TBitmap* glyph, int numGlyphs, TButtonState state)
{
    if (!glyph || glyph->Empty())
        return QImage();
    numGlyphs = qBound(1, numGlyphs, 4);
    const QSize size = GlyphSize(glyph, numGlyphs);
    int index = 0;
    switch (state) {
    case bsDisabled:
        index = 1;
        break;
    case bsDown:
        index = 2;
        break;
    case bsExclusive:
        index = 3;
        break;
    default:
        index = 0;
        break;
    }
    // A strip too short for the state falls back to the first image: with 2 images, bsDown asks
    // for index 2 and gets index 0.
    const bool own = index < numGlyphs;
    if (!own)
        index = 0;
    const QImage& source = glyph->Image();
    // The conversion to 32-bit ARGB is what allows the scan lines below to be read and written as
    // QRgb values.
    QImage image = source.copy(index * size.width(), 0, size.width(), size.height())
                       .convertToFormat(QImage::Format_ARGB32);
    // The key comes from the whole strip, so all states share one transparent colour. Alpha is
    // forced to opaque here and in the comparison, so only red, green and blue count.
    const QRgb key = source.pixel(0, source.height() - 1) | 0xFF000000u;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((line[x] | 0xFF000000u) == key) {
                line[x] = 0;
                continue;
            }
            if (state == bsDisabled && !own) {
                // Dark pixels become the shadow colour, light ones vanish, as the platform grays.
                const QColor shadow = ToQColor(clBtnShadow);
                // Only a borrowed image is grayed; a strip's own disabled image keeps its colours.
                // A gray value of 128 turns into the shadow colour, while 192 or 255 becomes
                // transparent.
                line[x] = qGray(line[x]) < 192 ? shadow.rgb() : 0;
            }
        }
    }
    return image;
}

void TButtonGlyph::CalcLayout(TCanvas* canvas, const QRect& client, const QPoint& offset,
    const QString& caption, const QSize& glyphSize, TButtonLayout layout, int margin, int spacing,
    QPoint& glyphPos, QRect& textBounds)
{
    // Positions are computed relative to the client's corner. Across the layout direction both
    // parts are centred; along it, margin is the distance from the glyph's edge of the client and
    // spacing the gap to the caption. A value of -1 asks for either to be computed.
    const QSize clientSize = client.size();
    QSize textSize(0, 0);
    if (!caption.isEmpty()) {
        textBounds = QRect(0, 0, clientSize.width(), 0);
        canvas->DrawText(caption, textBounds, DT::CALCRECT | DT::SINGLELINE);
        textSize = textBounds.size();
    } else
        textBounds = QRect(0, 0, 0, 0);
    QPoint textPos;
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    if (horizontal) {
        glyphPos.setY((clientSize.height() - glyphSize.height() + 1) / 2);
        textPos.setY((clientSize.height() - textSize.height() + 1) / 2);
    } else {
        glyphPos.setX((clientSize.width() - glyphSize.width() + 1) / 2);
        textPos.setX((clientSize.width() - textSize.width() + 1) / 2);
    }
    // With only one part present there is no gap. This also replaces a spacing of -1, so a lone
    // part with automatic margin is centred below.
    if (textSize.width() == 0 || glyphSize.width() == 0)
        spacing = 0;
    if (margin == -1) {
        if (spacing == -1) {
            const QSize total(
                glyphSize.width() + textSize.width(), glyphSize.height() + textSize.height());
            // Both automatic: the free space is split into thirds. Client width 100, glyph 16 and
            // text 30 leave 54, so margin and spacing are 18 and the text starts at 52.
            margin = horizontal ? (clientSize.width() - total.width()) / 3
                                : (clientSize.height() - total.height()) / 3;
            spacing = margin;
        } else {
            const QSize total(glyphSize.width() + spacing + textSize.width(),
                glyphSize.height() + spacing + textSize.height());
            // Fixed spacing: glyph, gap and text are centred as one block. With the same sizes and
            // spacing 4 the block is 50 wide, the margin is 25 and the text starts at 45.
            margin = horizontal ? (clientSize.width() - total.width() + 1) / 2
                                : (clientSize.height() - total.height() + 1) / 2;
        }
    } else if (spacing == -1) {
        const QSize total(clientSize.width() - (margin + glyphSize.width()),
            clientSize.height() - (margin + glyphSize.height()));
        // Fixed margin: the caption is centred in what remains beyond the glyph. Margin 10 leaves
        // 74, so spacing is 22 and the text starts at 48.
        spacing = horizontal ? (total.width() - textSize.width()) / 2
                             : (total.height() - textSize.height()) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textPos.setX(glyphPos.x() + glyphSize.width() + spacing);
        break;
    case blGlyphRight:
        glyphPos.setX(clientSize.width() - margin - glyphSize.width());
        textPos.setX(glyphPos.x() - spacing - textSize.width());
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textPos.setY(glyphPos.y() + glyphSize.height() + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(clientSize.height() - margin - glyphSize.height());
        textPos.setY(glyphPos.y() - spacing - textSize.height());
        break;
    }
    // The offset is added last, so it shifts glyph and caption together without affecting the
    // centring.
    glyphPos += client.topLeft() + offset;
    textBounds.moveTopLeft(textPos + client.topLeft() + offset);
}

void TButtonGlyph::Draw(TCanvas* canvas, const QRect& client, const QPoint& offset,
    const QString& caption, const TBitmap* glyph, int numGlyphs, TButtonLayout layout, int margin,
    int spacing, TButtonState state)
{
    QPoint glyphPos;
    QRect textBounds;
    const QSize size = GlyphSize(glyph, numGlyphs);
    CalcLayout(
        canvas, client, offset, caption, size, layout, margin, spacing, glyphPos, textBounds);
    const QImage image = StateImage(glyph, numGlyphs, state);
    if (!image.isNull())
        canvas->DrawImage(QRect(glyphPos, size), image);
    if (caption.isEmpty())
        return;
    canvas->Brush()->SetStyle(bsClear);
    const int flags = DT::CENTER | DT::VCENTER | DT::SINGLELINE;
    if (state == bsDisabled) {
        const TColor colour = canvas->Font()->Color();
        // The highlight copy, one pixel down and right, must be drawn first so that the shadow
        // text covers it and leaves an engraved edge. The font colour is put back afterwards
        // because the canvas belongs to the caller.
        QRect shifted = textBounds.translated(1, 1);
        canvas->Font()->SetColor(clBtnHighlight);
        canvas->DrawText(caption, shifted, flags);
        canvas->Font()->SetColor(clBtnShadow);
        canvas->DrawText(caption, textBounds, flags);
        canvas->Font()->SetColor(colour);
    } else
        canvas->DrawText(caption, textBounds, flags);
}
