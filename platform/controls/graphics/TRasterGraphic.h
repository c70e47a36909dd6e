// TRasterGraphic: a graphic held as a QImage (the shared part of bitmaps, icons, JPEG and PNG
// images), drawn with its transparent colour or its alpha. Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/controls/graphics/TGraphic.h"

#include <QImage>

class TRasterGraphic : public TGraphic {
    Q_OBJECT
public:
    explicit TRasterGraphic(QObject* parent = nullptr)
        : TGraphic(parent)
    {
    }

    bool Empty() const override { return FImage.isNull(); }
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    void SetWidth(int width) override { SetSize(width, Height()); }
    void SetHeight(int height) override { SetSize(Width(), height); }
    // Resizes, keeping the pixels at the top left; new pixels are white.
    virtual void SetSize(int width, int height);

    // The pixels, up to date with everything drawn.
    virtual const QImage& Image() const { return FImage; }
    virtual void SetImage(const QImage& image);

    // The colour drawn as transparent when Transparent is set: the lower-left pixel with tmAuto.
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode mode);

    void LoadFromStream(QIODevice* stream) override;
    void SaveToStream(QIODevice* stream) const override;
    void Draw(TCanvas* canvas, const QRect& rect) const override;
    void Assign(TPersistent* source) override;
    bool Equals(const TGraphic* other) const override;

protected:
    // The Qt image format name that SaveToStream writes ("BMP", "JPG", "PNG", "ICO").
    virtual const char* SaveFormat() const = 0;
    // The image as drawn: with the transparent colour's pixels cleared when Transparent is set.
    QImage DrawnImage() const;
    QImage& MutableImage() { return FImage; }

private:
    QImage FImage;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
};
