// Pages for the send-out library's tests: page i (from 1) names its own customer, so a document
// shows whose pages it holds.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

namespace SendWireTestPages {
inline QString CustomerText(int page)
{
    return QStringLiteral("客戶%1 台灣科技股份有限公司").arg(page);
}

// count A4 pages, each with its customer line, a subject, a rule and a frame.
inline void Fill(TQRPageStore& store, int count)
{
    const TPageFont font { QStringLiteral("新細明體"), 16 };
    for (int i = 1; i <= count; ++i) {
        const int p = store.NewPage(QSizeF(2100, 2970));
        store.AddText(p, QRectF(200, 150, 1700, 100), CustomerText(i), font);
        store.AddText(p, QRectF(200, 300, 1700, 100), QStringLiteral("主旨：產品發表會通知"), font);
        store.AddLine(
            p, QPointF(100, 450), QPointF(2000, 450), TPagePen { 0xff000000, 3, Qt::SolidLine });
        store.AddFrame(
            p, QRectF(100, 500, 1900, 300 + 50 * i), TPagePen { 0xff000000, 2, Qt::SolidLine });
        store.EndPage();
    }
}
}
