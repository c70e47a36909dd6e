// TRPBaseOpt: creation, the host values, saved conditions and parameters, parent-program
// settings, sign-off and note, commands, the preparation cycle and the design-time query helpers,
// against a host main window that answers from tables.
#include "tests/report/OptionFormFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Adds nothing to the base fixture and only gives these tests their own suite name. Each test gets
// a new host and test folder, but the registry folder is shared by the suite, so a test that
// writes a registry value has to put it back.
class RPBaseOptFTest : public OptionFormTest { };

// ---- creation and the host values ----

TEST_F(RPBaseOptFTest, CreationPlacesTheToolbarAndShowsTheSendOutButtonsOfTheKinds)
{
    // Created without a packet to show the state before any initialisation. MakeForm did not make
    // it, so Form does not track it and the test frees it itself.
    auto* base = TClassRegistry::Create<TRPBaseOpt>(Host);
    TtobReport* toolbar = base->Toolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->Parent(), base->pnlToolbar());
    EXPECT_EQ(toolbar->Left(), 2);
    EXPECT_EQ(toolbar->Top(), 2);
    EXPECT_EQ(base->Caption(), QStringLiteral("報表條件祖先"));
    EXPECT_FALSE(toolbar->btnSendFax()->Visible());
    EXPECT_FALSE(toolbar->btnSendMail()->Visible());
    EXPECT_TRUE(base->pnlFixStyle()->Visible());
    EXPECT_FALSE(base->cboStyleName()->Visible());
    // The kinds are added up: 1 stands for e-mail and 2 for fax. With 2 only the fax button shows,
    // and with the 3 that ToptReportTest sets in Configure both do.
    base->SetSendOutKinds(2);
    EXPECT_TRUE(toolbar->btnSendFax()->Visible());
    EXPECT_FALSE(toolbar->btnSendMail()->Visible());
    base->Free();

    ToptReportTest* form = MakeForm(Packet());
    EXPECT_TRUE(form->Toolbar()->btnSendFax()->Visible());
    EXPECT_TRUE(form->Toolbar()->btnSendMail()->Visible());
    EXPECT_EQ(form->SendOutKinds(), 3);
}

// Compares painted pixels rather than colour properties, because a panel can have the right
// property and still be covered by its widget's own background.
TEST_F(RPBaseOptFTest, ThePanelsOfTheFormAndItsFirstPagePaintTheFormsColour)
{
    auto* base = TClassRegistry::Create<TRPBaseOpt>(Host);
    // The colour the base form gives every window.
    const TColor formColor = TColor(0x00D6DFCC);
    base->SetColor(formColor);
    // A hidden panel would not be painted into the picture, so it has to be made visible before
    // the window is shown.
    base->pnlNew()->SetVisible(true);
    base->Show();
    // Lets pending layout and paint events run before the window is grabbed.
    Application()->ProcessMessages();
    const QImage image = base->Widget()->grab().toImage();
    const QColor expected = ToQColor(formColor);
    for (TControl* control :
        std::initializer_list<TControl*> { base->tbsBase(), base->pnlFixStyle(), base->pnlNew() }) {
        SCOPED_TRACE(control->Name().toStdString());
        // Near the right end, away from the controls they hold.
        const QPoint point = control->Widget()->mapTo(
            base->Widget(), QPoint(control->Width() - 6, control->Height() / 2));
        // The point lies 6 pixels from the right edge at half height, mapped to the window because
        // the picture covers the whole form.
        EXPECT_EQ(QColor(image.pixel(point)), expected);
    }
    // The toolbar's buttons stand on the toolbar colour of their panel.
    const QPoint toolbar = base->pnlToolbar()->Widget()->mapTo(
        base->Widget(), QPoint(base->pnlToolbar()->Width() - 6, base->pnlToolbar()->Height() / 2));
    EXPECT_EQ(QColor(image.pixel(toolbar)), ToQColor(base->pnlToolbar()->Color()));
    // Makes sure the toolbar panel has a colour of its own, so the check above does not pass
    // merely because both sides are the default button colour.
    EXPECT_NE(base->pnlToolbar()->Color(), clBtnFace);
    base->Close();
}

// The comparison neither folds case nor trims: "True" and "TRUE " with a trailing space both leave
// the button hidden, just like a missing value.
TEST_F(RPBaseOptFTest, PrinterSetupButtonNeedsTheRegistryValueExactlyTRUE)
{
    const struct {
        const char* Value; // none: the value is not there
        bool Visible;
    } cases[] = { { nullptr, false }, { "TRUE", true }, { "True", false }, { "TRUE ", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value ? c.Value : "(none)");
        // The value has to be there before the form is created, since the button's visibility is
        // checked right after creation, with no packet given.
        RegistryValue(QStringLiteral("\\") + QString(ProductKey),
            QStringLiteral("ShowPrinterSetup"), c.Value ? QString::fromLatin1(c.Value) : QString(),
            false);
        auto* form = TClassRegistry::Create<ToptReportTest>(Host);
        EXPECT_EQ(form->Toolbar()->btnPrinterSetup()->Visible(), c.Visible);
        // The buttons after it are packed into its place when it is hidden.
        EXPECT_EQ(form->Toolbar()->btnPrint()->Left(), c.Visible ? 32 : 0);
        form->Free();
    }
    // Puts the value back to empty, because the registry folder serves the whole suite and later
    // toolbars would otherwise show the button.
    RegistryValue(QStringLiteral("\\") + QString(ProductKey), QStringLiteral("ShowPrinterSetup"),
        QString(), false);
}

TEST_F(RPBaseOptFTest, InitialisationTakesOverTheHostValues)
{
    ToptReportTest* form = MakeForm(Packet());
    EXPECT_EQ(form->ProgramID(), QStringLiteral("RPTEST"));
    EXPECT_EQ(form->InstallFolder(), Root);
    EXPECT_EQ(form->TempFolder(), Root + QStringLiteral("temp/")) << "a delimiter is appended";
    // The condition folder is the packet's LastCnd folder with the company ID appended, so each
    // company keeps its own saved conditions. It carries no delimiter at its end.
    EXPECT_EQ(form->ConditionFolder(), Root + QStringLiteral("LASTCND/01"));
    EXPECT_EQ(form->StandardFormatFolder(), Root + QStringLiteral("RPTFORMAT/"));
    EXPECT_EQ(form->ReportFormatFolder(), form->StandardFormatFolder());
    EXPECT_EQ(form->CustomFormatFolder(), Root + QStringLiteral("modify/"));
    // The packet gives this folder without a delimiter, like Temp, and it is appended here too.
    EXPECT_EQ(form->FaxFolder(), Root + QStringLiteral("FAX/"));
    EXPECT_TRUE(form->UseRocYear());
    EXPECT_EQ(form->DateSeparator(), QStringLiteral("/"));
    // The two rights are separate: the packet has Design="T" but DesignCuser="F".
    EXPECT_TRUE(form->CanDesign());
    EXPECT_FALSE(form->CanDesignCustom());
    EXPECT_TRUE(form->Toolbar()->btnDesign()->Visible());
    // The file is named after the option form's class, so every report of a company has its own
    // file in the folder.
    EXPECT_EQ(form->ConditionFileName(), Root + QStringLiteral("LASTCND/01/ToptReportTest.xml"));

    const struct {
        int Index;
        QString Expected;
    } values[] = {
        { 0, QStringLiteral("RPTEST") },
        { 1, QString() },
        { 2, QStringLiteral("01") },
        { 3, QStringLiteral("示範公司") },
        { 4, QStringLiteral("A001") },
        { 5, QStringLiteral("陳") },
        { 6, Root },
        { 7, Root + QStringLiteral("RPTFORMAT/") },
        { 8, Root + QStringLiteral("FAX/") },
        { 9, Root + QStringLiteral("temp/") },
        { 10, QStringLiteral("unchanged") },
        { -1, QStringLiteral("unchanged") },
    };
    for (const auto& v : values) {
        // The preset text tells an index that is not known, such as 10 or -1, from one whose value
        // is empty: index 1 overwrites it with an empty string, the unknown ones leave it alone.
        QString value = QStringLiteral("unchanged");
        form->EnvironmentValue(v.Index, value);
        EXPECT_EQ(value, v.Expected) << "index " << v.Index;
    }
}

TEST_F(RPBaseOptFTest, AFolderThePacketLeavesEmptyStaysEmpty)
{
    ToptReportTest* form = MakeForm(QStringLiteral(
        "<ZAM><UsrInfo ID=\"A001\"/><CompanyInfo ID=\"01\"/><PathInfo Install=\"%1\"/>"
        "<AppInfo AppPower=\"TTTTTTTTTT\" Name=\"RPTEST\"/></ZAM>")
                                        .arg(Root));
    EXPECT_EQ(form->InstallFolder(), Root);
    // Appending a delimiter to an empty folder would turn it into "/", the root of the file
    // system, so an empty value must be left as it is.
    EXPECT_TRUE(form->TempFolder().isEmpty());
    EXPECT_TRUE(form->StandardFormatFolder().isEmpty());
    // With no LastCnd folder only the company ID remains, which makes this a relative path.
    EXPECT_EQ(form->ConditionFolder(), QStringLiteral("01"));
    EXPECT_FALSE(form->Toolbar()->btnDesign()->Visible());
    EXPECT_FALSE(form->tbsDesign()->TabVisible());
    EXPECT_FALSE(form->pnlNew()->Visible());
}

// ---- saved conditions and parameters ----

TEST_F(RPBaseOptFTest, SavedConditionsAreRestoredUnlessAPositiveFirstParameterCame)
{
    WriteFile(QStringLiteral("modify/TfmtReportTest_X.dat"));
    WriteFile(QStringLiteral("modify/TfmtReportTest_Y.dat"));
    {
        // The first form saves and is freed before any other is made, so the forms below can know
        // the choice only from the file.
        ToptReportTest* form = MakeForm(Packet());
        form->chkDesign()->SetChecked(true);
        form->cboDesign()->SetItemIndex(form->cboDesign()->Items()->IndexOf(QStringLiteral("Y")));
        ASSERT_EQ(form->cboDesign()->Text(), QStringLiteral("Y"));
        form->SaveConditions();
        form->Free();
    }
    const QByteArray saved = ReadFile(QStringLiteral("LASTCND/01/ToptReportTest.xml"));
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(saved.contains("cboDesign")) << saved.constData();

    // Restoring is skipped only when the first parameter is a number above 0. A count or value
    // that is not a number is treated like a missing one, so "two" and "x" still restore.
    const struct {
        const char* Name;
        QString Recive;
        bool Restored;
    } cases[] = {
        { "no parameters", QString(), true },
        { "count 0", QStringLiteral("<_ParamCount>0</_ParamCount>"), true },
        { "first parameter 0",
            QStringLiteral("<_ParamCount>2</_ParamCount><_ParamValue1>0</_ParamValue1>"
                           "<_ParamValue2>7</_ParamValue2>"),
            true },
        { "first parameter not a number",
            QStringLiteral("<_ParamCount>1</_ParamCount><_ParamValue1>x</_ParamValue1>"), true },
        { "count not a number", QStringLiteral("<_ParamCount>two</_ParamCount>"), true },
        { "first parameter 1",
            QStringLiteral("<_ParamCount>1</_ParamCount><_ParamValue1>1</_ParamValue1>"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ToptReportTest* form = MakeForm(Packet(c.Recive));
        EXPECT_EQ(form->chkDesign()->Checked(), c.Restored);
        // X is what the list shows when nothing is restored. Y was the one saved for that reason,
        // so the two outcomes differ.
        EXPECT_EQ(
            form->cboDesign()->Text(), c.Restored ? QStringLiteral("Y") : QStringLiteral("X"));
        // The check box's state enables the custom-format choice.
        EXPECT_EQ(form->cboDesign()->Enabled(), c.Restored);
        form->Free();
    }
}

TEST_F(RPBaseOptFTest, ParametersAreKeptForTheReport)
{
    ToptReportTest* form
        = MakeForm(Packet(QStringLiteral("<_ParamCount>2</_ParamCount><_ParamValue1>0</"
                                         "_ParamValue1><_ParamValue2>7</_ParamValue2>")));
    // All values are kept in order as text. The 0 stays in the list although it is not positive
    // and does not stop the saved conditions from being restored.
    EXPECT_EQ(form->ParamValues(), (QStringList { QStringLiteral("0"), QStringLiteral("7") }));
}

TEST_F(RPBaseOptFTest, AConditionFileThatCannotBeWrittenIsToldAndTheCommandGoesOn)
{
    // A file stands where the company's condition folder would be made.
    WriteFile(QStringLiteral("LASTCND/01"));
    ToptReportTest* form = MakeForm(Packet());
    form->StopPrepare = false;
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    form->StopPrint = true;
    form->ExecuteCommand(form->Toolbar(), 26);
    // One message, not two: the failed write is reported once and nothing else goes wrong on the
    // way to the chart.
    ASSERT_EQ(Messages.Shown.size(), 1);
    EXPECT_EQ(Messages.Shown.first().Text,
        Root + QStringLiteral("LASTCND/01/ToptReportTest.xml 無法產生\r\n查詢條件將不會被儲存"));
    EXPECT_EQ(form->ChartCount, 1) << "the chart is shown all the same";
}

// ---- parent-program settings ----

TEST_F(RPBaseOptFTest, AParentProgramsSettingsPrintAtOnceWithoutShowingTheForm)
{
    // The row describes what the calling program wants: "T" prints at once, N01 is the note ID,
    // S01 the sign-off ID and A the format style.
    Host->CodeAnswers << qMakePair(QStringLiteral("ZAMCCA"),
        Rows({ QStringLiteral("CCA003"), QStringLiteral("CCA004"), QStringLiteral("CCA005"),
                 QStringLiteral("CCA006") },
            { { QStringLiteral("T"), QStringLiteral("N01"), QStringLiteral("S01"),
                QStringLiteral("A") } }));
    Host->CodeAnswers << qMakePair(QStringLiteral("ZAMDIA"),
        Rows({ QStringLiteral("DIA003") }, { { QStringLiteral("經理") } }));
    Host->CodeAnswers << qMakePair(QStringLiteral("ZAMDJA"),
        Rows({ QStringLiteral("DJA002") }, { { QStringLiteral("備註") } }));
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    const QString keys = QStringLiteral(
        "<_Parent>CALLER</_Parent><_KeyCount>1</_KeyCount><_KeyName1>NO</_KeyName1>"
        "<_KeyValue1>42</_KeyValue1>");

    // The whole run happens inside MakeForm: InitForm reads the settings, prepares and prints. No
    // command is given afterwards.
    ToptReportTest* form = MakeForm(Packet(keys));
    EXPECT_TRUE(form->PrintAtOnce());
    EXPECT_EQ(form->ParentProgram(), QStringLiteral("CALLER"));
    // A single call with preview false, so the output goes straight to the printer.
    EXPECT_EQ(form->PrintCalls, QList<bool> { false });
    // MakeForm sets the style to 1 just before InitForm, so 0 shows that the initialisation itself
    // took the showing back.
    EXPECT_EQ(form->ShowStyleValue(), 0) << "freed without being shown";
    EXPECT_EQ(form->edtNoteID()->Text(), QStringLiteral("N01"));
    EXPECT_EQ(form->edtSigninID()->Text(), QStringLiteral("S01"));
    EXPECT_EQ(form->ParentStyleName(), QStringLiteral("A"));
    // The text has five places joined by ";;". Only the first is filled, so four separators, eight
    // semicolons, follow it.
    EXPECT_EQ(form->edtSignin()->Text(), QStringLiteral("經理;;;;;;;;"))
        << "the stored sign-off is looked up";
    EXPECT_EQ(form->KeyNames, QStringList { QStringLiteral("NO") });
    EXPECT_EQ(form->KeyValues, QStringList { QStringLiteral("42") });
    // The table is asked for this program, its name quoted as a literal.
    ASSERT_FALSE(Host->CodePackets().isEmpty());
    EXPECT_TRUE(Host->CodePackets().first().contains(QStringLiteral("RPTEST")));
    // The report ran and was printed directly; the conditions were not saved.
    EXPECT_EQ(DemoStatements().size(), 1);
    // PrintModes is filled by the report's before-print event, so this shows that page generation
    // really ran and in which mode.
    EXPECT_TRUE(TfmtReportTest::PrintModes.contains(3));
    EXPECT_FALSE(FileExists(form->ConditionFileName()));
    EXPECT_EQ(form->Report(), nullptr);
    form->Free();

    // A first parameter of 0 overrides the table's "T".
    TfmtReportTest::PrintModes.clear();
    // The same parent and keys as before, with a parameter that says 0. The packet's own parameter
    // wins over the table, and the form is shown for the user to start the report.
    ToptReportTest* shown = MakeForm(Packet(
        keys + QStringLiteral("<_ParamCount>1</_ParamCount><_ParamValue1>0</_ParamValue1>")));
    EXPECT_FALSE(shown->PrintAtOnce());
    EXPECT_TRUE(shown->PrintCalls.isEmpty());
    EXPECT_NE(shown->ShowStyleValue(), 0);
    // The table's note ID is not taken over either, so the settings are used as a whole or not at
    // all.
    EXPECT_TRUE(shown->edtNoteID()->Text().isEmpty());
    EXPECT_TRUE(TfmtReportTest::PrintModes.isEmpty());
}

// ---- sign-off and note ----

TEST_F(RPBaseOptFTest, SignoffAndNoteLookupsFillTheirTexts)
{
    Host->CodeAnswers << qMakePair(QStringLiteral("ZAMDIA"),
        Rows({ QStringLiteral("DIA003"), QStringLiteral("DIA004"), QStringLiteral("DIA005"),
                 QStringLiteral("DIA006"), QStringLiteral("DIA007") },
            { { QStringLiteral("經理"), QStringLiteral("副理"), QStringLiteral("課長"),
                QStringLiteral(""), QStringLiteral("承辦") } }));
    Host->CodeAnswers << qMakePair(QStringLiteral("ZAMDJA"),
        Rows({ QStringLiteral("DJA002"), QStringLiteral("DJA003"), QStringLiteral("DJA004") },
            { { QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("第三行") } }));
    ToptReportTest* form = MakeForm(Packet());

    form->edtSigninID()->SetText(QStringLiteral("O'1"));
    EXPECT_TRUE(form->LookupSignoff(true));
    // Empty places keep their position: the fourth name is missing, so four semicolons stand
    // between the third and the fifth, and each name stays in its own column.
    EXPECT_EQ(form->edtSignin()->Text(), QStringLiteral("經理;;副理;;課長;;;;承辦"));
    EXPECT_TRUE(Host->CodePackets().last().contains(QStringLiteral("O''1")))
        << "the ID is an SQL literal with its quote doubled";

    form->edtNoteID()->SetText(QStringLiteral("N1"));
    EXPECT_TRUE(form->LookupNote(true));
    // Each column of the note's row becomes one line of the memo.
    EXPECT_EQ(form->mmoNote()->Lines()->ToStringList(),
        (QStringList {
            QStringLiteral("第一行"), QStringLiteral("第二行"), QStringLiteral("第三行") }));
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// No code answers are set, so the host returns a data set without rows for both tables. That is
// what an unknown ID looks like to the lookups.
TEST_F(RPBaseOptFTest, AnUnknownSignoffOrNoteIDIsToldAndCleared)
{
    ToptReportTest* form = MakeForm(Packet());
    const struct {
        TurButtonEdit* Edit;
        // A member pointer lets one loop run both lookups, which share the signature and the
        // meaning of their flag.
        bool (TRPBaseOpt::*Lookup)(bool);
        const char* Message;
        std::function<bool()> TextCleared;
    } cases[] = {
        { form->edtSigninID(), &TRPBaseOpt::LookupSignoff, "訊息120001002[Z9]",
            [form] { return form->edtSignin()->Text().isEmpty(); } },
        { form->edtNoteID(), &TRPBaseOpt::LookupNote, "訊息120001003[Z9]",
            [form] { return form->mmoNote()->Lines()->Count() == 0; } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        Messages.Shown.clear();
        // Both texts are filled first, so an empty one afterwards shows that the lookup cleared
        // it.
        form->edtSignin()->SetText(QStringLiteral("old"));
        form->mmoNote()->Lines()->SetText(QStringLiteral("old"));
        c.Edit->SetText(QStringLiteral("Z9"));
        EXPECT_FALSE((form->*c.Lookup)(true));
        EXPECT_TRUE(c.Edit->Text().isEmpty());
        EXPECT_TRUE(c.TextCleared());
        // The message names the ID although the edit is empty by now, so the ID has to be read
        // before the edit is cleared.
        EXPECT_EQ(ShownTexts(), QStringList { QString::fromUtf8(c.Message) });

        Messages.Shown.clear();
        // The first lookup emptied the edit, so the ID is set again before the quiet run.
        c.Edit->SetText(QStringLiteral("Z9"));
        EXPECT_FALSE((form->*c.Lookup)(false));
        EXPECT_TRUE(Messages.Shown.isEmpty()) << "quiet when not asked to tell";
    }
}

TEST_F(RPBaseOptFTest, LeavingAChangedIDLooksItUp)
{
    Host->CodeAnswers << qMakePair(QStringLiteral("ZAMDIA"),
        Rows({ QStringLiteral("DIA003"), QStringLiteral("DIA004") },
            { { QStringLiteral("經理"), QStringLiteral("副理") } }));
    ToptReportTest* form = MakeForm(Packet());
    form->Show();
    // What the user types (a text set from code counts as unchanged).
    const auto type = [](TurButtonEdit* edit, const char* text) {
        // The edit's widget may be the line edit itself or a frame around one, so both are tried.
        auto* line = qobject_cast<QLineEdit*>(edit->Widget());
        if (!line)
            line = edit->Widget()->findChild<QLineEdit*>();
        // A failed ASSERT in a lambda leaves only the lambda, and the test would go on from there.
        ASSERT_NE(line, nullptr);
        QTest::keyClicks(line, QString::fromLatin1(text));
    };
    type(form->edtSigninID(), "S01");
    // The exit handler acts only on a changed text, so this makes sure the typed keys were really
    // taken as a change.
    ASSERT_TRUE(form->edtSigninID()->TextChanged());
    form->edtSigninIDExit(form->edtSigninID());
    EXPECT_EQ(form->edtSignin()->Text(), QStringLiteral("經理;;副理;;;;;;"));
    type(form->edtNoteID(), "N9");
    form->edtNoteIDExit(form->edtNoteID());
    // No answer for the note table is set, so leaving the field reports N9 as unknown and clears
    // it.
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("訊息120001003[N9]") });
    EXPECT_TRUE(form->edtNoteID()->Text().isEmpty());

    // Leaving an unchanged ID looks nothing up.
    Messages.Shown.clear();
    form->edtNoteID()->SetText(QStringLiteral("N9"));
    form->edtNoteIDExit(form->edtNoteID());
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// Disabling has to remember which windows it changed. Enabling every window afterwards would wake
// one that was disabled for another reason, which the window called disabled stands for.
TEST_F(RPBaseOptFTest, OtherWindowsAreDisabledAndOnlyThoseAreEnabledAgain)
{
    ToptReportTest* form = MakeForm(Packet());
    auto* enabled = TClassRegistry::Create<TForm>(Host);
    auto* disabled = TClassRegistry::Create<TForm>(Host);
    // A window not shown yet (the report form about to be designed) keeps taking input.
    auto* notShown = TClassRegistry::Create<TForm>(Host);
    Host->Show();
    enabled->Show();
    disabled->Show();
    disabled->SetEnabled(false);
    form->DisableOtherWindows();
    EXPECT_TRUE(form->Enabled());
    EXPECT_FALSE(enabled->Enabled());
    EXPECT_FALSE(Host->Enabled());
    EXPECT_TRUE(notShown->Enabled());
    form->EnableOtherWindows();
    EXPECT_TRUE(enabled->Enabled());
    EXPECT_TRUE(Host->Enabled());
    EXPECT_FALSE(disabled->Enabled()) << "a window disabled before stays so";
    // These windows were made by the test and are not tracked by Form, so the test deletes them
    // itself.
    delete enabled;
    delete disabled;
    delete notShown;
}

TEST_F(RPBaseOptFTest, TheLookupWindowsAnswerGoesIntoIDAndText)
{
    ToptReportTest* form = MakeForm(Packet());
    // The window's answer is one text split at tabs: the ID first, then the values.
    Host->FormAnswer = QStringLiteral("S01\t經理\t副理");
    Word key = VK::F2;
    form->KeyF2(key, form->edtSigninID());
    EXPECT_EQ(form->edtSigninID()->Text(), QStringLiteral("S01"));
    // The values are joined just as they came, without filling up to five places, unlike the
    // result of LookupSignoff.
    EXPECT_EQ(form->edtSignin()->Text(), QStringLiteral("經理;;副理"));

    Host->FormAnswer = QStringLiteral("N01\t甲\t乙");
    form->KeyF2(key, form->edtNoteID());
    EXPECT_EQ(form->edtNoteID()->Text(), QStringLiteral("N01"));
    EXPECT_EQ(form->mmoNote()->Lines()->ToStringList(),
        (QStringList { QStringLiteral("甲"), QStringLiteral("乙") }));

    // An empty answer changes nothing.
    Host->FormAnswer.clear();
    // The ID set by the previous answer must survive, as when the user closes the lookup window
    // without choosing.
    form->KeyF2(key, form->edtNoteID());
    EXPECT_EQ(form->edtNoteID()->Text(), QStringLiteral("N01"));
}

// ---- commands ----

TEST_F(RPBaseOptFTest, CommandCodesReachTheirOperations)
{
    ToptReportTest* form = MakeForm(Packet());
    // The three switches let the calls be recorded but end them there, so neither printing nor
    // exporting runs, and a send-out stops after its preparation.
    form->StopPrint = true;
    form->StopExport = true;
    form->StopPrepare = true;
    QStringList filters;
    // Returning false stands for a cancelled dialog. The hook still records the filter, which
    // identifies the command that opened it.
    Application()->SetFileDialogHook([&](TOpenDialog* dialog) {
        filters << dialog->Filter();
        return false;
    });
    for (int code : { 4, 17, 20, 21, 22, 23, 26, 24, 25, 18, 19, 99, 0 })
        form->ExecuteCommand(form->Toolbar(), code);
    EXPECT_EQ(form->PrintCalls, (QList<bool> { false, true }));
    // The records keep the order of the calls, so this checks which kind each code passes on as
    // well as how many exports there were.
    EXPECT_EQ(form->ExportCalls, (QList<int> { 1, 2, 3, 0 }));
    EXPECT_EQ(form->ChartCount, 1);
    // ShowChart looks for the condition file at the moment it is called, so a save that came after
    // the chart would be noticed.
    EXPECT_TRUE(form->ChartSawConditions) << "the conditions are saved before the chart";
    EXPECT_EQ(form->PrepareCount, 2) << "fax and e-mail prepare the report";
    EXPECT_EQ(filters,
        QStringList {
            QStringLiteral("BMP File(*.bmp)|*.bmp|JPEG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif") });

    QPointer<TRPBaseOpt> guard(form);
    form->ExecuteCommand(form->Toolbar(), 12);
    // Objects released with deleteLater go only when their deferred-delete event is handled. No
    // event loop runs here, so these events are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Closing may free the form or just hide it, and either is accepted. The null check comes
    // first so that a freed form is not touched.
    EXPECT_TRUE(guard.isNull() || !guard->Visible()) << "close ends the form";
}

TEST_F(RPBaseOptFTest, TheFormsKeysReachTheToolbarsShortcutsFirst)
{
    ToptReportTest* form = MakeForm(Packet());
    form->StopPrint = true;
    form->StopExport = true;
    // Modifiers have to match exactly: F8 alone previews, Ctrl+Alt+F8 exports kind 1, and X with
    // Ctrl but no Alt reaches no command.
    const struct {
        Word Key;
        TShiftState Shift;
        // Standard vectors: two empty lists of Qt's compare their null data with memcmp.
        std::vector<bool> Prints;
        std::vector<int> Exports;
    } cases[] = {
        { VK::F7, TShiftState(), { false }, {} },
        { VK::F8, TShiftState(), { true }, {} },
        { VK::F8, TShiftState(ssCtrl | ssAlt), {}, { 1 } },
        { 'X', TShiftState(ssCtrl | ssAlt), {}, { 2 } },
        { 'X', TShiftState(ssCtrl), {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key);
        // The same form serves all cases, so the records are emptied before each key.
        form->PrintCalls.clear();
        form->ExportCalls.clear();
        Word key = c.Key;
        form->FormKeyDown(form, key, c.Shift);
        EXPECT_EQ(std::vector<bool>(form->PrintCalls.begin(), form->PrintCalls.end()), c.Prints);
        EXPECT_EQ(std::vector<int>(form->ExportCalls.begin(), form->ExportCalls.end()), c.Exports);
        // A key that was used is set to 0 so that the focused control does not handle it again.
        // One that matched no shortcut, such as Ctrl+X, has to pass through unchanged.
        EXPECT_EQ(key == 0, !c.Prints.empty() || !c.Exports.empty()) << "a shortcut takes its key";
    }
}

TEST_F(RPBaseOptFTest, SendOutOfAKindNotOfferedIsRefusedSilently)
{
    auto* form = MakeForm<ToptReportTest>(Packet());
    // Replaces the 3 set in Configure and leaves e-mail as the only kind offered.
    form->SetSendOutKinds(1);
    form->StopPrepare = true;
    EXPECT_FALSE(form->SendOutReport(2));
    EXPECT_EQ(form->PrepareCount, 0);
    // Both calls return false, but for different reasons: kind 2 is refused before any
    // preparation, while kind 1 gets as far as PrepareReport, which StopPrepare ends. The count
    // tells them apart.
    EXPECT_FALSE(form->SendOutReport(1));
    EXPECT_EQ(form->PrepareCount, 1);
    EXPECT_TRUE(Messages.Shown.isEmpty());
}

// Each output names its own purpose in the message, so the three texts also show which command was
// stopped. The check comes before the preparation, and no query is sent for a format that cannot
// be chosen.
TEST_F(RPBaseOptFTest, CustomFormatPrintingWithoutAChosenFormatStopsEachOutput)
{
    ToptReportTest* form = MakeForm(Packet());
    form->chkDesign()->SetChecked(true);
    ASSERT_TRUE(form->cboDesign()->Text().isEmpty());
    form->ExportReport(0);
    form->ConvertToPictures();
    form->SendOutReport(2);
    EXPECT_EQ(ShownTexts(),
        (QStringList { QStringLiteral("請選擇要匯出檔案的自訂格式"),
            QStringLiteral("請選擇要輸出圖檔的自訂格式"),
            QStringLiteral("請選擇要傳送的自訂格式") }));
    EXPECT_EQ(form->PrepareCount, 0);
}

// ---- preparing a report ----

TEST_F(RPBaseOptFTest, PrepareReportComposesTheQueryAndHandsOverTheSettings)
{
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    ToptReportTest* form = MakeForm(Packet());
    form->edtSignin()->SetText(QStringLiteral("經理;;副理"));
    form->mmoNote()->Lines()->SetText(QStringLiteral("一\r\n二"));
    ASSERT_TRUE(form->PrepareReport());
    TRPBaseFmt* report = form->Report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Owner(), form);
    // The marker --%AndCond%-- in the where part is replaced by " and " with the condition. The
    // marker had a space before it, so two spaces follow "1 = 1".
    EXPECT_EQ(DemoStatements(),
        QStringList { QStringLiteral(" select NAME from DEMO where 1 = 1  and NAME <> ''") });
    EXPECT_TRUE(report->UseRocYear);
    EXPECT_EQ(report->DateSeparator, QStringLiteral("/"));
    EXPECT_EQ(report->SignoffText, QStringLiteral("經理;;副理"));
    // The memo's lines are handed over with CR LF between them and none after the last.
    EXPECT_EQ(report->NoteText, QStringLiteral("一\r\n二"));
    EXPECT_TRUE(FileExists(form->ConditionFileName())) << "conditions saved by every run";

    // The next command frees the report of the last one.
    QPointer<TRPBaseFmt> previous(report);
    // The guarded pointer turns null because the second run makes a new report and frees the old
    // one first. Callers must therefore not keep Report() across commands.
    ASSERT_TRUE(form->PrepareReport());
    EXPECT_TRUE(previous.isNull());
}

TEST_F(RPBaseOptFTest, AReportWithoutRowsIsToldAndProducesNothing)
{
    // The answer has its column but no rows, so the query itself succeeds and only the empty
    // result ends the command.
    Host->SqlAnswers << qMakePair(
        QStringLiteral("from DEMO"), Rows({ QStringLiteral("NAME") }, {}));
    ToptReportTest* form = MakeForm(Packet());
    const QString target = Root + QStringLiteral("out.txt");
    Application()->SetFileDialogHook([&](TOpenDialog* dialog) {
        dialog->SetFileName(target);
        return true;
    });
    form->ExportReport(0);
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("訊息120001001") });
    EXPECT_FALSE(QFile::exists(target));
    // The before-print event records a mode for each page generation, so an empty list shows that
    // the command ended earlier.
    EXPECT_TRUE(TfmtReportTest::PrintModes.isEmpty()) << "no pages were generated";
}

TEST_F(RPBaseOptFTest, AChosenCustomFormatWithoutItsLayoutFileEndsTheCommand)
{
    WriteFile(QStringLiteral("modify/TfmtReportTest_X.dat"));
    ToptReportTest* form = MakeForm(Packet());
    form->chkDesign()->SetChecked(true);
    form->cboDesign()->SetText(QStringLiteral("X"));
    // The file is there while the form is made and goes away before the run, as when someone
    // deletes a format while the form is open.
    QFile::remove(Root + QStringLiteral("modify/TfmtReportTest_X.dat"));
    EXPECT_FALSE(form->PrepareReport());
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("找不到自訂格式檔,請先[建立格式檔]!") });
    // The layout is looked for before the data, so no query is spent on a report that cannot be
    // laid out.
    EXPECT_TRUE(DemoStatements().isEmpty());
}

TEST_F(RPBaseOptFTest, MarginSettingsMoveThePageAndTheTotalCountRunsACountingPass)
{
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    ToptReportTest* form = MakeForm(Packet());
    // Written after the form was initialised, so the settings have to be read while the report is
    // prepared. The section is the option form's name, which gives each report its own margins.
    WriteFile(QStringLiteral("RPTFORMAT/MarginSettings.ini"),
        QStringLiteral("[%1]\r\nLeft Margin=25\r\nTop Margin=7\r\nZoomToA4=T\r\n"
                       "PrintTotalCount=T\r\nPrintBlack=T\r\n")
            .arg(form->Name())
            .toLatin1());
    ASSERT_TRUE(form->PrepareReport());
    TRPBaseFmt* report = form->Report();
    TQRPageSetup* page = report->QuickRep1()->Page();
    // The page keeps ten times the figure in the file: 25 becomes 250.0 and the 7 below becomes
    // 70.0.
    EXPECT_DOUBLE_EQ(page->LeftMarginValue(), 250.0);
    EXPECT_DOUBLE_EQ(page->TopMarginValue(), 70.0);
    EXPECT_EQ(page->PaperSize(), QuickRpt::A4);
    EXPECT_TRUE(report->PrintTotalCount);
    EXPECT_TRUE(report->PrintBlack);
    // The counting pass runs through the before-print event like a real print, in a mode of its
    // own. Nothing has been printed yet at this point.
    EXPECT_EQ(TfmtReportTest::PrintModes, QList<int> { 4 }) << "one counting pass";
    // Were the mode left at 4, the real output that follows the preparation would run as another
    // counting pass.
    EXPECT_EQ(report->PrintMode, 0) << "the mode is put back";
}

// ---- export ----

TEST_F(RPBaseOptFTest, ExportAsksBeforeReplacingAFileAndBeforeLeavingPicturesOut)
{
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    ToptReportTest* form = MakeForm(Packet());
    WriteFile(QStringLiteral("old.txt"), "old");
    QStringList asked;
    Application()->SetFileDialogHook([&](TOpenDialog* dialog) {
        asked << dialog->Filter() + u' ' + dialog->DefaultExt() + u' ' + dialog->InitialDir();
        dialog->SetFileName(Root + QStringLiteral("old.txt"));
        return true;
    });

    // Kind 4 does nothing at all.
    form->ExportReport(4);
    EXPECT_TRUE(asked.isEmpty());

    // IDNO serves both questions below: the one about replacing the file and the one about the
    // pictures.
    Messages.Answer = IDNO;
    form->ExportReport(0);
    EXPECT_EQ(asked,
        QStringList {
            QStringLiteral("Text File(*.txt)|*.txt txt ") + Root + QStringLiteral("temp/") });
    EXPECT_EQ(ShownTexts(),
        QStringList { QStringLiteral("訊息120001009[%1]").arg(Root + QStringLiteral("old.txt")) });
    // The question about replacing comes before the preparation, so a No costs no query and leaves
    // the old file as it was.
    EXPECT_EQ(form->PrepareCount, 0);
    EXPECT_EQ(ReadFile(QStringLiteral("old.txt")), QByteArray("old"));

    // A layout with a picture asks first; No ends the command before the file is chosen.
    TfmtReportTest::WithPicture = true;
    asked.clear();
    Messages.Shown.clear();
    // The question about pictures comes before the file dialog, so asked stays empty. The file
    // question of the first export came after it.
    form->ExportReport(2);
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("訊息110001032") });
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(RPBaseOptFTest, ExportWritesTheFileOfTheKind)
{
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    ToptReportTest* form = MakeForm(Packet());
    const QString target = Root + QStringLiteral("out.txt");
    Application()->SetFileDialogHook([&](TOpenDialog* dialog) {
        dialog->SetFileName(target);
        return true;
    });
    form->ExportReport(0);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(form->Report(), nullptr) << "the report is freed after the command";
    ASSERT_FALSE(Messages.Shown.isEmpty());
    // The last message is checked because earlier ones may have been shown. It names the full path
    // of the written file.
    EXPECT_EQ(
        Messages.Shown.last().Text, QStringLiteral("匯出檔案") + target + QStringLiteral("成功!"));
}

// ---- the design-time query helpers ----

TEST_F(RPBaseOptFTest, IsReadOnlyStatementRefusesEveryWritingWordAnywhere)
{
    // Words are searched as plain parts of the text, in any case and inside names too. That
    // refuses harmless queries on LAST_UPDATE, dropbox or DELETED_ROWS, the price of never letting
    // a writing statement through on its spelling.
    const struct {
        const char* Text;
        bool ReadOnly;
    } cases[] = {
        { "select a from t", true },
        { "select LAST_UPDATE from t", false },
        { "select a from t; insert into u values (1)", false },
        { "delete from t", false },
        { "Drop table t", false },
        { "select a, b from t where c = 'x'", true },
        { "select a from t_truncate", false },
        { "alter table t add b int", false },
        { "select count(*) from orders", true },
        { "select a from dropbox", false },
        { "select * from DELETED_ROWS", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TRPBaseOpt::IsReadOnlyStatement(QString::fromLatin1(c.Text)), c.ReadOnly)
            << c.Text;
}

TEST_F(RPBaseOptFTest, ListQueryFieldsLeavesOutBookkeepingFieldsAndSortsWithoutCase)
{
    // A field is left out when 901, 902, 903 or 904 stands anywhere in its name, so X902Y goes as
    // well, while E905 stays.
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"),
        Rows({ QStringLiteral("zeta"), QStringLiteral("NAME901"), QStringLiteral("Alpha"),
                 QStringLiteral("X902Y"), QStringLiteral("beta"), QStringLiteral("C903"),
                 QStringLiteral("D904"), QStringLiteral("E905") },
            {}));
    ToptReportTest* form = MakeForm(Packet());
    // Initialisation sends requests of its own. They are cleared so that the list below holds just
    // this query.
    Host->Requests.clear();
    QString fields;
    ASSERT_TRUE(
        form->ListQueryFields(QStringLiteral("select * from DEMO /*where*/--%AndCond%--"), fields));
    // Sorting without case puts beta before E905. By character code the capital E would come
    // first.
    EXPECT_EQ(fields, QStringLiteral("Alpha\r\nbeta\r\nE905\r\nzeta"));
    EXPECT_EQ(
        Host->Statements(), QStringList { QStringLiteral("select * from DEMO  where (0=1)") });

    // A statement that writes is not sent.
    Host->Requests.clear();
    EXPECT_FALSE(form->ListQueryFields(QStringLiteral("select LAST_UPDATE from DEMO"), fields));
    // The list from the successful call above must not survive a refusal, or the caller would show
    // the fields of another query.
    EXPECT_TRUE(fields.isEmpty());
    EXPECT_TRUE(Host->Statements().isEmpty());

    // An answer that is no data set gives no fields.
    Host->SqlAnswers.prepend(qMakePair(QStringLiteral("from NONE"), QStringLiteral("FALSE")));
    // The host reports a failed query with the text FALSE instead of a data set, and that must not
    // be read as a query without fields.
    EXPECT_FALSE(form->ListQueryFields(QStringLiteral("select * from NONE"), fields));
}

TEST_F(RPBaseOptFTest, DesignFieldsUseTheReportsPartsWithAWhereThatSelectsNothing)
{
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    ToptReportTest* form = MakeForm(Packet());
    // The select and from parts belong to the report and are filled when its conditions are set,
    // so a report has to be prepared before the design helpers are used.
    ASSERT_TRUE(form->PrepareReport());
    EXPECT_EQ(form->DesignQueryText(), QStringLiteral(" select NAME from DEMO/*where*/"));
    Host->Requests.clear();
    QString fields;
    ASSERT_TRUE(form->DesignQueryFields(fields));
    EXPECT_EQ(fields, QStringLiteral("NAME"));
    // The where clause replaces the report's own conditions, so the demo rows are never asked for,
    // only the column names.
    EXPECT_EQ(
        Host->Statements(), QStringList { QStringLiteral(" select NAME from DEMO where 1 = 0 ") });
}

TEST_F(RPBaseOptFTest, EvaluateQueryAnswersTheHostsTextAndWhetherItIsAResult)
{
    ToptReportTest* form = MakeForm(Packet());
    // FALSE in any case and 0 mean failure, but only as the whole text: FALSE2 counts as a result,
    // and so does an empty answer.
    const struct {
        const char* Answer;
        bool Success;
    } cases[] = {
        { "<xml>rows</xml>", true },
        { "FALSE", false },
        { "false", false },
        { "FALSE2", true },
        { "0", false },
        { "1", true },
        { "", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        // The list is replaced rather than extended, so the answer of an earlier case cannot match
        // first.
        Host->SqlAnswers
            = { qMakePair(QStringLiteral("from DEMO"), QString::fromLatin1(c.Answer)) };
        QString value = QStringLiteral("stale");
        EXPECT_EQ(form->EvaluateQuery(QStringLiteral("select * from DEMO"), value), c.Success);
        // The host's text is handed over even when the call fails, so the caller can show what
        // came back.
        EXPECT_EQ(value, QString::fromLatin1(c.Answer));
    }
    Host->Requests.clear();
    QString value = QStringLiteral("stale");
    // A blank statement and a writing one are both refused before anything is sent, and the value
    // is emptied so that the old text is not taken for an answer.
    EXPECT_FALSE(form->EvaluateQuery(QStringLiteral("   "), value));
    EXPECT_FALSE(form->EvaluateQuery(QStringLiteral("update DEMO set NAME = ''"), value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_TRUE(Host->Statements().isEmpty());
}

}
