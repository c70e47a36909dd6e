// The engine's page file: the generated pages saved whole and loaded back. Layer: platform/report.
//
// Format: "ZQRP" magic, a format version (quint16), then QDataStream (Qt 6.4 stream version,
// little-endian) sections: fonts, pens, brushes, texts, pictures (PNG), pages with their items.
// The file extension is "QRP".
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QIODevice>

class TQRPageFile {
public:
    static constexpr quint16 Version = 1;
    static QString Extension() { return QStringLiteral("QRP"); }

    // Writes every page of the store to the file through QSaveFile. Raises EFCreateError when
    // the file cannot be written.
    static void Save(const TQRPageStore& store, const QString& fileName);
    // Replaces the store's pages with those of the file. Raises EFOpenError when the file cannot
    // be opened and EReadError when it is not a page file or is damaged (the store is then empty).
    static void Load(TQRPageStore& store, const QString& fileName);

    static void Write(const TQRPageStore& store, QIODevice& device);
    static void Read(TQRPageStore& store, QIODevice& device);
};
