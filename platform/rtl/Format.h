// The class library's Format: "%" [index ":"] ["-"] [width] ["." precision] type. Layer:
// platform/rtl.
//
// Types: d (integer, precision = minimum digits), u (unsigned), x (upper-case hexadecimal),
// e, f, g, n (floating point; n with thousand separators), s (text, precision = maximum
// characters). Width and precision may be "*", taken from the next argument; "%%" is a percent
// sign; "%1:s" takes argument 1 and the following specifiers go on from there.
// An argument of the wrong kind raises EConvertError "Format '%s' invalid or incompatible with
// argument"; a missing one "No argument for format '%s'".
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <type_traits>

QString Format(const QString& format, const QVariantList& args);
inline QString Format(const QString& format) { return Format(format, QVariantList()); }

namespace FormatDetail {
inline QVariant Arg(const QString& v) { return v; }
inline QVariant Arg(const char* v) { return QString::fromUtf8(v); }
inline QVariant Arg(QChar v) { return QString(v); }
inline QVariant Arg(const QVariant& v) { return v; }
template <class T> QVariant Arg(const T& v)
{
    if constexpr (std::is_enum_v<T>)
        return QVariant::fromValue(qint64(v));
    else
        return QVariant::fromValue(v);
}
}

// Format("%s: %d", name, count): each argument becomes one QVariant. As in the class library a
// Boolean is not an integer, and a text is never a number.
template <class... A>
requires(sizeof...(A) > 0
    && !(
        sizeof...(A) == 1 && (std::is_same_v<std::remove_cvref_t<A>, QVariantList> && ...))) QString
    Format(const QString& format, const A&... args)
{
    return Format(format, QVariantList { FormatDetail::Arg(args)... });
}
