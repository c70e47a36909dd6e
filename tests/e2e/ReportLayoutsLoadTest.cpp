// Report layouts of several writers load into the engine's classes, with their bands and controls at the
// places the files give.
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRPrintable.h"
#include "tests/e2e/ReportLayoutCases.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// What the layout text says of one report component, taken from the parsed blocks and not from the
// loaded objects, so that the two can be compared. An empty optional means that no file gave the
// property, and CheckLoaded then leaves it unchecked.
struct TExpected {
    QString ClassName;
    std::optional<qint64> Left, Top, Width, Height;
    std::optional<QList<double>> Values;
};

using TExpectedMap = std::map<QString, TExpected>;

// Picks the blocks worth checking. TQuickRep is named apart because its third letter is a small u,
// so the case-sensitive prefix TQR does not match it.
bool IsReportClass(const QString& name)
{
    return name.startsWith(QLatin1String("TQR")) || name == QLatin1String("TQuickRep");
}

// The events name handlers of the forms the files come from, which are not here.
void DropEvents(TTextBlock& block)
{
    static const QStringList events = { QStringLiteral("BeforePrint"), QStringLiteral("AfterPrint"),
        QStringLiteral("OnPrint"), QStringLiteral("OnPreview"), QStringLiteral("OnNeedData"),
        QStringLiteral("AfterPreview"), QStringLiteral("OnStartPage"),
        QStringLiteral("OnEndPage") };
    // The whole path must equal a listed name, in any letter case; other properties stay for the
    // reader.
    block.Properties.removeIf(
        [](const TTextProperty& p) { return events.contains(p.Path, Qt::CaseInsensitive); });
    // Bands and controls carry handlers of their own, so every level is cleared.
    for (TTextBlock& child : block.Children)
        DropEvents(child);
}

// Adds the block and everything below it to the map, by component name. Blocks of other classes
// are not recorded, but their children are still visited. It can be called again with a derived
// layout: if the base gives Left 10 and Top 20 and the derived file gives only Left 30, the entry
// ends as Left 30 and Top 20.
void Collect(const TTextBlock& block, TExpectedMap& map)
{
    if (IsReportClass(block.ClassName)) {
        // Creates the entry or reuses the one an ancestor's file made, whose values stand until
        // they are overwritten.
        TExpected& e = map[block.Name];
        e.ClassName = block.ClassName;
        for (const TTextProperty& p : block.Properties) {
            const auto integer = [&](std::optional<qint64>& field) {
                // A value of another kind is passed over and leaves the field as it was.
                if (p.Value.Kind == TTextValueKind::Integer)
                    field = p.Value.Integer;
            };
            if (p.Path == QLatin1String("Left"))
                integer(e.Left);
            else if (p.Path == QLatin1String("Top"))
                integer(e.Top);
            else if (p.Path == QLatin1String("Width"))
                integer(e.Width);
            else if (p.Path == QLatin1String("Height"))
                integer(e.Height);
            else if (p.Path == QLatin1String("Size.Values")) {
                QList<double> values;
                // One list can mix whole and fractional numbers, which the parser keeps in
                // different members; 50 and 2970.5 both become doubles here.
                for (const TTextValue& v : p.Value.Items)
                    values.append(v.Kind == TTextValueKind::Integer ? double(v.Integer) : v.Float);
                // The list is replaced as a whole, never merged item by item with an earlier one.
                e.Values = values;
            }
        }
    }
    for (const TTextBlock& child : block.Children)
        Collect(child, map);
}

// Depth-first search for the first TQuickRep, the block itself included; null when there is none.
// The result points into the caller's tree, which must stay alive and unmoved while it is used.
TTextBlock* FindReportBlock(TTextBlock& block)
{
    if (block.ClassName == QLatin1String("TQuickRep"))
        return &block;
    for (TTextBlock& child : block.Children)
        if (TTextBlock* found = FindReportBlock(child))
            return found;
    return nullptr;
}

using TestPaths::TFixtures;

TTextBlock ParseFixture(TFixtures from, const QString& name)
{
    QFile file(TestPaths::FixtureIn(from, QStringLiteral("dfm/") + name));
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    // The file's name decides the code page; null means that none is given to the parser.
    const char* codePage = name.contains(QLatin1String("gbk")) ? "GBK"
        : name.contains(QLatin1String("cyrillic"))             ? "CP1251"
                                                               : nullptr;
    return TComponentTextParser::ParseBytes(file.readAll(), codePage);
}

// Asks the root itself first, then searches below each component it lists, so a name held by a
// nested owner is found too. Null when no level knows it.
TComponent* FindNamed(TComponent* root, const QString& name)
{
    if (TComponent* c = root->FindComponent(name))
        return c;
    for (TComponent* c : root->ComponentList())
        if (TComponent* found = FindNamed(c, name))
            return found;
    return nullptr;
}

// Every report component of the files comes out of its class at the file's pixel bounds and
// Size.Values.
void CheckLoaded(TQuickRep* report, const TExpectedMap& expected)
{
    int checked = 0;
    for (const auto& [name, e] : expected) {
        SCOPED_TRACE(qPrintable(name));
        // The report is not among its own components, so its name is compared directly.
        TComponent* c = name == report->Name() ? report : FindNamed(report, name);
        // A component that is not found below the report may belong to the form that was the
        // reader's lookup root, so the search starts again from the owner.
        if (!c)
            c = report->Owner() ? FindNamed(report->Owner(), name) : nullptr;
        // Ends only this helper, not the test that called it; the remaining components are then
        // not compared.
        ASSERT_TRUE(c) << "component missing";
        EXPECT_EQ(c->ClassName(), e.ClassName);
        auto* control = qobject_cast<TControl*>(c);
        ASSERT_TRUE(control);
        if (e.Left) {
            EXPECT_EQ(control->Left(), *e.Left);
        }
        if (e.Top) {
            EXPECT_EQ(control->Top(), *e.Top);
        }
        if (e.Width) {
            EXPECT_EQ(control->Width(), *e.Width);
        }
        if (e.Height) {
            EXPECT_EQ(control->Height(), *e.Height);
        }
        if (e.Values) {
            // Printables and bands each have a Size of their own, so the cast decides which one is
            // read. A Size.Values recorded for any other class is reported as a failure.
            if (auto* p = qobject_cast<TQRPrintable*>(c)) {
                EXPECT_EQ(p->Size()->Values(), *e.Values);
            } else if (auto* b = qobject_cast<TQRCustomBand*>(c)) {
                EXPECT_EQ(b->Size()->Values(), *e.Values);
            } else {
                ADD_FAILURE() << "Size.Values on a class without a Size";
            }
        }
        if (auto* p = qobject_cast<TQRPrintable*>(c)) {
            EXPECT_TRUE(qobject_cast<TQRCustomBand*>(p->Parent()))
                << "a printable stands on a band";
        } else if (auto* b = qobject_cast<TQRCustomBand*>(c)) {
            // A band must have been tied to this very report while loading. The report itself
            // matches neither cast and gets no check of its parent.
            EXPECT_EQ(b->ParentReport(), report);
        }
        ++checked;
    }
    // The report alone counts as one, so at least one band or control must have been compared too.
    // An empty map would otherwise pass.
    EXPECT_GT(checked, 1);
}

// Strips the handlers from the caller's block, then builds the component with the form as lookup
// root. Returns null when the result is not a TQuickRep; an Exception from the reader goes through
// to the caller.
TQuickRep* ReadReport(TTextBlock& block, TForm& owner)
{
    DropEvents(block);
    TReader reader;
    reader.SetLookupRoot(&owner);
    return qobject_cast<TQuickRep*>(reader.ReadComponent(block, &owner));
}

}

class ReportLayoutsLoad : public ::testing::TestWithParam<TLayoutCase> {
protected:
    // The layouts name their classes as text, so the report classes are registered before anything
    // is read. This runs before each case and so must bear being repeated.
    void SetUp() override { RegisterReportModule(); }
};

// The expectations come from the parsed text before the reader runs, so they don't depend on what
// the reader makes of it.
TEST_P(ReportLayoutsLoad, BandsAndControlsStandWhereTheFileSays)
{
    REQUIRE_FIXTURES(GetParam().From);
    TTextBlock root = ParseFixture(GetParam().From, QString::fromUtf8(GetParam().File));
    TTextBlock* block = FindReportBlock(root);
    ASSERT_TRUE(block);
    TExpectedMap expected;
    Collect(*block, expected);
    TForm owner;
    TQuickRep* report = nullptr;
    // Turns the reader's exception into a failure that shows its message.
    try {
        report = ReadReport(*block, owner);
    } catch (const Exception& e) {
        FAIL() << qPrintable(e.Message());
    }
    ASSERT_TRUE(report);
    CheckLoaded(report, expected);
}

INSTANTIATE_TEST_SUITE_P(Own, ReportLayoutsLoad, ::testing::ValuesIn(OwnReportLayouts),
    TestPaths::CaseName<TLayoutCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ReportLayoutsLoad,
    ::testing::ValuesIn(ThirdPartyReportLayouts), TestPaths::CaseName<TLayoutCase>);

// An inherited chain, ancestor first: each derived form changes its ancestor's report and may
// add bands. Read onto the ancestor's report one after the other, the values of every file
// hold, the later file's winning.
struct TChainCase {
    TFixtures From;
    const char* File;
    std::vector<const char*> Derived;
};

class ReportLayoutsLoadInherited : public ::testing::TestWithParam<TChainCase> {
protected:
    void SetUp() override { RegisterReportModule(); }
};

// Expectations are gathered from the ancestor and then from each derived file, and the files are
// read onto the report in that same order. Both orders must agree, since the later file wins in
// the map as well as in the report.
TEST_P(ReportLayoutsLoadInherited, DerivedLayoutAppliesOverItsAncestor)
{
    const TChainCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    TTextBlock base = ParseFixture(c.From, QString::fromUtf8(c.File));
    TTextBlock* baseBlock = FindReportBlock(base);
    ASSERT_TRUE(baseBlock);
    TExpectedMap expected;
    Collect(*baseBlock, expected);
    std::vector<TTextBlock> derived;
    // All files are parsed before any pointer into them is taken, because a growing vector may
    // move its blocks.
    for (const char* file : c.Derived)
        derived.push_back(ParseFixture(c.From, QString::fromUtf8(file)));
    // This pass also proves that every derived file holds a report block, which the reading loop
    // below relies on.
    for (TTextBlock& d : derived) {
        TTextBlock* block = FindReportBlock(d);
        ASSERT_TRUE(block);
        Collect(*block, expected);
    }
    TForm owner;
    TQuickRep* report = ReadReport(*baseBlock, owner);
    ASSERT_TRUE(report);
    for (TTextBlock& d : derived) {
        TTextBlock* block = FindReportBlock(d);
        DropEvents(*block);
        try {
            TReader reader;
            reader.SetLookupRoot(&owner);
            // Applies the derived block to the report that already exists, where ReadComponent
            // would build a new one.
            reader.ReadRootComponent(*block, report);
        } catch (const Exception& e) {
            FAIL() << qPrintable(e.Message());
        }
    }
    CheckLoaded(report, expected);
}

// The derived files are listed from the nearest to the ancestor to the furthest from it, the order
// in which they are applied.
INSTANTIATE_TEST_SUITE_P(Own, ReportLayoutsLoadInherited,
    ::testing::Values(TChainCase { TFixtures::Own, "report_inherited_base.dfm",
        { "report_inherited_middle.dfm", "report_inherited_derived.dfm" } }),
    TestPaths::CaseName<TChainCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ReportLayoutsLoadInherited,
    ::testing::Values(
        TChainCase { TFixtures::ThirdParty, "hris_BaseReportForm_base-of-inherited.dfm",
            { "hris_AttendanceReport_inherited-adds-qrgroup.dfm" } }),
    TestPaths::CaseName<TChainCase>);

// The page margins stand where the files keep them: the first band is at 15 mm from the left
// and 10 mm from the top, and the values read 50, 2970, 100, 2100, 150, 50, 0.
class ReportLayoutsPage : public ::testing::TestWithParam<TLayoutCase> {
protected:
    void SetUp() override { RegisterReportModule(); }
};

// The raw values are tenths of a millimetre and the named properties are millimetres: 2970 reads
// as a length of 297, 150 as a left margin of 15.
TEST_P(ReportLayoutsPage, PageValuesKeepTheMarginsInTheFilesOrder)
{
    REQUIRE_FIXTURES(GetParam().From);
    TTextBlock root = ParseFixture(GetParam().From, QString::fromUtf8(GetParam().File));
    TForm owner;
    TQuickRep* report = ReadReport(*FindReportBlock(root), owner);
    ASSERT_TRUE(report);
    const TQRPageSetup* page = report->Page();
    EXPECT_EQ(page->Values(), QList<double>({ 50, 2970, 100, 2100, 150, 50, 0 }));
    EXPECT_DOUBLE_EQ(page->LeftMargin(), 15);
    EXPECT_DOUBLE_EQ(page->TopMargin(), 10);
    EXPECT_DOUBLE_EQ(page->RightMargin(), 5);
    EXPECT_DOUBLE_EQ(page->BottomMargin(), 5);
    EXPECT_DOUBLE_EQ(page->Length(), 297);
    EXPECT_DOUBLE_EQ(page->Width(), 210);
    TQRCustomBand* first
        = qobject_cast<TQRCustomBand*>(FindNamed(report, QStringLiteral("PageHeader")));
    ASSERT_TRUE(first);
    // Tenths of a millimetre to pixels at 96 per inch, an inch being 254 tenths: a left margin of
    // 150 gives 56.69, so 57, and a top margin of 100 gives 37.8, so 38.
    EXPECT_EQ(first->Left(), qRound(page->LeftMarginValue() * 96 / 254));
    EXPECT_EQ(first->Top(), qRound(page->TopMarginValue() * 96 / 254));
    // The band's width is the page's less both margins (190 mm).
    EXPECT_NEAR(first->Size()->WidthValue(), page->PrintableWidthValue(), 0.5);
}

// The expected margins are written into the test, so only layouts with exactly this page setup can
// be added.
INSTANTIATE_TEST_SUITE_P(Own, ReportLayoutsPage,
    ::testing::Values(TLayoutCase { TFixtures::Own, "report_cyrillic_codes_crlf.dfm" }),
    TestPaths::CaseName<TLayoutCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ReportLayoutsPage,
    ::testing::Values(
        TLayoutCase { TFixtures::ThirdParty, "ru-department_dep_examrepform_cyrillic-crlf.dfm" }),
    TestPaths::CaseName<TLayoutCase>);
