// The texts of a page in reading order, line by line, for the exports that lay text out as
// rows and columns (text, rich text, Excel, HTML). Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QList>

// One laid-out line of a text item, placed on the page (page units).
struct TQRTextRun {
    QString Text;
    QRectF Rect; // the line's box on the page
    double Baseline; // y of its baseline on the page
    quint32 Font; // store's font index
    QRgb Color;
    Qt::Alignment Alignment;
};

// A row of runs that share a line on the page (their vertical extents overlap at the
// baseline), left to right.
struct TQRTextRow {
    double Top = 0;
    double Bottom = 0;
    QList<TQRTextRun> Runs;
};

class TQRPageTextRuns {
public:
    // Every non-empty line of every text item of the page, in reading order: rows from top to
    // bottom, runs in a row from left to right. Items clipped away entirely are left out.
    static QList<TQRTextRow> Rows(const TQRPageStore& store, int page);
};
