#pragma once
// Finding a gamme among the files of the gamme folder: every gamme file of a
// folder read into a list, then the gammes shown filtered by material,
// typology, radius, depth and customer. The search window shows the rows and
// offers, in its radius, depth and customer combos, only the values of the
// gammes shown.

#include "gammes/gamme.h"
#include "model/vbarray.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace GestGammes {

// A gamme read from a file, with the full path of that file.
struct GammeFichier : Gamme {
    QString Fichier;
};

// The gammes found by the search (1-based, NbGammesListe == ListeGammes.count()).
struct ListeRecherche {
    VBArray<GammeFichier> ListeGammes;
    int NbGammesListe = 0;

    void reset() { *this = ListeRecherche(); }
};

ListeRecherche& recherche();

// Reads every file of `dossier` whose name matches `motif` (wildcards, case
// ignored) at the end of recherche().ListeGammes, in name order, each in open
// mode without header lock; a file that cannot be read fully keeps its entry
// with what was read. Sub-folders are counted and, with `recursif`, scanned
// the same way after the files. nbFichiers and nbDossiers grow by the files
// read and the folders met.
void Lister_Gammes_Repertoire(const QString& dossier, const QString& motif, int& nbFichiers, int& nbDossiers,
                              bool recursif);

// The search criteria as the combos hold them; an empty text is no criterion.
struct CriteresGamme {
    QString CritereMatiere;
    QString CritereTypologie;
    QString CritereRayon;
    QString CritereProfondeur;
    QString CritereClient;
};

// True when every criterion is empty or holds for the gamme: material,
// typology and customer equal (exact); |radius asked - MinimalRadius| below
// filtreRayon; |depth asked - MaxiDepth| below filtreProfondeur.
bool Gamme_Retenue(const Gamme& gamme, const CriteresGamme& criteres, float filtreRayon, float filtreProfondeur);

// The gammes shown and the values they offer to the combos.
struct GammesAffichees {
    QList<int> Index;            // positions in the list, in order
    QStringList ListeClients;    // in the order met
    QStringList ListeRayons;     // MinimalRadius as "0.0"
    QStringList ListeProfondeurs; // MaxiDepth as "0"
};

GammesAffichees Filtrer_Gammes(const VBArray<GammeFichier>& liste, const CriteresGamme& criteres, float filtreRayon,
                               float filtreProfondeur);

// Appends the text unless the list already holds it.
void AddLast(QStringList& liste, const QString& texte);

// Number of columns of the search grid.
inline constexpr int NbColonnesRecherche = 13;
// The titles of the search grid (texts 14310 .. 14322).
QStringList Titres_Choix_Gamme();
// The 13 cells of the row of gamme `index`.
QStringList Ligne_Choix_Gamme(int index, const Gamme& gamme);

// The gamme folder (setting Chemin_Gamme), created when it is missing.
// Returns the folder; a folder that cannot be made is still returned.
QString Dossier_Gammes();

} // namespace GestGammes
