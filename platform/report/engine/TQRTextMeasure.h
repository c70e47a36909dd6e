// Text measuring for page generation, remembered per report: the heights of wrapped texts and
// the widths of one-line texts in page units, so that a text printed on a thousand pages is
// laid out once. Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageItem.h"

#include <QHash>
#include <QString>

class TQRTextMeasure {
public:
    // The height of the text's lines, broken at wrapWidth when it is above 0 (page units).
    double TextHeight(const TPageFont& font, const QString& text, double wrapWidth);
    // The advance width of one line of text (page units).
    double TextWidth(const TPageFont& font, const QString& text);
    void Clear()
    {
        FHeights.clear();
        FWidths.clear();
    }

    // Remembered values; past this many the memory starts afresh.
    static constexpr int MaxEntries = 20000;

private:
    struct TKey {
        TPageFont Font;
        QString Text;
        double Width;
        friend bool operator==(const TKey&, const TKey&) = default;
    };
    friend size_t qHash(const TKey& k, size_t seed)
    {
        return qHashMulti(seed, k.Font, k.Text, k.Width);
    }

    QHash<TKey, double> FHeights;
    QHash<TKey, double> FWidths;
};
