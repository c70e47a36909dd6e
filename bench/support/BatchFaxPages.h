// One contact's page of the batch fax built straight into a page store: the page shape the
// output benchmarks share (210 mm wide, a dozen text runs in Chinese, frames and rules).
#pragma once

#include "platform/report/pages/TQRPageStore.h"
#include "platform/report/pages/TQRTextLayout.h"

namespace Bench {

inline QString Content()
{
    return QStringLiteral(
        "敬邀貴公司蒞臨本公司年度新產品發表會，會中將介紹最新產品線與服務方案。\r\n"
        "時間：十一月二十日（星期三）下午二時至五時\r\n"
        "地點：台北市信義區松高路十一號 國際會議廳 Room 301\r\n"
        "敬請撥冗出席，並請於十一月十五日前回覆出席人數。\r\n"
        "如有任何問題，歡迎來電洽詢，謝謝。");
}

inline const QString Surnames = QStringLiteral("陳林黃張李王吳劉蔡楊許鄭謝郭洪曾邱廖賴周");
inline const QString Given = QStringLiteral("志明淑芬建國美玲俊傑雅婷家豪怡君冠宇佳穎");

// One contact's page of the batch fax: cover block, subject, content memo, sender block.
inline void AddFaxPage(TQRPageStore& store, int row)
{
    const TPageFont ming { QStringLiteral("新細明體"), 16 };
    const TPageFont small { QStringLiteral("新細明體"), 10 };
    const TPagePen thin { 0xff000000, 0, Qt::SolidLine };
    const TPagePen rule { 0xff000000, 5, Qt::SolidLine };
    // The content memo is as high as its wrapped lines, measured once as the engine would.
    static const double w = TQRTextLayout::TextWidth(ming, QStringLiteral("W"));
    static const double memo = TQRTextLayout::Measure(ming, Content(), 1600, true).height() + w;
    const double header = 235;
    const double detail = memo + 119 + w;
    const double child = 350;
    const double length = header + detail + child;
    const int p = store.NewPage(QSizeF(2100, length));

    const QString contact
        = QString(Surnames[row % Surnames.size()]) + Given.mid((row * 2) % (Given.size() - 1), 2);
    // Page header: the recipient block.
    store.AddFill(p, QRectF(100, 0, 1900, header), qRgb(255, 255, 255));
    store.AddText(p, QRectF(259, 11, 1635, 217),
        QStringLiteral("台灣精密工業股份有限公司 %1 廠\r\n 收件人姓名 %2 業務經理")
            .arg(row % 37)
            .arg(contact),
        ming, 0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddText(p, QRectF(1500, 11, 500, 60),
        QStringLiteral("傳真：02-%1").arg(27000000 + row * 7), small, 0xff000000,
        Qt::AlignRight | Qt::AlignTop);
    store.AddLine(p, QPointF(100, header - 5), QPointF(2000, header - 5), rule);
    // Detail band: subject, "內容", the content memo.
    const double d = header;
    store.AddText(p, QRectF(259, d + 5, 1700, 70),
        QStringLiteral("主旨：一一三年度新產品發表會暨客戶說明會通知"), ming);
    store.AddText(p, QRectF(259, d + 66, 200, 70), QStringLiteral("內容"), ming);
    store.AddText(p, QRectF(367, d + 119, 1600, memo), Content(), ming, 0xff000000,
        Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddFrame(p, QRectF(340, d + 110, 1650, memo + 20), thin);
    // Child band: the sender block.
    const double c = header + detail;
    store.AddText(p, QRectF(259, c + 5, 300, 70), QStringLiteral("寄件者"), ming);
    store.AddText(p, QRectF(367, c + 64, 1600, 200),
        QStringLiteral("寄件者姓名：林業務\r\n傳真：02-2345-6789\r\n電話：02-2345-6788"), ming,
        0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddFrame(p, QRectF(100, c, 1900, child - 10), thin,
        PageItemFlag::FrameTop | PageItemFlag::FrameBottom);
    store.AddText(p, QRectF(1500, c + 200, 480, 50), QStringLiteral("第 %1 頁").arg(row + 1), small,
        0xff000000, Qt::AlignRight | Qt::AlignTop);
    store.AddText(p, QRectF(1500, c + 140, 480, 50),
        QStringLiteral("活動編號 A1130%1").arg(1000 + row % 3), small, 0xff000000,
        Qt::AlignRight | Qt::AlignTop);
    store.AddText(
        p, QRectF(259, c + 280, 800, 50), QStringLiteral("本傳真共一頁，如有缺漏請來電。"), small);
    store.AddText(p, QRectF(1100, c + 280, 400, 50), QStringLiteral("2024/11/01"), small);
    store.EndPage();
}

}
