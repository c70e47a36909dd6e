// Fax mode of the send-out library: one TIFF Class F document per recipient, rendered on all
// cores, a job manifest, and the optional spool command per document. Layer: peers/sendwire.
#pragma once

#include "peers/sendwire/core/SendWireRecipients.h"
#include "peers/sendwire/core/SendWireSettings.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class TQRPageStore;

struct TFaxDocument {
    TSendWireRecipient Recipient;
    QString Number; // the diallable number
    QString FileName; // the TIFF file in the job folder
    QString SpoolJob; // the spool command's job id, when it answered one
    QString Error; // why the document or its spooling failed; empty when it did not
};

struct TFaxJobResult {
    QString JobFolder;
    QList<TFaxDocument> Documents; // written or failed, in recipient order
    QStringList Skipped; // keys of recipients without a usable fax number or pages
    int PagesWritten = 0;
    int DocumentsWritten = 0;
    int Spooled = 0;
    QString Error; // the job could not start (no job folder); empty otherwise
    // Time spent rendering and encoding the documents (all threads together: wall time).
    qint64 RenderMs = 0;

    // The send log's line: what was done, in one line.
    QString LogText() const;
};

class TFaxSendOut {
public:
    explicit TFaxSendOut(const TSendWireSettings& settings)
        : FSettings(settings)
    {
    }

    // Writes the job for the recipients from the store's pages (page numbers from 1; numbers
    // beyond the store are left out).
    TFaxJobResult Run(const TQRPageStore& store, const QList<TSendWireRecipient>& recipients,
        const QString& title, const QString& program,
        const QDateTime& time = QDateTime::currentDateTime());

private:
    void Spool(TFaxDocument& document) const;
    // The manifest of the job: `entries` are the documents' own, in recipient order.
    void WriteManifest(const TFaxJobResult& result, const QList<QJsonObject>& entries,
        const QString& title, const QString& program, const QDateTime& time) const;

    TSendWireSettings FSettings;
};

// The spool job id in a spool command's answer ("request id is 12 (group id 12) for host ...");
// empty when there is none.
QString SpoolJobId(const QString& answer);
