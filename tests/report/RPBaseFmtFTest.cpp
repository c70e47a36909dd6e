// TRPBaseFmt: creation from its description, company numbers, the printer, running the query,
// exporting, generating pages, the page preview with its drill-down covers, and the drill-down,
// against a host main window that answers from tables.
#include "report/RPBaseFmtF.h"

#include "data/urADODataSet.h"
#include "forms/FormsModule.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/db/fields/TField.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQRPageSetup.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/export/TQRExportTexts.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/report/printer/TQRProgressForm.h"
#include "report/RPBaseOptF.h"
#include "report/RPClickCover.h"
#include "report/RPPreviewF.h"
#include "report/ReportModule.h"
#include "tests/forms/FakeHost.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A report of one detail band printing NAME; each printed row leaves a hotspot over the name
// with the row's value, and the hooks the base offers are counted.
class TfmtBaseTest : public TRPBaseFmt {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TfmtBaseTest(TComponent* owner = nullptr)
        : TRPBaseFmt(owner)
    {
    }
    // Runs once per created report, and only after construction is complete: a virtual call from
    // the base constructor would not reach this override, and the member initializers below would
    // then reset Detail, Name and the count. Tests can therefore use Detail and Name as soon as
    // MakeReport returns.
    void Initialize() override
    {
        Detail = QuickRep1()->CreateBand(QuickRpt::rbDetail);
        Detail->setObjectName(QStringLiteral("DetailBand1"));
        // Sizes are in tenths of a millimetre, so 60 is a band of 6 mm. The hotspot positions and
        // page breaks expected further down depend on this height.
        Detail->Size()->SetHeightValue(60);
        // The handler is bound by its name as text, so DetailAfterPrint must stay Q_INVOKABLE and
        // a rename has to be made here too; the compiler does not check the link.
        Detail->setProperty("AfterPrint", QVariant::fromValue(TMethod(this, "DetailAfterPrint")));
        Name = new TQRDBText(this);
        Name->SetName(QStringLiteral("qrdNAME"));
        Name->SetParent(Detail);
        Name->SetDataSet(urADODataSet1());
        Name->SetDataField(QStringLiteral("NAME"));
        // The order is height, left, top, width: 5 mm high, 10 mm from the left margin, 0.5 mm
        // below the top of the band and 40 mm wide. The pixel rectangles in the page generation
        // test are worked out from these four numbers.
        Name->Size()->SetValues({ 50, 100, 5, 400 });
        ++InitializeCount;
    }
    // Sets the three parts of the query and keeps the condition text for the base to merge in. A
    // condition that starts with '!' is the test's way of refusing; the parts are filled in even
    // then, so it is the false answer that has to stop the query.
    bool SetConditions(const QVariant& conditions) override
    {
        SelectPart = QStringLiteral(" select NAME");
        FromPart = QStringLiteral(" from DEMO");
        // The marker is where the condition goes, joined with "and". The blank before it stays in
        // the result, which is why the expected queries have two blanks between "1 = 1" and "and".
        WherePart = QStringLiteral(" where 1 = 1 --%AndCond%--");
        WhereCondText = conditions.toString();
        return !conditions.toString().startsWith(u'!');
    }
    void AfterOpenData() override { ++AfterOpenCount; }
    void AfterCompanyNumbers() override { ++AfterCompanyCount; }
    Q_INVOKABLE void DetailAfterPrint(TObject*, bool printed)
    {
        // A band that was not printed leaves no hotspot. The value is read from the dataset at
        // this moment, while it still stands on the row just printed, so each hotspot gets its own
        // row's name.
        if (printed && WithHotspots)
            AddHotspotOverControl(
                Name, urADODataSet1()->FieldByName(QStringLiteral("NAME"))->AsString());
    }

    TQRBand* Detail = nullptr;
    TQRDBText* Name = nullptr;
    int InitializeCount = 0;
    int AfterOpenCount = 0;
    int AfterCompanyCount = 0;
    bool WithHotspots = true;
};

class ToptBaseTest : public TRPBaseOpt {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ToptBaseTest(TComponent* owner = nullptr)
        : TRPBaseOpt(owner)
    {
    }
    // Ties the options form to the report class through its meta object, so the report can be
    // created from the class without this form naming its constructor.
    void Configure() override { SetReportClass(&TfmtBaseTest::staticMetaObject); }
};

// Rows of NAME; about 45 rows fill an A4 page of 6 mm bands.
QString NameRows(int count)
{
    QList<QStringList> rows;
    // Numbering starts at 1, so the row at index 1 holds 客戶2; the export and click tests rely on
    // that.
    for (int i = 1; i <= count; ++i)
        rows.append({ QStringLiteral("客戶%1").arg(i) });
    return AdoRowset({ QStringLiteral("NAME") }, rows);
}

// Runs the action once the next modal window is shown (a preview), then closes that window.
void WhileModal(std::function<void(TRPPreview*)> action, TRPBaseFmt* report)
{
    // A zero timer fires when an event loop next runs, which is the preview's modal loop. Call
    // this before showing the preview, because showing it blocks. The action is captured by value
    // since this function has returned by then; the caller's own locals stay alive because the
    // caller is waiting inside the show call.
    QTimer::singleShot(0, [action, report] {
        TRPPreview* preview = report->PreviewWindow.data();
        // Without a preview the action does not run, and the tests notice it because their result
        // variables keep starting values such as -1.
        if (!preview)
            return;
        action(preview);
        // The action may have closed the preview itself, so the pointer is looked at again.
        // Closing is what ends the modal loop and lets the test go on.
        if (report->PreviewWindow)
            report->PreviewWindow->Close();
    });
}

// Each test gets a fresh fake host, an options form owned by it and an empty temporary folder.
// Reports are made on demand with the options form as owner, so a test can change the packet or
// the host's answers before the report reads them.
class RPBaseFmtFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The forms are created through the class registry, so the framework classes and the two
        // test classes must be registered before the first SetUp.
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        TClassRegistry::Register<TfmtBaseTest>();
        TClassRegistry::Register<ToptBaseTest>();
    }
    void SetUp() override
    {
        Host = new TFakeHost;
        // The closing slash matters: Packet puts Root directly in front of folder names, and the
        // tests do the same with file names.
        Root = Dir.path() + u'/';
        // Any statement containing "from DEMO" is answered with three rows. Tests that need other
        // rows or a failure replace the whole list, so this entry cannot answer in their place.
        Host->SqlAnswers.append({ QStringLiteral("from DEMO"), NameRows(3) });
        Opt = TClassRegistry::Create<ToptBaseTest>(Host);
        Opt->SetMetaphor(Packet());
        Opt->InitForm();
    }
    void TearDown() override
    {
        // Deletes from the inside out: report, options form, then host. Report and Opt are
        // QPointers, so one that a test has already deleted is null here and deleting it does
        // nothing.
        delete Report.data();
        delete Opt.data();
        delete Host;
    }
    QString Packet(const QString& common = QStringLiteral("CAA002=\"T\"")) const
    {
        // Root fills each %1 and the extra attributes fill %2. Both go through one arg call, which
        // replaces them in a single pass, so a percent sign in either text is not taken for
        // another placeholder.
        return QStringLiteral(
            "<ZAM><ConnectInfo/><UsrInfo ID=\"A001\" Name=\"陳\"/>"
            "<CompanyInfo ID=\"01\" Name=\"示範公司\"/>"
            "<PathInfo Install=\"%1\" Temp=\"%1temp\" RprFormat=\"%1RPTFORMAT/\" "
            "Custom=\"%1modify/\"/>"
            "<AppInfo Caption=\"測試報表\" AppPower=\"TTTTTTTTTT\" Name=\"RPTEST\"/>"
            "<Recive/><CommonInfo %2/></ZAM>")
            .arg(Root, common);
    }
    TfmtBaseTest* MakeReport()
    {
        // Report follows just the latest form. A test that makes several deletes the previous one
        // first; otherwise it would live on under Opt until TearDown.
        Report = TClassRegistry::Create<TfmtBaseTest>(Opt);
        return Report.data();
    }
    TfmtBaseTest* RunReport(const QString& condition = QStringLiteral("NAME <> ''"))
    {
        TfmtBaseTest* report = MakeReport();
        // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT.
        // After a failed run the caller still gets the report and carries on with it.
        EXPECT_TRUE(report->Run(condition));
        return report;
    }
    QStringList DemoStatements() const
    {
        // Keeps the statements that query DEMO, in the order sent, so other statements reaching
        // the host do not disturb the comparisons.
        QStringList list;
        for (const QString& sql : Host->Statements())
            if (sql.contains(QLatin1String("from DEMO")))
                list << sql;
        return list;
    }
    QStringList ShownTexts() const { return Messages.Texts(); }

    QTemporaryDir Dir;
    QString Root;
    TFakeHost* Host = nullptr;
    QPointer<ToptBaseTest> Opt;
    QPointer<TfmtBaseTest> Report;
    TMessageRecorder Messages;
};

TEST_F(RPBaseFmtFTest, CreationReadsTheDescriptionAndSetsTheStartingState)
{
    // Nothing is run here: the values checked are those present straight after creation. The title
    // comes from the Caption of AppInfo in the packet, and the page is A4 upright, 210 by 297 mm.
    TfmtBaseTest* report = MakeReport();
    TQuickRep* rep = report->QuickRep1();
    ASSERT_NE(rep, nullptr);
    EXPECT_EQ(rep->DataSet(), report->urADODataSet1());
    EXPECT_EQ(rep->ReportTitle(), QStringLiteral("測試報表"));
    const TQRPageSetup* page = rep->Page();
    EXPECT_EQ(page->Orientation(), QuickRpt::poPortrait);
    EXPECT_DOUBLE_EQ(page->Width(), 210.0);
    EXPECT_DOUBLE_EQ(page->Length(), 297.0);
    EXPECT_DOUBLE_EQ(page->LeftMargin(), 10.0);
    EXPECT_DOUBLE_EQ(page->TopMargin(), 10.0);
    EXPECT_TRUE(rep->PrintIfEmpty());
    EXPECT_NE(report->QRRTFFilter1(), nullptr);
    EXPECT_NE(report->QRExcelFilter1(), nullptr);
    EXPECT_NE(report->QRTextFilter1(), nullptr);
    EXPECT_NE(report->QRHTMLFilter1(), nullptr);
    EXPECT_EQ(report->InitializeCount, 1);
    EXPECT_TRUE(report->SendFlag);
    EXPECT_TRUE(report->ClosePreviewOnDrill);
    EXPECT_FALSE(report->DataViewMode);
    EXPECT_EQ(report->SendOutKinds, 0);
    EXPECT_EQ(report->PrintMode, 0);
    EXPECT_TRUE(report->LinkDefinitions->Sorted());
    EXPECT_EQ(report->Recipients->Count(), 0);
}

TEST_F(RPBaseFmtFTest, TheAdditionFileOfTheFormatBringsBackItsComponentsAndQuery)
{
    const QString file = Opt->AdditionFileName();
    ASSERT_FALSE(file.isEmpty());
    // The folder of the additions file does not exist yet in the fresh temporary directory and has
    // to be there before SaveAdditions writes.
    QDir().mkpath(QFileInfo(file).absolutePath());
    {
        TfmtBaseTest* report = MakeReport();
        auto* label = new TQRLabel(report);
        label->SetName(QStringLiteral("QRLabelAdded1"));
        label->SetParent(report->Detail);
        label->SetCaption(QStringLiteral("加上的標籤"));
        // Being a child of the band is not what marks a label as added; it is entered in
        // AddedComponents under its name, the list in which the second form is expected to hold it
        // again.
        report->AddedComponents->AddObject(label->Name(), label);
        report->CustomQuery = QStringLiteral("select NAME from DEMO /*where*/");
        report->SaveAdditions(file);
        delete Report.data();
    }
    // No load call is needed: creating a form of the same format reads the additions file. The
    // first form is gone by now, so what is found here can come from the file alone.
    TfmtBaseTest* again = MakeReport();
    EXPECT_EQ(again->CustomQuery, QStringLiteral("select NAME from DEMO /*where*/"));
    ASSERT_EQ(again->AddedComponents->Count(), 1);
    auto* label = qobject_cast<TQRLabel*>(again->AddedComponents->Objects(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner(), again);
    EXPECT_EQ(label->Caption(), QStringLiteral("加上的標籤"));
    // The form frees what it added, and the list with it.
    QPointer<TQRLabel> watch(label);
    delete Report.data();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(RPBaseFmtFTest, TheFourExportFiltersAreRegisteredWhileAReportFormLives)
{
    const QStringList kinds { QRExportText::TextFile(), QRExportText::RichText(),
        QRExportText::Excel(), QRExportText::Html() };
    // Other report forms of the program may hold them too: count this form's share.
    QList<int> before;
    // Reduced to 1 or 0 because the position in the library may shift as filters come and go; just
    // the presence of a kind is compared before and after.
    for (const QString& kind : kinds)
        before << (TQRExportFilterLibrary::IndexOf(kind) >= 0 ? 1 : 0);
    MakeReport();
    for (const QString& kind : kinds)
        EXPECT_GE(TQRExportFilterLibrary::IndexOf(kind), 0) << kind.toStdString();
    delete Report.data();
    for (int i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(TQRExportFilterLibrary::IndexOf(kinds.at(i)) >= 0 ? 1 : 0, before.at(i));
}

TEST_F(RPBaseFmtFTest, CompanyNumbersAreTheIntegersOfCommonInfoAndZeroOtherwise)
{
    Opt->SetMetaphor(Packet(QStringLiteral("CAA010=\"2\" CAA011=\"12\" CAA012=\"x\" "
                                           "CAA013=\"\" CAA014=\"-3\" CAA015=\"4.5\"")));
    TfmtBaseTest* report = MakeReport();
    // Filling with 99 first shows that unusable values are actively set to 0 and not merely left
    // alone. CAA010 goes to index 1 and so on up to CAA016 at index 7.
    report->CompanyNumbers.fill(99);
    report->ReadCompanyNumbers();
    // "x", the empty text and "4.5" are not integers and give 0; 4.5 is not cut down to 4. CAA016
    // is absent from the packet and gives 0 as well. The entry at index 0 only fills the place, as
    // the loop starts at 1.
    const int expected[8] = { 99, 2, 12, 0, 0, -3, 0, 0 };
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(report->CompanyNumbers[i], expected[i]) << "CAA01" << (i - 1);
    EXPECT_EQ(report->AfterCompanyCount, 1);
}

TEST_F(RPBaseFmtFTest, APrinterThatIsNotThereSelectsTheDefaultPrinter)
{
    TfmtBaseTest* report = MakeReport();
    // Starts from another index so that the -1 below must come from SelectPrinter. Both the
    // report's settings and the printer object have to follow; a change to one alone would leave
    // them disagreeing.
    report->QuickRep1()->PrinterSettings()->SetPrinterIndex(3);
    report->SelectPrinter(QStringLiteral("沒有這台印表機 #42"));
    EXPECT_EQ(report->QuickRep1()->PrinterSettings()->PrinterIndex(), -1);
    EXPECT_EQ(report->QuickRep1()->QRPrinter()->PrinterIndex(), -1);
}

TEST_F(RPBaseFmtFTest, RunComposesTheQuerySendsItAndOpensTheRows)
{
    TfmtBaseTest* report = RunReport(QStringLiteral("NAME like '客%'"));
    EXPECT_EQ(report->FinalQuery,
        QStringLiteral(" select NAME from DEMO where 1 = 1  and NAME like '客%'"));
    // Comparing the whole list also proves that the query is sent exactly once.
    EXPECT_EQ(DemoStatements(), QStringList { report->FinalQuery });
    ASSERT_TRUE(report->urADODataSet1()->Active());
    EXPECT_EQ(report->urADODataSet1()->RecordCount(), 3);
    EXPECT_EQ(report->AfterOpenCount, 1);
    EXPECT_EQ(Screen()->Cursor(), crDefault);
}

TEST_F(RPBaseFmtFTest, ACustomQueryTakesTheWhereClauseAtItsMarker)
{
    TfmtBaseTest* report = MakeReport();
    // The custom text replaces the select and from parts, while the where part, with its condition
    // already merged, still goes in at the marker. The blank before the marker and the one that
    // starts WherePart make the two blanks after DEMO.
    report->CustomQuery = QStringLiteral("select NAME from DEMO /*where*/ order by NAME");
    ASSERT_TRUE(report->Run(QStringLiteral("NAME <> ''")));
    EXPECT_EQ(report->FinalQuery,
        QStringLiteral("select NAME from DEMO  where 1 = 1  and NAME <> '' order by NAME"));
}

TEST_F(RPBaseFmtFTest, ADataOpeningThatFailsAnswersFalseSilently)
{
    struct TCase {
        const char* Name;
        QString Answer;
    };
    const TCase cases[] = {
        { "host refuses", QStringLiteral("FALSE") },
        { "no answer", QString() },
        { "not a rowset", QStringLiteral("<xml><broken") },
    };
    for (const TCase& c : cases) {
        // The three failures differ in kind: a refusal text, a null string, and text that breaks
        // off as XML. All must end in the same way: false, no AfterOpenData, the normal cursor
        // back and no message.
        Host->SqlAnswers = { { QStringLiteral("from DEMO"), c.Answer } };
        TfmtBaseTest* report = MakeReport();
        EXPECT_FALSE(report->Run(QStringLiteral("NAME <> ''"))) << c.Name;
        EXPECT_EQ(report->AfterOpenCount, 0) << c.Name;
        EXPECT_EQ(Screen()->Cursor(), crDefault) << c.Name;
        delete Report.data();
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

TEST_F(RPBaseFmtFTest, ConditionsThatAreRefusedSendNoQuery)
{
    TfmtBaseTest* report = MakeReport();
    EXPECT_FALSE(report->Run(QStringLiteral("!refused")));
    // The refusal comes before the host is asked, so no DEMO statement may appear even though the
    // query parts have been set.
    EXPECT_TRUE(DemoStatements().isEmpty());
}

TEST_F(RPBaseFmtFTest, ALayoutThatCannotBeAppliedIsSwallowedAndDesignStateEnds)
{
    const QString garbage = Root + QStringLiteral("garbage.dfm");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("object x: TNoSuchClass\n  Left = \n");
    }
    // One file is missing and the other names an unknown class and breaks off inside a property.
    // Both must leave design state on the form and on the report, and keep the report tied to its
    // dataset, or the form could not be run afterwards.
    for (const QString& file : QStringList { Root + QStringLiteral("missing.dfm"), garbage }) {
        TfmtBaseTest* report = MakeReport();
        EXPECT_NO_THROW(report->LoadLayout(file)) << file.toStdString();
        EXPECT_FALSE(report->IsDesigning());
        EXPECT_FALSE(report->QuickRep1()->IsDesigning());
        EXPECT_EQ(report->QuickRep1()->DataSet(), report->urADODataSet1());
        delete Report.data();
    }
}

TEST_F(RPBaseFmtFTest, ExportWritesEachKindAndTellsTheUser)
{
    struct TCase {
        int Kind;
        const char* File;
        QByteArray Start; // the first bytes of a file of that kind
        bool HoldsText; // the rows' text can be found in the file as UTF-8
    };
    const TCase cases[] = {
        { 0, "out.txt", QByteArray(), true },
        { 1, "out.rtf", QByteArray("{\\rtf"), false },
        { 2, "out.xls", QByteArray("\xD0\xCF\x11\xE0", 4), false },
        { 3, "out.htm", QByteArray(), true },
    };
    // One report with its rows open serves all four kinds, so this also checks that an export
    // leaves the report fit for the next one.
    TfmtBaseTest* report = RunReport();
    for (const TCase& c : cases) {
        const QString target = Root + QString::fromLatin1(c.File);
        // Cleared for each kind so that the count of one below belongs to the export just made.
        Messages.Shown.clear();
        EXPECT_TRUE(report->ExportToFile(target, c.Kind)) << c.File;
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.File;
        const QByteArray bytes = file.readAll();
        // An empty Start matches any content, so for the text and HTML kinds the search for a
        // row's name is the real check.
        EXPECT_TRUE(bytes.startsWith(c.Start)) << c.File;
        if (c.HoldsText) {
            EXPECT_TRUE(bytes.contains(QStringLiteral("客戶2").toUtf8())) << c.File;
        }
        ASSERT_EQ(Messages.Shown.size(), 1) << c.File;
        EXPECT_EQ(Messages.Shown.first().Text,
            QStringLiteral("匯出檔案") + target + QStringLiteral("成功!"));
        EXPECT_EQ(Messages.Shown.first().Caption, report->Caption());
        EXPECT_EQ(Messages.Shown.first().Flags, MB::OK);
    }
}

TEST_F(RPBaseFmtFTest, AnExportKindOutsideZeroToThreeDoesNothing)
{
    TfmtBaseTest* report = RunReport();
    // Covers the value just past the last kind, one below the first and one far off. The answer is
    // false with no file and no message, unlike a failed write, which is told to the user.
    for (int kind : { 4, -1, 99 }) {
        const QString target = Root + QStringLiteral("kind%1.out").arg(kind);
        EXPECT_FALSE(report->ExportToFile(target, kind)) << kind;
        EXPECT_FALSE(QFile::exists(target)) << kind;
    }
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

TEST_F(RPBaseFmtFTest, AnExportThatCannotWriteItsFileIsToldAsAFailure)
{
    TfmtBaseTest* report = RunReport();
    // The parent folders do not exist, so the file cannot be created. Kind 0 is valid, which makes
    // the path the reason for the failure.
    const QString target = Root + QStringLiteral("no/such/folder/out.txt");
    EXPECT_FALSE(report->ExportToFile(target, 0));
    EXPECT_EQ(ShownTexts(),
        QStringList { QStringLiteral("匯出檔案") + target + QStringLiteral("失敗!") });
}

TEST_F(RPBaseFmtFTest, GeneratingPagesDisablesOtherWindowsMeanwhileAndStartsRecipientsAfresh)
{
    TfmtBaseTest* report = RunReport();
    auto* other = TClassRegistry::Create<TForm>(nullptr);
    other->Show();
    // A leftover recipient from an earlier run; generating pages must empty the list, which is
    // checked with the count of 0 below.
    report->Recipients->Add(QStringLiteral("old=||1"));
    // Each flag starts at the opposite of what is expected, so the test fails if no page is
    // generated and the handler never runs.
    bool otherEnabledDuring = true;
    bool ownerEnabledDuring = false;
    bool progressShown = false;
    // The detail band's first print runs while the pages are generated.
    QObject::connect(report->QuickRep1()->QRPrinter(), &TQRPrinter::PageGenerated, [&] {
        otherEnabledDuring = other->Enabled();
        ownerEnabledDuring = Opt->Enabled();
        progressShown = bool(report->ProgressWindow);
    });
    EXPECT_TRUE(report->GeneratePages());
    EXPECT_FALSE(otherEnabledDuring);
    // The options form that owns the report stays enabled while the unrelated window is disabled;
    // afterwards that window must be usable again.
    EXPECT_TRUE(ownerEnabledDuring);
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(other->Enabled());
    EXPECT_FALSE(report->ProgressWindow);
    EXPECT_EQ(report->Recipients->Count(), 0);
    EXPECT_EQ(report->QuickRep1()->QRPrinter()->PageCount(), 1);
    ASSERT_EQ(report->Hotspots.size(), 3);
    // Over the first name: the band at the top margin (10 mm), the control 10 mm from the left
    // margin and 0.5 mm down, 40 x 5 mm; in pixels of 96 per inch.
    const TRPHotspot* first = report->Hotspots.first();
    EXPECT_EQ(first->PageNumber, 1);
    // At 96 pixels per 25.4 mm: left 20 mm is 75.6, so 76; top 10.5 mm is 39.7, so 40; width 40 mm
    // is 151.2, so 151; height 5 mm is 18.9, so 19.
    EXPECT_EQ(QRect(first->Left, first->Top, first->Width, first->Height), QRect(76, 40, 151, 19));
    EXPECT_EQ(first->Value, QStringLiteral("客戶1"));
    EXPECT_EQ(first->Control.data(), report->Name);
    EXPECT_EQ(report->Hotspots.at(1)->Top, 62); // the next band: 10 + 6 + 0.5 mm down
    // This form was created without an owner, so nothing else frees it.
    delete other;
}

TEST_F(RPBaseFmtFTest, APagePreviewShowsCoversOverTheHotspotsOfThePageShown)
{
    // Sixty rows of 6 mm need 360 mm, more than one A4 page holds, so there is a second page to
    // turn to.
    Host->SqlAnswers = { { QStringLiteral("from DEMO"), NameRows(60) } };
    TfmtBaseTest* report = RunReport();
    int coversOnPage1 = -1;
    int coversOnPage2 = -1;
    int expectedOnPage2 = 0;
    QRect firstCover;
    QRect expectedFirst;
    QRect firstAtZoom200;
    QRect expectedAt200;
    WhileModal(
        [&](TRPPreview* preview) {
            TQRPreview* control = preview->QRPreview();
            coversOnPage1 = report->Covers.size();
            const TRPHotspot* spot = report->Hotspots.first();
            // Hotspots are kept in pixels from the page corner at 100 percent, while covers are
            // placed in the preview control. The page image's corner has to be added to get from
            // one to the other.
            const QRect page = control->PageRect();
            expectedFirst = QRect(
                spot->Left + page.left(), spot->Top + page.top(), spot->Width, spot->Height);
            if (TRPClickCover* cover = report->Covers.first().data())
                firstCover = cover->BoundsRect();
            preview->SetZoom(200);
            // Read again after zooming, because the page image may have moved. A first spot of 76,
            // 40, 151 by 19 becomes 152, 80, 302 by 38, plus the new corner. The corner itself is
            // not doubled.
            const QRect page200 = control->PageRect();
            expectedAt200 = QRect(2 * spot->Left + page200.left(), 2 * spot->Top + page200.top(),
                2 * spot->Width, 2 * spot->Height);
            if (TRPClickCover* cover = report->Covers.first().data())
                firstAtZoom200 = cover->BoundsRect();
            preview->GoToPage(2);
            // Turning the page must by itself swap the covers for those of page 2; the test does
            // not ask for them to be placed.
            coversOnPage2 = report->Covers.size();
            for (const TRPHotspot* s : report->Hotspots)
                expectedOnPage2 += s->PageNumber == 2 ? 1 : 0;
        },
        report);
    report->ShowPreview();
    EXPECT_EQ(report->PrintMode, 2);
    const int onPage1 = int(std::count_if(report->Hotspots.begin(), report->Hotspots.end(),
        [](const TRPHotspot* s) { return s->PageNumber == 1; }));
    EXPECT_GT(onPage1, 0);
    EXPECT_EQ(coversOnPage1, onPage1);
    EXPECT_EQ(firstCover, expectedFirst);
    EXPECT_EQ(firstAtZoom200, expectedAt200);
    EXPECT_GT(expectedOnPage2, 0);
    EXPECT_EQ(coversOnPage2, expectedOnPage2);
    // The covers go with the preview.
    EXPECT_TRUE(report->Covers.isEmpty());
    EXPECT_FALSE(report->PreviewWindow);
}

TEST_F(RPBaseFmtFTest, GeneratingThePagesAgainLeavesNoCoverOverAnOldSpot)
{
    TfmtBaseTest* report = RunReport();
    int before = -1;
    int overCurrentSpots = -1;
    int after = -1;
    WhileModal(
        [&](TRPPreview* preview) {
            before = report->Covers.size();
            // Generates again while the preview is still open, which replaces the hotspots that
            // the present covers point to. A cover that stayed behind would refer to a spot no
            // longer in the list.
            report->GeneratePages();
            // The preview may place covers again as the new pages arrive: over the new spots.
            after = report->Covers.size();
            overCurrentSpots = 0;
            for (const TWeak<TRPClickCover>& cover : report->Covers)
                overCurrentSpots += report->Hotspots.contains(cover->Hotspot()) ? 1 : 0;
            report->RepositionCovers(preview->QRPreview());
        },
        report);
    report->ShowPagePreview();
    EXPECT_EQ(before, 3);
    // Equal counts mean that each remaining cover belongs to a current hotspot, however many there
    // are. The three hotspots checked next show that the second run started afresh instead of
    // adding up to six.
    EXPECT_EQ(overCurrentSpots, after);
    EXPECT_EQ(report->Hotspots.size(), 3);
}

TEST_F(RPBaseFmtFTest, CoverPositionsFollowTheZoomRoundingHalvesToEven)
{
    // Hotspots placed by hand on page 1; a size of 0 takes the control's.
    struct TCase {
        int Left, Top, Width, Height, Zoom;
        QRect Expected; // relative to the page image's corner
    };
    const TCase cases[] = {
        { 10, 20, 30, 40, 200, QRect(20, 40, 60, 80) },
        { 5, 7, 9, 11, 50, QRect(2, 4, 4, 6) }, // 2.5 -> 2, 3.5 -> 4, 4.5 -> 4, 5.5 -> 6
        { 3, 3, 0, 0, 100, QRect(3, 3, -1, -1) }, // the control's size
    };
    TfmtBaseTest* report = RunReport();
    // Keeps the printing of rows from adding hotspots of its own, so that the first cover is the
    // one placed by hand.
    report->WithHotspots = false;
    QList<QRect> shown;
    QList<QRect> expected;
    WhileModal(
        [&](TRPPreview* preview) {
            TQRPreview* control = preview->QRPreview();
            for (const TCase& c : cases) {
                // The covers of the old spots go before the spots do.
                const QList<TRPHotspot*> old = report->Hotspots;
                report->Hotspots.clear();
                // With the list empty this removes the covers, so none still points to a hotspot
                // when the old ones are deleted on the next line. The copy in old keeps the
                // pointers for that.
                report->PlaceCovers(control);
                qDeleteAll(old);
                report->AddHotspot(
                    report->Name, 1, c.Left, c.Top, c.Width, c.Height, QStringLiteral("v"));
                preview->SetZoom(c.Zoom);
                report->PlaceCovers(control);
                const QRect page = control->PageRect();
                QRect e = c.Expected.translated(page.topLeft());
                // The -1 sizes in the table are placeholders. The control's width and height are
                // known only once the report exists, so they are filled in here.
                if (c.Width == 0)
                    e.setSize(QSize(report->Name->Width(), report->Name->Height()));
                expected << e;
                shown << (report->Covers.isEmpty() ? QRect()
                                                   : report->Covers.first()->BoundsRect());
            }
        },
        report);
    report->ShowPagePreview();
    // If the preview never opened, both lists would be empty and equal; the size check rules that
    // out.
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(shown, expected);
}

TEST_F(RPBaseFmtFTest, AClickOnACoverOpensTheLinkedProgramAndAsksForARebuild)
{
    TfmtBaseTest* report = RunReport();
    // The link is found through the name of the control under the hotspot, so it must match the
    // name given to the field in Initialize.
    report->AddLinkDefinition(
        QStringLiteral("qrdNAME"), QStringLiteral("ZAMDFA"), QStringLiteral("DFA001"));
    bool previewClosed = false;
    // Uses its own timer instead of WhileModal because the click itself has to close the preview,
    // and closing it from outside would hide a failure to do so.
    QTimer::singleShot(0, [&] {
        if (!report->PreviewWindow || report->Covers.isEmpty())
            return;
        // Index 1 is the second printed row, so the key value sent to the host must be 客戶2.
        TRPClickCover* cover = report->Covers.at(1).data();
        QEvent enter(QEvent::Enter);
        cover->WidgetEvent(&enter);
        EXPECT_EQ(cover->Pen()->Style(), psSolid);
        QEvent leave(QEvent::Leave);
        cover->WidgetEvent(&leave);
        EXPECT_EQ(cover->Pen()->Style(), psClear);
        cover->Click();
        previewClosed = !report->PreviewWindow || !report->PreviewWindow->Visible();
    });
    report->ShowPagePreview();
    EXPECT_TRUE(previewClosed);
    EXPECT_TRUE(report->RebuildRequested);
    EXPECT_EQ(Host->FormName, QStringLiteral("ZAMDFA"));
    // _Parent and _ParentLimit come from Name and AppPower of AppInfo in the packet, the key name
    // from the link definition and the key value from the clicked hotspot.
    EXPECT_EQ(Host->FormValues,
        QStringLiteral("<_Parent><![CDATA[RPTEST]]></_Parent>"
                       "<_ParentLimit><![CDATA[TTTTTTTTTT]]></_ParentLimit>"
                       "<_KeyCount><![CDATA[1]]></_KeyCount>"
                       "<_KeyName1><![CDATA[DFA001]]></_KeyName1>"
                       "<_KeyValue1><![CDATA[客戶2]]></_KeyValue1>"
                       "<_ParamCount><![CDATA[0]]></_ParamCount>"));
}

TEST_F(RPBaseFmtFTest, ADrillDownWithoutAUsableLinkOpensNothingButStillAsksForARebuild)
{
    struct TCase {
        const char* Name;
        QString Program, KeyField;
        bool ClosePreview;
        bool Opens, Rebuilds;
    };
    const TCase cases[] = {
        { "linked", QStringLiteral("ZAMDFA"), QStringLiteral("DFA001"), true, true, true },
        { "no link", QString(), QString(), true, false, true },
        { "empty program", QString(), QStringLiteral("DFA001"), true, false, true },
        { "empty key", QStringLiteral("ZAMDFA"), QString(), true, false, true },
        { "preview stays", QStringLiteral("ZAMDFA"), QStringLiteral("DFA001"), false, true, false },
    };
    for (const TCase& c : cases) {
        TfmtBaseTest* report = MakeReport();
        // A row with just one of the two texts still adds a definition, so an incomplete link is
        // tested apart from having no link at all.
        if (!c.Program.isEmpty() || !c.KeyField.isEmpty())
            report->AddLinkDefinition(QStringLiteral("qrdNAME"), c.Program, c.KeyField);
        report->ClosePreviewOnDrill = c.ClosePreview;
        // The host is shared by all rows, so the name left by an earlier row would look like a
        // program opened by this one.
        Host->FormName.clear();
        report->DrillDown(report->Name, QStringLiteral("C0001"));
        EXPECT_EQ(!Host->FormName.isEmpty(), c.Opens) << c.Name;
        // The rebuild request follows ClosePreviewOnDrill, not the link: it is set even when
        // nothing opens, and stays unset in the last row although the program does open.
        EXPECT_EQ(report->RebuildRequested, c.Rebuilds) << c.Name;
        delete Report.data();
    }
}

}

#include "RPBaseFmtFTest.moc"
