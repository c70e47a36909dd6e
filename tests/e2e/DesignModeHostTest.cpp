// Design mode end to end: the batch-fax plug-in (and the sample report) loaded into this process
// the way the reference host loads it, on a demo installation, and designed with the mouse and
// the keyboard as a user does: create a custom format, tick it, "修改自訂格式", move a label, add
// one, give it a caption, set a custom query, keep the changes; the next preview prints them.
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostDatabase.h"
#include "peers/zamhost/HostMainForm.h"
#include "peers/zamhost/HostPacket.h"
#include "peers/zamhost/PlugHost.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/menus/TPopupMenu.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printer/TQRPrinter.h"
#include "tests/support/TestPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QString Built(const QString& relative)
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(relative);
}

// Where the screens of design mode go: below the build folder, kept after the run.
QString ScreenFolder()
{
    const QString folder = Built(QStringLiteral("screens/designmode"));
    QDir().mkpath(folder);
    return folder;
}

// Records the statements the plug-in sends and hands every request on to the host.
class TRequestSpy : public QObject {
    Q_OBJECT
public:
    explicit TRequestSpy(THostMainForm* host)
        : FHost(host)
    {
    }
    Q_INVOKABLE void LoadData(TComponent* Sender, int Kind, const QString& Packet, QString& Answer)
    {
        if (Kind == 0) {
            const QString open = QStringLiteral("<SQL><![CDATA[");
            const qsizetype start = Packet.indexOf(open);
            if (start >= 0) {
                const qsizetype end = Packet.indexOf(QStringLiteral("]]></SQL>"), start);
                Statements << Packet.mid(start + open.size(), end - start - open.size());
            }
        }
        FHost->LoadData(Sender, Kind, Packet, Answer);
    }
    QStringList Statements;

private:
    THostMainForm* FHost;
};

struct TPrinted {
    QString Text;
    QRectF Rect;
};

class DesignModeHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        TDemoInstallation::Create(Dir.path());
        Install = QDir(Dir.path()).absolutePath() + u'/';
        Database.Open(Dir.filePath(QStringLiteral("zam.db")));
        Options.InstallFolder = Dir.path();
        Options.Params = { TDemoInstallation::ActivityWithContacts() };
        Options.ShowStyle = 2;
        MainForm = std::make_unique<THostMainForm>(Service, Options);
        Application()->SetMainForm(MainForm.get());
        MainForm->SetBounds(0, 0, 1000, 740);
        MainForm->Show();
        Spy = std::make_unique<TRequestSpy>(MainForm.get());
        MainForm->FOnLoadData = TMethod(Spy.get(), "LoadData");
        Application()->SetMessageHook([this](const QString&, const QString& text, int, int dflt) {
            Shown << text;
            if (Answers.isEmpty())
                return dflt;
            return Answers.takeFirst();
        });
        TPopupMenu::SetPopupHook([this](TPopupMenu* menu) -> TMenuItem* {
            for (int i = 0; i < menu->Items()->Count(); ++i)
                if (menu->Items()->Items(i)->Caption() == MenuChoice)
                    return menu->Items()->Items(i);
            return nullptr;
        });
    }
    void TearDown() override
    {
        TPopupMenu::SetPopupHook(nullptr);
        Application()->SetMessageHook(nullptr);
        if (Plug)
            Plug->Unload();
        Plug.reset();
        Application()->SetMainForm(nullptr);
        MainForm.reset();
    }

    // Opens the plug-in window of the library for the program as a child window of the host.
    void Open(const QString& library, const QString& app)
    {
        Options.App = app;
        Plug = std::make_unique<TPlugHost>(MainForm.get(), Options);
        QString error;
        ASSERT_TRUE(Plug->Load(library, &error)) << error.toStdString();
        Window = Plug->Start(app);
        ASSERT_NE(Window, nullptr);
        Plug->Show(Window, THostPacket::Build(Database, Options), 2);
        ASSERT_TRUE(Form() && Form()->Showing());
        QApplication::processEvents();
    }
    void OpenBatchFax()
    {
        Open(Built(QStringLiteral("lib/libbfax07.so")), QStringLiteral("BFAX07"));
    }

    TCustomForm* Form() const { return qobject_cast<TCustomForm*>(Window.data()); }
    template <class T = TControl> T* Control(TComponent* root, const char* name) const
    {
        return root ? qobject_cast<T*>(root->FindComponent(QString::fromLatin1(name))) : nullptr;
    }
    // The form of that class the option form owns (the report form, the property editor).
    TCustomForm* Owned(const char* className) const
    {
        for (int i = 0; Window && i < Window->ComponentCount(); ++i)
            if (qstrcmp(Window->Components(i)->metaObject()->className(), className) == 0)
                return qobject_cast<TCustomForm*>(Window->Components(i));
        return nullptr;
    }

    static void Click(TControl* control, QPoint at = QPoint(-1, -1))
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->Widget());
        if (at.x() < 0)
            at = control->Widget()->rect().center();
        QTest::mouseClick(control->Widget(), Qt::LeftButton, Qt::NoModifier, at);
        QApplication::processEvents();
    }
    static void ClickTab(TControl* pages, const QString& caption)
    {
        ASSERT_NE(pages, nullptr);
        auto* bar = pages->Widget()->findChild<QTabBar*>();
        ASSERT_NE(bar, nullptr);
        for (int i = 0; i < bar->count(); ++i)
            if (bar->tabText(i).remove(u'&') == caption) {
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
                QApplication::processEvents();
                return;
            }
        FAIL() << "no tab " << caption.toStdString();
    }
    // Replaces the text of an edit as the user does: all selected, then typed over.
    static void Type(TControl* edit, const QString& text)
    {
        ASSERT_NE(edit, nullptr);
        auto* line = qobject_cast<QLineEdit*>(edit->Widget());
        if (!line)
            line = edit->Widget()->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        line->setFocus();
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        // Each character as a key press that types it (the test library's key clicks know only
        // the keys of an ASCII keyboard).
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(line, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(line, &release);
        }
        QApplication::processEvents();
    }
    // A drag with the left button from one point of a control's window by an offset.
    static void Drag(TControl* control, QPoint from, QPoint by)
    {
        QWidget* w = control->Widget();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + by * step / 4;
            QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->mapToGlobal(at)),
                Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w, &move);
        }
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, from + by);
        QApplication::processEvents();
    }

    // Creates a custom format on the tab "建立新自訂格式", ticks "使用自訂格式列印" and presses
    // "修改自訂格式".
    void EnterDesignOfNewFormat(const QString& name)
    {
        ClickTab(Control(Form(), "pgPageCtrl"), QStringLiteral("建立新自訂格式"));
        Type(Control(Form(), "edDesign"), name);
        Click(Control(Form(), "btnNew"));
        ASSERT_EQ(Control<TComboBox>(Form(), "cboDesign")->Text(), name);
        Click(Control(Form(), "chkDesign"));
        Click(Control(Form(), "btnDesign"));
    }

    // Runs the preview of the batch fax and answers what its first page prints.
    QList<TPrinted> Preview()
    {
        QList<TPrinted> printed;
        bool shown = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || shown)
                return;
            shown = true;
            for (TComponent* c = ControlOfWidget(modal); c; c = c->Owner()) {
                auto* report = Control<TQuickRep>(c, "QuickRep1");
                if (!report || !report->QRPrinter())
                    continue;
                const TQRPageStore* pages = report->QRPrinter()->Pages();
                if (pages->PageCount() > 0)
                    for (const TPageItem& item : pages->Page(0).Items)
                        if (item.Kind == TPageItemKind::Text)
                            printed.append({ pages->Text(item.Data), item.Rect });
                break;
            }
            modal->close();
        });
        poll.start();
        Click(Control(Form(), "btnPreView"));
        poll.stop();
        EXPECT_TRUE(shown) << "the preview did not show";
        return printed;
    }
    static const TPrinted* Find(const QList<TPrinted>& printed, const QString& text)
    {
        for (const TPrinted& p : printed)
            if (p.Text == text)
                return &p;
        return nullptr;
    }
    QByteArray ReadFile(const QString& relative) const
    {
        QFile f(Install + relative);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void Save(QWidget* widget, const QString& name)
    {
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->grab().save(ScreenFolder() + u'/' + name, "PNG"));
    }

    QTemporaryDir Dir;
    QString Install;
    THostDatabase Database;
    THostDataService Service { Database };
    THostOptions Options;
    std::unique_ptr<THostMainForm> MainForm;
    std::unique_ptr<TRequestSpy> Spy;
    std::unique_ptr<TPlugHost> Plug;
    QPointer<TComponent> Window;
    QStringList Shown;
    QList<int> Answers;
    QString MenuChoice = QStringLiteral("編修完成(&C)");
};

// The names the format rules give the files of the custom format "傳真甲" of the batch fax.
const QString kLayout = QStringLiteral("modify/Tfmtbfax07_傳真甲.dat");
const QString kAdditions = QStringLiteral("modify/Tfmtbfax07_傳真甲AddtionInfo.xml");
const QString kCustomQuery
    = QStringLiteral(" select CRMIQB.*,DFA002,DFA003 from CRMIQB left join (select "
                     "DFA001,DFA002,DFA003 from ZAMDFA union select DHA001,DHA002,DHA003 from "
                     "ZAMDHA) as CUST on DFA001 = IQB004 /*where*/ order by IQB002 desc");

TEST_F(DesignModeHostTest, KeptChangesAreStoredAndPrintedByTheNextPreview)
{
    OpenBatchFax();
    const QList<TPrinted> before = Preview();
    const TPrinted* contentBefore = Find(before, QStringLiteral("內容"));
    ASSERT_NE(contentBefore, nullptr);

    EnterDesignOfNewFormat(QStringLiteral("傳真甲"));
    TCustomForm* report = Owned("Tfmtbfax07");
    TCustomForm* editor = Owned("TfrmRPDesignProp");
    ASSERT_NE(report, nullptr);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(report->Showing());
    EXPECT_TRUE(editor->Showing());
    EXPECT_FALSE(editor->IsModal());
    EXPECT_EQ(report->WindowState(), wsMaximized);
    EXPECT_FALSE(Form()->Enabled());
    EXPECT_FALSE(MainForm->Enabled());
    EXPECT_TRUE(report->Enabled());
    EXPECT_TRUE(editor->Enabled());
    const QByteArray createdLayout = ReadFile(kLayout);
    ASSERT_FALSE(createdLayout.isEmpty());

    // Move "內容" one grid step to the right.
    auto* content = Control<TQRLabel>(report, "QRLabel1");
    ASSERT_NE(content, nullptr);
    const int left = content->Left();
    Drag(content, QPoint(4, 4), QPoint(8, 0));
    EXPECT_EQ(content->Left(), left + 8);
    EXPECT_TRUE(Control<TComboBox>(editor, "cboClassName")->Text().endsWith(u":QRLabel1"));

    // The label tool, then a press on the detail band: a new label where the press was.
    ClickTab(Control(editor, "PageControl1"), QStringLiteral("自訂元件"));
    Click(Control(editor, "sbCreateLabel"));
    TControl* detail = Control(report, "DetailBand1");
    ASSERT_NE(detail, nullptr);
    const QPoint press(400, 16);
    Click(detail, press);
    auto* added = Control<TQRLabel>(report, "addtion_QRLabe1");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), detail);
    EXPECT_EQ(QPoint(added->Left(), added->Top()), press);
    EXPECT_TRUE(Control<TSpeedButton>(editor, "spNormal")->Down());

    // Selected, it takes its caption from the editor key by key.
    Click(added, QPoint(2, 2));
    ClickTab(Control(editor, "PageControl1"), QStringLiteral("文字"));
    Type(Control(editor, "edtCaption"), QStringLiteral("新增標籤"));
    EXPECT_EQ(added->Caption(), QStringLiteral("新增標籤"));
    // Wide enough for its caption: the width typed on the first page (in the report's
    // millimetres) applies on leaving the field.
    ClickTab(Control(editor, "PageControl1"), QStringLiteral("位置/控制"));
    Type(Control(editor, "edtSizeWidth"), QStringLiteral("25"));
    Control<TWinControl>(editor, "edtSizeHeight")->SetFocus();
    QApplication::processEvents();
    EXPECT_NEAR(added->Width(), 25 * 96 / 25.4, 1);
    Save(report->Widget(), QStringLiteral("01-report-in-design.png"));
    // Shift adds "內容" to the selection: both show the marks of a multiple selection.
    QTest::mouseClick(content->Widget(), Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 3));
    QApplication::processEvents();
    EXPECT_TRUE(Control<TComboBox>(editor, "cboClassName")->Text().isEmpty());
    Save(report->Widget(), QStringLiteral("01-selection-marks.png"));
    Click(added, QPoint(2, 2));
    int page = 0;
    for (const QString& tab : { QStringLiteral("位置/控制"), QStringLiteral("文字"),
             QStringLiteral("圖形/框線"), QStringLiteral("頁面"), QStringLiteral("自訂元件") }) {
        ClickTab(Control(editor, "PageControl1"), tab);
        Save(editor->Widget(), QStringLiteral("02-property-editor-%1.png").arg(++page));
    }

    // Alt+Space on the report opens the query editor; the custom query is typed and confirmed.
    bool queryEdited = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        TComponent* dialog = modal ? ControlOfWidget(modal) : nullptr;
        ASSERT_NE(dialog, nullptr);
        ASSERT_STREQ(dialog->metaObject()->className(), "TfrmSetSQL");
        EXPECT_TRUE(Control<TMemo>(dialog, "memOrgSQL")->Text().contains(u"/*where*/"));
        Control<TMemo>(dialog, "memAddSQL")->SetText(kCustomQuery);
        Save(modal, QStringLiteral("03-query-editor.png"));
        queryEdited = true;
        Click(Control(dialog, "btnSuer"));
    });
    QTest::keyClick(content->Widget(), Qt::Key_Space, Qt::AltModifier);
    QApplication::processEvents();
    ASSERT_TRUE(queryEdited);
    // The statement was tried for its fields, with a where clause that finds no rows.
    EXPECT_TRUE(Spy->Statements.last().contains(u"order by IQB002 desc"));
    EXPECT_TRUE(Spy->Statements.last().contains(u"where (0=1)"));

    // "編修完成" on the context menu ends design; Yes keeps the changes.
    Shown.clear();
    Answers = { IDYES };
    QTest::mouseClick(content->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Shown, QStringList { QStringLiteral("報表格式已修改，是否儲存？") });
    EXPECT_EQ(Owned("Tfmtbfax07"), nullptr) << "the report form is freed";
    EXPECT_EQ(Owned("TfrmRPDesignProp"), nullptr);
    EXPECT_TRUE(Form()->Enabled());
    EXPECT_TRUE(MainForm->Enabled());

    const QByteArray layout = ReadFile(kLayout);
    EXPECT_NE(layout, createdLayout);
    const QByteArray additions = ReadFile(kAdditions);
    EXPECT_TRUE(additions.contains("addtion_QRLabe1")) << additions.constData();
    EXPECT_TRUE(additions.contains("order by IQB002 desc"));

    // The next preview prints the moved label, the added one, and runs the custom query with
    // the activity's where clause in place of the marker.
    Spy->Statements.clear();
    const QList<TPrinted> after = Preview();
    const TPrinted* contentAfter = Find(after, QStringLiteral("內容"));
    ASSERT_NE(contentAfter, nullptr);
    EXPECT_NEAR(contentAfter->Rect.left() - contentBefore->Rect.left(), 8 * 254.0 / 96, 0.5);
    EXPECT_NE(Find(after, QStringLiteral("新增標籤")), nullptr);
    EXPECT_EQ(Find(before, QStringLiteral("新增標籤")), nullptr);
    bool ranCustomQuery = false;
    for (const QString& sql : Spy->Statements)
        ranCustomQuery = ranCustomQuery
            || (sql.contains(u"order by IQB002 desc")
                && sql.contains(QStringLiteral("IQB004 where IQB001= '%1'")
                                    .arg(TDemoInstallation::ActivityWithContacts())));
    EXPECT_TRUE(ranCustomQuery) << Spy->Statements.join(u'\n').toStdString();

    // The files read back through zamform: the stored layout, read over the report form with
    // its additions, comes back byte for byte; it applies, with nothing in it to repair.
    EXPECT_TRUE(layout.contains("inherited addtion_QRLabe1: TQRLabel")) << layout.constData();
    QProcess text;
    text.start(Built(QStringLiteral("bin/zamform")),
        { QStringLiteral("text"), QStringLiteral("--install"), Install, Install + kLayout });
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString errors = QString::fromUtf8(text.readAllStandardError());
    EXPECT_EQ(text.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    EXPECT_EQ(text.readAllStandardOutput(), layout);

    QProcess check;
    check.start(Built(QStringLiteral("bin/zamform")),
        { QStringLiteral("check"), Built(QStringLiteral("lib/libbfax07.so")),
            QStringLiteral("Tfmtbfax07"), Install + kLayout, Install + kAdditions });
    ASSERT_TRUE(check.waitForFinished(60000));
    const QString checked = QString::fromUtf8(check.readAllStandardOutput());
    EXPECT_EQ(check.exitCode(), 0) << checked.toStdString();
    EXPECT_TRUE(checked.contains(u"applies to")) << checked.toStdString();
    EXPECT_FALSE(checked.contains(u"removes")) << checked.toStdString();
    EXPECT_EQ(ReadFile(kLayout), layout) << "checking changes nothing";
}

TEST_F(DesignModeHostTest, AnsweringNoStoresNothing)
{
    OpenBatchFax();
    const TPrinted* contentBefore = nullptr;
    const QList<TPrinted> before = Preview();
    contentBefore = Find(before, QStringLiteral("內容"));
    ASSERT_NE(contentBefore, nullptr);
    EnterDesignOfNewFormat(QStringLiteral("傳真甲"));
    TCustomForm* report = Owned("Tfmtbfax07");
    ASSERT_NE(report, nullptr);
    const QByteArray createdLayout = ReadFile(kLayout);
    const QByteArray createdAdditions = ReadFile(kAdditions);
    auto* content = Control<TQRLabel>(report, "QRLabel1");
    Drag(content, QPoint(4, 4), QPoint(16, 8));

    Answers = { IDNO };
    report->Widget()->close();
    QApplication::processEvents();
    EXPECT_EQ(Shown.last(), QStringLiteral("報表格式已修改，是否儲存？"));
    EXPECT_EQ(Owned("Tfmtbfax07"), nullptr);
    EXPECT_EQ(ReadFile(kLayout), createdLayout);
    EXPECT_EQ(ReadFile(kAdditions), createdAdditions);
    const TPrinted* contentAfter = Find(Preview(), QStringLiteral("內容"));
    ASSERT_NE(contentAfter, nullptr);
    EXPECT_EQ(contentAfter->Rect, contentBefore->Rect);
}

TEST_F(DesignModeHostTest, NoChosenCustomFormatOrABlankSubjectDoesNotStartDesign)
{
    OpenBatchFax();
    ASSERT_TRUE(Control<TComboBox>(Form(), "cboDesign")->Text().isEmpty());
    Click(Control(Form(), "chkDesign"));
    Click(Control(Form(), "btnDesign"));
    EXPECT_EQ(Shown, QStringList { QStringLiteral("請選擇要設計的自訂格式") });
    EXPECT_EQ(Owned("Tfmtbfax07"), nullptr);
    EXPECT_EQ(Owned("TfrmRPDesignProp"), nullptr);
    EXPECT_TRUE(MainForm->Enabled());
    Click(Control(Form(), "chkDesign"));

    // A blank subject: the batch fax's own message, and no design.
    Shown.clear();
    Type(Control(Form(), "edSubject"), QStringLiteral(" "));
    EnterDesignOfNewFormat(QStringLiteral("傳真乙"));
    ASSERT_FALSE(Shown.isEmpty());
    EXPECT_TRUE(Shown.last().startsWith(QStringLiteral("主旨不可空白")))
        << Shown.join(u'|').toStdString();
    EXPECT_FALSE(Shown.contains(QStringLiteral("報表格式已修改，是否儲存？")));
    EXPECT_EQ(Owned("Tfmtbfax07"), nullptr);
    EXPECT_EQ(Owned("TfrmRPDesignProp"), nullptr);
    EXPECT_TRUE(Form()->Enabled());
    EXPECT_TRUE(MainForm->Enabled());
}

// The sample report designed from its toolbar with custom formats off: its standard format is
// stored and its style list filled again.
TEST_F(DesignModeHostTest, TheSampleReportsStandardFormatIsStoredFromTheToolbarsDesignButton)
{
    Open(Built(QStringLiteral("lib/libdemoord.so")), QStringLiteral("DEMOORD"));
    auto* styles = Control<TComboBox>(Form(), "cboStyleName");
    ASSERT_NE(styles, nullptr);
    EXPECT_EQ(styles->Items()->Count(), 0);
    TComponent* toolbar = nullptr;
    for (int i = 0; i < Form()->ComponentCount(); ++i)
        if (qstrcmp(Form()->Components(i)->metaObject()->className(), "TtobReport") == 0)
            toolbar = Form()->Components(i);
    ASSERT_NE(toolbar, nullptr);
    Click(Control(toolbar, "btnDesign"));
    TCustomForm* report = Owned("TfmtDemoOrd");
    ASSERT_NE(report, nullptr);
    ASSERT_NE(Owned("TfrmRPDesignProp"), nullptr);
    Save(report->Widget(), QStringLiteral("04-sample-report-in-design.png"));

    Answers = { IDYES };
    report->Widget()->close();
    QApplication::processEvents();
    EXPECT_FALSE(ReadFile(QStringLiteral("RPTFORMAT/TfmtDemoOrd.dat")).isEmpty());
    EXPECT_TRUE(QFile::exists(Install + QStringLiteral("RPTFORMAT/TfmtDemoOrd_AddtionInfo.xml")));
    EXPECT_EQ(styles->Items()->ToStringList(), QStringList { QString() });
}

}

#include "DesignModeHostTest.moc"

// A host may open windows of several plug-in libraries one after another, unloading each, and
// the libraries hold classes of the same names: a window opened again is made of its own
// library's classes and takes the user's keys like the first (the key handlers' parameter
// types stay known).
TEST_F(DesignModeHostTest, TheWindowOpensAgainAfterTheLibraryWasUnloaded)
{
    // The batch fax, the sample report, the batch fax again; an empty subject: the sample.
    for (const QString& subject :
        { QStringLiteral("第一次"), QString(), QStringLiteral("第二次") }) {
        if (subject.isEmpty()) {
            Open(Built(QStringLiteral("lib/libdemoord.so")), QStringLiteral("DEMOORD"));
            EXPECT_STREQ(Window->metaObject()->className(), "ToptDemoOrd");
        } else {
            OpenBatchFax();
            ASSERT_NO_THROW(Type(Control(Form(), "edSubject"), subject));
            QWidget* edit = Control(Form(), "edSubject")->Widget();
            auto* line = qobject_cast<QLineEdit*>(edit);
            if (!line)
                line = edit->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->text(), subject);
        }
        Plug->Unload();
        Plug.reset();
    }
}
