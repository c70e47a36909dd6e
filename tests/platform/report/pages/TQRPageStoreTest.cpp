// The page store: pages, items and the shared tables they refer to.
#include "platform/report/pages/TQRPageStore.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <gtest/gtest.h>

TEST(TQRPageStore, SharesStylesAndTextsAcrossPages)
{
    TQRPageStore store;
    const TPageFont font { QStringLiteral("新細明體"), 16 };
    for (int p = 0; p < 100; ++p) {
        const int page = store.NewPage(QSizeF(2100, 1000));
        store.AddText(page, QRectF(159, 5, 1635, 80), QStringLiteral("內容"), font);
        store.AddText(page, QRectF(159, 100, 1635, 80), QStringLiteral("客戶 %1").arg(p), font);
        store.AddFrame(page, QRectF(0, 0, 2100, 1000), TPagePen {});
    }
    EXPECT_EQ(store.PageCount(), 100);
    EXPECT_EQ(store.FontCount(), 1);
    EXPECT_EQ(store.PenCount(), 1);
    // The text that repeats on the pages is stored once and the 100 numbered ones once each: 1 +
    // 100 = 101. One entry per item would give 200.
    EXPECT_EQ(store.TextCount(), 101);
    // Two texts and a frame, kept in the order they were added, so Items[1] is the numbered text.
    // Page indexes start at 0, which is why page 7 carries number 7.
    EXPECT_EQ(store.Page(7).Items.size(), 3);
    EXPECT_EQ(store.ItemText(store.Page(7).Items[1]), QStringLiteral("客戶 7"));
}
