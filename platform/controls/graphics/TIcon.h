// TIcon: an icon picture (.ico), kept as its largest image. Layer: platform/controls.
#pragma once

#include "platform/controls/graphics/TRasterGraphic.h"

class TIcon : public TRasterGraphic {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TIcon(QObject* parent = nullptr)
        : TRasterGraphic(parent)
    {
        SetTransparent(true);
    }
    QString DefaultExtension() const override { return QStringLiteral("ico"); }

protected:
    const char* SaveFormat() const override { return "ICO"; }
};
