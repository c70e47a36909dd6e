// TJPEGImage: a JPEG picture; stored in component texts as its length and the JPEG file.
// Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/TRasterGraphic.h"

class TJPEGImage : public TRasterGraphic {
    Q_OBJECT
    Q_PROPERTY(
        int CompressionQuality READ CompressionQuality WRITE SetCompressionQuality STORED false)
public:
    Q_INVOKABLE explicit TJPEGImage(QObject* parent = nullptr)
        : TRasterGraphic(parent)
    {
    }
    QString DefaultExtension() const override { return QStringLiteral("jpg"); }
    int CompressionQuality() const { return FQuality; }
    void SetCompressionQuality(int v) { FQuality = qBound(1, v, 100); }
    void SaveToStream(QIODevice* stream) const override;
    void ReadData(const QByteArray& data) override;
    QByteArray WriteData() const override;

protected:
    const char* SaveFormat() const override { return "JPG"; }

private:
    int FQuality = 90;
};
