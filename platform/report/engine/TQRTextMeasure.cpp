// Remembered text measuring. Layer: platform/report.
#include "platform/report/engine/TQRTextMeasure.h"

#include "platform/report/pages/TQRTextLayout.h"

// Answers text sizes from two tables and calls the layout code only for a combination not met
// before. Empty text gives 0 without a lookup.
double TQRTextMeasure::TextHeight(const TPageFont& font, const QString& text, double wrapWidth)
{
    if (text.isEmpty())
        return 0;
    const TKey key { font, text, wrapWidth };
    const auto it = FHeights.constFind(key);
    if (it != FHeights.constEnd())
        return *it;
    // The full table is dropped whole, which bounds memory without tracking age; the widths table
    // is left alone.
    if (FHeights.size() >= MaxEntries)
        FHeights.clear();
    const double h = TQRTextLayout::Measure(font, text, wrapWidth, wrapWidth > 0).height();
    FHeights.insert(key, h);
    return h;
}

double TQRTextMeasure::TextWidth(const TPageFont& font, const QString& text)
{
    if (text.isEmpty())
        return 0;
    // One-line widths do not depend on wrapping, so the key's width is fixed at 0.
    const TKey key { font, text, 0 };
    const auto it = FWidths.constFind(key);
    if (it != FWidths.constEnd())
        return *it;
    if (FWidths.size() >= MaxEntries)
        FWidths.clear();
    const double w = TQRTextLayout::TextWidth(font, text);
    FWidths.insert(key, w);
    return w;
}
