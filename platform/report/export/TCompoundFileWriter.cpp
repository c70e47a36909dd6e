// A small writer of OLE compound files. Layer: platform/report.
#include "platform/report/export/TCompoundFileWriter.h"

#include "platform/rtl/Exceptions.h"

#include <QtEndian>

#include <algorithm>

namespace {
// Builds an OLE compound file in memory from named byte streams. AddStream checks the name, pads
// the data and collects it; Build leaves the collected streams unchanged, sorts a copy, numbers
// the sectors of streams, directory, FAT and DIFAT in that order, and then fills one buffer. The
// numbering is finished before a byte is written, because the header, the directory and the
// allocation tables refer to sectors by number.
constexpr int SectorSize = 512;
constexpr quint32 FreeSect = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSect = 0xFFFFFFFD;
constexpr quint32 DifSect = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int MiniStreamCutoff = 4096;
constexpr int EntriesPerFat = SectorSize / 4;
// The header's list starts at byte 0x4C and fills the rest of the 512 bytes: (512 - 76) / 4 = 109
// FAT sector numbers.
constexpr int HeaderDifat = 109;

void Put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void Put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

int Sectors(qsizetype bytes) { return int((bytes + SectorSize - 1) / SectorSize); }

// Directory entries compare by name length first, then by upper-cased name.
bool NameLess(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}
}

void TCompoundFileWriter::AddStream(const QString& name, const QByteArray& data)
{
    // A directory entry has 64 bytes for the name: 31 UTF-16 units and a terminating zero.
    if (name.isEmpty() || name.size() > 31)
        throw EWriteError(QStringLiteral("Invalid compound file stream name"));
    QByteArray padded = data;
    if (padded.size() < MiniStreamCutoff)
        padded.append(MiniStreamCutoff - padded.size(), '\0');
    // The padded length is what the directory will record: a 10-byte stream reads back as 4096
    // bytes.
    FStreams.append({ name, padded });
}

QByteArray TCompoundFileWriter::Build() const
{
    // Sort the streams as the directory's tree wants them; they hang off the root as a chain of
    // right siblings, every node black (a valid red-black tree of a degenerate shape).
    QList<Stream> streams = FStreams;
    std::sort(streams.begin(), streams.end(),
        [](const Stream& a, const Stream& b) { return NameLess(a.Name, b.Name); });

    // Sector layout: streams, directory, FAT, DIFAT.
    QList<quint32> starts;
    int next = 0;
    for (const Stream& s : streams) {
        starts.append(quint32(next));
        next += Sectors(s.Data.size());
    }
    const int entries = int(streams.size()) + 1;
    // Four 128-byte entries fit a sector, the root included: 4 streams make 5 entries and so 2
    // sectors.
    const int dirSectors = (entries + 3) / 4;
    const int dirStart = next;
    next += dirSectors;
    int fatSectors = 1;
    int difatSectors = 0;
    // The FAT also has to map its own sectors and those of the DIFAT, so its size depends on
    // itself and is raised until it fits. With 127 sectors before it one FAT sector is enough (128
    // entries); with 128 it takes two.
    for (;;) {
        // A DIFAT sector lists 127 FAT sectors, and the division rounds up: 110 FAT sectors need
        // 1, 237 need 2.
        difatSectors = fatSectors > HeaderDifat
            ? (fatSectors - HeaderDifat + EntriesPerFat - 2) / (EntriesPerFat - 1)
            : 0;
        if (next + fatSectors + difatSectors <= fatSectors * EntriesPerFat)
            break;
        ++fatSectors;
    }
    const int fatStart = next;
    const int difatStart = fatStart + fatSectors;
    const int total = difatStart + difatSectors;

    QList<quint32> fat(fatSectors * EntriesPerFat, FreeSect);
    for (qsizetype i = 0; i < streams.size(); ++i) {
        const int n = Sectors(streams[i].Data.size());
        for (int k = 0; k < n; ++k)
            fat[starts[i] + k] = k + 1 < n ? starts[i] + k + 1 : EndOfChain;
    }
    for (int k = 0; k < dirSectors; ++k)
        fat[dirStart + k] = k + 1 < dirSectors ? quint32(dirStart + k + 1) : EndOfChain;
    // FAT and DIFAT sectors are marked by kind, not chained; readers find them through the
    // header's list and the DIFAT links.
    for (int k = 0; k < fatSectors; ++k)
        fat[fatStart + k] = FatSect;
    for (int k = 0; k < difatSectors; ++k)
        fat[difatStart + k] = DifSect;

    QByteArray file(SectorSize * (1 + total), '\0');
    // Header.
    static const uchar signature[8] = { 0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1 };
    memcpy(file.data(), signature, 8);
    Put16(file, 0x18, 0x003E);
    Put16(file, 0x1A, 0x0003);
    Put16(file, 0x1C, 0xFFFE);
    Put16(file, 0x1E, 9);
    Put16(file, 0x20, 6);
    Put32(file, 0x2C, quint32(fatSectors));
    Put32(file, 0x30, quint32(dirStart));
    Put32(file, 0x38, MiniStreamCutoff);
    Put32(file, 0x3C, EndOfChain);
    Put32(file, 0x40, 0);
    Put32(file, 0x44, difatSectors ? quint32(difatStart) : EndOfChain);
    Put32(file, 0x48, quint32(difatSectors));
    for (int k = 0; k < HeaderDifat; ++k)
        Put32(file, 0x4C + 4 * k, k < fatSectors ? quint32(fatStart + k) : FreeSect);

    const auto sector = [](int index) { return qsizetype(SectorSize) * (index + 1); };
    for (qsizetype i = 0; i < streams.size(); ++i)
        memcpy(file.data() + sector(int(starts[i])), streams[i].Data.constData(),
            streams[i].Data.size());

    // Directory.
    const auto entry = [&](int index) { return sector(dirStart) + 128 * index; };
    const auto writeEntry = [&](int index, const QString& name, quint8 type, quint32 right,
                                quint32 child, quint32 start, quint32 size) {
        const qsizetype at = entry(index);
        for (qsizetype c = 0; c < name.size(); ++c)
            Put16(file, at + 2 * c, name[c].unicode());
        // The length is in bytes and counts the terminating zero, which the zero-filled buffer
        // supplies: "Root Entry" gives 22.
        Put16(file, at + 0x40, quint16((name.size() + 1) * 2));
        file[at + 0x42] = char(type);
        file[at + 0x43] = 1; // black
        Put32(file, at + 0x44, NoStream);
        Put32(file, at + 0x48, right);
        Put32(file, at + 0x4C, child);
        Put32(file, at + 0x74, start);
        Put32(file, at + 0x78, size);
    };
    writeEntry(0, QStringLiteral("Root Entry"), 5, NoStream, streams.isEmpty() ? NoStream : 1,
        EndOfChain, 0);
    // Stream i is entry i + 1 and links to entry i + 2, so the chain runs in sorted order, as a
    // lookup by name requires; the last entry has no sibling.
    for (qsizetype i = 0; i < streams.size(); ++i)
        writeEntry(int(i) + 1, streams[i].Name, 2,
            i + 1 < streams.size() ? quint32(i + 2) : NoStream, NoStream, starts[i],
            quint32(streams[i].Data.size()));
    // Unused slots of the last directory sector need explicit empty links, since a zero would
    // point to entry 0, the root.
    for (int i = entries; i < dirSectors * 4; ++i) {
        Put32(file, entry(i) + 0x44, NoStream);
        Put32(file, entry(i) + 0x48, NoStream);
        Put32(file, entry(i) + 0x4C, NoStream);
    }

    // FAT and DIFAT.
    for (qsizetype k = 0; k < fat.size(); ++k)
        Put32(file, sector(fatStart) + 4 * k, fat[k]);
    for (int d = 0; d < difatSectors; ++d) {
        const qsizetype at = sector(difatStart + d);
        for (int k = 0; k < EntriesPerFat - 1; ++k) {
            // The list goes on where the header's 109 numbers end: the sector with d = 1 begins at
            // FAT index 109 + 127 = 236.
            const int fatIndex = HeaderDifat + d * (EntriesPerFat - 1) + k;
            Put32(
                file, at + 4 * k, fatIndex < fatSectors ? quint32(fatStart + fatIndex) : FreeSect);
        }
        Put32(file, at + 4 * (EntriesPerFat - 1),
            d + 1 < difatSectors ? quint32(difatStart + d + 1) : EndOfChain);
    }
    return file;
}
