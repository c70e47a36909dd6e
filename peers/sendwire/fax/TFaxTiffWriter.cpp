// The fax document of one recipient: TIFF Class F written through libtiff into a temporary file
// beside the target, renamed into place when complete. Layer: peers/sendwire.
#include "peers/sendwire/fax/TFaxTiffWriter.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <tiffio.h>

namespace {
constexpr int LineBytes = FaxPage::Width / 8;

// libtiff reads and writes the document through the open temporary file.
tmsize_t ReadProc(thandle_t handle, void* data, tmsize_t size)
{
    return tmsize_t(static_cast<QFile*>(handle)->read(static_cast<char*>(data), qint64(size)));
}

tmsize_t WriteProc(thandle_t handle, void* data, tmsize_t size)
{
    return tmsize_t(
        static_cast<QFile*>(handle)->write(static_cast<const char*>(data), qint64(size)));
}

toff_t SeekProc(thandle_t handle, toff_t offset, int whence)
{
    QFile* file = static_cast<QFile*>(handle);
    qint64 target = qint64(offset);
    if (whence == SEEK_CUR)
        target += file->pos();
    else if (whence == SEEK_END)
        target += file->size();
    // Seeking past the end is how libtiff leaves room; QFile extends the file on the next write.
    if (target < 0 || !file->seek(target))
        return toff_t(-1);
    return toff_t(target);
}

int CloseProc(thandle_t) { return 0; } // the writer closes the file itself

toff_t SizeProc(thandle_t handle) { return toff_t(static_cast<QFile*>(handle)->size()); }

int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) { }

QString NativePath(const QString& fileName) { return QDir::toNativeSeparators(fileName); }

// Bit order reversed within a byte (LSB-first pictures to MSB-first lines).
struct ReverseTable {
    uchar Bits[256];
    constexpr ReverseTable()
        : Bits()
    {
        for (int i = 0; i < 256; ++i) {
            int r = 0;
            for (int b = 0; b < 8; ++b)
                if (i & (1 << b))
                    r |= 0x80 >> b;
            Bits[i] = uchar(r);
        }
    }
};
constexpr ReverseTable Reverse;
}

struct TFaxTiffWriter::TState {
    QFile File;
    TIFF* Tiff = nullptr;
    TIFFOpenOptions* OpenOptions = nullptr;
    QString Errors; // what libtiff reported, for the exception's message
    TQRFaxRenderer Renderer;
    std::array<uchar, LineBytes> Line {}; // a line made from a picture
    std::array<uchar, LineBytes> Pair {}; // normal mode: the first line of a pair, waiting
    bool Pending = false;
    int Rows = 0; // lines of the current page in the file
    int Row = 0; // lines written so far

    static int OnError(TIFF*, void* user, const char* module, const char* format, va_list args)
    {
        char text[512];
        std::vsnprintf(text, sizeof text, format, args);
        TState* state = static_cast<TState*>(user);
        if (!state->Errors.isEmpty())
            state->Errors += QStringLiteral("; ");
        if (module && *module)
            state->Errors += QString::fromLocal8Bit(module) + QStringLiteral(": ");
        state->Errors += QString::fromLocal8Bit(text);
        return 1;
    }
    static int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    void CloseTiff()
    {
        if (Tiff) {
            TIFFClose(Tiff);
            Tiff = nullptr;
        }
    }
    ~TState()
    {
        CloseTiff();
        if (OpenOptions)
            TIFFOpenOptionsFree(OpenOptions);
    }
};

void TFaxTiffWriter::RemoveStaleTemporaryFiles(const QString& fileName)
{
    const QFileInfo target(fileName);
    static const QRegularExpression temporaryName(
        QStringLiteral(R"(^.+\.(\d+)\.[0-9a-f]{8}\.part$)"));
    const QDir folder = target.absoluteDir();
    const QStringList candidates
        = folder.entryList({ QStringLiteral("*.part") }, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch match = temporaryName.match(name);
        if (!match.hasMatch())
            continue;
        bool ok = false;
        const qint64 owner = match.captured(1).toLongLong(&ok);
        // A file of a writer that still runs (this one included) is never touched.
        if (ok && owner != CurrentProcessId() && !ProcessIsRunning(owner))
            QFile::remove(folder.filePath(name));
    }
}

TFaxTiffWriter::TFaxTiffWriter(
    const QString& fileName, int pageCount, const TFaxTiffOptions& options)
    : FFileName(fileName)
    , FOptions(options)
    , FPageCount(pageCount)
    , FState(std::make_unique<TState>())
{
    if (pageCount < 1 || pageCount > 0xffff)
        throw EInvalidOperation(
            QStringLiteral("A fax document holds 1 to 65535 pages, not %1").arg(pageCount));
    // A folder of the target's name is not looked for here: the commit's rename refuses to
    // replace it. Looking up a name that is not there yet takes the folder's lock, once per
    // document, where every other writer creating or renaming its file in that folder waits.
    if (fileName.isEmpty())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\"").arg(NativePath(fileName)));
    if (options.RemoveStaleFiles)
        RemoveStaleTemporaryFiles(fileName);
    // A fresh name beside the target, so that the final rename stays within one file system;
    // it carries this process's id, so that a writer that is killed can be told from a live one.
    for (int attempt = 0; attempt < 16 && !FState->File.isOpen(); ++attempt) {
        FState->File.setFileName(fileName
            + QStringLiteral(".%1.%2.part")
                  .arg(CurrentProcessId())
                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        if (FState->File.open(QIODevice::ReadWrite | QIODevice::NewOnly))
            break;
        if (FState->File.error() != QFileDevice::OpenError
            || !QFileInfo::exists(FState->File.fileName()))
            break; // not a name clash: the folder is missing or not writable
    }
    if (!FState->File.isOpen())
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(NativePath(fileName), FState->File.errorString()));

    FState->OpenOptions = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(FState->OpenOptions, &TState::OnError, FState.get());
    TIFFOpenOptionsSetWarningHandlerExtR(FState->OpenOptions, &TState::OnWarning, FState.get());
    const QByteArray name = QFile::encodeName(fileName);
    FState->Tiff = TIFFClientOpenExt(name.constData(), "wl", &FState->File, ReadProc, WriteProc,
        SeekProc, CloseProc, SizeProc, MapProc, UnmapProc, FState->OpenOptions);
    if (!FState->Tiff) {
        const QString errors = FState->Errors;
        Cancel();
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(NativePath(fileName), errors));
    }
}

TFaxTiffWriter::~TFaxTiffWriter() { Cancel(); }

void TFaxTiffWriter::Cancel()
{
    if (!FState)
        return;
    FState->CloseTiff();
    if (FState->File.isOpen()) {
        FState->File.close();
        FState->File.remove();
    }
}

void TFaxTiffWriter::Fail(const QString& what)
{
    QString message
        = QStringLiteral("Cannot write file \"%1\": %2").arg(NativePath(FFileName), what);
    if (!FState->Errors.isEmpty())
        message += QStringLiteral(" (") + FState->Errors + QLatin1Char(')');
    else if (FState->File.error() != QFileDevice::NoError)
        message += QStringLiteral(" (") + FState->File.errorString() + QLatin1Char(')');
    Cancel();
    throw EWriteError(message);
}

void TFaxTiffWriter::CheckRoom() const
{
    if (!FState->Tiff)
        throw EInvalidOperation(
            QStringLiteral("The fax document \"%1\" is closed").arg(NativePath(FFileName)));
    if (FPagesWritten >= FPageCount)
        throw EInvalidOperation(QStringLiteral("The fax document \"%1\" holds only %2 pages")
                                    .arg(NativePath(FFileName))
                                    .arg(FPageCount));
}

void TFaxTiffWriter::BeginPage(int height)
{
    CheckRoom();
    const bool normal = FOptions.Resolution == TFaxResolution::Normal;
    FState->Rows = normal ? (height + 1) / 2 : height;
    FState->Row = 0;
    FState->Pending = false;
    TIFF* tif = FState->Tiff;
    // The codec's own tags (T4Options, the fax-data tags) exist only once the compression is set.
    bool ok = TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_CCITTFAX3)
        && TIFFSetField(tif, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE)
        && TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(FaxPage::Width))
        && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(FState->Rows))
        && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1)
        && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1)
        && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE)
        && TIFFSetField(tif, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB)
        && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG)
        && TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT)
        && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(FState->Rows))
        && TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(FaxPage::DpiX))
        && TIFFSetField(
            tif, TIFFTAG_YRESOLUTION, normal ? float(FaxPage::DpiY / 2) : float(FaxPage::DpiY))
        && TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH)
        && TIFFSetField(tif, TIFFTAG_GROUP3OPTIONS,
            uint32_t(GROUP3OPT_FILLBITS
                | (FOptions.Coding == TFaxCoding::TwoDimensional ? GROUP3OPT_2DENCODING : 0)))
        && TIFFSetField(tif, TIFFTAG_PAGENUMBER, uint16_t(FPagesWritten), uint16_t(FPageCount))
        // Made here, not received: every line is good.
        && TIFFSetField(tif, TIFFTAG_BADFAXLINES, uint32_t(0))
        && TIFFSetField(tif, TIFFTAG_CLEANFAXDATA, CLEANFAXDATA_CLEAN)
        && TIFFSetField(tif, TIFFTAG_CONSECUTIVEBADFAXLINES, uint32_t(0));
    if (ok && !FOptions.Software.isEmpty())
        ok = TIFFSetField(tif, TIFFTAG_SOFTWARE, FOptions.Software.toUtf8().constData());
    if (!ok)
        Fail(QStringLiteral("page %1").arg(FPagesWritten + 1));
}

void TFaxTiffWriter::WriteLine(const uchar* line)
{
    // The encoder only reads the line (1-bit data has nothing to byte-swap).
    if (TIFFWriteScanline(FState->Tiff, const_cast<uchar*>(line), uint32_t(FState->Row), 0) != 1)
        Fail(QStringLiteral("page %1, line %2").arg(FPagesWritten + 1).arg(FState->Row + 1));
    ++FState->Row;
}

void TFaxTiffWriter::PutLine(const uchar* line)
{
    if (FOptions.Resolution == TFaxResolution::Fine) {
        WriteLine(line);
    } else if (!FState->Pending) {
        std::memcpy(FState->Pair.data(), line, LineBytes);
        FState->Pending = true;
    } else {
        // Two fine lines make one normal line, black where either is: a one-dot horizontal
        // stroke (the Ming face's 一 at 196 dpi) survives, where dropping a line would lose it.
        for (int i = 0; i < LineBytes; ++i)
            FState->Pair[i] |= line[i];
        FState->Pending = false;
        WriteLine(FState->Pair.data());
    }
}

void TFaxTiffWriter::EndPage()
{
    if (FState->Pending) {
        FState->Pending = false;
        WriteLine(FState->Pair.data());
    }
    if (FState->Row != FState->Rows || !TIFFWriteDirectory(FState->Tiff))
        Fail(QStringLiteral("page %1").arg(FPagesWritten + 1));
    ++FPagesWritten;
}

void TFaxTiffWriter::AddBits(const uchar* bits, int height, qsizetype bytesPerLine)
{
    if (!bits || height < 1 || bytesPerLine < LineBytes)
        throw EInvalidOperation(
            QStringLiteral("A fax page needs at least one line of %1 dots").arg(FaxPage::Width));
    BeginPage(height);
    for (int y = 0; y < height; ++y)
        PutLine(bits + y * bytesPerLine);
    EndPage();
}

void TFaxTiffWriter::AddPage(const TQRPageStore& store, int index)
{
    if (index < 0 || index >= store.PageCount())
        throw EInvalidOperation(QStringLiteral("The report has no page %1").arg(index + 1));
    CheckRoom(); // before the page is painted for nothing
    const uchar* bits = FState->Renderer.RenderBits(store, index);
    AddBits(bits, FState->Renderer.Height(), TQRFaxRenderer::BytesPerLine());
}

void TFaxTiffWriter::AddImage(const QImage& image)
{
    if (image.isNull())
        throw EInvalidOperation(
            QStringLiteral("A fax page needs at least one line of %1 dots").arg(FaxPage::Width));
    const bool mono
        = image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB;
    if (mono && image.width() == FaxPage::Width) {
        // Bit for bit: only the bit order and which index is black may need turning round.
        const QRgb c0 = image.colorCount() > 0 ? image.color(0) : qRgb(0, 0, 0);
        const QRgb c1 = image.colorCount() > 1 ? image.color(1) : qRgb(255, 255, 255);
        const bool invert = qGray(c1) > qGray(c0);
        const bool lsb = image.format() == QImage::Format_MonoLSB;
        if (!invert && !lsb) {
            AddBits(image.constBits(), image.height(), image.bytesPerLine());
            return;
        }
        BeginPage(image.height());
        for (int y = 0; y < image.height(); ++y) {
            const uchar* in = image.constScanLine(y);
            for (int i = 0; i < LineBytes; ++i) {
                const uchar b = lsb ? Reverse.Bits[in[i]] : in[i];
                FState->Line[i] = invert ? uchar(~b) : b;
            }
            PutLine(FState->Line.data());
        }
        EndPage();
        return;
    }
    // Any other picture: grey levels below mid grey are black, placed in the middle of the line.
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int left = (FaxPage::Width - grey.width()) / 2;
    const int from = qMax(0, -left);
    const int to = qMin(grey.width(), FaxPage::Width - left);
    BeginPage(grey.height());
    for (int y = 0; y < grey.height(); ++y) {
        FState->Line.fill(0);
        const uchar* in = grey.constScanLine(y);
        for (int x = from; x < to; ++x)
            if (in[x] < 128) {
                const int dot = x + left;
                FState->Line[dot >> 3] |= uchar(0x80 >> (dot & 7));
            }
        PutLine(FState->Line.data());
    }
    EndPage();
}

void TFaxTiffWriter::Commit()
{
    if (!FState->Tiff)
        throw EInvalidOperation(
            QStringLiteral("The fax document \"%1\" is closed").arg(NativePath(FFileName)));
    if (FPagesWritten != FPageCount) {
        const int written = FPagesWritten;
        Cancel();
        throw EInvalidOperation(
            QStringLiteral("The fax document \"%1\" announced %2 pages but got %3")
                .arg(NativePath(FFileName))
                .arg(FPageCount)
                .arg(written));
    }
    // TIFFClose flushes what is left; a failed write shows in the file's error state.
    const bool flushed = TIFFFlush(FState->Tiff) == 1;
    FState->CloseTiff();
    if (!flushed || !FState->Errors.isEmpty() || !FState->File.flush()
        || FState->File.error() != QFileDevice::NoError)
        Fail(QStringLiteral("the document could not be completed"));
    const QString temporary = FState->File.fileName();
    FState->File.close();
    // One rename replaces an older document of that name whole (std::filesystem replaces an
    // existing target on every platform, where QFile::rename refuses to).
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(temporary.toStdU16String()),
        std::filesystem::path(FFileName.toStdU16String()), error);
    if (error) {
        QFile::remove(temporary);
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2")
                .arg(NativePath(FFileName), QString::fromLocal8Bit(error.message())));
    }
}

void TFaxTiffWriter::WriteStore(const QString& fileName, const TQRPageStore& store,
    const QList<int>& pages, const TFaxTiffOptions& options)
{
    QList<int> indices = pages;
    if (indices.isEmpty())
        for (int i = 0; i < store.PageCount(); ++i)
            indices.append(i);
    if (indices.isEmpty())
        throw EInvalidOperation(QStringLiteral("The report has no pages to fax"));
    TFaxTiffWriter writer(fileName, int(indices.size()), options);
    for (int index : indices)
        writer.AddPage(store, index);
    writer.Commit();
}
