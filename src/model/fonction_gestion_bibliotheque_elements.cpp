#include "model/fonction_gestion_bibliotheque_elements.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/modulefolder.h"

#include <QFile>
#include <QFileInfo>

namespace Fonction_Gestion_Bibliotheque {

namespace {

// The file of an element when it is one the program may remove: a regular
// file (a folder, a device or a missing path is never removed).
QString fichierRegulier(const QString& chemin)
{
    if (chemin.isEmpty())
        return QString();
    const QFileInfo fi(chemin);
    return fi.isFile() ? fi.absoluteFilePath() : QString();
}

void supprimerFichier(const QString& chemin)
{
    const QString f = fichierRegulier(chemin);
    if (!f.isEmpty())
        QFile::remove(f);
}

bool pocheOccupee(int index, int kind)
{
    for (const Tset& t : model::library().Tsets)
        if (t.Correspondance == kind && t.Adresse == index)
            return true;
    return false;
}

// A folder given as its key ("LIB/a/b") or its relative path ("a/b") in key
// form; "" and "LIB" are the root "LIB".
QString cleDossier(const QString& dossier)
{
    const QString rel = ModuleFolder::relatif(dossier);
    return rel.isEmpty() ? QStringLiteral("LIB") : QStringLiteral("LIB/") + rel;
}

void messagePoches()
{
    ui::msgBox(Ressource::MyLoadResString(1172));
}

} // namespace

int Supprime_Element(int kind, int n, int deleteFile)
{
    if (n <= 0)
        return 0;
    try {
        ToolListe& lib = model::library();
        switch (kind) {
        case 1: {
            const Holder& h = lib.Holders[lib.Comp_Ind[n]];
            if (deleteFile)
                supprimerFichier(h.OriginalFile);
            lib.Comp_Ind.removeAt(n);
            lib.NB_Comp_Ind = lib.Comp_Ind.count();
            if (lib.Sel_Comp > lib.NB_Comp_Ind)
                lib.Sel_Comp = lib.NB_Comp_Ind;
            break;
        }
        case 2: {
            const int index = lib.Tool_Ind[n];
            const Cutter& c = lib.Cutters[index];
            if (deleteFile)
                supprimerFichier(c.OriginalFile);
            // The record stays in Cutters: the pockets keep their addresses.
            if (Assemblage::Vider_Poches_Element(index, 1, false) > 0)
                messagePoches();
            lib.Tool_Ind.removeAt(n);
            lib.NB_Tool_Ind = lib.Tool_Ind.count();
            if (lib.Sel_Tool > lib.NB_Tool_Ind)
                lib.Sel_Tool = lib.NB_Tool_Ind;
            break;
        }
        case 3: {
            const Tool& t = lib.Tools[n];
            if (deleteFile)
                supprimerFichier(t.OriginalFile);
            const bool enPoche = pocheOccupee(n, 2);
            // Empties its pockets and moves the pockets and indexes that name
            // later assemblies down with them.
            Assemblage::Supprime_Assemblage(n);
            if (enPoche)
                messagePoches();
            break;
        }
        default: return 0;
        }
        Assemblage::Signale_Modification();
        return 0;
    } catch (const vb::RuntimeError& e) {
        ui::msgBox(QStringLiteral("ERROR SubRoutine Supprime_Element in Module Fonction_Gestion_Assemblage  ") +
                   QString::number(e.number()) + QLatin1Char('-') + e.description());
        return e.number();
    }
}

QString Fichier_Element(int kind, int n)
{
    const ToolListe& lib = model::library();
    switch (kind) {
    case 1: return lib.Comp_Ind.valid(n) ? fichierRegulier(lib.Holders.get(lib.Comp_Ind[n]).OriginalFile) : QString();
    case 2: return lib.Tool_Ind.valid(n) ? fichierRegulier(lib.Cutters.get(lib.Tool_Ind[n]).OriginalFile) : QString();
    case 3: return lib.Tools.valid(n) ? fichierRegulier(lib.Tools[n].OriginalFile) : QString();
    default: return QString();
    }
}

Cutter Outil_Par_Defaut()
{
    Cutter c;
    c.NumType = 1;
    c.Type = QStringLiteral("SPHERECUTTER");
    c.Ident = Ressource::MyLoadResString(1640);
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    c.Diameter = 10;
    c.ShankDiam = 10;
    c.SettingLen = 35;
    c.Length = 30;
    c.CutEdgeLen = 30;
    c.UseableLen = 30;
    c.TotalLen = 80;
    c.EdgeNr = 2;
    c.PlungeAng = 90;
    return c;
}

Holder Composant_Par_Defaut()
{
    Holder h;
    h.NumTyp = 1;
    h.Type = QStringLiteral("BASICHOLDER");
    h.Ident = Ressource::MyLoadResString(1641);
    h.Unit = QStringLiteral("MM");
    h.Length = 100;
    h.CpUp.Type = QStringLiteral("FORM");
    h.CpUp.Name = QStringLiteral("HSK63");
    h.CpUp.Diam = 63;
    h.CpDn.Type = QStringLiteral("CLAMP");
    h.CpDn.Name = QStringLiteral("\u00D801-\u00D820");
    h.CpDn.Diam = 40;
    h.CpDn.MinDiam = 1;
    h.CpDn.MaxDiam = 20;
    return h;
}

int Nouvel_Outil(const QString& dossier)
{
    Cutter c = Outil_Par_Defaut();
    c.OrigineFolder = ModuleFolder::relatif(dossier);
    ToolListe& lib = model::library();
    lib.addListedCutter(c);
    Assemblage::Signale_Modification();
    return lib.NB_Tool_Ind;
}

int Nouveau_Composant(const QString& dossier)
{
    Holder h = Composant_Par_Defaut();
    h.OrigineFolder = ModuleFolder::relatif(dossier);
    ToolListe& lib = model::library();
    lib.addListedHolder(h);
    Assemblage::Signale_Modification();
    return lib.NB_Comp_Ind;
}

QString Nouveau_Dossier(const QString& dossier)
{
    const QString parent = cleDossier(dossier);
    const QString nom = Ressource::MyLoadResString(1643);
    QString cle = parent + QLatin1Char('/') + nom;
    for (int i = 2; ModuleFolder::Trouver_Folder(cle) != 0; ++i)
        cle = parent + QLatin1Char('/') + nom + QLatin1Char(' ') + QString::number(i);
    ModuleFolder::Ajouter_Folder(cle);
    Assemblage::Signale_Modification();
    return cle;
}

ResultatRenommage Renommer_Element(const QString& cleNoeud, const QString& texte, const QString& dossierSelectionne)
{
    using Cible = ResultatRenommage::Cible;
    ResultatRenommage r;
    const QString nom = AA_Module_Conversion::Nettoie_Nom(texte);
    r.nom = nom;
    ToolListe& lib = model::library();
    try {
        if (lib.Sel_Comp != 0) {
            lib.Holders[lib.Sel_Comp].Ident = nom;
            r.cible = Cible::Composant;
        } else if (lib.Sel_Tool != 0) {
            lib.Cutters[lib.Sel_Tool].Ident = nom;
            r.cible = Cible::Outil;
        } else if (lib.Sel_Assm != 0) {
            lib.Tools[lib.Sel_Assm].Ident = nom;
            r.cible = Cible::Assemblage;
        } else if (!ModuleFolder::relatif(dossierSelectionne).isEmpty()) {
            const QString ancienne = cleDossier(dossierSelectionne);
            const QString cle = ancienne.left(ancienne.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/') + nom;
            // An empty name or the name of another existing folder would give
            // a key without a name or two folders one key: the folder keeps
            // its name.
            if (nom.isEmpty() || (cle != ancienne && ModuleFolder::Trouver_Folder(cle) != 0))
                return r;
            ModuleFolder::RenomerFolder(ancienne, cle);
            r.cible = Cible::Dossier;
            r.nouvelleCle = cle;
        } else if (cleNoeud == QLatin1String("LIB")) {
            lib.Ident = nom;
            r.cible = Cible::Racine;
        }
    } catch (const vb::RuntimeError&) {
        // A selection that names no element: nothing is renamed.
        return r;
    }
    if (r.cible != Cible::Rien)
        Assemblage::Signale_Modification();
    return r;
}

} // namespace Fonction_Gestion_Bibliotheque
