// Fax jobs: documents rendered in parallel, manifest, spooling. Layer: peers/sendwire.
#include "peers/sendwire/core/TFaxSendOut.h"

#include "peers/sendwire/core/TSendWireJobFolder.h"
#include "peers/sendwire/fax/TFaxTiffWriter.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/rtl/Exceptions.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numeric>
#include <optional>
#include <thread>
#include <vector>

namespace {

// No more lines than fit the paper: a rounded-up last line makes an A4 page 297.02 mm long,
// longer than a fax server's A4, which then has the document converted.
int FittingLines(double pageLength)
{
    // The small addition absorbs rounding error: 2288.9999999 lines count as 2289 rather than
    // 2288. The lower limit of 1 is there because the TIFF writer refuses a page without lines.
    return qMax(1, int(std::floor(PageUnits::ToPixels(pageLength, FaxPage::DpiY) + 1e-6)));
}

// The document's entry in the job's manifest.
QJsonObject ManifestEntry(const TFaxDocument& d)
{
    QJsonArray pages;
    for (int p : d.Recipient.Pages)
        pages.append(p);
    QJsonObject o { { QStringLiteral("key"), d.Recipient.Key }, { QStringLiteral("fax"), d.Number },
        { QStringLiteral("pages"), pages },
        { QStringLiteral("file"),
            d.Error.isEmpty() ? QFileInfo(d.FileName).fileName() : QString() } };
    if (!d.SpoolJob.isEmpty())
        o.insert(QStringLiteral("spoolJob"), d.SpoolJob);
    if (!d.Error.isEmpty())
        o.insert(QStringLiteral("error"), d.Error);
    return o;
}

// The threads that write a job's documents, one TIFF each, with the manifest entry of each.
// They start at once and load their fonts (a thread's first use of a font loads it under Qt's
// process-wide font lock, so that threads starting together queue for it) while the calling
// thread prepares the job; Write() lets them take the documents, longest first, so that no
// thread is left with a long one at the end, and the calling thread joins in. The destructor
// waits for the threads; without a Write() they end without writing anything.
class TDocumentWriters {
public:
    TDocumentWriters(const TQRPageStore& store, QList<TFaxDocument>& documents,
        QList<QJsonObject>& entries, const TFaxTiffOptions& options, int threads)
        : FStore(store)
        , FDocuments(documents.data())
        , FEntries(entries.data())
        , FOptions(options)
        , FOrder(documents.size())
        , FWorking(qMax(threads, 1))
    {
        std::iota(FOrder.begin(), FOrder.end(), 0);
        std::stable_sort(FOrder.begin(), FOrder.end(), [&](int a, int b) {
            return documents[a].Recipient.Pages.size() > documents[b].Recipient.Pages.size();
        });
        // This thread's fonts first (already loaded when it is the store's own thread), before
        // the others queue for the font lock.
        FCallerRenderer.LoadFonts(store);
        FPool.reserve(size_t(qMax(threads - 1, 0)));
        try {
            for (int t = 1; t < threads; ++t)
                FPool.emplace_back([this] { Work(false); });
        } catch (...) {
            Open(Stop);
            Join();
            throw;
        }
    }
    ~TDocumentWriters()
    {
        Open(Stop);
        Join();
    }
    TDocumentWriters(const TDocumentWriters&) = delete;
    TDocumentWriters& operator=(const TDocumentWriters&) = delete;

    // Writes every document; returns when all are written or failed.
    void Write()
    {
        Open(Go);
        Work(true);
        // Each thread, this one too, counts itself out when it finds no more documents.
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return FWorking == 0; });
    }

private:
    enum { Waiting, Go, Stop };

    void Open(int state)
    {
        {
            const std::lock_guard lock(FMutex);
            if (FGate != Waiting)
                return;
            FGate = state;
        }
        FChanged.notify_all();
    }
    void Join()
    {
        for (std::thread& t : FPool)
            if (t.joinable())
                t.join();
    }
    // The calling thread has its fonts loaded before the others start.
    void Work(bool caller)
    {
        // One renderer a thread: its buffers and text layouts are reused from page to page.
        std::optional<TQRFaxRenderer> own;
        TQRFaxRenderer& renderer = caller ? FCallerRenderer : own.emplace();
        if (!caller) {
            // One thread at a time: the others wait here, not in the queue for Qt's font lock,
            // where threads that already render would wait behind all of them.
            const std::lock_guard loading(FLoading);
            renderer.LoadFonts(FStore);
        }
        bool go = false;
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FGate != Waiting; });
            go = FGate == Go;
        }
        if (go)
            for (qsizetype n = FNext++; n < FOrder.size(); n = FNext++)
                WriteDocument(renderer, FOrder[n]);
        // Counted out before its renderer is freed: the job goes on meanwhile.
        bool last = false;
        {
            const std::lock_guard lock(FMutex);
            last = --FWorking == 0;
        }
        if (last)
            FChanged.notify_all();
    }
    void WriteDocument(TQRFaxRenderer& renderer, int index)
    {
        TFaxDocument& d = FDocuments[index];
        try {
            TFaxTiffWriter writer(d.FileName, int(d.Recipient.Pages.size()), FOptions);
            for (int page : d.Recipient.Pages) {
                const uchar* bits = renderer.RenderBits(FStore, page - 1);
                writer.AddBits(bits,
                    qMin(renderer.Height(), FittingLines(FStore.PageSize(page - 1).height())));
            }
            writer.Commit();
        } catch (const Exception& e) {
            d.Error = e.Message();
        } catch (const std::exception& e) {
            d.Error = QString::fromLocal8Bit(e.what());
        }
        FEntries[index] = ManifestEntry(d);
    }

    const TQRPageStore& FStore;
    TFaxDocument* const FDocuments;
    QJsonObject* const FEntries;
    const TFaxTiffOptions FOptions;
    QList<int> FOrder;
    TQRFaxRenderer FCallerRenderer;
    std::vector<std::thread> FPool;
    std::mutex FLoading;
    std::mutex FMutex; // guards FGate and FWorking
    std::condition_variable FChanged;
    int FGate = Waiting;
    int FWorking; // the threads, this one too, that may still write a document
    std::atomic<qsizetype> FNext { 0 };
};

}

// A job error replaces the whole summary. Otherwise a document whose spooling failed is counted
// among the written ones and also listed by key among the failed ones.
QString TFaxJobResult::LogText() const
{
    if (!Error.isEmpty())
        return OneLine(Error);
    QStringList failed;
    for (const TFaxDocument& d : Documents)
        if (!d.Error.isEmpty())
            failed.append(d.Recipient.Key);
    QString text
        = QStringLiteral("傳真 %1 位收件人共 %2 頁").arg(DocumentsWritten).arg(PagesWritten);
    if (!JobFolder.isEmpty())
        text += QStringLiteral("，已寫入 ") + JobFolder;
    if (Spooled > 0)
        text += QStringLiteral("，已送交傳真佇列 %1 份").arg(Spooled);
    if (!failed.isEmpty())
        text += QStringLiteral("；失敗：") + failed.join(QStringLiteral("、"));
    if (!Skipped.isEmpty())
        text += QStringLiteral("；略過無傳真號碼：") + Skipped.join(QStringLiteral("、"));
    return OneLine(text);
}

QString SpoolJobId(const QString& answer)
{
    static const QRegularExpression re(QStringLiteral("request id is (\\d+)"));
    const QRegularExpressionMatch m = re.match(answer);
    return m.hasMatch() ? m.captured(1) : QString();
}

TFaxJobResult TFaxSendOut::Run(const TQRPageStore& store,
    const QList<TSendWireRecipient>& recipients, const QString& title, const QString& program,
    const QDateTime& time)
{
    TFaxJobResult result;
    QList<TFaxDocument> documents;
    for (const TSendWireRecipient& r : recipients) {
        TFaxDocument d;
        d.Recipient = r;
        d.Recipient.Pages.removeIf([&](int p) { return p > store.PageCount(); });
        d.Number = DiallableNumber(r.Fax);
        if (d.Number.isEmpty() || d.Recipient.Pages.isEmpty())
            result.Skipped.append(r.Key);
        else
            documents.append(d);
    }
    if (documents.isEmpty())
        return result;

    TFaxTiffOptions options;
    options.Resolution = FSettings.Fine ? TFaxResolution::Fine : TFaxResolution::Normal;
    // The job folder is new (MakeJobFolder), so no writer before this job left files in it; a
    // sweep per document would read the growing folder once per recipient, under the folder's
    // lock that every other thread's file creation waits for.
    options.RemoveStaleFiles = false;
    QList<QJsonObject> entries(documents.size());
    QElapsedTimer timer;
    timer.start();
    // The threads start first and load their fonts while this one makes the job folder.
    std::optional<TDocumentWriters> writers;
    writers.emplace(
        store, documents, entries, options, qMin(FSettings.ThreadCount(), int(documents.size())));
    result.JobFolder = MakeJobFolder(FSettings.Outbox, time);
    if (result.JobFolder.isEmpty()) {
        result.Error = QStringLiteral("無法建立傳真工作資料夾 ") + FSettings.Outbox;
        return result;
    }
    for (int i = 0; i < documents.size(); ++i)
        documents[i].FileName
            = result.JobFolder + QStringLiteral("fax%1.tif").arg(i + 1, 4, 10, QLatin1Char('0'));
    writers->Write();
    result.RenderMs = timer.elapsed();
    // The spool command's processes start once the other threads have ended: a process is
    // best forked with one thread. Without spooling the threads end (their fonts and buffers
    // freed) while the manifest is written, and the writers' destructor waits for them.
    if (!FSettings.SpoolCommand.isEmpty())
        writers.reset();

    for (int i = 0; i < documents.size(); ++i) {
        TFaxDocument& d = documents[i];
        if (!d.Error.isEmpty())
            continue;
        ++result.DocumentsWritten;
        result.PagesWritten += int(d.Recipient.Pages.size());
        if (!FSettings.SpoolCommand.isEmpty()) {
            Spool(d);
            if (d.Error.isEmpty())
                ++result.Spooled;
            entries[i] = ManifestEntry(d);
        }
    }
    result.Documents = documents;
    WriteManifest(result, entries, title, program, time);
    return result;
}

void TFaxSendOut::Spool(TFaxDocument& d) const
{
    QStringList args = QProcess::splitCommand(FSettings.SpoolCommand);
    if (args.isEmpty())
        return;
    // Replacing after the split keeps a path with spaces in one argument.
    for (QString& a : args) {
        a.replace(QStringLiteral("{number}"), d.Number);
        a.replace(QStringLiteral("{file}"), d.FileName);
    }
    const QString programName = args.takeFirst();
    QProcess process;
    // Merging the channels lets readAll below find the job id or the failure text whether the
    // program prints it to standard output or standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(programName, args);
    // The timeout applies to starting and to finishing separately, so with 60000 ms one document
    // can hold the caller for about two minutes.
    if (!process.waitForStarted(FSettings.SpoolTimeoutMs)) {
        d.Error = QStringLiteral("無法執行 ") + programName;
        return;
    }
    // A program that reads its standard input sees the end at once instead of waiting until the
    // timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(FSettings.SpoolTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        d.Error = programName + QStringLiteral(" 逾時");
        return;
    }
    const QString answer = QString::fromLocal8Bit(process.readAll());
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        d.Error = programName + QStringLiteral(" 失敗: ") + answer.simplified();
        return;
    }
    // May stay empty after a success, when the program's answer has no request id in the expected
    // wording.
    d.SpoolJob = SpoolJobId(answer);
}

void TFaxSendOut::WriteManifest(const TFaxJobResult& result, const QList<QJsonObject>& entries,
    const QString& title, const QString& program, const QDateTime& time) const
{
    QJsonArray list;
    for (const QJsonObject& o : entries)
        list.append(o);
    QJsonArray skipped;
    for (const QString& k : result.Skipped)
        skipped.append(k);
    const QJsonObject manifest { { QStringLiteral("kind"), QStringLiteral("fax") },
        { QStringLiteral("title"), title }, { QStringLiteral("program"), program },
        { QStringLiteral("time"), time.toString(Qt::ISODate) },
        { QStringLiteral("recipients"), list }, { QStringLiteral("skipped"), skipped } };
    QSaveFile file(result.JobFolder + QStringLiteral("manifest.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(manifest).toJson());
        file.commit();
    }
}
