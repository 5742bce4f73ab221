/*
 * Moves and copies library elements, folders and magazine pockets named by their tree keys. The
 * public functions check the target, then the source, and report through a Resultat holding the
 * refusal, the resulting key and whether anything changed. Folders exist only as path texts: a
 * folder is moved or copied by rewriting the keys in the folder list and the OrigineFolder of the
 * elements inside. CleDestination, CleCible and CleDossierSource are shared state, and
 * copierDossier reads two of them, so they must be set before it runs. A successful change ends in
 * one modification mark and, pockets apart, one tree rebuild.
 */
#include "model/moduledragdropcopymove_deplacement.h"

#include "core/userinterface.h"
#include "model/assemblage.h"
#include "model/elementcopie.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_suppression.h"
#include "model/modulefolder.h"

#include <vector>

namespace ModuleDragDropCopyMove {

namespace {

const QLatin1String PrefixeDossier("LIB/");

bool estDossier(const QString& cle)
{
    return cle.startsWith(PrefixeDossier);
}

bool estPoche(const QString& cle)
{
    return cle.startsWith(QLatin1String("Tset_"));
}

int numero(const QString& cle)
{
    // "Tset_12" gives 12; a key without an underscore, or with something other than a number after
    // the last one, gives 0.
    const qsizetype p = cle.lastIndexOf(QLatin1Char('_'));
    bool ok = false;
    const int n = p < 0 ? 0 : cle.mid(p + 1).toInt(&ok);
    return ok ? n : 0;
}

QString avantDernier(const QString& s)
{
    // "LIB/A/B" gives "LIB/A", and "LIB" gives an empty text since it has no slash.
    const qsizetype p = s.lastIndexOf(QLatin1Char('/'));
    return p < 0 ? QString() : s.left(p);
}

// Is a folder text (relative or key form) the relative path p or below it?
bool dansDossier(const QString& dossier, const QString& p)
{
    const QString f = ModuleFolder::relatif(dossier);
    // The slash is part of the test so that "A/B2" is not taken for something below "A/B".
    return f == p || f.startsWith(p + QLatin1Char('/'));
}

bool estSousCle(const QString& cle, const QString& dossier)
{
    return cle == dossier || cle.startsWith(dossier + QLatin1Char('/'));
}

// The target as a folder key: "" for the root, else a listed folder's key.
bool normaliserCible(const QString& cible, QString& cle)
{
    // The root and the three category nodes all stand for "no folder", so an element dropped on
    // one of them ends with an empty OrigineFolder.
    if (cible.isEmpty() || cible == QLatin1String("LIB") || cible == QLatin1String("LIB_CMP")
        || cible == QLatin1String("LIB_TOOL") || cible == QLatin1String("LIB_ASSEMBLY_TOOL")) {
        cle.clear();
        return true;
    }
    if (estDossier(cible) && ModuleFolder::Trouver_Folder(cible) != 0) {
        cle = cible;
        return true;
    }
    return false;
}

// The target of a move, copy or paste: normalised as above and recorded as
// the clipboard's destination and target keys; false when it is neither.
bool prendreCible(const QString& cible, QString& destination)
{
    // A refused target leaves the clipboard keys as they were; they are written only once the
    // target is known to be good.
    if (!normaliserCible(cible, destination))
        return false;
    CleDestination() = destination;
    CleCible() = destination;
    return true;
}

int nbDossiers()
{
    // The counter and the list are kept separately and may disagree, so the smaller one bounds the
    // loops: a counter of 5 over 3 records gives 3, and a negative counter gives 0.
    const int n = model::NbDossier();
    const int c = model::Dossiers().count();
    return n < c ? (n < 0 ? 0 : n) : c;
}

// The change is done: marked and shown once.
void terminer(const Resultat& r)
{
    if (!r.modifie)
        return;
    Assemblage::Signale_Modification();
    ui::current().requestTreeRebuild();
}

// ---- Copies of records ----

int copierComposant(int index, const QString& dossier, bool liste)
{
    ToolListe& lib = model::library();
    Holder h = lib.Holders[index];
    h.OrigineFolder = dossier;
    // Both forms store a new record; the listed one also gets a place in Comp_Ind, which is what
    // "Comp_n" keys count. The value returned by addHolder goes into an assembly's HolderList.
    return liste ? lib.addListedHolder(h) : lib.addHolder(h);
}

int copierOutil(int index, const QString& dossier, bool liste)
{
    ToolListe& lib = model::library();
    Cutter c = lib.Cutters[index];
    c.OrigineFolder = dossier;
    return liste ? lib.addListedCutter(c) : lib.addCutter(c);
}

// An assembly with a cutter and components of its own, none of them listed.
int copierAssemblage(int index, const QString& dossier)
{
    ToolListe& lib = model::library();
    Tool t = lib.Tools[index];
    t.OrigineFolder = dossier;
    // The copy gets its own cutter and components, so that a later edit of one assembly's parts
    // cannot alter the other. They stay unlisted, otherwise each would also appear as a separate
    // element of the tree. A link that is not valid is carried over unchanged.
    if (lib.Cutters.valid(t.CutterIndex))
        t.CutterIndex = copierOutil(t.CutterIndex, dossier, false);
    // Bounded by both NbHolder and the real list length, in case the two differ.
    for (int i = 1; i <= t.NbHolder && i <= t.HolderList.count(); ++i)
        if (lib.Holders.valid(t.HolderList[i]))
            t.HolderList[i] = copierComposant(t.HolderList[i], dossier, false);
    return lib.addTool(t);
}

// A copy of the element of a tree key ("Comp_n", "Outil_n", "Assm_n") in a
// folder; its tree key, "" when the key names no element.
QString copierElement(const QString& cle, const QString& dossier)
{
    ToolListe& lib = model::library();
    int n = 0;
    switch (Genre_Cle(cle, &n)) {
    case 1:
        // The number is a position in Comp_Ind, not an index into Holders, so both the position
        // and the record it leads to are checked.
        if (n < 1 || n > lib.NB_Comp_Ind || !lib.Holders.valid(lib.Comp_Ind.get(n)))
            return QString();
        copierComposant(lib.Comp_Ind[n], dossier, true);
        // The new element was listed last, so the count after the addition is its position.
        return QStringLiteral("Comp_") + QString::number(lib.NB_Comp_Ind);
    case 2:
        if (n < 1 || n > lib.NB_Tool_Ind || !lib.Cutters.valid(lib.Tool_Ind.get(n)))
            return QString();
        copierOutil(lib.Tool_Ind[n], dossier, true);
        return QStringLiteral("Outil_") + QString::number(lib.NB_Tool_Ind);
    case 3:
        if (n < 1 || n > lib.NB_Assm || !lib.Tools.valid(n))
            return QString();
        copierAssemblage(n, dossier);
        return QStringLiteral("Assm_") + QString::number(lib.NB_Assm);
    default: return QString();
    }
}

// What the library held when a folder copy began: only that is copied.
struct Instantane {
    // Taken before the first addition and never updated. Copying "LIB/A" into itself creates
    // "LIB/A/A"; walking the live list instead could find that new folder as a child of "LIB/A"
    // and copy it again without end.
    std::vector<Dossier> dossiers;
    int nbComp = 0;
    int nbOutils = 0;
    int nbAssm = 0;
};

// Copies a folder (its sub-folders first, then its components, cutters and
// assemblies, as the tree lists them); returns its new key.
QString copierDossier(const QString& ancienne, const Instantane& avant)
{
    const QString nouvelle = Nouvelle_Cle_Dossier(ancienne, CleDestination(), CleDossierSource());
    // The parent is listed before its sub-folders, as the tree builder needs.
    if (ModuleFolder::Trouver_Folder(nouvelle) == 0)
        ModuleFolder::Ajouter_Folder(nouvelle);
    // The second test stops a record that names itself as parent from recursing forever.
    for (const Dossier& d : avant.dossiers)
        if (d.Parent == ancienne && d.Chemin != ancienne)
            copierDossier(d.Chemin, avant);
    // Set after the recursion, so the outermost call writes last and the key left behind is that
    // of the copied folder, not of a sub-folder.
    CleCible() = nouvelle;

    ToolListe& lib = model::library();
    const QString de = Chemin_Dossier(ancienne);
    const QString vers = Chemin_Dossier(nouvelle);
    // An exact match, not "at or below": elements of sub-folders are handled by the recursive
    // calls and would otherwise be copied twice.
    const auto ici = [&de](const QString& dossier) { return ModuleFolder::relatif(dossier) == de; };
    // The bound is the count from the snapshot. When a folder is copied to where it already
    // stands, the copies land in the same folder and would match again if the loop followed the
    // growing count.
    for (int p = 1; p <= avant.nbComp; ++p)
        if (lib.Holders.valid(lib.Comp_Ind.get(p)) && ici(lib.Holders[lib.Comp_Ind[p]].OrigineFolder))
            copierComposant(lib.Comp_Ind[p], vers, true);
    for (int p = 1; p <= avant.nbOutils; ++p)
        if (lib.Cutters.valid(lib.Tool_Ind.get(p)) && ici(lib.Cutters[lib.Tool_Ind[p]].OrigineFolder))
            copierOutil(lib.Tool_Ind[p], vers, true);
    for (int a = 1; a <= avant.nbAssm; ++a)
        if (ici(lib.Tools[a].OrigineFolder))
            copierAssemblage(a, vers);
    return nouvelle;
}

// Moves a folder's records and everything below it to a new key. The moved
// records go to the end of the list, after their new parent; one whose key is
// listed already merges into that folder.
void deplacerDossier(const QString& ancienne, const QString& nouvelle)
{
    auto& liste = model::Dossiers();
    std::vector<Dossier> gardes, deplaces;
    for (int i = 1, nb = nbDossiers(); i <= nb; ++i) {
        Dossier d = liste[i];
        if (estSousCle(d.Chemin, ancienne)) {
            // With "LIB/A" moved to "LIB/C/A", the record "LIB/A/B" becomes "LIB/C/A/B" and its
            // Parent "LIB/C/A". estSousCle has confirmed the prefix, so cutting by length is
            // exact.
            d.Chemin = nouvelle + d.Chemin.mid(ancienne.size());
            d.Parent = avantDernier(d.Chemin);
            deplaces.push_back(d);
        } else {
            gardes.push_back(d);
        }
    }
    liste.clear();
    for (const Dossier& d : gardes)
        liste.append(d);
    model::NbDossier() = liste.count();
    for (const Dossier& d : deplaces) {
        // Skipping the record loses no element, because elements refer to their folder by path and
        // are renamed below to the same text.
        if (ModuleFolder::Trouver_Folder(d.Chemin) != 0)
            continue;
        liste.append(d);
        // Updated after each append so that the counter matches the list when the next record is
        // looked up.
        model::NbDossier() = liste.count();
    }

    ToolListe& lib = model::library();
    const QString de = Chemin_Dossier(ancienne);
    const QString vers = Chemin_Dossier(nouvelle);
    const auto renommer = [&](QString& dossier) {
        // With de "A" and vers "C/A", an element in "A/B" goes to "C/A/B". The result is in
        // relative form even if the old text was in key form.
        if (dansDossier(dossier, de))
            dossier = vers + ModuleFolder::relatif(dossier).mid(de.size());
    };
    for (int p = 1; p <= lib.NB_Comp_Ind; ++p)
        if (lib.Holders.valid(lib.Comp_Ind.get(p)))
            renommer(lib.Holders[lib.Comp_Ind[p]].OrigineFolder);
    for (int p = 1; p <= lib.NB_Tool_Ind; ++p)
        if (lib.Cutters.valid(lib.Tool_Ind.get(p)))
            renommer(lib.Cutters[lib.Tool_Ind[p]].OrigineFolder);
    for (int a = 1; a <= lib.NB_Assm; ++a)
        renommer(lib.Tools[a].OrigineFolder);
}

} // namespace

QString Chemin_Dossier(const QString& cle)
{
    if (cle.isEmpty() || cle == QLatin1String("LIB"))
        return QString();
    // Everything up to the first slash goes: "LIB/A/B" gives "A/B". This is the form written to
    // OrigineFolder.
    const qsizetype p = cle.indexOf(QLatin1Char('/'));
    return p < 0 ? QString() : cle.mid(p + 1);
}

QString Nouvelle_Cle_Dossier(const QString& ancienne, const QString& destination, const QString& dossierSource)
{
    const QString parentSource = avantDernier(dossierSource);
    // Keeps the part of the key below the source's parent. With source "LIB/X/A" and destination
    // "LIB/C", the sub-folder "LIB/X/A/B" becomes "LIB/C/A/B". The old key must be the source or
    // lie below it, as the cut is made by length alone.
    QString cle = destination + ancienne.mid(parentSource.size());
    // An empty destination, the root, leaves "/A" here, which becomes "LIB/A".
    if (!cle.startsWith(QLatin1String("LIB")))
        cle.prepend(QLatin1String("LIB"));
    return cle;
}

Resultat Deplacer_Noeud(const QString& source, const QString& cible)
{
    Resultat r;
    if (estPoche(source) || estPoche(cible)) {
        // Only a pocket onto a pocket moves anything.
        if (!estPoche(source) || !estPoche(cible)) {
            r.refus = Refus::CibleInvalide;
            return r;
        }
        const ToolListe& lib = model::library();
        if (!lib.Tsets.valid(numero(source)) || !lib.Tsets.valid(numero(cible))) {
            r.refus = Refus::SourceAbsente;
            return r;
        }
        // The target key is returned even when Deplacer_Poche declines, so a caller must look at
        // modifie to know whether the pocket moved.
        r.cle = cible;
        r.modifie = Deplacer_Poche(numero(source), numero(cible));
        if (r.modifie)
            Assemblage::Signale_Modification();
        return r;
    }

    QString destination;
    if (!prendreCible(cible, destination)) {
        r.refus = Refus::CibleInvalide;
        return r;
    }
    ToolListe& lib = model::library();
    const QString dossier = Chemin_Dossier(destination);
    // An element dropped on the folder it is already in leaves modifie false, and terminer then
    // neither marks the library nor rebuilds the tree.
    const auto ranger = [&](QString& origine) {
        if (origine != dossier) {
            origine = dossier;
            r.modifie = true;
        }
    };

    int n = 0;
    switch (Genre_Cle(source, &n)) {
    case 1:
        if (n < 1 || n > lib.NB_Comp_Ind || !lib.Holders.valid(lib.Comp_Ind.get(n))) {
            r.refus = Refus::SourceAbsente;
            return r;
        }
        // The moved element becomes the sole selection, even when its folder does not change.
        // Sel_Comp holds the index into Holders, not the position from the key.
        lib.Sel_Comp = lib.Comp_Ind[n];
        lib.Sel_Tool = lib.Sel_Assm = 0;
        ranger(lib.Holders[lib.Sel_Comp].OrigineFolder);
        r.cle = source;
        break;
    case 2:
        if (n < 1 || n > lib.NB_Tool_Ind || !lib.Cutters.valid(lib.Tool_Ind.get(n))) {
            r.refus = Refus::SourceAbsente;
            return r;
        }
        lib.Sel_Tool = lib.Tool_Ind[n];
        lib.Sel_Comp = lib.Sel_Assm = 0;
        ranger(lib.Cutters[lib.Sel_Tool].OrigineFolder);
        r.cle = source;
        break;
    case 3:
        if (n < 1 || n > lib.NB_Assm || !lib.Tools.valid(n)) {
            r.refus = Refus::SourceAbsente;
            return r;
        }
        lib.Sel_Assm = n;
        lib.Sel_Comp = lib.Sel_Tool = 0;
        // Its cutter and components keep their folders.
        ranger(lib.Tools[n].OrigineFolder);
        r.cle = source;
        break;
    default: {
        if (!estDossier(source) || ModuleFolder::Trouver_Folder(source) == 0) {
            r.refus = Refus::SourceAbsente;
            return r;
        }
        // Moving "LIB/A" to "LIB/A/B" would hang the folder below a key that the move itself
        // renames. The root destination is an empty text and passes this test.
        if (estSousCle(destination, source)) {
            r.refus = Refus::DossierDansLuiMeme;
            return r;
        }
        CleDossierSource() = source;
        const QString nouvelle = Nouvelle_Cle_Dossier(source, destination, source);
        // Replaces the parent key that prendreCible stored with the key of the folder itself.
        CleCible() = nouvelle;
        r.cle = nouvelle;
        // A folder moved to the parent it already has keeps its key, so nothing is rewritten and
        // the move counts as no change.
        if (nouvelle != source) {
            deplacerDossier(source, nouvelle);
            r.modifie = true;
        }
        break;
    }
    }
    terminer(r);
    return r;
}

Resultat Copier_Noeud(const QString& source, const QString& cible)
{
    Resultat r;
    QString destination;
    // Pockets are tested first, so refusing one does not touch the clipboard keys.
    if (estPoche(source) || estPoche(cible) || !prendreCible(cible, destination)) {
        r.refus = Refus::CibleInvalide;
        return r;
    }

    if (Genre_Cle(source) != 0) {
        r.cle = copierElement(source, Chemin_Dossier(destination));
    } else if (estDossier(source) && ModuleFolder::Trouver_Folder(source) != 0) {
        CleDossierSource() = source;
        Instantane avant;
        const ToolListe& lib = model::library();
        for (int i = 1, nb = nbDossiers(); i <= nb; ++i)
            avant.dossiers.push_back(model::Dossiers()[i]);
        avant.nbComp = lib.NB_Comp_Ind;
        avant.nbOutils = lib.NB_Tool_Ind;
        avant.nbAssm = lib.NB_Assm;
        r.cle = copierDossier(source, avant);
    }
    // Both branches signal failure by an empty key, as does a source that is neither an element
    // nor a listed folder.
    if (r.cle.isEmpty()) {
        r.refus = Refus::SourceAbsente;
        return r;
    }
    r.modifie = true;
    terminer(r);
    return r;
}

Resultat Coller_Detail(const QString& cle, const QString& cible)
{
    Resultat r;
    QString destination;
    if (!prendreCible(cible, destination)) {
        r.refus = Refus::CibleInvalide;
        return r;
    }
    ToolListe& lib = model::library();
    const QString dossier = Chemin_Dossier(destination);
    int i = 0;
    // The number in this key is used directly as an index into Holders, Cutters or Tools, unlike
    // in Copier_Noeud, where "Comp_n" and "Outil_n" are list positions. The key returned is again
    // a list position, that of the new copy.
    switch (Genre_Cle(cle, &i)) {
    case 1:
        if (lib.Holders.valid(i)) {
            copierComposant(i, dossier, true);
            r.cle = QStringLiteral("Comp_") + QString::number(lib.NB_Comp_Ind);
        }
        break;
    case 2:
        if (lib.Cutters.valid(i)) {
            copierOutil(i, dossier, true);
            r.cle = QStringLiteral("Outil_") + QString::number(lib.NB_Tool_Ind);
        }
        break;
    case 3:
        if (lib.Tools.valid(i) && i <= lib.NB_Assm) {
            copierAssemblage(i, dossier);
            r.cle = QStringLiteral("Assm_") + QString::number(lib.NB_Assm);
        }
        break;
    default: break;
    }
    if (r.cle.isEmpty()) {
        r.refus = Refus::SourceAbsente;
        return r;
    }
    r.modifie = true;
    terminer(r);
    return r;
}

bool Deplacer_Poche(int source, int cible)
{
    ToolListe& lib = model::library();
    if (!lib.Tsets.valid(source) || !lib.Tsets.valid(cible))
        return false;
    // The target becomes the selected pocket even when the move is then declined.
    lib.Sel_Tset = cible;
    // A pocket onto itself would only empty it.
    if (source == cible || lib.Tsets[cible].Property == QLatin1String("F"))
        return false;
    lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = 0;
    // Moving pocket 3 onto 7 overwrites what 7 held; the two are not swapped. The moved record
    // takes Number 7, and pocket 3 becomes a fresh record with Number 3, so each number still
    // matches its position.
    Tset poche = lib.Tsets[source];
    poche.Number = cible;
    lib.Tsets[cible] = poche;
    Tset vide;
    vide.Number = source;
    lib.Tsets[source] = vide;
    return true;
}

} // namespace ModuleDragDropCopyMove
