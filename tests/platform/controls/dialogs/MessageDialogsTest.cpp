// The message dialog, the input box and the file, font and colour dialogs, answered by the
// application's hooks and, without them, by a user at a real dialog.
#include "platform/controls/dialogs/MessageDialogs.h"

#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/TColorDialog.h"
#include "platform/controls/dialogs/TFontDialog.h"
#include "platform/controls/dialogs/TOpenDialog.h"
#include "platform/controls/dialogs/TSaveDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Clears the hooks a test set, also when it fails.
struct THookGuard {
    // The hooks belong to the application object, which outlives each test, and several of them
    // capture a test's local variables by reference. One left set would be called with dead
    // variables by a later test. As a destructor this also runs when an ASSERT leaves the test
    // early.
    ~THookGuard()
    {
        Application()->SetMessageHook(nullptr);
        Application()->SetFileDialogHook(nullptr);
        Application()->SetDialogHook(nullptr);
        Application()->SetInputHook(nullptr);
    }
};

// Runs once the next modal dialog is up.
template <class F> void WhenDialogShows(F f)
{
    // Has to be called before the dialog is opened, since opening it blocks. The zero timer then
    // fires in the dialog's own event loop. If no modal widget is active yet, the function queues
    // itself again. f is copied because this call has returned by then, so what f refers to must
    // live until the dialog closes.
    QTimer::singleShot(0, [f] {
        QWidget* w = QApplication::activeModalWidget();
        if (w)
            f(w);
        else
            WhenDialogShows(f);
    });
}

}

TEST(MessageDlg, TheHookSeesCaptionTextAndDefaultAndAnswersForTheUser)
{
    THookGuard guard;
    struct Case {
        TMsgDlgType Type;
        TMsgDlgButtons Buttons;
        const char* Caption;
        int Flags;
        TModalResult Default;
    };
    // The default is OK, Yes or Retry, whichever the row has, and not Cancel. The flags join the
    // icon of the message type with the button set.
    const Case cases[] = {
        { mtWarning, mbOK, "Warning", MB::ICONWARNING, mrOk },
        { mtConfirmation, TMsgDlgButtons(mbYes | mbNo), "Confirm", MB::ICONQUESTION | MB::YESNO,
            mrYes },
        { mtError, TMsgDlgButtons(mbYes | mbNo | mbCancel), "Error",
            MB::ICONERROR | MB::YESNOCANCEL, mrYes },
        { mtInformation, TMsgDlgButtons(mbRetry | mbCancel), "Information",
            MB::ICONINFORMATION | MB::RETRYCANCEL, mrRetry },
    };
    for (const Case& c : cases) {
        QString seen;
        // -1 is in none of the rows, so a hook that was not called shows up in the comparisons.
        int flags = -1, def = -1;
        Application()->SetMessageHook(
            [&](const QString& caption, const QString& text, int f, int d) {
                seen = caption + QStringLiteral(" | ") + text;
                flags = f;
                def = d;
                // The answer is passed on as it is, even where the dialog has no No button, as in
                // the first row with OK alone.
                return mrNo;
            });
        EXPECT_EQ(
            MessageDlg(QStringLiteral("SQL中沒有設定/*where*/字串"), c.Type, c.Buttons), mrNo);
        EXPECT_EQ(
            seen, QString::fromLatin1(c.Caption) + QStringLiteral(" | SQL中沒有設定/*where*/字串"));
        EXPECT_EQ(flags, c.Flags) << c.Caption;
        EXPECT_EQ(def, c.Default) << c.Caption;
    }
    Application()->SetTitle(QStringLiteral("整批傳真"));
    QString seen;
    // ShowMessage has no type to take a caption from and shows the application's title. The hook
    // answers with the default it was given.
    Application()->SetMessageHook([&](const QString& caption, const QString& text, int, int d) {
        seen = caption + QStringLiteral(" | ") + text;
        return d;
    });
    ShowMessage(QStringLiteral("匯出檔案成功"));
    EXPECT_EQ(seen, QStringLiteral("整批傳真 | 匯出檔案成功"));
    // The guard clears hooks only; the title is shared by all tests and is put back by hand.
    Application()->SetTitle(QString());
}

TEST(MessageDlg, WithoutAHookARealMessageBoxAsksTheUser)
{
    THookGuard guard;
    QString title, text;
    WhenDialogShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // Title and text are copied while the box is open and compared once MessageDlg has
        // returned.
        title = box->windowTitle();
        text = box->text();
        // The button is found by its label, which still contains the accelerator's ampersand. The
        // click ends the modal loop and lets MessageDlg return.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("&No"))
                b->click();
    });
    EXPECT_EQ(
        MessageDlg(QStringLiteral("是否重新設定？"), mtConfirmation, TMsgDlgButtons(mbYes | mbNo)),
        mrNo);
    EXPECT_EQ(title, QStringLiteral("Confirm"));
    EXPECT_EQ(text, QStringLiteral("是否重新設定？"));

    // Esc gives the cancel button's result.
    WhenDialogShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    // Here the box has OK and Cancel, and the Esc key queued above must not come back as the
    // default mrOk.
    EXPECT_EQ(
        MessageDlg(QStringLiteral("x"), mtWarning, TMsgDlgButtons(mbOK | mbCancel)), mrCancel);

    // And the application's message box too.
    WhenDialogShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    // Return presses the default button, which is Yes for YESNO without a further flag. The result
    // is an ID constant, not one of the mr values.
    EXPECT_EQ(
        Application()->MessageBox(QStringLiteral("y"), QStringLiteral("t"), MB::YESNO), IDYES);
}

TEST(InputQuery, TheHookOrTheUserGivesTheValue)
{
    THookGuard guard;
    QString value = QStringLiteral("old");
    // The value goes in and out: the hook finds "old" in it and leaves "C/P/old".
    Application()->SetInputHook([](const QString& caption, const QString& prompt, QString& v) {
        v = caption + u'/' + prompt + u'/' + v;
        return true;
    });
    EXPECT_TRUE(InputQuery(QStringLiteral("C"), QStringLiteral("P"), value));
    EXPECT_EQ(value, QStringLiteral("C/P/old"));
    Application()->SetInputHook([](const QString&, const QString&, QString& v) {
        v = QStringLiteral("ignored");
        // False means cancelled. InputBox then returns its default, even though the hook has
        // already changed the value.
        return false;
    });
    EXPECT_EQ(InputBox(QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("default")),
        QStringLiteral("default"));

    Application()->SetInputHook(nullptr);
    WhenDialogShows([](QWidget* w) {
        // The real input dialog is answered through its line edit: the text is replaced and Return
        // in the edit accepts the dialog.
        auto* edit = w->findChild<QLineEdit*>();
        edit->setText(QStringLiteral("typed"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(InputBox(QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("default")),
        QStringLiteral("typed"));
}

TEST(TOpenDialog, TheFileDialogHookAnswersWithoutAWindow)
{
    THookGuard guard;
    TSaveDialog dialog;
    dialog.SetTitle(QStringLiteral("另存新檔"));
    dialog.SetFilter(QStringLiteral("Word RTF (*.rtf)|*.rtf|Text|*.txt"));
    // Filter indexes count from 1, so 2 is the "Text" filter.
    dialog.SetFilterIndex(2);
    dialog.SetDefaultExt(QStringLiteral("rtf"));
    QString seen;
    Application()->SetFileDialogHook([&](TOpenDialog* d) {
        // The three strings fill %1 to %3 in one pass and the filter index fills the %4 that is
        // left.
        seen = QStringLiteral("%1|%2|%3|%4")
                   .arg(d->IsSaveDialog() ? QStringLiteral("save") : QStringLiteral("open"),
                       d->Title(), d->Filter())
                   .arg(d->FilterIndex());
        // The name has no extension, so Execute adds the default one and "/tmp/report" becomes
        // "/tmp/report.rtf", in FileName as well as in Files. The filter index the hook sets is
        // kept too.
        d->SetFileName(QStringLiteral("/tmp/report"));
        d->SetFilterIndex(1);
        return true;
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(seen, QStringLiteral("save|另存新檔|Word RTF (*.rtf)|*.rtf|Text|*.txt|2"));
    EXPECT_EQ(dialog.FileName(), QStringLiteral("/tmp/report.rtf"));
    EXPECT_EQ(dialog.FilterIndex(), 1);
    EXPECT_EQ(dialog.Files()->ToStringList(), QStringList({ QStringLiteral("/tmp/report.rtf") }));

    // A hook that returns false counts as Cancel.
    Application()->SetFileDialogHook([](TOpenDialog*) { return false; });
    TOpenDialog open;
    EXPECT_FALSE(open.Execute());
}

TEST(TOpenDialog, FiltersBecomeQtNameFiltersAndARealDialogReturnsTheChosenFile)
{
    // The parts between the bars are read in pairs of description and patterns. Semicolons become
    // spaces, and the patterns go into brackets behind the description. A description that already
    // has brackets keeps them, so the second filter ends up with two groups.
    EXPECT_EQ(
        TOpenDialog::QtNameFilters(QStringLiteral("Text|*.txt|All (*.jpg;*.bmp)|*.jpg;*.bmp")),
        QStringList(
            { QStringLiteral("Text (*.txt)"), QStringLiteral("All (*.jpg;*.bmp) (*.jpg *.bmp)") }));
    THookGuard guard;
    TSaveDialog dialog;
    dialog.SetFilter(QStringLiteral("Text|*.txt"));
    dialog.SetDefaultExt(QStringLiteral("txt"));
    dialog.SetInitialDir(QDir::tempPath());
    WhenDialogShows([](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr);
        // The file name is given without an extension to see that the default one is added after a
        // real dialog too.
        fd->selectFile(QStringLiteral("zam_controls_dialog_test"));
        // accept is protected in QFileDialog but public in QDialog, hence the cast.
        static_cast<QDialog*>(fd)->accept();
    });
    ASSERT_TRUE(dialog.Execute());
    // Only the name is compared, as the directory may come back spelled differently.
    EXPECT_EQ(
        QFileInfo(dialog.FileName()).fileName(), QStringLiteral("zam_controls_dialog_test.txt"));
}

TEST(TFontDialog, TheDialogHookAndAUserPickAFont)
{
    THookGuard guard;
    TFontDialog dialog;
    dialog.Font()->SetName(QStringLiteral("細明體"));
    dialog.Font()->SetHeight(-12);
    Application()->SetDialogHook([](TCommonDialog* d) {
        // The hook gets every common dialog. It turns down those that are no font dialog, which is
        // why the colour dialog further down returns false.
        auto* fd = qobject_cast<TFontDialog*>(d);
        if (!fd)
            return false;
        fd->Font()->SetStyle(fsBold);
        return true;
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.Font()->Style(), TFontStyles(fsBold));

    TColorDialog colours;
    EXPECT_FALSE(colours.Execute());
    Application()->SetDialogHook(nullptr);
    colours.SetColor(clRed);
    // Accepting at once leaves the preset colour chosen, so clRed must survive the way into the Qt
    // dialog and back.
    WhenDialogShows([](QWidget* w) { static_cast<QDialog*>(w)->accept(); });
    ASSERT_TRUE(colours.Execute());
    EXPECT_EQ(colours.Color(), clRed);
}
