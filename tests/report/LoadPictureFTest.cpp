// The picture dialog: the formats it offers open, bitmaps and icons are saved in their own
// format, copy, paste and clear, and OK or cancel on the picture it edits.
#include "report/LoadPictureF.h"

#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/TOpenDialog.h"
#include "platform/controls/extctrls/TImage.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TPicture.h"
#include "report/ReportModule.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The sides differ, so swapped dimensions would be noticed. The red pixel lies off the centre:
// mirrored it would be at column 4, upside down in row 3, and a check at (2, 1) would fail.
QImage Sample()
{
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    image.setPixel(2, 1, qRgb(250, 0, 0));
    return image;
}

class LoadPictureFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        Dialog.reset(TClassRegistry::Create<TfrmPicture>(nullptr));
    }
    // The hook holds a pointer to this fixture while the application object outlives it, so it
    // must not stay set after the test.
    void TearDown() override { Application()->SetFileDialogHook(nullptr); }
    // The file dialogs answer with this file; the last dialog shown is kept.
    void AnswerFiles(const QString& fileName)
    {
        // The file name is captured by value because the hook runs later, when the dialog is asked
        // for. Shown holds the filter first and the default extension second, and it stays empty
        // if no dialog appears.
        Application()->SetFileDialogHook([this, fileName](TOpenDialog* dialog) {
            Shown = { dialog->Filter(), dialog->DefaultExt() };
            dialog->SetFileName(fileName);
            return true;
        });
    }
    TPicture* Picture() const { return Dialog->Image()->Picture(); }

    QTemporaryDir Folder;
    std::unique_ptr<TfrmPicture> Dialog;
    QStringList Shown;
};

TEST_F(LoadPictureFTest, OffersAndOpensThePictureFormatsThePlatformReads)
{
    const QString filter = TfrmPicture::PictureFilter();
    EXPECT_FALSE(filter.contains(QLatin1String("emf"), Qt::CaseInsensitive));
    EXPECT_FALSE(filter.contains(QLatin1String("wmf"), Qt::CaseInsensitive));
    // A filter is a list of descriptions and patterns separated by bars, so two bars in a row
    // would mean an empty part.
    EXPECT_FALSE(filter.contains(QLatin1String("||")));
    for (const char* ext : { "bmp", "jpg", "jpeg", "png" }) {
        SCOPED_TRACE(ext);
        EXPECT_TRUE(filter.contains(QStringLiteral("*.") + QLatin1String(ext)));
        const QString fileName = Folder.filePath(QStringLiteral("sample.") + QLatin1String(ext));
        // Comparing with a QByteArray compares the text and not the pointers. Without a format
        // name Qt chooses the format from the file's suffix.
        ASSERT_TRUE(Sample().save(fileName, ext == QByteArray("jpg") ? "JPEG" : nullptr));
        // The picture is emptied in each round, so a file that fails to open cannot pass on the
        // picture of the round before.
        Picture()->SetGraphic(nullptr);
        AnswerFiles(fileName);
        Dialog->OpenClick(Dialog.get());
        EXPECT_EQ(Shown.value(0), filter);
        ASSERT_FALSE(Picture()->Empty());
        EXPECT_EQ(QSize(Picture()->Width(), Picture()->Height()), QSize(7, 5));
    }
    EXPECT_TRUE(filter.contains(QLatin1String("*.ico")));
}

TEST_F(LoadPictureFTest, AFileThatIsNoPictureIsReportedAndThePictureStays)
{
    TBitmap bitmap;
    bitmap.SetImage(Sample());
    Picture()->SetGraphic(&bitmap);
    QStringList messages;
    Application()->SetMessageHook([&](const QString&, const QString& text, int, int result) {
        messages << text;
        // Handing back the given result answers the message with its default, so no box waits for
        // a user.
        return result;
    });
    // One name has a picture's suffix and the other does not; both must give exactly one message
    // and leave the 7 by 5 picture in place.
    for (const char* name : { "broken.bmp", "notes.txt" }) {
        SCOPED_TRACE(name);
        messages.clear();
        const QString fileName = Folder.filePath(QLatin1String(name));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
        file.close();
        AnswerFiles(fileName);
        EXPECT_NO_THROW(Dialog->OpenClick(Dialog.get()));
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(QSize(Picture()->Width(), Picture()->Height()), QSize(7, 5));
    }
    // The hook refers to the local message list, and TearDown clears only the file dialog hook, so
    // it is removed here.
    Application()->SetMessageHook(nullptr);
}

TEST_F(LoadPictureFTest, SavesABitmapInItsOwnFormatAndNoOtherKind)
{
    TBitmap bitmap;
    bitmap.SetImage(Sample());
    Picture()->SetGraphic(&bitmap);
    const QString fileName = Folder.filePath(QStringLiteral("out.bmp"));
    AnswerFiles(fileName);
    Dialog->SaveClick(Dialog.get());
    EXPECT_EQ(
        Shown, (QStringList { QStringLiteral("Bitmaps (*.bmp)|*.bmp"), QStringLiteral("bmp") }));
    QImage saved(fileName, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.pixel(2, 1), qRgb(250, 0, 0));

    // A JPEG picture is not saved: no dialog, no file.
    const QString jpeg = Folder.filePath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(Sample().save(jpeg, "JPEG"));
    Picture()->LoadFromFile(jpeg);
    // The bitmap's save filled this list, so it is emptied first. A file answer is still prepared,
    // so the missing file shows that the dialog was never asked.
    Shown.clear();
    AnswerFiles(Folder.filePath(QStringLiteral("out2.jpg")));
    Dialog->SaveClick(Dialog.get());
    EXPECT_TRUE(Shown.isEmpty());
    EXPECT_FALSE(QFile::exists(Folder.filePath(QStringLiteral("out2.jpg"))));
}

TEST_F(LoadPictureFTest, CopyPasteAndClear)
{
    TBitmap bitmap;
    bitmap.SetImage(Sample());
    Picture()->SetGraphic(&bitmap);
    Dialog->CopyClick(Dialog.get());
    // Clearing between copy and paste shows that the pasted picture comes from the clipboard and
    // that clearing leaves the clipboard alone.
    Dialog->ClearClick(Dialog.get());
    EXPECT_TRUE(Picture()->Empty());
    Dialog->PasteClick(Dialog.get());
    ASSERT_FALSE(Picture()->Empty());
    // The pasted image may have another pixel format, so it is converted before its colour is
    // compared with an opaque one.
    EXPECT_EQ(Picture()->Bitmap()->Image().convertToFormat(QImage::Format_RGB32).pixel(2, 1),
        qRgb(250, 0, 0));
}

TEST_F(LoadPictureFTest, EditTakesThePictureBackOnlyOnOk)
{
    // The flag is both the answer given and the result expected: after cancel the picture is still
    // there, after OK it has been emptied.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok);
        TPicture picture;
        TBitmap bitmap;
        bitmap.SetImage(Sample());
        picture.SetGraphic(&bitmap);
        // The user clears the picture in the dialog, then answers.
        QTimer::singleShot(0, [this, ok] {
            // Edit makes its own dialog and does not hand it out, so it is looked for among the
            // open forms, leaving out the fixture's dialog of the same class.
            for (int i = 0; i < Screen()->FormCount(); ++i)
                if (auto* dialog = qobject_cast<TfrmPicture*>(Screen()->Forms(i));
                    dialog && dialog != Dialog.get()) {
                    // This is an expectation and not an assertion: an assertion would leave the
                    // lambda before the modal result is set, and Edit would go on waiting.
                    EXPECT_FALSE(dialog->Image()->Picture()->Empty());
                    dialog->ClearClick(dialog);
                    dialog->SetModalResult(ok ? mrOk : mrCancel);
                }
        });
        EXPECT_EQ(TfrmPicture::Edit(&picture), ok);
        EXPECT_EQ(picture.Empty(), ok);
    }
}

}
