// TFont, TPen and TBrush: the drawing attributes controls and report controls publish.
// Layer: platform/controls.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/controls/graphics/GraphicsTypes.h"

#include <QBrush>
#include <QFont>
#include <QPen>

// Size is in points, Height in pixels at PixelsPerInch (negative: character height without the
// internal leading, as the class library keeps it); setting one sets the other.
class TFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(VclGraphics::TFontPitch Pitch READ Pitch WRITE SetPitch)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)
    Q_PROPERTY(VclGraphics::TFontStyles Style READ Style WRITE SetStyle)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TFont(QObject* parent = nullptr);

    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    int Height() const { return FHeight; }
    void SetHeight(int v);
    QString Name() const { return FName; }
    void SetName(const QString& v);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch v);
    // Worked out from FHeight on every call, which is why the Size property is STORED false:
    // streaming Height is enough.
    int Size() const;
    // Goes through SetHeight, so FOnChange fires only when the rounded pixel height differs from
    // the stored one.
    void SetSize(int points);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles v);
    int PixelsPerInch() const { return FPixelsPerInch; }
    // Leaves FHeight alone and does not fire FOnChange, so the pixel height stays and the point
    // size shifts: -11 is 8 points at 96 but 7 at 120. Set it before SetSize, which reads it, and
    // keep it nonzero, as Size divides by it.
    void SetPixelsPerInch(int v) { FPixelsPerInch = v; }

    void Assign(TPersistent* source) override;
    bool SameAs(const TFont* other) const;
    // The Qt font: family, pixel size (the absolute height at the font's pixels per inch,
    // multiplied by scale), bold, italic, underline, strike-out.
    QFont ToQFont(double scale = 1.0) const;

    // Assign leaves this alone, so a font keeps its own listener when its attributes are replaced.
    TMethod FOnChange;

protected:
    void Changed();

private:
    TFontCharset FCharset = DEFAULT_CHARSET;
    TColor FColor = clWindowText;
    // Eight points at the default 96 pixels per inch; change the two defaults together.
    int FHeight = -11;
    QString FName = QStringLiteral("Tahoma");
    TFontPitch FPitch = fpDefault;
    TFontStyles FStyle;
    int FPixelsPerInch = 96;
};

// Outline attributes, turned into a QPen on demand. The setters compare first, so storing the same
// value again does not disturb the listener. FMode is kept and announced here but is not part of
// what ToQPen returns, so drawing code has to apply it to the painter separately.
class TPen : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(VclGraphics::TPenMode Mode READ Mode WRITE SetMode)
    Q_PROPERTY(VclGraphics::TPenStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TPen(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }
    TColor Color() const { return FColor; }
    void SetColor(TColor v)
    {
        if (FColor != v) {
            FColor = v;
            Changed();
        }
    }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode v)
    {
        if (FMode != v) {
            FMode = v;
            Changed();
        }
    }
    TPenStyle Style() const { return FStyle; }
    void SetStyle(TPenStyle v)
    {
        if (FStyle != v) {
            FStyle = v;
            Changed();
        }
    }
    int Width() const { return FWidth; }
    // Takes any int unchecked; ToQPen raises the result to at least 1, so a width of 0 or below
    // still gives a visible line.
    void SetWidth(int v)
    {
        if (FWidth != v) {
            FWidth = v;
            Changed();
        }
    }
    void Assign(TPersistent* source) override;
    // The scale affects the width alone. psClear yields Qt::NoPen whatever the width.
    QPen ToQPen(double scale = 1.0) const;
    TMethod FOnChange;

private:
    // Runs after the field is stored, so a handler that reads the pen back sees the new value.
    void Changed() { FOnChange(static_cast<TObject*>(this)); }
    TColor FColor = clBlack;
    TPenMode FMode = pmCopy;
    TPenStyle FStyle = psSolid;
    int FWidth = 1;
};

// Fill attributes, with the same compare-then-notify setters as TPen. Colour and style are
// independent: FColor is kept while the style is bsClear and shows again once another style is
// set.
class TBrush : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(VclGraphics::TBrushStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TBrush(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }
    TColor Color() const { return FColor; }
    void SetColor(TColor v)
    {
        if (FColor != v) {
            FColor = v;
            Changed();
        }
    }
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle v)
    {
        if (FStyle != v) {
            FStyle = v;
            Changed();
        }
    }
    void Assign(TPersistent* source) override;
    // Takes no scale, unlike the pen's conversion. The hatch styles draw their lines in FColor.
    QBrush ToQBrush() const;
    TMethod FOnChange;

private:
    void Changed() { FOnChange(static_cast<TObject*>(this)); }
    TColor FColor = clWhite;
    // With clWhite above, a new brush fills in solid white; code that wants no fill must set
    // bsClear.
    TBrushStyle FStyle = bsSolid;
};
