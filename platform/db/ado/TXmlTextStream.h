// TXmlTextStream: a memory stream of a text's UTF-8 bytes, encoded piece by piece as they are
// read. Layer: platform/db.
//
// A data set that is given one may read the text itself instead of its bytes, so that a large
// answer is never held as UTF-8 at all.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

class TXmlTextStream : public QIODevice {
public:
    // The text must outlive the stream.
    explicit TXmlTextStream(const QString& text);

    const QString& Text() const { return FText; }
    bool isSequential() const override { return false; }
    qint64 size() const override { return FSize; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    qint64 Encode(char* out, qint64 maxSize);

    const QString& FText;
    qint64 FSize = 0;
    qint64 FBytePos = 0;
    qsizetype FCharPos = 0;
    QByteArray FPending;
};
