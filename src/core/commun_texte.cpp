/*
 * Extracts one field of a line by first recording each separator found outside quotes, then
 * slicing between two neighbouring positions.
 */
#include "core/commun_texte.h"

#include <vector>

namespace Commun {

QString Extraire_Champ(const QString& ligne, qint16 numero, const QString& separateur)
{
    if (ligne.isEmpty() || numero <= 0)
        return QString();
    // A separator that is empty or longer than one character cuts nothing, so field 1 is the whole
    // line.
    const bool aSeparateur = separateur.size() == 1;
    const QChar sep = aSeparateur ? separateur.at(0) : QChar();

    std::vector<qsizetype> positions;
    bool dansGuillemets = false;
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        const QChar c = ligne.at(i);
        if (c == QLatin1Char('"') || c == QChar(0x201C) || c == QChar(0x201D))
            dansGuillemets = !dansGuillemets;
        else if (aSeparateur && c == sep && !dansGuillemets)
            positions.push_back(i);
    }

    const qsizetype k = static_cast<qsizetype>(positions.size());
    if (numero > k + 1)
        return QString();
    // For field 2 of "a;b;c" the positions are 1 and 3, so debut is 2, fin is 3 and the result
    // "b".
    const qsizetype debut = numero == 1 ? 0 : positions[numero - 2] + 1;
    const qsizetype fin = numero == k + 1 ? ligne.size() : positions[numero - 1];
    return ligne.mid(debut, fin - debut);
}

} // namespace Commun
