// A small report of two fax-like pages for the export and page-file tests.
#include "tests/support/report/SamplePages.h"

namespace SamplePages {

TPageFont Ming() { return TPageFont { QStringLiteral("新細明體"), 16 }; }

// These repeat the literals in Fill, so change both together. The memo's two lines are listed
// apart although Fill stores them as one item.
QStringList CommonTexts()
{
    return { QStringLiteral("主旨：產品發表會通知"), QStringLiteral("內容"),
        QStringLiteral("敬請準時出席"), QStringLiteral("Room 301"), QStringLiteral("寄件者"),
        QStringLiteral("傳真：02-2345-6789") };
}

QString CustomerText(int page) { return QStringLiteral("客戶 %1 台灣科技股份有限公司").arg(page); }

void Fill(TQRPageStore& store)
{
    const TPageFont font = Ming();
    // n is the number shown in the customer text; p is the index the store gives the page, and the
    // drawing calls take p.
    for (int n = 1; n <= 2; ++n) {
        // Units are tenths of a millimetre: 2100 x 1200 is 210 x 120 mm.
        const int p = store.NewPage(QSizeF(2100, 1200));
        store.AddFill(p, QRectF(100, 0, 1900, 235), qRgb(0xee, 0xee, 0xee));
        store.AddText(p, QRectF(254, 11, 1635, 100), CustomerText(n), font);
        store.AddText(p, QRectF(254, 240, 1635, 70), QStringLiteral("主旨：產品發表會通知"), font);
        store.AddText(p, QRectF(254, 330, 200, 70), QStringLiteral("內容"), font);
        // One item with a line break inside, placed top left with word wrap.
        store.AddText(p, QRectF(508, 400, 1300, 140), QStringLiteral("敬請準時出席\nRoom 301"),
            font, qRgb(0, 0, 0), Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
        store.AddLine(
            p, QPointF(100, 600), QPointF(2000, 600), TPagePen { 0xff000000, 3, Qt::SolidLine });
        store.AddText(p, QRectF(254, 700, 300, 70), QStringLiteral("寄件者"), font);
        store.AddText(p, QRectF(508, 780, 1300, 70), QStringLiteral("傳真：02-2345-6789"), font);
        // The frame spans y 680 to 880, around both sender texts (700 to 770 and 780 to 850).
        store.AddFrame(p, QRectF(100, 680, 1900, 200), TPagePen { 0xff000080, 0, Qt::SolidLine });
        store.AddShape(p, TPageItemKind::Ellipse, QRectF(1700, 950, 200, 150), TPagePen {},
            TPageBrush { 0xffc0c0c0, Qt::SolidPattern });
        store.EndPage();
    }
}
}
