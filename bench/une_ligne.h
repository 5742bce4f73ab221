#pragma once
// A library written on one line: every line of a file laid out one element
// (or member) per line, trimmed and joined, as some exporters write it.

#include <QByteArray>

namespace bench {

inline QByteArray surUneLigne(const QByteArray& octets)
{
    QByteArray ligne;
    ligne.reserve(octets.size());
    for (const QByteArray& l : octets.split('\n'))
        ligne += l.trimmed();
    return ligne;
}

} // namespace bench
