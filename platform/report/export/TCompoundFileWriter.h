// A small writer of OLE compound files (version 3, 512-byte sectors): the container of the
// Excel workbook. Layer: platform/report.
//
// Every stream is kept in regular sectors; a stream shorter than the mini-stream cutoff (4096
// bytes) is padded with zeros to the cutoff, so the file needs no mini stream.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class TCompoundFileWriter {
public:
    // Adds a stream below the root storage; names are at most 31 characters.
    void AddStream(const QString& name, const QByteArray& data);
    // The whole file.
    QByteArray Build() const;

private:
    struct Stream {
        QString Name;
        QByteArray Data;
    };
    QList<Stream> FStreams;
};
