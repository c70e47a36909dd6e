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
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// No more lines than fit the paper: a rounded-up last line makes an A4 page 297.02 mm long,
// longer than a fax server's A4, which then has the document converted.
int FittingLines(double pageLength)
{
    return qMax(1, int(std::floor(PageUnits::ToPixels(pageLength, FaxPage::DpiY) + 1e-6)));
}

}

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
    result.JobFolder = MakeJobFolder(FSettings.Outbox, time);
    if (result.JobFolder.isEmpty()) {
        result.Error = QStringLiteral("無法建立傳真工作資料夾 ") + FSettings.Outbox;
        return result;
    }
    for (int i = 0; i < documents.size(); ++i)
        documents[i].FileName
            = result.JobFolder + QStringLiteral("fax%1.tif").arg(i + 1, 4, 10, QLatin1Char('0'));

    QElapsedTimer timer;
    timer.start();
    RenderDocuments(store, documents);
    result.RenderMs = timer.elapsed();

    for (TFaxDocument& d : documents) {
        if (!d.Error.isEmpty())
            continue;
        ++result.DocumentsWritten;
        result.PagesWritten += int(d.Recipient.Pages.size());
        if (!FSettings.SpoolCommand.isEmpty()) {
            Spool(d);
            if (d.Error.isEmpty())
                ++result.Spooled;
        }
    }
    result.Documents = documents;
    WriteManifest(result, title, program, time);
    return result;
}

void TFaxSendOut::RenderDocuments(const TQRPageStore& store, QList<TFaxDocument>& documents) const
{
    TFaxTiffOptions options;
    options.Resolution = FSettings.Fine ? TFaxResolution::Fine : TFaxResolution::Normal;
    // The job folder is new (MakeJobFolder), so no writer before this job left files in it; a
    // sweep per document would read the growing folder once per recipient, under the folder's
    // lock that every other thread's file creation waits for.
    options.RemoveStaleFiles = false;
    std::atomic<int> next { 0 };
    auto work = [&]() {
        // One renderer a thread: its buffers and text layouts are reused from page to page.
        TQRFaxRenderer renderer;
        for (int i = next++; i < documents.size(); i = next++) {
            TFaxDocument& d = documents[i];
            try {
                TFaxTiffWriter writer(d.FileName, int(d.Recipient.Pages.size()), options);
                for (int page : d.Recipient.Pages) {
                    const uchar* bits = renderer.RenderBits(store, page - 1);
                    writer.AddBits(bits,
                        qMin(renderer.Height(), FittingLines(store.PageSize(page - 1).height())));
                }
                writer.Commit();
            } catch (const Exception& e) {
                d.Error = e.Message();
            } catch (const std::exception& e) {
                d.Error = QString::fromLocal8Bit(e.what());
            }
        }
    };
    const int threads = qMin(FSettings.ThreadCount(), int(documents.size()));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
}

void TFaxSendOut::Spool(TFaxDocument& d) const
{
    QStringList args = QProcess::splitCommand(FSettings.SpoolCommand);
    if (args.isEmpty())
        return;
    for (QString& a : args) {
        a.replace(QStringLiteral("{number}"), d.Number);
        a.replace(QStringLiteral("{file}"), d.FileName);
    }
    const QString programName = args.takeFirst();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(programName, args);
    if (!process.waitForStarted(FSettings.SpoolTimeoutMs)) {
        d.Error = QStringLiteral("無法執行 ") + programName;
        return;
    }
    process.closeWriteChannel();
    if (!process.waitForFinished(FSettings.SpoolTimeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        d.Error = programName + QStringLiteral(" 逾時");
        return;
    }
    const QString answer = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        d.Error = programName + QStringLiteral(" 失敗: ") + answer.simplified();
        return;
    }
    d.SpoolJob = SpoolJobId(answer);
}

void TFaxSendOut::WriteManifest(const TFaxJobResult& result, const QString& title,
    const QString& program, const QDateTime& time) const
{
    QJsonArray list;
    for (const TFaxDocument& d : result.Documents) {
        QJsonArray pages;
        for (int p : d.Recipient.Pages)
            pages.append(p);
        QJsonObject o { { QStringLiteral("key"), d.Recipient.Key },
            { QStringLiteral("fax"), d.Number }, { QStringLiteral("pages"), pages },
            { QStringLiteral("file"),
                d.Error.isEmpty() ? QFileInfo(d.FileName).fileName() : QString() } };
        if (!d.SpoolJob.isEmpty())
            o.insert(QStringLiteral("spoolJob"), d.SpoolJob);
        if (!d.Error.isEmpty())
            o.insert(QStringLiteral("error"), d.Error);
        list.append(o);
    }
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
