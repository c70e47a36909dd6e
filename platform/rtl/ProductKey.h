// The product's key in the registry stand-in: the one place it is spelled. Key names compare
// without regard to case, so a store written with another spelling is found all the same.
// Layer: platform/rtl.
#pragma once

#include <QLatin1String>
#include <QString>

// Relative to a root: "Software\NorVance\ZAM".
inline constexpr QLatin1String ProductKey("Software\\NorVance\\ZAM");

// The absolute path of the key, or of a key below it: ProductKeyPath(u"Colors") is
// "\Software\NorVance\ZAM\Colors".
inline QString ProductKeyPath(const QString& below = QString())
{
    QString path = QLatin1Char('\\') + QString(ProductKey);
    if (!below.isEmpty())
        path += QLatin1Char('\\') + below;
    return path;
}
