// TCustomImageList: a row of same-sized pictures that buttons, tabs, menus and grid
// titles draw by index. Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/graphics/GraphicsTypes.h"

#include <QIcon>
#include <QImage>
#include <QList>

class TBitmap;
class TCanvas;

class TCustomImageList : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int AllocBy READ AllocBy WRITE SetAllocBy)
    Q_PROPERTY(VclGraphics::TColor BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(VclGraphics::TColor BlendColor READ BlendColor WRITE SetBlendColor)
    Q_PROPERTY(VclStdCtrls::TDrawingStyle DrawingStyle READ DrawingStyle WRITE SetDrawingStyle)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(VclStdCtrls::TImageType ImageType READ ImageType WRITE SetImageType)
    Q_PROPERTY(bool Masked READ Masked WRITE SetMasked)
    Q_PROPERTY(bool ShareImages READ ShareImages WRITE SetShareImages)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    Q_INVOKABLE explicit TCustomImageList(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }

    int Count() const { return int(FImages.size()); }
    int Width() const { return FWidth; }
    // Changing the size empties the list.
    void SetWidth(int v);
    int Height() const { return FHeight; }
    void SetHeight(int v);
    int AllocBy() const { return FAllocBy; }
    void SetAllocBy(int v) { FAllocBy = v; }
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor v)
    {
        FBkColor = v;
        Change();
    }
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor v) { FBlendColor = v; }
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle v)
    {
        FDrawingStyle = v;
        Change();
    }
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType v) { FImageType = v; }
    bool Masked() const { return FMasked; }
    void SetMasked(bool v)
    {
        FMasked = v;
        Change();
    }
    bool ShareImages() const { return FShareImages; }
    void SetShareImages(bool v) { FShareImages = v; }

    // Adds the bitmap's images (its width cut into pieces of Width; a smaller bitmap is one
    // image); a mask's white pixels are transparent. Answers the index of the first image.
    int Add(const TBitmap* image, const TBitmap* mask = nullptr);
    // The same, with the pixels of maskColor transparent (clDefault: the lower-left pixel).
    int AddMasked(const TBitmap* image, TColor maskColor);
    int AddImage(const QImage& image);
    void Insert(int index, const TBitmap* image, const TBitmap* mask = nullptr);
    void Replace(int index, const TBitmap* image, const TBitmap* mask = nullptr);
    void Delete(int index);
    void Move(int from, int to);
    void Clear();

    // Draws image index at (x, y); a disabled image is drawn grayed.
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;
    // Copies image index into the bitmap (its background is BkColor, or white when clNone).
    void GetBitmap(int index, TBitmap* bitmap) const;
    // The image with its transparency, for Qt widgets; null for an index out of range.
    QImage Image(int index) const;
    QIcon Icon(int index) const;

    void Assign(TPersistent* source) override;
    // Component texts keep the images as the binary property "Bitmap", in the platform's image
    // list stream: a 28-byte header ("IL", version, count, capacity, growth, width, height,
    // background colour, flags, overlays), the images four to a row as a bitmap file, then their
    // mask (white: transparent) as another.
    void DefineProperties(TFiler* filer) override;
    void ReadData(const QByteArray& data);
    QByteArray WriteData() const;

    TMethod FOnChange;

protected:
    void Change();

private:
    QList<QImage> Split(const QImage& image) const;
    QList<QImage> FImages;
    int FWidth = 16, FHeight = 16, FAllocBy = 4;
    TColor FBkColor = clNone, FBlendColor = clNone;
    TDrawingStyle FDrawingStyle = dsNormal;
    TImageType FImageType = itImage;
    bool FMasked = true, FShareImages = false;
};
