// Reads a fax document back for the writer's tests (libtiff and tiffinfo).
#include "tests/peers/sendwire/fax/FaxFileReader.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <cstdarg>
#include <cstdio>
#include <tiffio.h>

namespace FaxFileReader {
namespace {
    // libtiff's handlers get no caller context here, so the message travels through this variable.
    // Read clears it first, and each new message replaces the one before.
    QString LastError;

    void OnError(const char* module, const char* format, va_list args)
    {
        // A longer message is cut to 511 characters and its closing zero.
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        LastError = QString::fromLocal8Bit(module ? module : "") + QStringLiteral(": ")
            + QString::fromLocal8Bit(text);
    }
}

QList<TFaxFilePage> Read(const QString& fileName, QString* error)
{
    LastError.clear();
    // libtiff's handlers are global to the process, so both are swapped here and put back at the
    // end on every path. The null warning handler keeps warnings silent.
    const TIFFErrorHandler previous = TIFFSetErrorHandler(OnError);
    const TIFFErrorHandler previousWarning = TIFFSetWarningHandler(nullptr);
    QList<TFaxFilePage> pages;
    TIFF* tif = TIFFOpen(QFile::encodeName(fileName).constData(), "r");
    if (!tif) {
        *error = QStringLiteral("cannot open: ") + LastError;
    } else {
        // TIFFOpen has already loaded the first directory, so the body runs once before
        // TIFFReadDirectory steps to the next. *error must be empty on entry: old text would end
        // the loop after one page and clear the result.
        do {
            TFaxFilePage page;
            uint32_t u32 = 0;
            uint16_t u16 = 0;
            uint16_t u16b = 0;
            float f = 0;
            // TIFFGetField is variadic, so each variable must have exactly the tag's type. When a
            // tag has no value the call returns 0 and the field keeps its default, such as -1 for
            // CleanFaxData.
            if (TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &u32))
                page.Width = int(u32);
            if (TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &u32))
                page.Height = int(u32);
            if (TIFFGetField(tif, TIFFTAG_COMPRESSION, &u16))
                page.Compression = u16;
            if (TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &u16))
                page.Photometric = u16;
            if (TIFFGetField(tif, TIFFTAG_FILLORDER, &u16))
                page.FillOrder = u16;
            if (TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &u16))
                page.BitsPerSample = u16;
            if (TIFFGetField(tif, TIFFTAG_SUBFILETYPE, &u32))
                page.SubfileType = int(u32);
            if (TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &u32))
                page.RowsPerStrip = int(u32);
            page.Strips = int(TIFFNumberOfStrips(tif));
            if (TIFFGetField(tif, TIFFTAG_RESOLUTIONUNIT, &u16))
                page.ResolutionUnit = u16;
            if (TIFFGetField(tif, TIFFTAG_XRESOLUTION, &f))
                page.XResolution = f;
            if (TIFFGetField(tif, TIFFTAG_YRESOLUTION, &f))
                page.YResolution = f;
            if (TIFFGetField(tif, TIFFTAG_GROUP3OPTIONS, &u32))
                page.Group3Options = u32;
            // This tag holds two values, the page's index from 0 and the total.
            if (TIFFGetField(tif, TIFFTAG_PAGENUMBER, &u16, &u16b)) {
                page.PageNumber = u16;
                page.PageTotal = u16b;
            }
            if (TIFFGetField(tif, TIFFTAG_CLEANFAXDATA, &u16))
                page.CleanFaxData = u16;
            if (TIFFGetField(tif, TIFFTAG_BADFAXLINES, &u32))
                page.BadFaxLines = u32;
            const tmsize_t lineSize = TIFFScanlineSize(tif);
            // One block holds all decoded lines: at 1728 dots of one bit, line y starts at y *
            // 216.
            page.Bits.resize(qsizetype(lineSize) * page.Height);
            // Lines are read from the top down, since a compressed strip can only be decoded in
            // order.
            for (int y = 0; y < page.Height; ++y)
                if (TIFFReadScanline(tif, page.Bits.data() + y * lineSize, uint32_t(y), 0) != 1) {
                    *error = QStringLiteral("page %1, line %2: ").arg(pages.size() + 1).arg(y)
                        + LastError;
                    break;
                }
            pages.append(page);
        } while (error->isEmpty() && TIFFReadDirectory(tif));
        TIFFClose(tif);
        // One line that fails to decode discards the good pages as well, so a caller never gets
        // part of a document.
        if (!error->isEmpty())
            pages.clear();
    }
    TIFFSetErrorHandler(previous);
    TIFFSetWarningHandler(previousWarning);
    return pages;
}

QString TiffInfo(const QString& fileName, QString* error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("tiffinfo"));
    if (program.isEmpty()) {
        *error = QStringLiteral("tiffinfo is not installed (Debian package libtiff-tools)");
        return QString();
    }
    QProcess process;
    // Error messages land in the same text as the normal output, so callers can search both at
    // once.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, { QStringLiteral("-D"), fileName });
    if (!process.waitForFinished(60000)) {
        *error = QStringLiteral("tiffinfo did not finish");
        return QString();
    }
    const QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
    // On failure the output is still returned, and *error carries it too.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        *error = QStringLiteral("tiffinfo failed: ") + out;
    return out;
}
}
