#pragma once
// Instance tables for the decoder tests, written as the lines of a DATA
// section ("#n=TEXT;").

#include <QString>

#include <initializer_list>

#include "formats/iso13399/lecture_isostep.h"

inline LECTURE_ISOSTEP::Instances Table(std::initializer_list<const char*> lignes)
{
    LECTURE_ISOSTEP::Instances t;
    for (const char* l : lignes) {
        const QString s = QString::fromUtf8(l);
        const qsizetype egal = s.indexOf(QLatin1Char('='));
        t.Ajouter(s.mid(1, egal - 1).toLongLong(), s.mid(egal + 1).trimmed());
    }
    return t;
}
