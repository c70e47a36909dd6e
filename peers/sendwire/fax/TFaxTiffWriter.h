// The fax document of one recipient: a multi-page TIFF Class F file (CCITT Group 3, 1728 dots a
// line, 204 dpi across, 196 or 98 dpi down), written from the page store. Layer: peers/sendwire.
#pragma once

#include "platform/report/pages/TQRPageRenderer.h"

#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// How the lines are coded: Group 3 one-dimensional (T.4 modified Huffman, what every fax
// machine takes) or two-dimensional (modified READ, smaller files).
enum class TFaxCoding { OneDimensional, TwoDimensional };

// Fine mode sends every line (196 lines an inch); normal mode half as many (98), each line
// of it the union of two fine lines, so that thin horizontal strokes are kept.
enum class TFaxResolution { Fine, Normal };

struct TFaxTiffOptions {
    TFaxCoding Coding = TFaxCoding::OneDimensional;
    TFaxResolution Resolution = TFaxResolution::Fine;
    // Written into the Software tag when not empty.
    QString Software = QStringLiteral("SendWire");
    // Whether the writer first removes the temporary files of gone writers from the target's
    // folder (RemoveStaleTemporaryFiles). That reads the whole folder: a job that writes many
    // documents into a folder it has just made itself, where nothing stale can be, turns it off.
    bool RemoveStaleFiles = true;
};

// Writes a fax document page by page. The pages go into a temporary file beside the target and
// Commit() puts the finished document in the target's place in one rename, so a crash, a full
// disk or an error never leaves half a fax under the target's name (an existing file of that
// name stays as it was until the commit). Failures raise EFCreateError (the file or its folder
// cannot be made) or EWriteError (a page or the commit fails); the temporary file is removed.
//
//     TFaxTiffWriter fax(folder + "fax0001.tif", pages.size());
//     for (int index : pages)
//         fax.AddPage(store, index);
//     fax.Commit();
//
// Every page carries SubfileType page, PageNumber n / total, 1 bit a sample, min-is-white,
// fill order MSB first, T4Options with byte-aligned EOLs, one strip a page and clean-data tags.
class TFaxTiffWriter {
public:
    // Opens the temporary file for a document of pageCount pages (the total every page's
    // PageNumber tag carries). Raises EFCreateError when the target's folder cannot take it;
    // a folder standing at the target's name makes Commit() raise it.
    TFaxTiffWriter(const QString& fileName, int pageCount, const TFaxTiffOptions& options = {});
    // Without a Commit() the temporary file is discarded and the target is untouched.
    ~TFaxTiffWriter();
    // The temporary file is named "<target>.<process id>.<8 hex digits>.part". Removes, from the
    // target's folder, the temporary files of writers whose process is gone (killed before they
    // could remove their own); the files of running processes stay. The constructor runs it
    // unless the options say otherwise.
    static void RemoveStaleTemporaryFiles(const QString& fileName);
    TFaxTiffWriter(const TFaxTiffWriter&) = delete;
    TFaxTiffWriter& operator=(const TFaxTiffWriter&) = delete;

    // Page `index` (0-based) of the store, rendered at 204 x 196 dpi by the fax renderer
    // (one renderer for the whole document, so its buffers are reused).
    void AddPage(const TQRPageStore& store, int index);
    // A page that is already a picture at 204 x 196 dpi. A Format_Mono or Format_MonoLSB picture
    // is taken bit for bit (the darker colour of its table is black); any other format is
    // thresholded at mid grey. A picture narrower than 1728 dots sits in the middle of the line,
    // a wider one is cut at both sides.
    void AddImage(const QImage& image);
    // A page of `height` fine-mode lines, bytesPerLine bytes apart, 1728 dots each, 1 = black,
    // the first dot in the most significant bit (what TQRFaxRenderer::RenderBits gives).
    void AddBits(
        const uchar* bits, int height, qsizetype bytesPerLine = TQRFaxRenderer::BytesPerLine());

    // Finishes the document and moves it to the target name, replacing a file there.
    // On failure nothing is left behind and an older file of that name stays as it was.
    void Commit();
    // Drops the document (also what the destructor does without a Commit()).
    void Cancel();

    const QString& FileName() const { return FFileName; }
    int PageCount() const { return FPageCount; }
    int PagesWritten() const { return FPagesWritten; }

    // Writes the pages `pages` (0-based indices into the store; empty = every page) as one
    // fax document, whole.
    static void WriteStore(const QString& fileName, const TQRPageStore& store,
        const QList<int>& pages = {}, const TFaxTiffOptions& options = {});

private:
    struct TState;

    void CheckRoom() const;
    void BeginPage(int height);
    void PutLine(const uchar* line);
    void WriteLine(const uchar* line);
    void EndPage();
    [[noreturn]] void Fail(const QString& what);

    QString FFileName;
    TFaxTiffOptions FOptions;
    int FPageCount = 0;
    int FPagesWritten = 0;
    std::unique_ptr<TState> FState;
};
