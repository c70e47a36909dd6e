// TFont, TPen and TBrush. Layer: platform/controls.
#include "platform/controls/graphics/TFont.h"

#include <cmath>

// Holds the change handling, copying and Qt conversion behind the font, pen and brush attributes.
// A TFont setter stores a value only when it differs and then fires FOnChange through Changed;
// Assign copies the attributes of a like object, but not its FOnChange, and notifies once even if
// nothing differed. Point sizes are not stored: Size and SetSize convert through FHeight and
// FPixelsPerInch. ToQFont, ToQPen and ToQBrush build a new Qt object from the current fields on
// each call, so there is no cached copy to refresh.
TFont::TFont(QObject* parent)
    : TPersistent(parent)
{
}

void TFont::Changed() { FOnChange(static_cast<TObject*>(this)); }

void TFont::SetCharset(TFontCharset v)
{
    if (FCharset != v) {
        FCharset = v;
        Changed();
    }
}
void TFont::SetColor(TColor v)
{
    if (FColor != v) {
        FColor = v;
        Changed();
    }
}
void TFont::SetHeight(int v)
{
    if (FHeight != v) {
        FHeight = v;
        Changed();
    }
}
void TFont::SetName(const QString& v)
{
    if (FName != v) {
        FName = v;
        Changed();
    }
}
void TFont::SetPitch(TFontPitch v)
{
    if (FPitch != v) {
        FPitch = v;
        Changed();
    }
}
void TFont::SetStyle(TFontStyles v)
{
    if (FStyle != v) {
        FStyle = v;
        Changed();
    }
}

int TFont::Size() const
{
    // Size = -Height * 72 / PixelsPerInch, rounded as the class library's MulDiv does.
    return int(std::lround(-double(FHeight) * 72.0 / FPixelsPerInch));
}

void TFont::SetSize(int points)
{
    // At 96 pixels per inch, 8 points give 10.67, stored as -11; Size takes -11 through 8.25 back
    // to 8.
    SetHeight(-int(std::lround(double(points) * FPixelsPerInch / 72.0)));
}

void TFont::Assign(TPersistent* source)
{
    if (auto* f = qobject_cast<TFont*>(source)) {
        FCharset = f->FCharset;
        FColor = f->FColor;
        FHeight = f->FHeight;
        FName = f->FName;
        FPitch = f->FPitch;
        FStyle = f->FStyle;
        // The resolution travels with the height, since the same FHeight at another resolution is
        // a different point size.
        FPixelsPerInch = f->FPixelsPerInch;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

bool TFont::SameAs(const TFont* f) const
{
    // FPixelsPerInch takes no part, so fonts of equal height match even where their Size differs.
    // Null gives false.
    return f && FCharset == f->FCharset && FColor == f->FColor && FHeight == f->FHeight
        && FName == f->FName && FPitch == f->FPitch && FStyle == f->FStyle;
}

QFont TFont::ToQFont(double scale) const
{
    QFont font(FName);
    const double pixels = std::abs(double(FHeight)) * scale;
    // Qt needs a pixel size above zero, so height 0 becomes 1; height -11 at scale 2 gives 22.
    font.setPixelSize(qMax(1, int(std::lround(pixels))));
    font.setBold(FStyle.testFlag(fsBold));
    font.setItalic(FStyle.testFlag(fsItalic));
    font.setUnderline(FStyle.testFlag(fsUnderline));
    font.setStrikeOut(FStyle.testFlag(fsStrikeOut));
    if (FPitch == fpFixed)
        font.setFixedPitch(true);
    return font;
}

void TPen::Assign(TPersistent* source)
{
    if (auto* p = qobject_cast<TPen*>(source)) {
        FColor = p->FColor;
        FMode = p->FMode;
        FStyle = p->FStyle;
        FWidth = p->FWidth;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

QPen TPen::ToQPen(double scale) const
{
    if (FStyle == psClear)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(FColor));
    // Qt takes width 0 as a cosmetic pen that ignores the painter's transform, so the width is
    // held at 1 or more: width 1 at scale 0.5 stays 1.
    pen.setWidthF(qMax(1.0, FWidth * scale));
    switch (FStyle) {
    case psDash:
        pen.setStyle(Qt::DashLine);
        break;
    case psDot:
        pen.setStyle(Qt::DotLine);
        break;
    case psDashDot:
        pen.setStyle(Qt::DashDotLine);
        break;
    case psDashDotDot:
        pen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        pen.setStyle(Qt::SolidLine);
        break;
    }
    return pen;
}

void TBrush::Assign(TPersistent* source)
{
    if (auto* b = qobject_cast<TBrush*>(source)) {
        FColor = b->FColor;
        FStyle = b->FStyle;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

QBrush TBrush::ToQBrush() const
{
    const QColor c = ToQColor(FColor);
    switch (FStyle) {
    case bsClear:
        return QBrush(Qt::NoBrush);
    case bsHorizontal:
        return QBrush(c, Qt::HorPattern);
    case bsVertical:
        return QBrush(c, Qt::VerPattern);
    case bsFDiagonal:
        return QBrush(c, Qt::FDiagPattern);
    case bsBDiagonal:
        return QBrush(c, Qt::BDiagPattern);
    case bsCross:
        return QBrush(c, Qt::CrossPattern);
    case bsDiagCross:
        return QBrush(c, Qt::DiagCrossPattern);
    // bsSolid lands here, as does any style without a case above.
    default:
        return QBrush(c);
    }
}
