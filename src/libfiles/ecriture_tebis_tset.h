#pragma once
// The Tebis magazine (TSet) file writer: the library's pockets as one
// magazine (address mode 0, pockets by number) or one tool table (modes 1 to
// 3, pockets by name, ident or full path).
//
// Every full path is written as "/Lib/Tool/" followed by the pocket's path
// without any "/Lib/Tool/" it already holds, so that a file read back and
// written again gives the same lines.

#include "libfiles/ecriture_xml_librairie.h"

#include <QString>
#include <QStringList>

namespace ECRITURE_TEBIS_TXF {

// The nine header lines. An empty library time is set to the current time first.
void Entete_TSet(ECRITURE_XML::Sortie& f);
// The magazine's entry lines and block (nothing when the library has no pocket).
void Bloc_TSet(ECRITURE_XML::Sortie& f);
// Writes the library's magazine: 0 written (the header only when the library
// has no pocket); otherwise the run-time error's number, or 4. A failure
// leaves the previous file whole.
int Ecriture_TSet_TXF(const QString& path);

// What the last magazine block could not carry, each case also written to the
// error log when it is on: a pocket's document has no field in the file (its
// remark goes in the entry's last field, the comment, on one line), and in a
// magazine (address mode 0) the pocket's name (Ident) is not written either:
// reading the file back makes it again from the occupant's name.
struct PertesTSet {
    int noms = 0;
    int remarques = 0;       // documents, and remarks of pockets that get no entry
    int lignesRemarques = 0; // remarks whose line breaks are written as blanks
    int longueurs = 0; // pockets whose length, radius, type and setting length are left out (their element keeps them)
    int valeursPerdues = 0; // the same of pockets linked to no element: nothing keeps them
    // Magazine entries written under their tool number, which is another
    // place's (or none within the magazine's places): read back in the place
    // of that number, or in the first free place for a number beyond them.
    int places = 0;
    // Pockets whose gauge length, diameter or corner radius come back
    // otherwise (their own differ from their element's, or they have no
    // element): "name : value written -> value read back, ...".
    int valeursRelues = 0;
    QStringList nomsValeursRelues{};
    bool vide() const
    {
        return noms + remarques + lignesRemarques + longueurs + valeursPerdues + places + valeursRelues == 0;
    }
};
// The counts of the last write; a caller may empty them before a write.
PertesTSet& Pertes_TSet();

} // namespace ECRITURE_TEBIS_TXF
