// Colours, font charsets and styles, pen and brush styles as the class library names them, so that
// form descriptions and layout files stream them by name. Layer: platform/controls.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>

namespace VclGraphics {
Q_NAMESPACE

// 00BBGGRR; system colours have the high byte FF and the system colour index in the low byte.
enum TColor : int {
    clBlack = 0x000000,
    clMaroon = 0x000080,
    clGreen = 0x008000,
    clOlive = 0x008080,
    clNavy = 0x800000,
    clPurple = 0x800080,
    clTeal = 0x808000,
    clGray = 0x808080,
    clSilver = 0xC0C0C0,
    clRed = 0x0000FF,
    clLime = 0x00FF00,
    clYellow = 0x00FFFF,
    clBlue = 0xFF0000,
    clFuchsia = 0xFF00FF,
    clAqua = 0xFFFF00,
    clWhite = 0xFFFFFF,
    clMoneyGreen = 0xC0DCC0,
    clSkyBlue = 0xF0CAA6,
    clCream = 0xF0FBFF,
    clMedGray = 0xA4A0A0,
    clNone = 0x1FFFFFFF,
    clDefault = 0x20000000,
    clScrollBar = -16777216,
    clBackground = -16777215,
    clActiveCaption = -16777214,
    clInactiveCaption = -16777213,
    clMenu = -16777212,
    clWindow = -16777211,
    clWindowFrame = -16777210,
    clMenuText = -16777209,
    clWindowText = -16777208,
    clCaptionText = -16777207,
    clActiveBorder = -16777206,
    clInactiveBorder = -16777205,
    clAppWorkSpace = -16777204,
    clHighlight = -16777203,
    clHighlightText = -16777202,
    clBtnFace = -16777201,
    clBtnShadow = -16777200,
    clGrayText = -16777199,
    clBtnText = -16777198,
    clInactiveCaptionText = -16777197,
    clBtnHighlight = -16777196,
    cl3DDkShadow = -16777195,
    cl3DLight = -16777194,
    clInfoText = -16777193,
    clInfoBk = -16777192,
    clHotLight = -16777190,
    clGradientActiveCaption = -16777189,
    clGradientInactiveCaption = -16777188,
    clMenuHighlight = -16777187,
    clMenuBar = -16777186,
};
Q_ENUM_NS(TColor)

enum TFontCharset : int {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    SYMBOL_CHARSET = 2,
    MAC_CHARSET = 77,
    SHIFTJIS_CHARSET = 128,
    HANGEUL_CHARSET = 129,
    JOHAB_CHARSET = 130,
    GB2312_CHARSET = 134,
    CHINESEBIG5_CHARSET = 136,
    GREEK_CHARSET = 161,
    TURKISH_CHARSET = 162,
    VIETNAMESE_CHARSET = 163,
    HEBREW_CHARSET = 177,
    ARABIC_CHARSET = 178,
    BALTIC_CHARSET = 186,
    RUSSIAN_CHARSET = 204,
    THAI_CHARSET = 222,
    EASTEUROPE_CHARSET = 238,
    OEM_CHARSET = 255,
};
Q_ENUM_NS(TFontCharset)

enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)

enum TFontPitch { fpDefault, fpVariable, fpFixed };
Q_ENUM_NS(TFontPitch)

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
Q_ENUM_NS(TPenStyle)

enum TPenMode {
    pmBlack,
    pmWhite,
    pmNop,
    pmNot,
    pmCopy,
    pmNotCopy,
    pmMergePenNot,
    pmMaskPenNot,
    pmMergeNotPen,
    pmMaskNotPen,
    pmMerge,
    pmNotMerge,
    pmMask,
    pmNotMask,
    pmXor,
    pmNotXor
};
Q_ENUM_NS(TPenMode)

enum TBrushStyle {
    bsSolid,
    bsClear,
    bsHorizontal,
    bsVertical,
    bsFDiagonal,
    bsBDiagonal,
    bsCross,
    bsDiagCross
};
Q_ENUM_NS(TBrushStyle)

enum TTransparentMode { tmAuto, tmFixed };
Q_ENUM_NS(TTransparentMode)

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};
Q_ENUM_NS(TPixelFormat)

}

Q_DECLARE_OPERATORS_FOR_FLAGS(VclGraphics::TFontStyles)

using namespace VclGraphics;

// "clWhite" for a named colour, else "$" and eight hex digits ("$00DFD8D2").
QString ColorToString(TColor color);
// A colour name, "$" with hex digits, or a decimal number; raises EConvertError otherwise.
TColor StringToColor(const QString& text);
bool IdentToColor(const QString& ident, TColor* color);
// System colours resolved to their RGB value (00BBGGRR).
int ColorToRGB(TColor color);
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
