// The texts of a page in reading order. Layer: platform/report.
#include "platform/report/export/TQRPageTextRuns.h"

#include "platform/report/pages/TQRTextLayout.h"

#include <algorithm>

// Gathers the non-blank lines of a page's text items in page coordinates, sorts them by baseline
// and cuts the sorted list into rows in one sweep. That sweep relies on the sort: a row is closed
// for good once a run starts at or below its baseline.
QList<TQRTextRow> TQRPageTextRuns::Rows(const TQRPageStore& store, int page)
{
    QList<TQRTextRun> runs;
    for (const TPageItem& item : store.Page(page).Items) {
        if (item.Kind != TPageItemKind::Text)
            continue;
        const TQRTextLayout& layout = store.Layout(item);
        for (const TQRTextLine& line : layout.Lines) {
            if (line.Text.trimmed().isEmpty())
                continue;
            const QRectF rect = line.Rect.translated(item.Rect.topLeft());
            if (item.Has(PageItemFlag::Clip) && !rect.intersects(item.Rect))
                continue;
            runs.append({ line.Text, rect, line.Baseline + item.Rect.top(), item.Font, item.Color,
                item.TextAlignment() });
        }
    }
    // Baselines are compared exactly, since a tolerance here would not give a consistent order for
    // the sort.
    std::stable_sort(runs.begin(), runs.end(), [](const TQRTextRun& a, const TQRTextRun& b) {
        return a.Baseline < b.Baseline
            || (a.Baseline == b.Baseline && a.Rect.left() < b.Rect.left());
    });

    // A run joins the current row when its box reaches the row's baseline band.
    QList<TQRTextRow> rows;
    double rowBaseline = 0;
    for (const TQRTextRun& run : runs) {
        if (rows.isEmpty() || run.Rect.top() >= rowBaseline) {
            rows.append(TQRTextRow { run.Rect.top(), run.Rect.bottom(), {} });
            // The row keeps its first run's baseline, so later runs cannot drag it down. With
            // baseline 100, a run with top 90 joins and one with top 100 opens a new row.
            rowBaseline = run.Baseline;
        }
        TQRTextRow& row = rows.last();
        row.Top = qMin(row.Top, run.Rect.top());
        row.Bottom = qMax(row.Bottom, run.Rect.bottom());
        row.Runs.append(run);
    }
    // Runs joined in baseline order, so a slightly lower run on the left may still stand last.
    for (TQRTextRow& row : rows)
        std::stable_sort(row.Runs.begin(), row.Runs.end(),
            [](const TQRTextRun& a, const TQRTextRun& b) { return a.Rect.left() < b.Rect.left(); });
    return rows;
}
