// The page store: pages of display lists and their shared tables. Layer: platform/report.
#include "platform/report/pages/TQRPageStore.h"

#include "platform/report/pages/TQRPageTextCache.h"
#include "platform/rtl/Exceptions.h"

// Turns drawing calls into page items. The typed Add methods intern their styles and content, put
// the returned table indices into the item and append it through Writable, which checks the page
// index; AddItem takes an item whose indices already exist. Until Clear the tables only grow, so
// an index held by an item stays valid. Layout goes the other way: it resolves an item's text and
// font indices and keeps the result in a cache.
TQRPageStore::TQRPageStore(QObject* parent)
    : QObject(parent)
    , FLayouts(std::make_unique<TQRPageTextCache>())
{
}

// Defined here because the header only forward-declares TQRPageTextCache, and unique_ptr needs the
// complete type to delete it.
TQRPageStore::~TQRPageStore() = default;

int TQRPageStore::NewPage(const QSizeF& size)
{
    FPages.append(TQRPage { size, {} });
    return int(FPages.size()) - 1;
}

void TQRPageStore::EndPage() { emit PageAvailable(PageCount()); }

void TQRPageStore::SetPageSize(int index, const QSizeF& size) { Writable(index).Size = size; }

void TQRPageStore::Clear()
{
    // Tables and their index hashes must be emptied together: a hash entry left behind would hand
    // out a position in an emptied list.
    FPages.clear();
    FFonts.clear();
    FPens.clear();
    FBrushes.clear();
    FTexts.clear();
    FImages.clear();
    FFontIndex.clear();
    FPenIndex.clear();
    FBrushIndex.clear();
    FTextIndex.clear();
    FImageIndex.clear();
    // Layout keys hold table indices, and text 0 may be another string after refilling, so a kept
    // layout would show the old text.
    FLayouts->Layouts.clear();
    // Emitted last, so directly connected slots already see an empty store.
    emit Cleared();
}

// The reference points into FPages, so use it before another page is appended. With 3 pages,
// indices 0 to 2 pass and others throw.
TQRPage& TQRPageStore::Writable(int page)
{
    if (page < 0 || page >= FPages.size())
        throw EListError(QStringLiteral("Page index out of bounds (%1)").arg(page));
    return FPages[page];
}

void TQRPageStore::AddText(int page, const QRectF& rect, const QString& text, const TPageFont& font,
    QRgb color, Qt::Alignment alignment, quint8 flags)
{
    TPageItem item;
    item.Kind = TPageItemKind::Text;
    item.Flags = flags;
    item.Alignment = quint16(alignment.toInt());
    item.Font = InternFont(font);
    item.Data = InternText(text);
    item.Color = color;
    item.Rect = rect;
    Writable(page).Items.append(item);
}

void TQRPageStore::AddLine(int page, const QPointF& from, const QPointF& to, const TPagePen& pen)
{
    TPageItem item;
    item.Kind = TPageItemKind::Line;
    item.Pen = InternPen(pen);
    // The corners are kept unsorted, so the direction survives: from (10, 50) to (30, 20) gives
    // width 20 and height -30. Normalizing the rectangle would flip such a line.
    item.Rect = QRectF(from, to);
    Writable(page).Items.append(item);
}

void TQRPageStore::AddFrame(int page, const QRectF& rect, const TPagePen& pen, quint8 sides)
{
    // Leaves before interning, so a frame without sides adds neither an item nor a pen.
    if ((sides & PageItemFlag::FrameAll) == 0)
        return;
    TPageItem item;
    item.Kind = TPageItemKind::Frame;
    item.Flags = sides & PageItemFlag::FrameAll;
    item.Pen = InternPen(pen);
    item.Rect = rect;
    Writable(page).Items.append(item);
}

void TQRPageStore::AddShape(int page, TPageItemKind kind, const QRectF& rect, const TPagePen& pen,
    const TPageBrush& brush, double radius)
{
    if (kind != TPageItemKind::Rectangle && kind != TPageItemKind::Ellipse
        && kind != TPageItemKind::RoundRect)
        throw EInvalidOperation(QStringLiteral("Not a shape item kind"));
    TPageItem item;
    item.Kind = kind;
    item.Pen = InternPen(pen);
    item.Brush = InternBrush(brush);
    item.Radius = float(radius);
    item.Rect = rect;
    Writable(page).Items.append(item);
}

void TQRPageStore::AddFill(int page, const QRectF& rect, QRgb color)
{
    TPageItem item;
    item.Kind = TPageItemKind::Fill;
    item.Brush = InternBrush(TPageBrush { color, Qt::SolidPattern });
    item.Rect = rect;
    Writable(page).Items.append(item);
}

void TQRPageStore::AddImage(int page, const QRectF& rect, const QImage& image, quint8 flags)
{
    if (image.isNull())
        return;
    TPageItem item;
    item.Kind = TPageItemKind::Image;
    item.Flags = flags;
    item.Data = InternImage(image);
    item.Rect = rect;
    Writable(page).Items.append(item);
}

void TQRPageStore::AddItem(int page, const TPageItem& item)
{
    // An index equal to the size is already out of range: a table of 3 accepts 0 to 2.
    const auto bad = [](quint32 index, qsizetype size) { return qsizetype(index) >= size; };
    bool invalid = false;
    // Checks just the indices that the kind uses; Data points into the texts for Text but into the
    // pictures for Image.
    switch (item.Kind) {
    case TPageItemKind::Text:
        invalid = bad(item.Font, FFonts.size()) || bad(item.Data, FTexts.size());
        break;
    case TPageItemKind::Line:
    case TPageItemKind::Frame:
        invalid = bad(item.Pen, FPens.size());
        break;
    case TPageItemKind::Rectangle:
    case TPageItemKind::Ellipse:
    case TPageItemKind::RoundRect:
        invalid = bad(item.Pen, FPens.size()) || bad(item.Brush, FBrushes.size());
        break;
    case TPageItemKind::Fill:
        invalid = bad(item.Brush, FBrushes.size());
        break;
    case TPageItemKind::Image:
        invalid = bad(item.Data, FImages.size());
        break;
    default:
        invalid = true;
    }
    if (invalid)
        throw EListError(QStringLiteral("Page item refers to a missing style, text or picture"));
    Writable(page).Items.append(item);
}

namespace {
// Equal values share one entry: interning A, B, A returns 0, 1, 0. List and hash must grow
// together, as the hash stores list positions.
template <class T, class H> quint32 Intern(QList<T>& list, H& index, const T& value)
{
    const auto it = index.constFind(value);
    if (it != index.constEnd())
        return *it;
    const quint32 n = quint32(list.size());
    list.append(value);
    index.insert(value, n);
    return n;
}
}

quint32 TQRPageStore::InternFont(const TPageFont& font) { return Intern(FFonts, FFontIndex, font); }
quint32 TQRPageStore::InternPen(const TPagePen& pen) { return Intern(FPens, FPenIndex, pen); }
quint32 TQRPageStore::InternBrush(const TPageBrush& brush)
{
    return Intern(FBrushes, FBrushIndex, brush);
}
quint32 TQRPageStore::InternText(const QString& text) { return Intern(FTexts, FTextIndex, text); }

quint32 TQRPageStore::InternImage(const QImage& image)
{
    // Copies of one QImage share a cache key and one entry; equal pixels loaded separately have
    // different keys and are stored twice.
    const auto it = FImageIndex.constFind(image.cacheKey());
    if (it != FImageIndex.constEnd())
        return *it;
    const quint32 n = quint32(FImages.size());
    FImages.append(image);
    FImageIndex.insert(image.cacheKey(), n);
    return n;
}

const TQRTextLayout& TQRPageStore::Layout(const TPageItem& item) const
{
    return Layout(item, *FLayouts);
}

const TQRTextLayout& TQRPageStore::Layout(const TPageItem& item, TQRPageTextCache& cache) const
{
    // Position and colour are not part of the key, so the same text in boxes of equal size shares
    // one layout wherever it stands.
    const TQRTextLayoutKey key { item.Data, item.Font, item.Rect.width(), item.Rect.height(),
        item.Alignment, item.Has(PageItemFlag::WordWrap) };
    auto it = cache.Layouts.find(key);
    if (it == cache.Layouts.end())
        it = cache.Layouts
                 .emplace(key,
                     TQRTextLayout::Make(FTexts.at(item.Data), FFonts.at(item.Font),
                         item.Rect.size(), item.TextAlignment(), item.Has(PageItemFlag::WordWrap)))
                 .first;
    return it->second;
}

// References returned earlier by Layout from the store's own cache dangle after this; items and
// tables stay.
void TQRPageStore::ClearLayoutCache() { FLayouts->Layouts.clear(); }
