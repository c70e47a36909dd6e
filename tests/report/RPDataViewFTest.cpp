// The data view window: style file names and the named styles of a folder, the save question
// on closing, saving under a chosen name, the send menu, the double-click notification, the
// grid's column widths and position, and how the window looks.
#include "report/RPDataViewF.h"

#include "data/urClientDataSet.h"
#include "forms/FormsModule.h"
#include "forms/urDBGrid.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TListBox.h"
#include "platform/controls/stdctrls/TRadioButton.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "report/RPDataViewFmt.h"
#include "report/RPDataViewFmtF.h"
#include "report/RPDataviewStyleListF.h"
#include "report/ReportModule.h"
#include "tests/report/FieldClickSink.h"
#include "tests/report/WhenShown.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Opening for writing creates the file empty, or truncates one that is there. The fatal assertion
// returns from Touch alone, so after a failed open the calling test carries on with the failure
// recorded.
void Touch(const QString& fileName)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

// A test gets its own temporary folder, a data set of three rows and a view bound to both.
// Messages never reach the screen: the hook stores their text in Questions and answers with
// Answer, which a test sets before the step that may ask.
class RPDataViewFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The form classes have to be registered before MakeView asks the class registry to create
        // the view.
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // The trailing slash lets tests form a path by plain concatenation, as in Folder +
        // "TfmtDemo.xml".
        Folder = Dir.path() + QLatin1Char('/');
        Application()->SetMessageHook([this](const QString&, const QString& text, int, int) {
            Questions << text;
            return Answer;
        });
        Rows.FieldDefs()->Add(QStringLiteral("Name"), ftString, 12);
        Rows.FieldDefs()->Add(QStringLiteral("Qty"), ftInteger);
        Rows.CreateDataSet();
        // The rows are 客戶1 with 10, 客戶2 with 20 and 客戶3 with 30, so record numbers run from 1 to
        // 3.
        for (int i = 1; i <= 3; ++i)
            Rows.AppendRecord({ QStringLiteral("客戶%1").arg(i), i * 10 });
        View = MakeView();
    }
    std::unique_ptr<TRPDataView> MakeView()
    {
        // The view is created without an owner, which leaves the unique_ptr as the one that frees
        // it.
        std::unique_ptr<TRPDataView> view(TClassRegistry::Create<TRPDataView>(nullptr));
        view->SetStyleBaseName(QStringLiteral("TfmtDemo"));
        view->SetStyleFolder(Folder);
        view->SetDataSet(&Rows);
        // Loading comes last because the style's file name is built from the base name and the
        // folder set above.
        view->LoadStyle();
        return view;
    }
    void TearDown() override
    {
        // The view goes first, while the hook and the rows still exist. The hook captures this
        // fixture, so it must not stay installed after the test.
        View.reset();
        Application()->SetMessageHook(nullptr);
    }
    // Chooses in the style chooser once it shows: custom with that name, or the system style.
    void ChooseStyle(const QString& name, bool custom)
    {
        // Call this before the click that opens the chooser. The name and the flag are captured by
        // value because the callback runs after ChooseStyle has returned.
        WhenShown<TDataviewStyleList>([name, custom](TDataviewStyleList* chooser) {
            (custom ? chooser->rbCustom() : chooser->rbSystem())->SetChecked(true);
            chooser->UpdateControls();
            // The text is set after UpdateControls, which may select the first listed style and
            // put its name in the box. The other way round, the name asked for could be
            // overwritten.
            chooser->edtStyleName()->SetText(name);
            chooser->SetModalResult(mrOk);
        });
    }
    QTemporaryDir Dir;
    QString Folder;
    TurClientDataSet Rows;
    // Declared after Rows, so that even without the reset in TearDown the view would be destroyed
    // before the data set it shows.
    std::unique_ptr<TRPDataView> View;
    QStringList Questions;
    int Answer = IDNO;
};

}

TEST_F(RPDataViewFTest, StyleFilesAreNamedAfterTheReportInItsFolder)
{
    EXPECT_EQ(View->StyleFileName(QString()), Folder + QStringLiteral("TfmtDemo.xml"));
    EXPECT_EQ(View->StyleFileName(QStringLiteral("A")), Folder + QStringLiteral("TfmtDemo_A.xml"));
    // A view that was given no folder reports the default one.
    TRPDataView fresh;
    EXPECT_EQ(fresh.StyleFolder(), QStringLiteral("C:\\"));
}

TEST_F(RPDataViewFTest, TheNamedStylesAreThoseOfItsOwnPlainFiles)
{
    // Just two of these names qualify. The others fail for having no name after the base, being
    // read-only, belonging to another base name, or having another extension.
    for (const char* name : { "TfmtDemo.xml", "TfmtDemo_A.xml", "TfmtDemo_月報.xml",
             "TfmtDemo_Locked.xml", "TfmtOther_B.xml", "TfmtDemo_C.txt" })
        Touch(Folder + QString::fromUtf8(name));
    QFile::setPermissions(Folder + QStringLiteral("TfmtDemo_Locked.xml"), QFile::ReadOwner);
    // A directory whose name fits the pattern must not be listed as a style.
    QDir().mkdir(Folder + QStringLiteral("TfmtDemo_Folder.xml"));
    TStringList names;
    // The entry put in beforehand shows that ListStyleNames replaces the list's contents instead
    // of adding to them.
    names.Add(QStringLiteral("left over"));
    View->ListStyleNames(&names);
    QStringList listed = names.ToStringList();
    // Sorting keeps the check independent of the order in which the folder returns its files.
    listed.sort();
    EXPECT_EQ(listed, QStringList({ "A", "月報" }));

    // Without a base name no file can belong to the report, so the list comes back empty although
    // the files are still there.
    View->SetStyleBaseName(QString());
    View->ListStyleNames(&names);
    EXPECT_EQ(names.Count(), 0);
}

TEST_F(RPDataViewFTest, ClosingAsksOnlyAboutUnsavedChanges)
{
    const struct {
        const char* Name;
        bool Change;
        int Answer;
        bool Closed;
        bool Saved;
    } cases[] = {
        { "unchanged", false, IDCANCEL, true, false },
        { "changed, Cancel", true, IDCANCEL, false, false },
        { "changed, No", true, IDNO, true, false },
        { "changed, Yes", true, IDYES, true, true },
    };
    // A new view per case starts with no recorded change, and the file removed at the end of the
    // loop keeps one case's saved style from being loaded by the next.
    for (const auto& c : cases) {
        std::unique_ptr<TRPDataView> view = MakeView();
        // Recording a width is enough to mark the style as modified, which is what closing looks
        // at.
        if (c.Change)
            view->StyleKeeper()->RecordColumnWidth(QStringLiteral("Name"), 30);
        Answer = c.Answer;
        Questions.clear();
        view->Show();
        view->Close();
        // Closing hides the view and does not free it, so it can still be examined here. After
        // Cancel it stays visible.
        EXPECT_EQ(!view->Visible(), c.Closed) << c.Name;
        EXPECT_EQ(Questions.size(), c.Change ? 1 : 0) << c.Name;
        if (c.Change) {
            EXPECT_EQ(Questions.value(0), QStringLiteral("Message ID[120001008] not define"));
        }
        EXPECT_EQ(QFile::exists(Folder + QStringLiteral("TfmtDemo.xml")), c.Saved) << c.Name;
        // Hide takes away the window that Cancel left open without going through the closing
        // question again.
        view->Hide();
        QFile::remove(Folder + QStringLiteral("TfmtDemo.xml"));
    }
}

TEST_F(RPDataViewFTest, AStyleSavedUnderANameIsListedAndLoadedByIt)
{
    View->StyleKeeper()->RecordColumnWidth(QStringLiteral("Qty"), 7);
    ChooseStyle(QStringLiteral(" A "), true);
    // The name arrives as " A " and is trimmed, so both the style name and the file TfmtDemo_A.xml
    // come out without blanks.
    View->btnSaveAsClick(nullptr);
    EXPECT_EQ(View->StyleName(), QStringLiteral("A"));
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("TfmtDemo_A.xml")));
    EXPECT_FALSE(QFile::exists(Folder + QStringLiteral("TfmtDemo.xml")));
    // Saving resets the modified mark, so closing now would not ask.
    EXPECT_FALSE(View->StyleKeeper()->Modified());
    TStringList names;
    View->ListStyleNames(&names);
    EXPECT_EQ(names.ToStringList(), QStringList({ "A" }));

    // A custom choice without a name is the system style.
    ChooseStyle(QString(), true);
    View->btnSaveAsClick(nullptr);
    EXPECT_EQ(View->StyleName(), QString());
    EXPECT_TRUE(QFile::exists(Folder + QStringLiteral("TfmtDemo.xml")));

    ChooseStyle(QStringLiteral("A"), true);
    View->btnLoadClick(nullptr);
    EXPECT_EQ(View->StyleName(), QStringLiteral("A"));
    // The style is looked up first with a fatal check, because the next line dereferences it. The
    // width 7 was recorded before the first save and has to survive the round trip through the
    // file.
    ASSERT_TRUE(View->StyleKeeper()->GetFieldStyle(QStringLiteral("Qty")));
    EXPECT_EQ(View->StyleKeeper()->GetFieldStyle(QStringLiteral("Qty"))->Length, 7);
    EXPECT_TRUE(Questions.isEmpty());
}

TEST_F(RPDataViewFTest, AcceptingTheColumnPropertiesAfterAChangeAsksOnClosing)
{
    // The handler is prepared before btnSettingsClick, which shows the dialog and returns once it
    // has its modal result.
    WhenShown<TDataViewFmtF>([](TDataViewFmtF* dialog) {
        dialog->MoveRow(1, 2);
        dialog->SetModalResult(mrOk);
    });
    View->btnSettingsClick(nullptr);
    // With Cancel the question is asked and the window stays open, so the same view can be saved
    // and closed again below.
    Answer = IDCANCEL;
    View->Show();
    View->Close();
    EXPECT_EQ(Questions.size(), 1);
    EXPECT_TRUE(View->Visible());
    // Saving keeps it: closing asks nothing more.
    View->btnSaveClick(nullptr);
    Questions.clear();
    View->Close();
    EXPECT_TRUE(Questions.isEmpty());
    EXPECT_FALSE(View->Visible());
    ASSERT_TRUE(View->StyleKeeper()->GetFieldStyle(QStringLiteral("Name")));
    // Name was the first row. MoveRow(1, 2) made it the second, and the accepted order is stored
    // as its Seq.
    EXPECT_EQ(View->StyleKeeper()->GetFieldStyle(QStringLiteral("Name"))->Seq, 2);
}

TEST_F(RPDataViewFTest, TheSendMenuFollowsTheReportsSendOutKinds)
{
    // The kinds are a bit mask: 1 allows e-mail and 2 allows fax. With 2, for example, fax and the
    // send button are enabled and e-mail is not; with 0 all three are disabled.
    for (int kinds = 0; kinds < 4; ++kinds) {
        View->SetSendOutKinds(kinds);
        EXPECT_EQ(View->MenuItem("mnuEMail")->Enabled(), (kinds & 1) != 0) << kinds;
        EXPECT_EQ(View->MenuItem("mnuFax")->Enabled(), (kinds & 2) != 0) << kinds;
        EXPECT_EQ(View->Button("btnSend")->Enabled(), kinds != 0) << kinds;
    }
}

TEST_F(RPDataViewFTest, ADoubleClickNamesTheSelectedFieldAndItsFailureStaysThere)
{
    TFieldClickSink sink;
    View->FOnDblClickField = TMethod(&sink, "FieldClicked");
    // The index counts from 0, so 1 is Qty.
    View->grdData()->SetSelectedIndex(1);
    View->grdDataDblClick(nullptr);
    // The sink now throws. The exception must end inside grdDataDblClick, or it would fail the
    // test here; the second "Qty" shows that the handler was still reached.
    sink.Throw = true;
    View->grdDataDblClick(nullptr);
    EXPECT_EQ(sink.Names, QStringList({ "Qty", "Qty" }));
    // With no handler assigned a double-click must do nothing.
    View->FOnDblClickField = TMethod();
    View->grdDataDblClick(nullptr);

    // A double-click of the mouse on the selected cell reaches it too.
    sink.Throw = false;
    sink.Names.clear();
    View->FOnDblClickField = TMethod(&sink, "FieldClicked");
    View->SetBounds(0, 0, 600, 300);
    View->Show();
    // The window must be shown and its events processed before the cell has a real position to
    // click on.
    QApplication::processEvents();
    QWidget* gridWidget = View->grdData()->Widget();
    // The grid's widget may be the table view itself or hold it as a child, so both are tried.
    auto* table = qobject_cast<QTableView*>(gridWidget);
    if (!table)
        table = gridWidget->findChild<QTableView*>();
    ASSERT_TRUE(table);
    const QRect cell = View->grdData()->CellRect(0, 1);
    // The cell rectangle is in the grid widget's coordinates, but the mouse event goes to the
    // table's viewport, so the point is converted.
    const QPoint at = table->viewport()->mapFrom(gridWidget, cell.center());
    View->grdData()->SetSelectedIndex(0);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
    // Joining the names also catches a double notification, which would read "Name,Name".
    EXPECT_EQ(sink.Names.join(u',').toStdString(), "Name");
    View->Hide();
}

TEST_F(RPDataViewFTest, AResizedColumnIsRecordedAndTheGridPositionKept)
{
    View->Show();
    TurDBGrid* grid = View->grdData();
    // The grid gives the field its new width in characters, then reports the column counted
    // with its indicator.
    Rows.FieldByName(QStringLiteral("Name"))->SetDisplayWidth(30);
    // The indicator is column 0 here, so 1 means the first field, Name.
    View->grdDataColWidthChanged(grid, 1);
    EXPECT_EQ(View->StyleKeeper()->GetFieldStyle(QStringLiteral("Name"))->Length, 30);
    // Qty was not resized and keeps its width of 10.
    EXPECT_EQ(View->StyleKeeper()->GetFieldStyle(QStringLiteral("Qty"))->Length, 10);
    EXPECT_TRUE(View->StyleKeeper()->Modified());

    Rows.SetRecNo(2);
    // Saving remembers record 2 and disables the data set's controls. RestoreGridPosition goes
    // back to that record and enables them again, so the two calls belong in pairs.
    View->SaveGridPosition();
    EXPECT_TRUE(Rows.ControlsDisabled());
    // These moves end on record 3, so finding record 2 afterwards proves the restore.
    Rows.First();
    Rows.Next();
    Rows.Next();
    View->RestoreGridPosition();
    EXPECT_EQ(Rows.RecNo(), 2);
    EXPECT_FALSE(Rows.ControlsDisabled());
    View->Hide();
}

TEST_F(RPDataViewFTest, TheWindowShowsItsChineseToolbarOverTheRows)
{
    EXPECT_EQ(View->Caption(), QStringLiteral("資料預覽"));
    QStringList captions;
    for (const char* name : { "btnPrint", "btnPreview", "btnSend", "btnSettings", "btnLoad",
             "btnSave", "btnSaveAs", "btnExit" })
        captions << View->Button(name)->Caption();
    EXPECT_EQ(captions.join(u' '), QStringLiteral("列印 預覽 傳送 設定 載入 儲存 另存 離開"));
    EXPECT_TRUE(View->grdData()->ReadOnly());
    // The colour value holds blue, green and red from high to low, so this is red E7, green EE and
    // blue F1.
    EXPECT_EQ(int(View->grdData()->Color()), 0x00F1EEE7);
    View->SetBounds(0, 0, 900, 400);
    View->Show();
    QApplication::processEvents();
    const QImage picture = View->Widget()->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    // The picture is written to disk just when this variable names a folder; otherwise the test
    // checks that it could be drawn.
    const QString out = qEnvironmentVariable("ZAM_PICTURES_DIR");
    if (!out.isEmpty())
        picture.save(out + QStringLiteral("/dataview.png"));
    View->Hide();
}

TEST_F(RPDataViewFTest, TheTitlesAreCentredOnTheTitleColour)
{
    View->SetBounds(0, 0, 900, 400);
    View->Show();
    QApplication::processEvents();
    auto* table = View->Widget()->findChild<QTableView*>();
    ASSERT_TRUE(table);
    QHeaderView* titles = table->horizontalHeader();
    const QImage picture = titles->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    for (int column = 0; column < 2; ++column) {
        SCOPED_TRACE(column);
        const int left = titles->sectionViewportPosition(column);
        // The right edge is inclusive: a section at 0 that is 100 wide ends at 99.
        const int right = left + titles->sectionSize(column) - 1;
        int first = -1;
        int last = -1;
        // Scanning by columns finds the text's extent: the first dark pixel fixes first, and each
        // later one moves last to the right. Both stay -1 when the title has no dark pixel.
        for (int x = left; x <= right; ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (qGray(picture.pixel(x, y)) < 100) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        ASSERT_GE(first, 0) << "no title text";
        // The field name stands in the middle of its column, not at its left edge.
        EXPECT_LE(std::abs((first - left) - (right - last)), 3)
            << "text " << first << ".." << last << " in " << left << ".." << right;
        // Two pixels from the left edge lies the background beside the text. The mask drops the
        // alpha byte and leaves red 9A, green BF and blue DA.
        EXPECT_EQ(picture.pixel(left + 2, picture.height() / 2) & 0xFFFFFF, 0x9ABFDAu);
    }
    View->Hide();
}
