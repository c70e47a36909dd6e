// TBitmap: a picture of pixels over a QImage, with a canvas to draw on; stored in component
// texts as its length and the BMP file. Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/TRasterGraphic.h"

class TCanvas;

class TBitmap : public TRasterGraphic {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor TransparentColor READ TransparentColor WRITE SetTransparentColor
            STORED false)
    Q_PROPERTY(VclGraphics::TTransparentMode TransparentMode READ TransparentMode WRITE
            SetTransparentMode STORED false)
    Q_PROPERTY(
        VclGraphics::TPixelFormat PixelFormat READ PixelFormat WRITE SetPixelFormat STORED false)
    Q_PROPERTY(bool Monochrome READ Monochrome WRITE SetMonochrome STORED false)
public:
    Q_INVOKABLE explicit TBitmap(QObject* parent = nullptr);
    TBitmap(int width, int height, QObject* parent = nullptr);
    ~TBitmap() override;

    // The canvas that draws on the bitmap's pixels.
    TCanvas* Canvas() const { return FCanvas; }
    const QImage& Image() const override;
    void SetImage(const QImage& image) override;
    void SetSize(int width, int height) override;

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format) { FPixelFormat = format; }
    bool Monochrome() const { return FPixelFormat == pf1bit; }
    void SetMonochrome(bool value) { FPixelFormat = value ? pf1bit : pfDevice; }

    // Length (four bytes, low byte first), then the BMP file.
    void ReadData(const QByteArray& data) override;
    QByteArray WriteData() const override;
    QString DefaultExtension() const override { return QStringLiteral("bmp"); }

    // Loads a device-independent bitmap without file header (a resource's raw data) by putting
    // a bitmap file header in front of it.
    void LoadFromResourceData(const QByteArray& dib);

protected:
    const char* SaveFormat() const override { return "BMP"; }

private:
    Q_INVOKABLE void CanvasChanged(TObject* sender);
    TCanvas* FCanvas;
    TPixelFormat FPixelFormat = pfDevice;
};
