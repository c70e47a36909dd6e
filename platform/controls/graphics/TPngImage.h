// TPngImage: a PNG picture. Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/TRasterGraphic.h"

// Supplies only the PNG format name and the default extension; loading, saving, drawing and
// comparing are inherited from TRasterGraphic.
class TPngImage : public TRasterGraphic {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPngImage(QObject* parent = nullptr)
        : TRasterGraphic(parent)
    {
    }
    QString DefaultExtension() const override { return QStringLiteral("png"); }

protected:
    const char* SaveFormat() const override { return "PNG"; }
};
