// TCanvas: the class library's drawing surface over a QPainter, with its pen, brush and font, on a
// widget being painted, a printer page or a bitmap's image. Layer: platform/controls.
//
// Rectangles follow the class library: Rect(left, top, right, bottom) excludes its right column and
// bottom row, which is what QRect(QPoint(left, top), QSize(right - left, bottom - top)) holds.
#pragma once

#include "platform/controls/graphics/TFont.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <memory>

class TGraphic;
class TBitmap;

// The class library's Rect(left, top, right, bottom) and Bounds(left, top, width, height).
inline QRect Rect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}
inline QRect Bounds(int left, int top, int width, int height)
{
    return QRect(left, top, width, height);
}
// The exclusive right and bottom edges of a rectangle.
inline int RectRight(const QRect& r) { return r.left() + r.width(); }
inline int RectBottom(const QRect& r) { return r.top() + r.height(); }

// Flags of DrawText.
namespace DT {
constexpr int TOP = 0x0, LEFT = 0x0, CENTER = 0x1, RIGHT = 0x2, VCENTER = 0x4, BOTTOM = 0x8,
              WORDBREAK = 0x10, SINGLELINE = 0x20, EXPANDTABS = 0x40, NOCLIP = 0x100,
              CALCRECT = 0x400, NOPREFIX = 0x800, END_ELLIPSIS = 0x8000;
}

class TCanvas : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TCanvas(QObject* parent = nullptr);
    ~TCanvas() override;

    // Draws through a painter that someone else owns (a paint event, a printer page) until
    // EndPaint. Nested calls are not supported.
    void BeginPaint(QPainter* painter);
    void EndPaint();
    // Draws on an image (a bitmap's canvas); the painter opens on first use and closes on Flush.
    void SetImage(QImage* image);
    QImage* Image() const { return FImage; }
    // Ends drawing on the image, so that it can be read, copied or resized.
    void Flush();
    // Whether there is something to draw on.
    bool HandleAllocated() const { return FExternal || FImage; }
    // The painter with the canvas's attributes applied; none when there is nothing to draw on.
    QPainter* Painter();

    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* pen) { FPen->Assign(pen); }
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* brush) { FBrush->Assign(brush); }
    QPoint PenPos() const { return FPenPos; }
    void SetPenPos(const QPoint& p) { FPenPos = p; }
    // The area drawing is clipped to, in canvas coordinates.
    QRect ClipRect();

    void MoveTo(int x, int y) { FPenPos = QPoint(x, y); }
    // A line from the pen position to (x, y), without the end point, which becomes the position.
    void LineTo(int x, int y);
    void Polyline(const QList<QPoint>& points);
    // Filled with the brush and outlined with the pen.
    void Polygon(const QList<QPoint>& points);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), RectRight(r), RectBottom(r)); }
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Ellipse(const QRect& r) { Ellipse(r.left(), r.top(), RectRight(r), RectBottom(r)); }
    // Fills with the brush, no outline.
    void FillRect(const QRect& r);
    // A one-pixel frame in the brush's colour.
    void FrameRect(const QRect& r);
    // The dotted focus rectangle.
    void DrawFocusRect(const QRect& r);

    // Text with its top-left corner at (x, y); the background takes the brush unless its style is
    // bsClear. The pen position moves to the end of the text.
    void TextOut(int x, int y, const QString& text);
    // Text at (x, y), clipped to the rectangle, whose background takes the brush unless clear.
    void TextRect(const QRect& r, int x, int y, const QString& text);
    int TextWidth(const QString& text);
    int TextHeight(const QString& text);
    QSize TextExtent(const QString& text);
    // The platform's DrawText: flags of DT; "&x" underlines x unless DT::NOPREFIX ("&&" is "&").
    // With DT::CALCRECT nothing is drawn and the rectangle is set to the text's extent. Answers
    // the height of the text.
    int DrawText(const QString& text, QRect& r, int flags);

    // The pixel's colour (00BBGGRR); clNone where the canvas cannot be read (a widget or printer).
    TColor Pixel(int x, int y);
    void SetPixel(int x, int y, TColor color);

    void Draw(int x, int y, const TGraphic* graphic);
    void StretchDraw(const QRect& r, const TGraphic* graphic);
    // Copies the source canvas's rectangle (its image) into the destination rectangle.
    void CopyRect(const QRect& dest, TCanvas* source, const QRect& sourceRect);
    // Draws the bitmap's source rectangle into dest, with the pixels of the given colour replaced
    // by the brush.
    void BrushCopy(
        const QRect& dest, const TBitmap* bitmap, const QRect& source, TColor transparentColor);
    // Draws an image directly (used by graphics to draw themselves).
    void DrawImage(const QRect& dest, const QImage& image, const QRect& source = QRect());

    // The device's resolution in dots per inch (96 for screens and images).
    int PixelsPerInch() const;

    TMethod FOnChange;

protected:
    void Changed();

private:
    void ApplyPen(QPainter* p) const;
    void ApplyBrush(QPainter* p) const;
    QFont CurrentFont() const;
    bool PenVisible() const;
    bool BrushVisible() const;

    TFont* FFont;
    TPen* FPen;
    TBrush* FBrush;
    QPainter* FExternal = nullptr;
    QImage* FImage = nullptr;
    std::unique_ptr<QPainter> FOwnPainter;
    QPoint FPenPos;
};

// The platform's Frame3D: a frame of the given width with topColor on the left and top and
// bottomColor on the right and bottom; the rectangle shrinks by the width.
void Frame3D(TCanvas* canvas, QRect& rect, TColor topColor, TColor bottomColor, int width);
