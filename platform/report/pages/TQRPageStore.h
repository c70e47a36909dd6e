// The page store: the generated pages of a report as display lists. Layer: platform/report.
//
// Page generation fills the store: NewPage, then Add* items for that page (in page units, tenths
// of a millimetre, see TQRPageItem.h), then EndPage. Every output reads only the store: the
// preview and printing (TQRPagePainter), page pictures and fax pages (TQRPageRenderer), the
// page file (TQRPageFile) and the export filters (platform/report/export).
//
// Fonts, pens, brushes, texts and pictures are kept once in shared tables; items refer to them
// by index. Texts are laid out once per (text, font, width, options) and the layout is kept in
// the store's cache, so every page of a repeated layout is painted without shaping again.
#pragma once

#include "platform/report/pages/TQRPageItem.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>

#include <memory>

class TQRPageTextCache;
class TQRTextLayout;

// One page: its size and its items, in the order they are painted.
struct TQRPage {
    QSizeF Size; // page units: width, length
    QList<TPageItem> Items;
};

class TQRPageStore : public QObject {
    Q_OBJECT
public:
    explicit TQRPageStore(QObject* parent = nullptr);
    ~TQRPageStore() override;

    // ---- pages (indices are 0-based; the engine's page numbers are index + 1)
    int PageCount() const { return int(FPages.size()); }
    const TQRPage& Page(int index) const { return FPages.at(index); }
    QSizeF PageSize(int index) const { return FPages.at(index).Size; }
    // Starts a new page of that size (page units) and returns its index.
    int NewPage(const QSizeF& size);
    // The page is complete: emits PageAvailable(PageCount()). Items may still be added later.
    void EndPage();
    // Changes the size of a page (a page length fixed after its bands were placed).
    void SetPageSize(int index, const QSizeF& size);
    // Removes every page, item, style, text and picture.
    void Clear();

    // ---- items of a page
    // A text run. Lines are separated by "\n" (a "\r\n" counts as one break). Alignment holds a
    // horizontal part (AlignLeft, AlignRight, AlignHCenter, AlignJustify) and a vertical part
    // (AlignTop, AlignVCenter, AlignBottom); flags: PageItemFlag::WordWrap, PageItemFlag::Clip.
    void AddText(int page, const QRectF& rect, const QString& text, const TPageFont& font,
        QRgb color = 0xff000000, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop,
        quint8 flags = 0);
    void AddLine(int page, const QPointF& from, const QPointF& to, const TPagePen& pen);
    // The sides of a rectangle (PageItemFlag::FrameLeft ... FrameAll).
    void AddFrame(
        int page, const QRectF& rect, const TPagePen& pen, quint8 sides = PageItemFlag::FrameAll);
    // A rectangle, ellipse or rounded rectangle (kind Rectangle, Ellipse or RoundRect).
    void AddShape(int page, TPageItemKind kind, const QRectF& rect, const TPagePen& pen,
        const TPageBrush& brush, double radius = 0);
    void AddFill(int page, const QRectF& rect, QRgb color);
    // A picture; flags PageItemFlag::Stretch, KeepAspect, Center. Without Stretch it keeps its
    // natural size (its dots per metre, 96 dpi when it has none), clipped to the rectangle.
    void AddImage(
        int page, const QRectF& rect, const QImage& image, quint8 flags = PageItemFlag::Stretch);
    // Appends a prepared item (the page file reader and copies use it); indices must be valid.
    void AddItem(int page, const TPageItem& item);

    // ---- shared tables (each value kept once; the Intern functions return its index)
    quint32 InternFont(const TPageFont& font);
    quint32 InternPen(const TPagePen& pen);
    quint32 InternBrush(const TPageBrush& brush);
    quint32 InternText(const QString& text);
    quint32 InternImage(const QImage& image);
    const TPageFont& Font(quint32 index) const { return FFonts.at(index); }
    const TPagePen& Pen(quint32 index) const { return FPens.at(index); }
    const TPageBrush& Brush(quint32 index) const { return FBrushes.at(index); }
    const QString& Text(quint32 index) const { return FTexts.at(index); }
    const QImage& Image(quint32 index) const { return FImages.at(index); }
    int FontCount() const { return int(FFonts.size()); }
    int PenCount() const { return int(FPens.size()); }
    int BrushCount() const { return int(FBrushes.size()); }
    int TextCount() const { return int(FTexts.size()); }
    int ImageCount() const { return int(FImages.size()); }

    // The text of a text item (convenience for exports).
    const QString& ItemText(const TPageItem& item) const { return FTexts.at(item.Data); }
    const TPageFont& ItemFont(const TPageItem& item) const { return FFonts.at(item.Font); }

    // The laid-out lines of a text item, in page units relative to the item's rectangle, made
    // on first use and kept (see TQRTextLayout).
    const TQRTextLayout& Layout(const TPageItem& item) const;
    // The same, made and kept in `cache` instead of the store's own. The glyphs of a layout
    // belong to the fonts of the thread that made it (Qt's fonts and their glyph caches are
    // not shared between threads), so a renderer on another thread keeps layouts of its own.
    const TQRTextLayout& Layout(const TPageItem& item, TQRPageTextCache& cache) const;
    // Drops the kept layouts (they are made again on demand).
    void ClearLayoutCache();

signals:
    // A page is complete; count is the number of pages now in the store.
    void PageAvailable(int count);
    // The store was emptied.
    void Cleared();

private:
    TQRPage& Writable(int page);

    QList<TQRPage> FPages;
    QList<TPageFont> FFonts;
    QList<TPagePen> FPens;
    QList<TPageBrush> FBrushes;
    QList<QString> FTexts;
    QList<QImage> FImages;
    QHash<TPageFont, quint32> FFontIndex;
    QHash<TPagePen, quint32> FPenIndex;
    QHash<TPageBrush, quint32> FBrushIndex;
    QHash<QString, quint32> FTextIndex;
    QHash<qint64, quint32> FImageIndex; // by QImage::cacheKey
    std::unique_ptr<TQRPageTextCache> FLayouts;
};
