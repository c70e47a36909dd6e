// TCanvas. Layer: platform/controls.
#include "platform/controls/graphics/TCanvas.h"

#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TGraphic.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPolygon>

// Offers pen, brush and font drawing over one of two targets: a painter lent between BeginPaint
// and EndPaint, or an image on which the canvas opens its own painter at first use. Drawing
// methods get the target from Painter(), set the painter state they need, draw and report through
// Changed(); without a target they draw nothing. The own painter stays open between calls, so
// Flush must run before the image is read directly, replaced or destroyed.
TCanvas::TCanvas(QObject* parent)
    : TPersistent(parent)
    , FFont(new TFont(this))
    , FPen(new TPen(this))
    , FBrush(new TBrush(this))
{
}

TCanvas::~TCanvas() { Flush(); }

void TCanvas::BeginPaint(QPainter* painter)
{
    // Closes the image painter before output is redirected; the lent painter is only borrowed and
    // is never ended here.
    Flush();
    FExternal = painter;
}

void TCanvas::EndPaint() { FExternal = nullptr; }

void TCanvas::SetImage(QImage* image)
{
    Flush();
    FImage = image;
}

// Ends the own painter but does not touch a lent one. Painter() opens a new one on demand, so
// flushing too often costs time, not correctness.
void TCanvas::Flush()
{
    if (FOwnPainter) {
        FOwnPainter->end();
        FOwnPainter.reset();
    }
}

QPainter* TCanvas::Painter()
{
    // The lent painter takes precedence even when an image is set.
    if (FExternal)
        return FExternal;
    // QPainter cannot begin on a null image, so an image without a size counts as no target.
    if (!FImage || FImage->isNull())
        return nullptr;
    if (!FOwnPainter)
        FOwnPainter = std::make_unique<QPainter>(FImage);
    return FOwnPainter.get();
}

int TCanvas::PixelsPerInch() const
{
    const QPaintDevice* device = FExternal ? FExternal->device() : FImage;
    // Images are treated as 96 dpi whatever resolution they carry, which keeps text sizes in
    // bitmaps independent of the screen.
    if (!device || device == FImage)
        return 96;
    return device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
}

QFont TCanvas::CurrentFont() const
{
    const int ppi = FFont->PixelsPerInch() > 0 ? FFont->PixelsPerInch() : 96;
    // Scales from the font's own resolution to the target's: a 96 ppi font on a 144 dpi device is
    // enlarged by 1.5.
    return FFont->ToQFont(double(PixelsPerInch()) / ppi);
}

// pmNop means the pen leaves no mark, so it counts as invisible just like psClear.
bool TCanvas::PenVisible() const { return FPen->Style() != psClear && FPen->Mode() != pmNop; }

bool TCanvas::BrushVisible() const { return FBrush->Style() != bsClear; }

namespace {

// Maps pen modes to Qt's bitwise raster operations, with the pen as source: pmMaskPenNot is pen
// AND NOT destination. Modes without a case fall to normal painting; of these, ApplyPen handles
// pmBlack and pmWhite by colour, and PenVisible excludes pmNop.
QPainter::CompositionMode CompositionFor(TPenMode mode)
{
    switch (mode) {
    case pmXor:
        return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case pmNot:
        return QPainter::RasterOp_NotDestination;
    case pmNotCopy:
        return QPainter::RasterOp_NotSource;
    case pmMask:
        return QPainter::RasterOp_SourceAndDestination;
    case pmMerge:
        return QPainter::RasterOp_SourceOrDestination;
    case pmNotMask:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmNotMerge:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMaskPenNot:
        return QPainter::RasterOp_SourceAndNotDestination;
    case pmMaskNotPen:
        return QPainter::RasterOp_NotSourceAndDestination;
    case pmMergePenNot:
        return QPainter::RasterOp_SourceOrNotDestination;
    case pmMergeNotPen:
        return QPainter::RasterOp_NotSourceOrDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

}

void TCanvas::ApplyPen(QPainter* p) const
{
    p->setRenderHint(QPainter::Antialiasing, false);
    // Set before the visibility test because the painter is shared between calls: a mode left by
    // an earlier call would otherwise affect the brush fill that follows. The pen's mode therefore
    // applies to fills in the shape methods too.
    p->setCompositionMode(CompositionFor(FPen->Mode()));
    if (!PenVisible()) {
        p->setPen(Qt::NoPen);
        return;
    }
    QPen pen = FPen->ToQPen();
    if (FPen->Mode() == pmBlack)
        pen.setColor(Qt::black);
    else if (FPen->Mode() == pmWhite)
        pen.setColor(Qt::white);
    pen.setCapStyle(Qt::FlatCap);
    // Mitred joins keep the corners of wide outlines square.
    pen.setJoinStyle(Qt::MiterJoin);
    p->setPen(pen);
}

void TCanvas::ApplyBrush(QPainter* p) const
{
    p->setBrush(BrushVisible() ? FBrush->ToQBrush() : QBrush(Qt::NoBrush));
}

void TCanvas::Changed() { FOnChange(static_cast<TObject*>(this)); }

QRect TCanvas::ClipRect()
{
    QPainter* p = Painter();
    if (!p)
        return QRect();
    // The clip's bounds are widened to whole pixels; without a clip the whole device is the
    // answer.
    if (p->hasClipping())
        return p->clipBoundingRect().toAlignedRect();
    const QPaintDevice* d = p->device();
    return d ? QRect(0, 0, d->width(), d->height()) : QRect();
}

void TCanvas::LineTo(int x, int y)
{
    QPainter* p = Painter();
    const QPoint from = FPenPos;
    // The pen position moves even if nothing can be drawn, so a chain of LineTo calls continues
    // from the right point.
    FPenPos = QPoint(x, y);
    if (!p || !PenVisible() || from == FPenPos)
        return;
    ApplyPen(p);
    // A flat-capped line leaves out its end point, as the platform's lines do.
    p->drawLine(from, FPenPos);
    Changed();
}

void TCanvas::Polyline(const QList<QPoint>& points)
{
    QPainter* p = Painter();
    if (!p || !PenVisible() || points.size() < 2)
        return;
    ApplyPen(p);
    p->drawPolyline(QPolygon(points));
    Changed();
}

void TCanvas::Polygon(const QList<QPoint>& points)
{
    QPainter* p = Painter();
    // Unlike Polyline, this goes on with an invisible pen, since the interior may still be filled.
    if (!p || points.size() < 2)
        return;
    ApplyPen(p);
    ApplyBrush(p);
    p->drawPolygon(QPolygon(points));
    Changed();
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter* p = Painter();
    if (!p)
        return;
    // Corners may come in any order; they are sorted first, and an empty result draws nothing.
    const QRect r = Rect(qMin(x1, x2), qMin(y1, y2), qMax(x1, x2), qMax(y1, y2));
    if (r.isEmpty())
        return;
    ApplyPen(p);
    // The fill is separate from the outline, so it covers the whole rectangle whatever the pen
    // width.
    if (BrushVisible())
        p->fillRect(r, FBrush->ToQBrush());
    if (PenVisible()) {
        const int w = qMax(1, FPen->Width());
        p->setBrush(Qt::NoBrush);
        // QPainter outlines reach one pixel beyond the given width and height with a 1-pixel pen,
        // hence the reduction by one.
        if (w == 1)
            p->drawRect(r.adjusted(0, 0, -1, -1));
        else {
            // A wide pen stays inside the rectangle.
            const double h = w / 2.0;
            // With w = 4 the path moves in by 2 on each side, so the stroke's outer edge meets the
            // rectangle's edge.
            p->drawRect(QRectF(r).adjusted(h, h, -h, -h));
        }
    }
    Changed();
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    QPainter* p = Painter();
    if (!p)
        return;
    ApplyPen(p);
    ApplyBrush(p);
    // x3 and y3 are the full width and height of the corner ellipse, while Qt expects radii: 16
    // becomes 8.
    p->drawRoundedRect(Rect(x1, y1, x2, y2).adjusted(0, 0, -1, -1), x3 / 2.0, y3 / 2.0);
    Changed();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter* p = Painter();
    if (!p)
        return;
    ApplyPen(p);
    ApplyBrush(p);
    p->drawEllipse(
        Rect(qMin(x1, x2), qMin(y1, y2), qMax(x1, x2), qMax(y1, y2)).adjusted(0, 0, -1, -1));
    Changed();
}

void TCanvas::FillRect(const QRect& r)
{
    QPainter* p = Painter();
    if (!p || r.isEmpty())
        return;
    // Resets a raster mode that ApplyPen may have left on the shared painter; the pen plays no
    // part in this fill.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (BrushVisible())
        p->fillRect(r, FBrush->ToQBrush());
    Changed();
}

void TCanvas::FrameRect(const QRect& r)
{
    QPainter* p = Painter();
    if (!p || r.isEmpty())
        return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Takes only the brush's colour, so the frame is drawn even with a bsClear brush.
    const QColor c = ToQColor(FBrush->Color());
    p->fillRect(QRect(r.left(), r.top(), r.width(), 1), c);
    p->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), c);
    p->fillRect(QRect(r.left(), r.top(), 1, r.height()), c);
    p->fillRect(QRect(r.right(), r.top(), 1, r.height()), c);
    Changed();
}

void TCanvas::DrawFocusRect(const QRect& r)
{
    QPainter* p = Painter();
    if (!p || r.isEmpty())
        return;
    // A local pen is used, so the canvas's pen settings neither affect the focus frame nor change.
    QPen pen(Qt::black, 1, Qt::DotLine);
    p->setRenderHint(QPainter::Antialiasing, false);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawRect(r.adjusted(0, 0, -1, -1));
    Changed();
}

int TCanvas::TextWidth(const QString& text) { return TextExtent(text).width(); }

int TCanvas::TextHeight(const QString& text) { return TextExtent(text).height(); }

QSize TCanvas::TextExtent(const QString& text)
{
    const QFontMetrics fm(CurrentFont());
    // Needs no target. The height is the font's line height, so empty text measures zero wide but
    // still one line high.
    return QSize(fm.horizontalAdvance(text), fm.height());
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    QPainter* p = Painter();
    // Measured outside the test for a painter, because the pen position advances past the text
    // even without a target.
    const QSize size = TextExtent(text);
    if (p) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        const QRect r(QPoint(x, y), size);
        if (BrushVisible())
            p->fillRect(r, ToQColor(FBrush->Color()));
        p->setFont(CurrentFont());
        p->setPen(ToQColor(FFont->Color()));
        p->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        Changed();
    }
    FPenPos = QPoint(x + size.width(), y);
}

void TCanvas::TextRect(const QRect& r, int x, int y, const QString& text)
{
    QPainter* p = Painter();
    if (!p)
        return;
    // The saved state confines the clip to this call; otherwise it would cut off later drawing on
    // the same painter.
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // An existing clip is narrowed rather than replaced, so text cannot escape the area already
    // set.
    p->setClipRect(r, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // The background covers all of r, not just the text as in TextOut.
    if (BrushVisible())
        p->fillRect(r, ToQColor(FBrush->Color()));
    p->setFont(CurrentFont());
    p->setPen(ToQColor(FFont->Color()));
    const QSize size = TextExtent(text);
    p->drawText(QRect(QPoint(x, y), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p->restore();
    Changed();
}

// Translates DT flags into Qt alignment flags, measures the text, then draws it unless CALCRECT
// asks for the size alone. The result is the measured text height in either case, even without a
// target.
int TCanvas::DrawText(const QString& text, QRect& r, int flags)
{
    int qt = 0;
    qt |= (flags & DT::CENTER) ? Qt::AlignHCenter
        : (flags & DT::RIGHT)  ? Qt::AlignRight
                               : Qt::AlignLeft;
    // Vertical centring and bottom alignment count only together with SINGLELINE; other text
    // starts at the top.
    if (flags & DT::SINGLELINE) {
        qt |= Qt::TextSingleLine;
        qt |= (flags & DT::VCENTER) ? Qt::AlignVCenter
            : (flags & DT::BOTTOM)  ? Qt::AlignBottom
                                    : Qt::AlignTop;
    } else
        qt |= Qt::AlignTop;
    if (flags & DT::WORDBREAK)
        qt |= Qt::TextWordWrap;
    if (flags & DT::EXPANDTABS)
        qt |= Qt::TextExpandTabs;
    QString shown = text;
    // Unless NOPREFIX is given, an ampersand marks the next character as a mnemonic instead of
    // being shown.
    if (!(flags & DT::NOPREFIX))
        qt |= Qt::TextShowMnemonic;
    const QFont font = CurrentFont();
    const QFontMetrics fm(font);
    if (flags & DT::END_ELLIPSIS && (flags & DT::SINGLELINE))
        shown = fm.elidedText(shown, Qt::ElideRight, r.width(), qt & Qt::TextShowMnemonic);
    // For CALCRECT the text is measured in a practically unlimited area, except that WORDBREAK
    // keeps the caller's width so that lines wrap there.
    const QRect bounds = fm.boundingRect(flags & DT::CALCRECT
            ? QRect(r.left(), r.top(), (flags & DT::WORDBREAK) ? r.width() : 0x7FFF, 0x7FFF)
            : r,
        qt, shown);
    if (flags & DT::CALCRECT) {
        // Only the size of r changes; its top-left corner is kept, and nothing is painted.
        r = QRect(r.topLeft(),
            QSize((flags & DT::WORDBREAK) ? qMax(bounds.width(), 0) : bounds.width(),
                bounds.height()));
        return bounds.height();
    }
    QPainter* p = Painter();
    if (!p)
        return bounds.height();
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!(flags & DT::NOCLIP))
        p->setClipRect(r, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    // Fills behind the measured text only, and never outside r, even with NOCLIP.
    if (BrushVisible())
        p->fillRect(bounds.intersected(r), ToQColor(FBrush->Color()));
    p->setFont(font);
    p->setPen(ToQColor(FFont->Color()));
    p->drawText(r, qt, shown);
    p->restore();
    Changed();
    return bounds.height();
}

TColor TCanvas::Pixel(int x, int y)
{
    // Only the canvas's own image can be read back; under a lent painter, or outside the image,
    // the answer is clNone.
    if (FExternal || !FImage || !FImage->valid(x, y))
        return clNone;
    Flush();
    return FromQColor(QColor::fromRgb(FImage->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (!FExternal && FImage) {
        if (!FImage->valid(x, y))
            return;
        // Direct pixel access needs the painter closed first, so alternating SetPixel with shape
        // calls reopens it each time.
        Flush();
        FImage->setPixel(x, y, ToQColor(color).rgb());
        Changed();
        return;
    }
    if (QPainter* p = Painter()) {
        p->setCompositionMode(QPainter::CompositionMode_SourceOver);
        p->fillRect(QRect(x, y, 1, 1), ToQColor(color));
        Changed();
    }
}

void TCanvas::DrawImage(const QRect& dest, const QImage& image, const QRect& source)
{
    QPainter* p = Painter();
    if (!p || image.isNull())
        return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A null source rectangle stands for the whole image; a differing dest size scales it.
    p->drawImage(dest, image, source.isNull() ? image.rect() : source);
    Changed();
}

void TCanvas::Draw(int x, int y, const TGraphic* graphic)
{
    // The graphic does the drawing itself, through its own Draw method; a null or empty one is
    // skipped.
    if (graphic && !graphic->Empty())
        graphic->Draw(this, QRect(x, y, graphic->Width(), graphic->Height()));
}

void TCanvas::StretchDraw(const QRect& r, const TGraphic* graphic)
{
    if (graphic && !graphic->Empty())
        graphic->Draw(this, r);
}

void TCanvas::CopyRect(const QRect& dest, TCanvas* source, const QRect& sourceRect)
{
    // Copies only from a canvas with an image; one that has just a lent painter gives nothing.
    if (!source || !source->FImage)
        return;
    source->Flush();
    // The pixels go into a separate image first, so source and destination may be the same canvas.
    const QImage copy = source->FImage->copy(sourceRect);
    DrawImage(dest, copy);
}

void TCanvas::BrushCopy(
    const QRect& dest, const TBitmap* bitmap, const QRect& source, TColor transparentColor)
{
    if (!bitmap || bitmap->Empty())
        return;
    // 32-bit ARGB lets each scan line be treated as an array of QRgb and gives the replaced pixels
    // an alpha channel.
    QImage part = bitmap->Image().copy(source).convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to opaque on both sides, so only colour is compared: clFuchsia gives the key
    // 0xFFFF00FF.
    const QRgb key = ToQColor(transparentColor).rgb() | 0xFF000000u;
    // With a clear brush the fill is 0, fully transparent, so matching pixels let the destination
    // show through.
    const QRgb fill = BrushVisible() ? (ToQColor(FBrush->Color()).rgb() | 0xFF000000u) : 0u;
    for (int y = 0; y < part.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(part.scanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = fill;
    }
    DrawImage(dest, part);
}

void Frame3D(TCanvas* canvas, QRect& rect, TColor topColor, TColor bottomColor, int width)
{
    QPainter* p = canvas ? canvas->Painter() : nullptr;
    // Each pass draws a one-pixel ring and shrinks rect, stopping early when nothing is left. The
    // caller gets the inner area back even without a painter: 100x50 with width 2 ends as 96x46.
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        if (p) {
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            const QColor top = ToQColor(topColor), bottom = ToQColor(bottomColor);
            // The top and left strips stop one pixel short, which leaves the top-right and
            // bottom-left corners to the bottom colour.
            p->fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), top);
            p->fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), top);
            p->fillRect(
                QRect(rect.left() + rect.width() - 1, rect.top(), 1, rect.height()), bottom);
            p->fillRect(
                QRect(rect.left(), rect.top() + rect.height() - 1, rect.width(), 1), bottom);
        }
        rect.adjust(1, 1, -1, -1);
    }
}
