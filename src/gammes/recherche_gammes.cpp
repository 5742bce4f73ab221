/*
 * Reads gamme files from a folder into one shared list, then picks from it the gammes that meet
 * the search criteria and prepares the texts of the search grid. Scanning and filtering are
 * separate steps: the filter leaves the list alone and returns positions in it, so criteria can
 * change without reading the files again.
 */
#include "gammes/recherche_gammes.h"

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "gammes/gestgammes.h"
#include "gammes/grillegamme.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace GestGammes {

// One list for the whole program, created on the first call. Scans add to it, so a caller who
// wants a fresh list must call reset() first.
ListeRecherche& recherche()
{
    static ListeRecherche r;
    return r;
}

void Lister_Gammes_Repertoire(const QString& dossier, const QString& motif, int& nbFichiers, int& nbDossiers,
                              bool recursif)
{
    // The slash is needed because file and sub-folder names are appended directly to this text.
    QString d = dossier;
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    const QDir rep(d);
    // Names in order, so that the list does not depend on how the file
    // system happens to hold them.
    const QDir::SortFlags ordre = QDir::Name | QDir::IgnoreCase;
    const QStringList sousDossiers = rep.entryList(QDir::Dirs | QDir::NoDotAndDotDot, ordre);
    // Direct sub-folders are counted even when they are not scanned. With two, one of which holds
    // a third, the count grows by 2, or by 3 when recursif is set.
    nbDossiers += int(sousDossiers.size());
    const QStringList fichiers = rep.entryList(QStringList(motif), QDir::Files | QDir::NoDotAndDotDot, ordre);
    ListeRecherche& r = recherche();
    for (const QString& nom : fichiers) {
        GammeFichier g;
        // A file that cannot be read whole keeps what was read; its problems
        // are on the status line as every reading reports them.
        Lecture_Gamme(d + nom, g, 0, 0);
        g.Fichier = d + nom;
        r.ListeGammes.append(g);
        r.NbGammesListe = r.ListeGammes.count();
        ++nbFichiers;
    }
    if (recursif)
        for (const QString& s : sousDossiers)
            Lister_Gammes_Repertoire(d + s, motif, nbFichiers, nbDossiers, true);
}

bool Gamme_Retenue(const Gamme& g, const CriteresGamme& c, float filtreRayon, float filtreProfondeur)
{
    if (!c.CritereMatiere.isEmpty() && g.Material != c.CritereMatiere)
        return false;
    if (!c.CritereTypologie.isEmpty() && g.Typologie != c.CritereTypologie)
        return false;
    // The limit itself is excluded: with 5 asked and a tolerance of 0.5, a radius of 4.6 passes
    // and 4.5 does not. A tolerance of 0 rejects even an equal radius.
    if (!c.CritereRayon.isEmpty() &&
        !(std::fabs(vb::Val(c.CritereRayon) - double(g.MinimalRadius)) < double(filtreRayon)))
        return false;
    if (!c.CritereProfondeur.isEmpty() &&
        !(std::fabs(vb::Val(c.CritereProfondeur) - double(g.MaxiDepth)) < double(filtreProfondeur)))
        return false;
    if (!c.CritereClient.isEmpty() && g.Customer != c.CritereClient)
        return false;
    return true;
}

GammesAffichees Filtrer_Gammes(const VBArray<GammeFichier>& liste, const CriteresGamme& criteres, float filtreRayon,
                               float filtreProfondeur)
{
    GammesAffichees a;
    for (int i = 1; i <= liste.count(); ++i) {
        const GammeFichier& g = liste[i];
        if (!Gamme_Retenue(g, criteres, filtreRayon, filtreProfondeur))
            continue;
        // The position in the full list, not among the gammes kept, so it can index the list
        // directly.
        a.Index.append(i);
        AddLast(a.ListeClients, g.Customer);
        // Values are compared as formatted text, so radii 2.01 and 2.04 share the single entry
        // "2.0".
        AddLast(a.ListeRayons, vb::FormatSingle(g.MinimalRadius, QStringLiteral("0.0")));
        AddLast(a.ListeProfondeurs, vb::FormatSingle(g.MaxiDepth, QStringLiteral("0")));
    }
    return a;
}

void AddLast(QStringList& liste, const QString& texte)
{
    if (!liste.contains(texte))
        liste.append(texte);
}

QStringList Titres_Choix_Gamme()
{
    QStringList t;
    // Gives 13 titles, which must stay in the order of the cells built by Ligne_Choix_Gamme().
    for (int n = 14310; n <= 14322; ++n)
        t << Ressource::Lire_Texte(n);
    return t;
}

QStringList Ligne_Choix_Gamme(int index, const Gamme& g)
{
    return {QString::number(index),
            g.Material,
            g.Typologie,
            g.JobId,
            g.Customer,
            g.Part,
            Texte_Decimal(g.MinimalRadius),
            Texte_Decimal(g.MaxiDepth),
            Texte_Decimal(g.BlockX),
            Texte_Decimal(g.BlockY),
            Texte_Decimal(g.BlockZ),
            Texte_Date_Gamme(g.ModificationDate),
            g.Comment};
}

QString Dossier_Gammes()
{
    const QString d = settings().Chemin_Gamme;
    // An empty setting is returned as it is, and no folder is created for it.
    if (!d.isEmpty() && !QFileInfo(d).isDir())
        QDir().mkpath(d);
    return d;
}

} // namespace GestGammes
