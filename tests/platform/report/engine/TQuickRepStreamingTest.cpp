// The engine's classes written as component text and read back: sizes, page values, links
// between bands, texts and lines come back as they were.
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/bands/TQRGroup.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRExpr.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printables/TQRShape.h"

#include <gtest/gtest.h>

using namespace QuickRpt;

// Builds a form holding a report with a group, a detail band with a child band, a group footer and
// one printable of each tested kind, turns the form into text and reads that text into a second,
// empty form. The first form stays alive to the end, so most checks compare the copy with the live
// original rather than with repeated literals. Both register calls come before anything is built
// or read. Components are found again by name, so each one that is checked gets a name of its own.
TEST(TQRStreaming, ReportComesBackFromItsText)
{
    RegisterControlsModule();
    RegisterReportModule();
    TForm form;
    form.SetName(QStringLiteral("Form1"));
    auto* report = new TQuickRep(&form);
    report->SetName(QStringLiteral("QuickRep1"));
    report->SetParent(&form);
    report->Page()->SetPaperSize(Custom);
    // All seven numbers differ and two have fractions, so a value that is swapped, dropped or
    // rounded makes the later comparison of Values() fail.
    report->Page()->SetValues({ 12.5, 1234.5, 30, 2100, 100, 90, 5 });
    report->SetZoom(140);
    report->SetUnits(Inches);
    report->SetReportTitle(QStringLiteral("整批傳真"));
    auto* group = new TQRGroup(&form);
    group->SetName(QStringLiteral("QRGroup1"));
    group->SetParent(report);
    group->SetExpression(QStringLiteral("IQB004"));
    auto* detail = report->CreateBand(rbDetail);
    detail->SetName(QStringLiteral("DetailBand1"));
    detail->Size()->SetHeightValue(196.25);
    auto* footer = report->CreateBand(rbGroupFooter);
    footer->SetName(QStringLiteral("GroupFooter1"));
    // This link refers to another component instead of holding a plain value, so the text has to
    // carry it in a form that can be resolved to the copied footer.
    group->SetFooterBand(footer);
    auto* label = new TQRLabel(&form);
    label->SetName(QStringLiteral("qrlIQB009"));
    label->SetParent(detail);
    label->Size()->SetValues({ 60.5, 159, 5.25, 1635 });
    // The caption mixes Chinese with single quotes, the character that delimits strings in
    // component text, so both the escaping and the character coding have to survive.
    label->SetCaption(QStringLiteral("主旨：'引號'"));
    label->SetAutoStretch(true);
    label->SetAlignment(taCenter);
    label->Frame()->SetDrawTop(true);
    // Has to come before the next line, which uses ChildBand() without a check: switching HasChild
    // on is what provides that band.
    detail->SetHasChild(true);
    detail->ChildBand()->SetName(QStringLiteral("ChildBand1"));
    auto* memo = new TQRMemo(&form);
    memo->SetName(QStringLiteral("QRMemo"));
    memo->SetParent(detail->ChildBand());
    memo->Lines()->SetStringList({ QStringLiteral("第一行"), QStringLiteral("second") });
    auto* shape = new TQRShape(&form);
    shape->SetName(QStringLiteral("QRShape1"));
    shape->SetParent(detail);
    shape->SetShape(qrsHorLine);
    shape->Pen()->SetWidth(3);
    auto* expr = new TQRExpr(&form);
    expr->SetName(QStringLiteral("QRExpr1"));
    expr->SetParent(footer);
    expr->SetExpression(QStringLiteral("SUM(AMOUNT)"));
    expr->SetMask(QStringLiteral("#,##0.00"));

    const QString text = ComponentToText(&form);
    // Starts without components, so whatever is found in it later came from the text.
    TForm other;
    try {
        ReadComponentText(text, &other);
    } catch (const Exception& e) {
        // FAIL leaves the test at once, so nothing below looks at a half-read form; the text is
        // printed to show what the reader stumbled over.
        FAIL() << qPrintable(e.Message()) << "\n" << qPrintable(text);
    }
    auto* copy = qobject_cast<TQuickRep*>(other.FindComponent(QStringLiteral("QuickRep1")));
    ASSERT_TRUE(copy) << qPrintable(text);
    // Looks among the form's components first and then among the report's, because CreateBand is
    // not told an owner here and a band may be listed under either. It uses copy, so it is only
    // good after the assertion above. An unknown name gives null, which the casts pass on to the
    // ASSERT_TRUE checks.
    const auto find = [&](const QString& name) {
        return other.FindComponent(name) ? other.FindComponent(name) : copy->FindComponent(name);
    };

    EXPECT_EQ(copy->Page()->Values(), report->Page()->Values());
    EXPECT_EQ(copy->Page()->PaperSize(), Custom);
    EXPECT_EQ(copy->Zoom(), 140);
    EXPECT_EQ(copy->Units(), Inches);
    EXPECT_EQ(copy->ReportTitle(), report->ReportTitle());
    auto* copyLabel = qobject_cast<TQRLabel*>(find(QStringLiteral("qrlIQB009")));
    ASSERT_TRUE(copyLabel);
    EXPECT_EQ(copyLabel->Size()->Values(), label->Size()->Values());
    // Equal Size values are not enough for this: the pixel rectangle also depends on the zoom, so
    // it matches only if both came back and were applied together.
    EXPECT_EQ(copyLabel->BoundsRect(), label->BoundsRect()) << "pixels at zoom 140";
    EXPECT_EQ(copyLabel->Caption(), label->Caption());
    EXPECT_TRUE(copyLabel->AutoStretch());
    EXPECT_EQ(copyLabel->Alignment(), taCenter);
    EXPECT_TRUE(copyLabel->Frame()->DrawTop());
    auto* copyDetail = qobject_cast<TQRBand*>(find(QStringLiteral("DetailBand1")));
    ASSERT_TRUE(copyDetail);
    EXPECT_EQ(copyDetail->BandType(), rbDetail);
    // 196.25 has an exact binary form, so any difference comes from writing or reading the number,
    // not from the literal.
    EXPECT_DOUBLE_EQ(copyDetail->Size()->HeightValue(), 196.25);
    ASSERT_TRUE(copyDetail->ChildBand());
    EXPECT_EQ(copyDetail->ChildBand()->Name(), QStringLiteral("ChildBand1"));
    auto* copyMemo = qobject_cast<TQRMemo*>(find(QStringLiteral("QRMemo")));
    ASSERT_TRUE(copyMemo);
    EXPECT_EQ(copyMemo->Lines()->ToStringList(), memo->Lines()->ToStringList());
    auto* copyGroup = qobject_cast<TQRGroup*>(find(QStringLiteral("QRGroup1")));
    ASSERT_TRUE(copyGroup);
    EXPECT_EQ(copyGroup->Expression(), QStringLiteral("IQB004"));
    // Compares addresses: the group must point to the footer found among the copies, not to the
    // footer of the original form.
    EXPECT_EQ(copyGroup->FooterBand(), find(QStringLiteral("GroupFooter1")));
    auto* copyShape = qobject_cast<TQRShape*>(find(QStringLiteral("QRShape1")));
    ASSERT_TRUE(copyShape);
    EXPECT_EQ(copyShape->Shape(), qrsHorLine);
    EXPECT_EQ(copyShape->Pen()->Width(), 3);
    auto* copyExpr = qobject_cast<TQRExpr*>(find(QStringLiteral("QRExpr1")));
    ASSERT_TRUE(copyExpr);
    EXPECT_EQ(copyExpr->Expression(), QStringLiteral("SUM(AMOUNT)"));
    EXPECT_EQ(copyExpr->Mask(), QStringLiteral("#,##0.00"));
    // Derived values are not stored: the band's child is known from the child's ParentBand,
    // and the measurements in Units come from the values.
    EXPECT_FALSE(text.contains(QLatin1String("HasChild")));
    // The search runs over the whole text, so it covers the Size of every component written, not
    // just that of the detail band.
    EXPECT_FALSE(text.contains(QLatin1String("Size.Height")));
    EXPECT_FALSE(text.contains(QLatin1String("Page.LeftMargin")));
    EXPECT_FALSE(text.contains(QLatin1String("TransparentBand")));
}
