// The batch fax end to end: the plug-in library in the reference host, headless, on a demo
// installation. The window previews the first contact, faxes every contact one page each to the
// contact's own fax number (one TIFF per customer and fax number) and logs the send-out; an
// incomplete contact or a blank subject stop it with the host's message.
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// Drives the host program as a child process and judges it from outside: by its exit code, by
// prefixed lines on its standard output, and by the files it leaves in an installation directory.
// The fixture first makes a demo installation in a temporary directory; a test then replays button
// and field actions in one host run and reads back the outbox manifests, the TIFF files and the
// send log. Nothing is shared in memory with the host, so whatever passes from one run to the next
// passes through that directory.
struct TRun {
    int ExitCode = -1;
    QString Output;
    QString Errors;
    // Gives the rest of each output line that starts with the prefix, in output order. A line that
    // is the prefix alone yields an empty string, so "printed with no value" (one empty entry)
    // stays distinct from "not printed" (an empty list).
    QStringList Lines(const QString& prefix) const
    {
        QStringList lines;
        for (const QString& l : Output.split(u'\n'))
            if (l.startsWith(prefix))
                lines.append(l.mid(prefix.size()));
        return lines;
    }
};

QString Built(const QString& relative)
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(relative);
}

// Blocks until the host ends. ExitCode keeps its initial -1 when the host cannot start, runs out
// of time or crashes, so a test that expects 0 fails in all three cases.
TRun Host(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the host create and draw its windows on a machine without a
    // display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(Built(QStringLiteral("bin/zamhost")), arguments);
    TRun run;
    // The limit is in milliseconds, so two minutes. After the kill a second wait collects the
    // process, so that the QProcess is not destroyed while its child still runs.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        run.Errors = QStringLiteral("timed out");
        return run;
    }
    // The exit code of a process means something only after a normal exit; a crash is mapped to -1
    // here.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = QString::fromUtf8(process.readAllStandardOutput());
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// One fax document of a job, as its manifest names it, with its pages and picture height.
struct TFaxFile {
    QString Key;
    QString Fax;
    QList<int> Pages;
    // Counted in the TIFF itself, independently of the manifest's page list, so the two can be
    // checked against each other. It stays 0 when the TIFF does not open.
    int TiffPages = 0;
    int PageHeight = 0;
};

// The first page of a fax document as a picture, drawn at its resolution's proportions.
QImage FaxPicture(const QString& fileName)
{
    // Stays null when the file does not open or its pixels cannot be read; the caller has to test
    // for that.
    QImage image;
    if (TIFF* t = TIFFOpen(QFile::encodeName(fileName).constData(), "r")) {
        uint32_t width = 0, height = 0;
        // These values hold when the file has no resolution tags, because TIFFGetField leaves its
        // argument untouched for a missing tag.
        float xdpi = 204, ydpi = 196;
        TIFFGetField(t, TIFFTAG_IMAGEWIDTH, &width);
        TIFFGetField(t, TIFFTAG_IMAGELENGTH, &height);
        TIFFGetField(t, TIFFTAG_XRESOLUTION, &xdpi);
        TIFFGetField(t, TIFFTAG_YRESOLUTION, &ydpi);
        QImage rgba(int(width), int(height), QImage::Format_RGBA8888);
        // The pixels go straight into the QImage: a 32-bit format has no padding between rows, and
        // the top-left orientation matches the row order of QImage. Fax pixels need not be square,
        // so only the height is then scaled: 1000 rows at 204 x 196 become 1040, and at 204 x 98
        // they become 2081.
        if (TIFFReadRGBAImageOriented(
                t, width, height, reinterpret_cast<uint32_t*>(rgba.bits()), ORIENTATION_TOPLEFT, 0))
            image = rgba.scaled(int(width), int(height * xdpi / ydpi));
        TIFFClose(t);
    }
    return image;
}

// Reduces a fax number to its digits so that different spellings compare equal: "(04)2220-0102"
// and "04-2220-0102" both give 0422200102.
QString Digits(const QString& text)
{
    QString d;
    for (QChar c : text)
        if (c.isDigit())
            d += c;
    return d;
}

// GoogleTest builds a new fixture object for each test, so each one starts from its own demo
// installation, and no outbox or log entry leaks from one test into another.
class BatchFaxHost : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(Built(QStringLiteral("lib/libbfax07.so"))));
        const TRun demo
            = Host({ QStringLiteral("--install"), Install.path(), QStringLiteral("--init-demo") });
        // A fatal failure in SetUp keeps the test body from running, so a broken installation is
        // reported here and not as a string of missing files later.
        ASSERT_EQ(demo.ExitCode, 0) << demo.Errors.toStdString();
        // The demo installation holds the send-out library, where the report form looks for it.
        ASSERT_TRUE(QFile::exists(Install.filePath(QStringLiteral("BIN/libSendWire.so"))));
    }
    // Runs the statements in a host process of their own. That process has ended before Window
    // starts the next one, so the rows must have reached the installation by then.
    TRun Sql(const QString& statement)
    {
        return Host(
            { QStringLiteral("--install"), Install.path(), QStringLiteral("--sql"), statement });
    }
    // Opens the window for one activity and replays the actions. Each action becomes its own
    // "--do" pair and the order of the list is kept, so a click must come after the settings it
    // depends on.
    TRun Window(const QString& activity, const QStringList& actions)
    {
        QStringList arguments { QStringLiteral("--install"), Install.path(),
            QStringLiteral("--param"), activity, QStringLiteral("--headless"),
            QStringLiteral("--snap"), Install.filePath(QStringLiteral("screens")) };
        for (const QString& a : actions)
            arguments << QStringLiteral("--do") << a;
        return Host(arguments);
    }
    // The fax documents of every job in the outbox, in the order of the manifests.
    QList<TFaxFile> FaxFiles() const
    {
        QList<TFaxFile> files;
        QDir outbox(Install.filePath(QStringLiteral("FAX/outbox")));
        // Sorting by name makes the order repeatable, which matters to a test that compares two
        // runs index by index.
        for (const QString& job : outbox.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            QFile manifest(outbox.filePath(job + QStringLiteral("/manifest.json")));
            if (!manifest.open(QIODevice::ReadOnly))
                continue;
            // Text that is not valid JSON gives an empty object here, so such a job adds no
            // recipients.
            const QJsonObject root = QJsonDocument::fromJson(manifest.readAll()).object();
            for (const QJsonValue& r : root.value(QStringLiteral("recipients")).toArray()) {
                const QJsonObject o = r.toObject();
                TFaxFile f;
                f.Key = o.value(QStringLiteral("key")).toString();
                f.Fax = o.value(QStringLiteral("fax")).toString();
                for (const QJsonValue& p : o.value(QStringLiteral("pages")).toArray())
                    f.Pages.append(p.toInt());
                const QString tiff
                    = outbox.filePath(job + u'/' + o.value(QStringLiteral("file")).toString());
                // A recipient whose TIFF does not open is still appended, with 0 pages, so it
                // shows up as a failed page count and not as a shorter list.
                if (TIFF* t = TIFFOpen(QFile::encodeName(tiff).constData(), "r")) {
                    // Each page of a TIFF is one directory. Counting them leaves the first one
                    // current, so the length read next is the height of the first page in pixels.
                    f.TiffPages = TIFFNumberOfDirectories(t);
                    uint32_t length = 0;
                    TIFFGetField(t, TIFFTAG_IMAGELENGTH, &length);
                    f.PageHeight = int(length);
                    TIFFClose(t);
                }
                files.append(f);
            }
        }
        return files;
    }
    // Lists the TIFF files found on disk without consulting the manifests, again sorted by job and
    // then by file.
    QStringList FaxFileNames() const
    {
        QStringList names;
        QDir outbox(Install.filePath(QStringLiteral("FAX/outbox")));
        for (const QString& job : outbox.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            for (const QString& f :
                QDir(outbox.filePath(job))
                    .entryList({ QStringLiteral("*.tif") }, QDir::Files, QDir::Name))
                names.append(outbox.filePath(job + u'/' + f));
        return names;
    }
    // An absent log gives an empty list, the same as a log without lines, so a test can check
    // "nothing sent" without caring whether the file was created.
    QStringList LogLines() const
    {
        QFile log(Install.filePath(QStringLiteral("LOG/Sendout.Log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder big5("Big5");
        return QString(big5.decode(log.readAll()))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    // The directory and all that the host wrote into it are removed when the fixture is destroyed.
    // Files meant to outlive the test have to be copied out first.
    QTemporaryDir Install;
};

}

TEST_F(BatchFaxHost, PreviewOfTheFirstContactThenAFaxToEveryContact)
{
    const TRun run = Window(QStringLiteral("A113090001"),
        { QStringLiteral("check:cboCustName=1"), QStringLiteral("check:cboIQB005=1"),
            QStringLiteral("check:cboIqb006=1"), QStringLiteral("click:btnPreView"),
            QStringLiteral("click:btnFax") });
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString() << run.Errors.toStdString();
    EXPECT_EQ(run.Lines(QStringLiteral("WINDOW ")), QStringList { QStringLiteral("整批傳真") });
    EXPECT_TRUE(run.Lines(QStringLiteral("MESSAGE ")).isEmpty()) << run.Output.toStdString();
    // The preview window was shown (and saved) before the option form was closed.
    const QStringList screens = run.Lines(QStringLiteral("SCREEN "));
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(screens.size(), 2) << run.Output.toStdString();
    EXPECT_TRUE(screens[0].endsWith(QStringLiteral("-TRPPreview.png"))) << screens[0].toStdString();
    EXPECT_TRUE(screens[1].endsWith(QStringLiteral("-ToptBfax07.png"))) << screens[1].toStdString();
    const QImage preview(screens[0]);
    // An image that failed to load has width 0, so this also proves that the saved picture can be
    // read.
    EXPECT_GT(preview.width(), 400);
    // The screens, for a person to look at: option form, preview, and a fax page as it prints.
    QDir shots(Built(QStringLiteral("screens/batchfax")));
    shots.mkpath(QStringLiteral("."));
    const QList<QPair<QString, QString>> copies { { screens[1],
                                                      QStringLiteral("01-option-form.png") },
        { screens[0], QStringLiteral("02-preview.png") } };
    for (const auto& [from, to] : copies) {
        // QFile::copy refuses to overwrite, so the picture of an earlier run has to go first.
        QFile::remove(shots.filePath(to));
        EXPECT_TRUE(QFile::copy(from, shots.filePath(to)));
    }

    // Four customers: four documents of one page, each to its contact's fax number.
    const QMap<QString, QString> faxOf { { QStringLiteral("C0001"),
                                             QStringLiteral("(02)2311-0002") },
        { QStringLiteral("C0002"), QStringLiteral("(04)2220-0102") },
        { QStringLiteral("P0001"), QStringLiteral("(07)331-2002") },
        { QStringLiteral("P0002"), QStringLiteral("(03)425-3002") } };
    const QList<TFaxFile> files = FaxFiles();
    ASSERT_EQ(files.size(), 4);
    QStringList keys;
    for (const TFaxFile& f : files) {
        SCOPED_TRACE(f.Key.toStdString());
        keys.append(f.Key);
        // An unexpected key looks up an empty number, which has no digits and so fails against any
        // real fax number.
        EXPECT_EQ(Digits(f.Fax), Digits(faxOf.value(f.Key)));
        EXPECT_EQ(f.Pages.size(), 1);
        EXPECT_EQ(f.TiffPages, 1);
    }
    keys.sort();
    // QMap returns its keys sorted, hence the sort above. Equal lists also rule out a customer who
    // appears twice while another is missing.
    EXPECT_EQ(keys, faxOf.keys());
    // With no file at all, value(0) gives an empty name and the picture stays null, which the next
    // check reports.
    const QImage fax = FaxPicture(FaxFileNames().value(0));
    ASSERT_FALSE(fax.isNull());
    // FaxPicture scales only the height, so this is the pixel width stored in the TIFF.
    EXPECT_EQ(fax.width(), 1728);
    EXPECT_TRUE(fax.save(shots.filePath(QStringLiteral("03-fax-page.png"))));

    // One line in the send log: time, user, company, program and the library's text.
    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), 1);
    const QStringList columns = log.first().split(u'\t');
    ASSERT_EQ(columns.size(), 5) << log.first().toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(columns[0])
                    .hasMatch());
    EXPECT_EQ(columns.mid(1, 3),
        (QStringList { QStringLiteral("A001"), QStringLiteral("01"), QStringLiteral("BFAX07") }));
    EXPECT_FALSE(columns[4].isEmpty());
}

TEST_F(BatchFaxHost, ContactsOfOneCustomerGoToTheirOwnFaxNumbers)
{
    // An activity whose number holds a quote: two contacts of one customer with two fax numbers,
    // two of another with one number written two ways.
    const QString rows
        = QStringLiteral("insert into CRMIQA values ('A11''39', '說明會', '20241001', '20241001', "
                         "'1400', '1530', '林美玲', '客服部', "
                         "'新品說明', '歡迎參加', 'A001', '2024-09-20 10:00:00', null, null);"
                         "insert into CRMIQB values ('A11''39', 'K1', '', 'C0001', '王大同', "
                         "'經理', '', '1', '', '', '(02)2311-0002', 'A001', null, null, null);"
                         "insert into CRMIQB values ('A11''39', 'K2', '', 'C0001', '李文華', "
                         "'課長', '', '2', '', '', '(02)2311-0099', 'A001', null, null, null);"
                         "insert into CRMIQB values ('A11''39', 'K3', '', 'C0002', '張淑芬', "
                         "'副理', '', '3', '', '', '(04)2220-0102', 'A001', null, null, null);"
                         "insert into CRMIQB values ('A11''39', 'K4', '', 'C0002', '黃建國', "
                         "'主任', '', '4', '', '', '04-2220-0102', 'A001', null, null, null);");
    ASSERT_EQ(Sql(rows).ExitCode, 0);
    // The quote is doubled in the SQL text above but single here: the host gets the plain activity
    // number and has to cope with the quote in its own queries.
    const TRun run = Window(QStringLiteral("A11'39"), { QStringLiteral("click:btnFax") });
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString() << run.Errors.toStdString();
    // Inserting under an existing number replaces the earlier document. Were the two contacts of
    // C0002 sent separately, the size would still be 3, and the page count of 2 below is what
    // would fail.
    QMap<QString, TFaxFile> byFax;
    for (const TFaxFile& f : FaxFiles())
        byFax.insert(Digits(f.Fax), f);
    ASSERT_EQ(byFax.size(), 3) << run.Output.toStdString();
    EXPECT_EQ(byFax.value(QStringLiteral("0223110002")).TiffPages, 1);
    EXPECT_EQ(byFax.value(QStringLiteral("0223110099")).TiffPages, 1);
    EXPECT_EQ(byFax.value(QStringLiteral("0422200102")).TiffPages, 2);
    // Both documents belong to customer C0001, so the customer number alone cannot be the key when
    // a customer has several fax numbers.
    EXPECT_NE(byFax.value(QStringLiteral("0223110002")).Key,
        byFax.value(QStringLiteral("0223110099")).Key);
}

TEST_F(BatchFaxHost, WithoutTheCoverThePagesAreShorterAndStillSent)
{
    // The first run leaves the cover option at its initial state; the second clicks it once, which
    // turns the cover off.
    ASSERT_EQ(Window(QStringLiteral("A113090001"), { QStringLiteral("click:btnFax") }).ExitCode, 0);
    const QList<TFaxFile> withCover = FaxFiles();
    ASSERT_EQ(withCover.size(), 4);
    // Without this, FaxFiles would return the jobs of both runs. The log lies outside the outbox
    // and is kept, hence the two lines expected at the end.
    QDir(Install.filePath(QStringLiteral("FAX/outbox"))).removeRecursively();
    const TRun run = Window(QStringLiteral("A113090001"),
        { QStringLiteral("click:cboPrintPageHeader"), QStringLiteral("click:btnFax") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QList<TFaxFile> without = FaxFiles();
    ASSERT_EQ(without.size(), 4);
    // Pairing by index relies on both runs writing the same contacts in the same order.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(without[i].TiffPages, 1);
        EXPECT_LT(without[i].PageHeight, withCover[i].PageHeight);
    }
    EXPECT_EQ(LogLines().size(), 2);
}

TEST_F(BatchFaxHost, AnIncompleteContactIsNamedAndNoWindowShown)
{
    const TRun run = Window(QStringLiteral("A113090002"), {});
    // A silent abort: the host takes it as the window's end, not as a failure.
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Lines(QStringLiteral("WINDOW ")).isEmpty()) << run.Output.toStdString();
    const QStringList messages = run.Lines(QStringLiteral("MESSAGE "));
    ASSERT_EQ(messages.size(), 1) << run.Output.toStdString();
    EXPECT_TRUE(messages.first().contains(QStringLiteral("聯絡人[C02]")))
        << messages.first().toStdString();
}

TEST_F(BatchFaxHost, ABlankSubjectSendsNothing)
{
    // Three spaces rather than an empty text, so a check for length alone would let it through.
    // The message repeats the subject in brackets with its spaces untrimmed.
    const TRun run = Window(QStringLiteral("A113090001"),
        { QStringLiteral("set:edSubject=   "), QStringLiteral("click:btnFax") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.Lines(QStringLiteral("MESSAGE ")),
        QStringList { QStringLiteral("整批傳真 | 主旨不可空白！[   ]") });
    EXPECT_TRUE(FaxFiles().isEmpty());
    EXPECT_TRUE(LogLines().isEmpty());
}

TEST_F(BatchFaxHost, TheCloseButtonEndsTheWindow)
{
    const TRun run = Window(QStringLiteral("A113090001"), { QStringLiteral("click:btnClose") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    // One empty string means that the RETURN line was printed with nothing after it; an empty list
    // would mean that it was never printed.
    EXPECT_EQ(run.Lines(QStringLiteral("RETURN ")), QStringList { QString() });
    EXPECT_TRUE(FaxFiles().isEmpty());
}
