// The program's own small pictures. Layer: forms.
#include "forms/chkbox/ControlGlyphs.h"

#include <QColor>
#include <QStringList>

namespace {

// Draws the small pictures in code: Box and Triangle lay out rows of palette letters, FromRows
// turns the rows into an indexed image, and Resource picks the drawing by name. The letters tie
// these steps together, so a new one needs both a case in PaletteColor and a place in the order
// string of FromRows. Nothing is cached; a known name has its image built afresh on each call.
QColor PaletteColor(char c)
{
    switch (c) {
    case 'k':
        return QColor(0, 0, 0);
    case 'd':
        return QColor(128, 128, 128);
    case 's':
        return QColor(192, 192, 192);
    case 'w':
        return QColor(255, 255, 255);
    case 'o':
    default:
        return QColor(128, 128, 0);
    }
}

QImage FromRows(const QStringList& rows)
{
    const int height = int(rows.size());
    // The first row sets the width, so no later row may be shorter; an empty list gives a 0 x 0
    // image.
    const int width = height ? int(rows.first().size()) : 0;
    QImage image(width, height, QImage::Format_Indexed8);
    const QByteArray order = "kdswo";
    QList<QRgb> table;
    for (char c : order)
        table << PaletteColor(c).rgb();
    // The table must be in place before setPixel, which rejects an index outside it. A letter's
    // index is its position in order: 'k' is 0 and 'o' is 4.
    image.setColorTable(table);
    // A letter that is not in order ends up as index 0, black.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint(qMax(0, int(order.indexOf(rows.at(y).at(x).toLatin1())))));
    return image;
}

// A sunken 13 x 13 box with a 9 x 9 inside, then six pixels of background.
QStringList Box(char inside, char tick, bool ticked)
{
    static const char* const mark[9] = {
        ".........",
        ".........",
        ".......x.",
        "......xx.",
        ".x...xxx.",
        ".xx.xxx..",
        ".xxxxx...",
        "..xxx....",
        "...x.....",
    };
    QStringList rows;
    rows << QStringLiteral("ddddddddddddwoooooo");
    rows << QStringLiteral("dkkkkkkkkkkswoooooo");
    for (int y = 0; y < 9; ++y) {
        QString inner;
        for (int x = 0; x < 9; ++x)
            inner += QLatin1Char(ticked && mark[y][x] == 'x' ? tick : inside);
        rows << QStringLiteral("dk") + inner + QStringLiteral("swoooooo");
    }
    rows << QStringLiteral("dssssssssssswoooooo");
    rows << QStringLiteral("wwwwwwwwwwwwwoooooo");
    // This row puts background in the lower-left pixel, whose colour is the transparent one; the
    // row above would put white there.
    rows << QStringLiteral("ooooooooooooooooooo");
    return rows;
}

QStringList Triangle(bool up)
{
    QStringList rows;
    for (int y = 0; y < 16; ++y) {
        QString row(16, u'o');
        // Seven rows of triangle, widths 13, 11, ... 1, in the middle of the picture.
        const int step = up ? 10 - y : y - 4;
        // Pointing up, y = 4 gives step 6 and column 7 alone, while y = 10 gives step 0 and
        // columns 1 to 13; pointing down swaps the two.
        if (y >= 4 && y <= 10 && step >= 0 && step <= 6) {
            const int half = 6 - step;
            for (int x = 7 - half; x <= 7 + half; ++x)
                row[x] = u'd';
        }
        rows << row;
    }
    return rows;
}

}

namespace ControlGlyphs {

QImage Resource(const QString& name)
{
    const QString n = name.toUpper();
    if (n == QLatin1String("CHECKED"))
        return FromRows(Box('w', 'k', true));
    if (n == QLatin1String("GRAYED"))
        return FromRows(Box('s', 'd', true));
    if (n == QLatin1String("UNCHECKED"))
        return FromRows(Box('w', 'k', false));
    if (n == QLatin1String("ASC"))
        return FromRows(Triangle(true));
    if (n == QLatin1String("DESC"))
        return FromRows(Triangle(false));
    return QImage();
}

}
