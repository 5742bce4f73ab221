#pragma once
// Most lines of the large text files the CAM readers take (JSON libraries,
// XML exports) are printable ASCII: such a line is widened straight into a
// QString, without the UTF-8 decoder, into a buffer the caller keeps from
// line to line (no allocation per line). A line holding anything else is
// left to the reader's full decoding, so that the result never differs.

#include <QByteArrayView>
#include <QString>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Ligne_Ascii {

// The plain loop: the tail of the blocks, and builds without SSE2.
inline bool Copier_Octets(const unsigned char* s, qsizetype n, char16_t* d)
{
    unsigned autre = 0;
    for (qsizetype i = 0; i < n; ++i) {
        d[i] = s[i];
        autre |= unsigned(s[i] < 0x20) | unsigned(s[i] >= 0x7F);
    }
    return autre == 0;
}

// `n` bytes widened into `d` (room for n): false when one of them is not a
// printable ASCII character (0x20 .. 0x7E), `d` then partly written.
// Sixteen bytes at a time, reading nothing past the n bytes.
inline bool Copier(const char* octets, qsizetype n, char16_t* d)
{
    const auto* s = reinterpret_cast<const unsigned char*>(octets);
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Compared as signed bytes: those from 0x80 are negative, below the blank too.
    const __m128i blanc = _mm_set1_epi8(0x20);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_cmplt_epi8(v, blanc), _mm_cmpeq_epi8(v, del))) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    return Copier_Octets(s + i, n - i, d + i);
}

// `texte` becomes the bytes, widened, when they are all printable ASCII
// (true); otherwise false and `texte` holds nothing to use. Its buffer is
// reused when `texte` is the only one holding it.
inline bool Lire(QByteArrayView octets, QString& texte)
{
    const qsizetype n = octets.size();
    if (!texte.isDetached() || texte.capacity() < n) {
        QString neuf;
        neuf.reserve(std::max<qsizetype>(n, 128));
        texte = std::move(neuf);
    }
    texte.resize(n);
    return Copier(octets.data(), n, reinterpret_cast<char16_t*>(texte.data()));
}

} // namespace Ligne_Ascii
