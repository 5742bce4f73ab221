#pragma once
// Settings that the model reads, with the catalogue's defaults while the
// settings record does not carry them yet. Each reads the field of the
// process-wide settings record when it exists.

#include "core/settings.h"

#include <QString>
#include <type_traits>

namespace model::setting {

namespace detail {
inline double wholeNumber(const QString& t)
{
    // A text that is not a number as a whole reads as 0.
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}
template <typename T>
double asNumber(const T& v)
{
    if constexpr (std::is_arithmetic_v<T>) return static_cast<double>(v);
    else return wholeNumber(QString(v));
}
template <typename T>
bool asBool(const T& v)
{
    if constexpr (std::is_arithmetic_v<T>) return v != 0;
    else {
        const QString t = QString(v).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        return wholeNumber(t) != 0;
    }
}

template <typename S>
double versionTebis(const S& s)
{
    if constexpr (requires { s.Version_Tebis; }) return asNumber(s.Version_Tebis);
    else return 1.1;
}
template <typename S>
bool rechercheTset(const S& s)
{
    if constexpr (requires { s.RechercheTset; }) return asBool(s.RechercheTset);
    else return false;
}
} // namespace detail

// Version_Tebis as a number (TXF dialect written).
inline double Version_Tebis() { return detail::versionTebis(settings()); }
// RechercheTset: a look-up that finds nothing retries on the last folder level.
inline bool RechercheTset() { return detail::rechercheTset(settings()); }

} // namespace model::setting
