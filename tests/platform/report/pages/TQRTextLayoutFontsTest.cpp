// The faces layouts name are laid out in the free faces closest to them (the project's font
// configuration): the same metrics where a metric-compatible face exists.
#include "platform/report/pages/TQRTextLayout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

TEST(TQRTextLayout, NamedFacesAreServedByTheirClosestFreeFaces)
{
    struct TCase {
        QString Named;
        QString Served;
    };
    const QList<TCase> cases = {
        { QStringLiteral("Arial"), QStringLiteral("Liberation Sans") },
        { QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif") },
        { QStringLiteral("Courier New"), QStringLiteral("Liberation Mono") },
        { QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans") },
        { QStringLiteral("宋体"), QStringLiteral("AR PL SungtiL GB") },
        { QStringLiteral("黑体"), QStringLiteral("WenQuanYi Zen Hei") },
        { QStringLiteral("楷体"), QStringLiteral("AR PL UKai CN") },
        { QStringLiteral("新細明體"), QStringLiteral("AR PL UMing TW") },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Named.toStdString());
        if (!QFontDatabase::families().contains(c.Served))
            GTEST_SKIP() << c.Served.toStdString() << " is not installed (./zam deps installs it)";
        TPageFont font;
        font.Family = c.Named;
        font.Size = 10;
        EXPECT_EQ(QFontInfo(TQRTextLayout::PageQFont(font)).family(), c.Served);
        // Texts measure as in the face that serves the name, not in a fallback.
        TPageFont served = font;
        served.Family = c.Served;
        const QString sample = QStringLiteral("Wide caption 123 客戶");
        EXPECT_DOUBLE_EQ(
            TQRTextLayout::TextWidth(font, sample), TQRTextLayout::TextWidth(served, sample));
    }
}
