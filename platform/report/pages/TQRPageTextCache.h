// The page store's kept text layouts, one per (text, font, box, alignment, wrap). Layer:
// platform/report. Internal to the page store.
#pragma once

#include "platform/report/pages/TQRTextLayout.h"

#include <QHash>

#include <unordered_map>

struct TQRTextLayoutKey {
    quint32 Text;
    quint32 Font;
    double Width;
    double Height;
    quint16 Alignment;
    bool WordWrap;
    friend bool operator==(const TQRTextLayoutKey&, const TQRTextLayoutKey&) = default;
};

inline size_t qHash(const TQRTextLayoutKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.Text, k.Font, k.Width, k.Height, k.Alignment, k.WordWrap);
}

struct TQRTextLayoutKeyHash {
    size_t operator()(const TQRTextLayoutKey& k) const { return qHash(k); }
};

// Node-based, so a layout handed out stays where it is while others are added.
class TQRPageTextCache {
public:
    std::unordered_map<TQRTextLayoutKey, TQRTextLayout, TQRTextLayoutKeyHash> Layouts;
};
