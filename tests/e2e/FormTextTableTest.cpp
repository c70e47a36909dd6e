// Real form texts read whole into the platform's classes, and what the writer gives for them
// reads back to the same values: the third-party files beside the checkout, our own fixtures
// with the same features, and the project's own form descriptions.
#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TControl.h"
#include "platform/controls/TCustomForm.h"
#include "platform/db/DbModule.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct TFormTextCase {
    TestPaths::TFixtures From;
    // The file, and the files of its ancestors (root-most first, separated by ';') for an
    // inherited text.
    const char* File;
    const char* Ancestors;
    const char* CodePage;
};

QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(fileName);
    return file.readAll();
}

// A file of the fixtures, or of the source tree for the project's own descriptions.
QString PathOf(TestPaths::TFixtures from, const QString& relative)
{
    const QString fixture = TestPaths::FixtureIn(from, relative);
    return from == TestPaths::TFixtures::ThirdParty || QFile::exists(fixture)
        ? fixture
        : TestPaths::SourceDir() + u'/' + relative;
}

// The blocks of each component of a class the registry knows, by component name, in reading
// order (a later text's block changes what an earlier one gave).
using TBlocks = QHash<QString, QList<const TTextBlock*>>;
void CollectBlocks(const TTextBlock& block, TBlocks& blocks, bool root)
{
    if (!root && TClassRegistry::FindClass(block.ClassName))
        blocks[block.Name.toLower()].append(&block);
    if (root || TClassRegistry::FindClass(block.ClassName))
        for (const TTextBlock& child : block.Children)
            CollectBlocks(child, blocks, false);
}

// The value a component's blocks give last for the path; none when no block gives it.
const TTextProperty* LastValue(const QList<const TTextBlock*>& blocks, QStringView path)
{
    const TTextProperty* found = nullptr;
    for (const TTextBlock* block : blocks)
        if (const TTextProperty* p = block->FindProperty(path))
            found = p;
    return found;
}

// The published values of an object and of its sub-objects, as path = value texts.
void Values(QObject* object, const QString& prefix, QStringList& out, int depth = 0)
{
    if (!object || depth > 3)
        return;
    for (const QMetaProperty& p : TypInfo::PublishedProperties(object)) {
        const QString path = prefix + QString::fromLatin1(p.name());
        const TTypeKind kind = TypInfo::KindOf(p);
        if (kind == TTypeKind::tkMethod)
            continue;
        if (kind == TTypeKind::tkClass) {
            QObject* sub = p.read(object).value<QObject*>();
            auto* component = qobject_cast<TComponent*>(sub);
            if (component && !component->Name().isEmpty())
                out << path + QStringLiteral(" -> ") + component->Name();
            else if (sub && !component)
                Values(sub, path + u'.', out, depth + 1);
            continue;
        }
        const QVariant v = p.read(object);
        out << path + QStringLiteral(" = ") + v.toString() + u'/' + QString::number(v.toLongLong());
    }
}

// The values one side has and the other not, for the message.
QString Difference(const QStringList& a, const QStringList& b)
{
    QStringList out;
    for (const QString& v : a)
        if (!b.contains(v))
            out << u'-' + v;
    for (const QString& v : b)
        if (!a.contains(v))
            out << u'+' + v;
    return out.join(u'\n');
}

class FormTextTable : public testing::TestWithParam<TFormTextCase> {
protected:
    void SetUp() override
    {
        RegisterControlsModule();
        RegisterDbModule();
        RegisterReportModule();
        RegisterFormsModule();
    }
};

}

TEST_P(FormTextTable, ReadsWholeAndWritesBackTheSameValues)
{
    const TFormTextCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    QList<QByteArray> texts;
    for (const QString& ancestor : QString::fromLatin1(c.Ancestors).split(u';', Qt::SkipEmptyParts))
        texts << ReadBytes(PathOf(c.From, ancestor));
    texts << ReadBytes(PathOf(c.From, QString::fromLatin1(c.File)));

    TFormTextOptions options;
    options.CodePage = c.CodePage;
    options.FallbackRoot = &TForm::staticMetaObject;
    QStringList skipped;
    std::unique_ptr<TComponent> form(ReadFormTexts(texts, options, &skipped));
    ASSERT_NE(form, nullptr);
    // Every skip names a class the platform does not have or an event without a handler here.
    for (const QString& skip : skipped)
        EXPECT_TRUE(skip.endsWith(QStringLiteral("class not found"))
            || skip.endsWith(QStringLiteral("no such method")))
            << skip.toStdString();

    // Every component of a known class is there, where its block puts it.
    QList<TTextBlock> trees;
    for (const QByteArray& bytes : texts)
        trees << TComponentTextParser::ParseBytes(bytes, c.CodePage);
    TBlocks blocks;
    for (const TTextBlock& tree : trees)
        CollectBlocks(tree, blocks, true);
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it) {
        const TTextBlock& block = *it.value().first();
        TComponent* component = form->FindComponent(block.Name);
        ASSERT_NE(component, nullptr) << block.Name.toStdString();
        EXPECT_TRUE(component->InheritsFromName(block.ClassName)) << block.Name.toStdString();
        const TTextProperty* left = LastValue(it.value(), u"Left");
        const TTextProperty* top = LastValue(it.value(), u"Top");
        // Aligned and right- or bottom-anchored controls move with their parent, and the report
        // lays out its bands itself.
        const TTextProperty* anchors = LastValue(it.value(), u"Anchors");
        auto* control = qobject_cast<TControl*>(component);
        // Checked for the report's controls and the components without a window; the controls
        // of a form may be placed by their parent (aligned, anchored, on a tool bar).
        if (!left || !top || LastValue(it.value(), u"Align")
            || (anchors
                && (anchors->Value.Members.contains(QStringLiteral("akRight"))
                    || anchors->Value.Members.contains(QStringLiteral("akBottom"))))
            || (control && !component->InheritsFromName(QStringLiteral("TQRPrintable"))))
            continue;
        const QPoint at
            = control ? QPoint(control->Left(), control->Top()) : component->DesignInfo();
        // Report controls take their place from Size.Values, which may round.
        EXPECT_NEAR(at.x(), left->Value.Integer, 1) << block.Name.toStdString();
        EXPECT_NEAR(at.y(), top->Value.Integer, 1) << block.Name.toStdString();
    }

    // Written back whole and read again: the same value for every published property.
    const QString written = ComponentToText(form.get());
    TFormTextOptions again;
    again.FallbackRoot = &TForm::staticMetaObject;
    QStringList skippedAgain;
    std::unique_ptr<TComponent> back(ReadFormTexts({ written.toLatin1() }, again, &skippedAgain));
    EXPECT_EQ(skippedAgain.join(u'\n'), QString());
    EXPECT_EQ(back->ComponentCount(), form->ComponentCount());
    for (int i = 0; i < form->ComponentCount(); ++i) {
        TComponent* component = form->Components(i);
        if (component->Name().isEmpty())
            continue;
        TComponent* other = back->FindComponent(component->Name());
        ASSERT_NE(other, nullptr) << component->Name().toStdString();
        QStringList a;
        QStringList b;
        Values(component, QString(), a);
        Values(other, QString(), b);
        EXPECT_EQ(Difference(a, b), QString()) << component->Name().toStdString();
    }
    QStringList rootA;
    QStringList rootB;
    Values(form.get(), QString(), rootA);
    Values(back.get(), QString(), rootB);
    EXPECT_EQ(Difference(rootA, rootB), QString());
}

INSTANTIATE_TEST_SUITE_P(ThirdParty, FormTextTable,
    testing::Values(TFormTextCase { TestPaths::TFixtures::ThirdParty,
                        "dfm/cnvcl_1028_CnAAFontDialog_raw-big5.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/cnvcl_1028_CnRS232Dialog_raw-big5.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/cnvcl_1033_CnRS232Dialog_english.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/cnvcl_2052_CnRS232Dialog_raw-gbk.dfm", "", "GBK" },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/hris_BaseReportForm_base-of-inherited.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/hris_AttendanceReport_inherited-adds-qrgroup.dfm",
            "dfm/hris_BaseReportForm_base-of-inherited.dfm", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/ru-department_dep_examrepform_cyrillic-crlf.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/zh-billiards_LeftPas_childband-subdetail.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty, "dfm/zh-book_FormReport2_childband.dfm",
            "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/zh-hotel_C_YskPrint_group-subdetail-expr.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/zh-supermarket_RPPOS3P_raw-gbk-subdetail.dfm", "", "GBK" },
        TFormTextCase { TestPaths::TFixtures::ThirdParty,
            "dfm/zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm", "", nullptr }),
    TestPaths::CaseName<TFormTextCase>);

INSTANTIATE_TEST_SUITE_P(Own, FormTextTable,
    testing::Values(TFormTextCase { TestPaths::TFixtures::Own,
                        "streaming/TOwnReportForm_raw-big5.dfm", "", nullptr },
        TFormTextCase { TestPaths::TFixtures::Own, "streaming/TOwnDialog_raw-gbk.dfm", "", "GBK" },
        TFormTextCase { TestPaths::TFixtures::Own, "streaming/TOwnDerivedReport_inherited.dfm",
            "streaming/TOwnBaseReport.dfm", nullptr }),
    TestPaths::CaseName<TFormTextCase>);

// The project's own form descriptions, read into the platform's classes and the in-house
// controls (the roots are plain forms here).
INSTANTIATE_TEST_SUITE_P(Descriptions, FormTextTable,
    testing::Values(
        TFormTextCase { TestPaths::TFixtures::Own, "forms/TfrmRadical.dfm", "", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "forms/TfraToolbar.dfm", "", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "report/RPBaseFmtF.dfm", "", "UTF-8" },
        TFormTextCase {
            TestPaths::TFixtures::Own, "report/RPBaseOptF.dfm", "forms/TfrmRadical.dfm", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "report/RPConvPicF.dfm", "", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "report/RPPreviewF.dfm", "", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "report/RPSetMarginF.dfm", "", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "report/RPToolbarT.dfm", "", "UTF-8" },
        TFormTextCase { TestPaths::TFixtures::Own, "plugin/bfax07o.dfm",
            "forms/TfrmRadical.dfm;report/RPBaseOptF.dfm", "UTF-8" },
        TFormTextCase {
            TestPaths::TFixtures::Own, "plugin/bfax07r.dfm", "report/RPBaseFmtF.dfm", "UTF-8" }),
    [](const testing::TestParamInfo<TFormTextCase>& info) {
        return TestPaths::NameOf(info.param.File);
    });
