// Helpers of the report engine tests: data sets made from rows, the texts of a generated page.
#pragma once

#include "platform/db/ado/TCustomADODataSet.h"
#include "platform/report/pages/TQRPageStore.h"

#include <QList>
#include <QStringList>

namespace ReportTest {

// An open ADO data set of text columns, read from the ADO XML the host sends.
TADODataSet* MakeDataSet(TComponent* owner, const QString& name, const QStringList& columns,
    const QList<QStringList>& rows);

struct TPageText {
    QString Text;
    QRectF Rect;
};
// The text items of a page, in the order they were put on it.
QList<TPageText> PageTexts(const TQRPageStore& store, int page);
// The first text item of the page with exactly that text; an empty rectangle when none.
TPageText FindText(const TQRPageStore& store, int page, const QString& text);

}
