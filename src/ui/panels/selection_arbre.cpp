#include "ui/panels/selection_arbre.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "model/library.h"
#include "ui/panels/chargement_outil_detail.h"

namespace SelectionArbre {

QString typeNoeud(const QString& cle)
{
    const int i = cle.indexOf(QLatin1Char('_'));
    return i < 0 ? cle : cle.left(i);
}

int indexNoeud(const QString& cle)
{
    const int i = cle.lastIndexOf(QLatin1Char('_'));
    const double v = vb::Val(i < 0 ? QString() : cle.mid(i + 1));
    if (!(v >= -2147483647.0 && v <= 2147483647.0)) return 0;
    return static_cast<int>(v);
}

bool estDossier(const QString& cle)
{
    static const QStringList connus{"Comp", "Outil", "Assm", "Tset", "LIB"};
    return !connus.contains(typeNoeud(cle));
}

const std::vector<Regle>& regles()
{
    using C = Condition;
    static const std::vector<Regle> t{
        // Every click starts from the same menu.
        {"*", C::Toujours, {"mnuLister(0)", "mnuEditionElement(1)"},
         {"mnuXML", "mnuTXF", "mnuResetCone", "mnuAddReplaceCone", "mnuEditContour", "mnuEditContourOutil",
          "mnuSupprimerContourOutil", "mnuSupContour", "mnuReportModif", "mnuLister(1)", "mnuVoirTXF",
          "mnuOriginalFile", "mnuIGES", "mnuExportISO13399", "mnuExportCSV", "mnuCreerAssemblage", "mnuDecompose",
          "mnuGrouperHolder", "mnuDecomposerSpindle", "mnuResetMesh", "mnuDecalerMesh", "mnuAjouterMagasin",
          "mnuCopieParamAssemblé", "mnuCopieParamOutil", "mnuExportLibToolWnc", "mnuExportLibToolPowerMill",
          "mnuVoirParam", "mnuAjoutParam", "MnuSortieParam", "mnuChangerUnité", "mnuEditionElement(2)",
          "mnuEditionElement(3)", "mnuEditionElement(4)", "mnuEditionElement(6)", "mnuEditionElement(7)",
          "mnuExportSTL", "mnuExportLibTool", "mnuCollerConditionsUsinage"}},
        {"Comp", C::Toujours,
         {"mnuVoirTXF", "mnuTXF", "mnuResetCone", "mnuAddReplaceCone", "mnuEditContour", "mnuSupContour",
          "mnuReportModif", "mnuLister(0)", "mnuLister(1)", "mnuIGES", "mnuExportISO13399", "mnuExportSTL",
          "mnuEditionElement(1)", "mnuEditionElement(2)", "mnuEditionElement(3)", "mnuEditionElement(6)",
          "mnuChangerUnité", "mnuExportLibTool", "mnuExportLibToolPowerMill", "mnuExportLibToolWnc"},
         {"mnuEditContourOutil", "mnuSupprimerContourOutil", "mnuEditionElement(4)", "mnuCollerConditionsUsinage"}},
        {"Comp", C::FichierOriginal, {"mnuOriginalFile", "mnuEditionElement(7)"}, {}},
        {"Outil", C::FichierOriginal, {"mnuOriginalFile", "mnuEditionElement(7)"}, {}},
        {"Outil", C::PasTournage,
         {"mnuTXF", "mnuVoirTXF", "mnuEditContour", "mnuEditContourOutil", "mnuSupprimerContourOutil",
          "mnuSupContour", "mnuIGES", "mnuExportISO13399", "mnuExportCSV", "mnuExportLibToolWnc",
          "mnuExportLibToolPowerMill"},
         {}},
        {"Outil", C::Toujours,
         {"mnuExportSTL", "mnuExportLibTool", "mnuAjouterMagasin", "mnuReportModif", "mnuLister(0)", "mnuLister(1)",
          "mnuEditionElement(1)", "mnuEditionElement(2)", "mnuEditionElement(3)", "mnuEditionElement(6)",
          "mnuCollerConditionsUsinage", "mnuChangerUnité", "MnuSortieParam", "mnuVoirParam", "mnuAjoutParam",
          "mnuCreerAssemblage"},
         {"mnuEditionElement(4)"}},
        {"Assm", C::PasTournage,
         {"mnuVoirTXF", "mnuExportISO13399", "mnuTXF", "mnuExportLibToolWnc", "mnuExportLibToolPowerMill"}, {}},
        {"Assm", C::Toujours,
         {"mnuXML", "mnuExportSTL", "mnuDecompose", "mnuGrouperHolder", "mnuAjouterMagasin", "mnuCopieParamOutil",
          "mnuCopieParamAssemblé", "MnuSortieParam", "mnuVoirParam", "mnuAjoutParam", "mnuEditionElement(1)",
          "mnuEditionElement(2)", "mnuEditionElement(3)", "mnuEditionElement(6)", "mnuCollerConditionsUsinage",
          "mnuChangerUnité", "mnuExportLibTool", "mnuLister(0)", "mnuCreerAssemblage"},
         {"mnuDecomposerSpindle", "mnuOriginalFile", "mnuEditionElement(4)"}},
        {"Assm", C::FichierOriginal, {"mnuEditionElement(7)"}, {}},
        {"LIB", C::Toujours, {}, {"mnuEditionElement(1)"}},
        {"LIB", C::CleLIB_TOOL, {"MnuSortieParam"}, {}},
        {"LIB", C::CleLIB_ASSEMBLY_TOOL, {"MnuSortieParam"}, {}},
        {"LIB", C::CleLIB_BoutonDroit, {"mnuRenommerRacine"}, {}},
        {"Folder", C::Toujours, {"mnuAjoutParam", "mnuLister(0)"},
         {"mnuEditionElement(7)", "mnuXML", "mnuDecompose", "mnuGrouperHolder", "mnuAjouterMagasin",
          "mnuCopieParamOutil", "mnuVoirParam", "MnuSortieParam", "mnuIGES", "mnuExportISO13399",
          "mnuOriginalFile"}},
    };
    return t;
}

EtatArbre& etat()
{
    static EtatArbre e;
    return e;
}

namespace {

bool fichierPresent(const QString& chemin)
{
    return !chemin.isEmpty() && Fonction::Fichier_Existe(chemin);
}

// The facts the table's conditions read, for the element of the click.
struct Faits {
    QString cle;
    int bouton = 0;
    bool fichierOriginal = false;
    bool tournage = false;
};

bool vrai(Condition c, const Faits& f)
{
    switch (c) {
    case Condition::Toujours: return true;
    case Condition::FichierOriginal: return f.fichierOriginal;
    case Condition::PasTournage: return !f.tournage;
    case Condition::CleLIB_CMP: return f.cle == QLatin1String("LIB_CMP");
    case Condition::CleLIB_TOOL: return f.cle == QLatin1String("LIB_TOOL");
    case Condition::CleLIB_ASSEMBLY_TOOL: return f.cle == QLatin1String("LIB_ASSEMBLY_TOOL");
    case Condition::CleLIB_TSET: return f.cle == QLatin1String("LIB_TSET");
    case Condition::CleLIB_BoutonDroit: return f.cle == QLatin1String("LIB") && f.bouton == 2;
    }
    return false;
}

void appliquer(const QString& type, const Faits& f, QHash<QString, bool>& menus)
{
    for (const Regle& r : regles()) {
        if (QLatin1String(r.type) != type || !vrai(r.condition, f)) continue;
        for (const QString& m : r.montres) menus[m] = true;
        for (const QString& m : r.caches) menus[m] = false;
    }
}

QString messageMaillage(double facettes)
{
    return Ressource::MyLoadResString(1513) + vb::CStr(facettes) + Ressource::MyLoadResString(1514);
}

} // namespace

ResultatClic NodeClick(const QString& cle, EtatArbre& e)
{
    ResultatClic r;
    ToolListe& lib = model::library();
    e.AssemblageClique = 0;
    e.TypeNoeud = typeNoeud(cle);
    e.IndexNoeud = indexNoeud(cle);
    const QString type = e.TypeNoeud;
    const int n = e.IndexNoeud;

    appliquer(QStringLiteral("*"), Faits{}, e.menus);

    Faits f;
    f.cle = cle;
    f.bouton = e.BoutonSouris;
    auto horsLimites = [&] {
        lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = lib.Sel_Tset = 0;
        r.horsLimites = true;
        ModuleGeneral::Message_Statut(QStringLiteral("Élément introuvable : ") + cle);
    };

    if (type == QLatin1String("Comp")) {
        if (!lib.Comp_Ind.valid(n) || !lib.Holders.valid(lib.Comp_Ind[n])) {
            horsLimites();
        } else {
            lib.Sel_Comp = lib.Comp_Ind[n];
            lib.Sel_Tool = lib.Sel_Assm = lib.Sel_Tset = 0;
            f.fichierOriginal = fichierPresent(lib.Holders[lib.Sel_Comp].OriginalFile);
            appliquer(type, f, e.menus);
        }
    } else if (type == QLatin1String("Outil")) {
        if (!lib.Tool_Ind.valid(n) || !lib.Cutters.valid(lib.Tool_Ind[n])) {
            horsLimites();
        } else {
            lib.Sel_Tool = lib.Tool_Ind[n];
            lib.Sel_Comp = lib.Sel_Assm = lib.Sel_Tset = 0;
            const Cutter& c = lib.Cutters[lib.Sel_Tool];
            f.fichierOriginal = fichierPresent(c.OriginalFile);
            f.tournage = c.TypeTool == 2;
            appliquer(type, f, e.menus);
        }
    } else if (type == QLatin1String("Assm")) {
        if (!lib.Tools.valid(n)) {
            horsLimites();
        } else {
            lib.Sel_Assm = n;
            e.AssemblageClique = n;
            lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Tset = 0;
            const Tool& t = lib.Tools[n];
            f.fichierOriginal = fichierPresent(t.OriginalFile);
            f.tournage = lib.Cutters.get(t.CutterIndex).TypeTool == 2;
            appliquer(type, f, e.menus);
        }
    } else if (type == QLatin1String("Tset")) {
        if (!lib.Tsets.valid(n)) {
            horsLimites();
        } else {
            lib.Sel_Tset = n;
            lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = 0;
        }
    } else if (type == QLatin1String("LIB")) {
        lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = lib.Sel_Tset = 0;
        e.DossierSelectionne.clear();
        if (cle == QLatin1String("LIB_CMP")) lib.Sel_Comp = -1;
        else if (cle == QLatin1String("LIB_TOOL")) lib.Sel_Tool = -1;
        else if (cle == QLatin1String("LIB_ASSEMBLY_TOOL")) lib.Sel_Assm = -1;
        else if (cle == QLatin1String("LIB_TSET")) lib.Sel_Tset = -1;
        appliquer(type, f, e.menus);
    } else {
        lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = lib.Sel_Tset = 0;
        appliquer(QStringLiteral("Folder"), f, e.menus);
        const int i = cle.indexOf(QLatin1Char('/'));
        e.DossierSelectionne = i < 0 ? QString() : cle.mid(i + 1);
    }

    Chargement_outil::Detail_Outil(0);

    r.infobulle = Chargement_outil::Message_Erreur_Selection();
    r.statut1 = r.infobulle.isEmpty() ? cle : r.infobulle;

    if (e.BoutonSouris == 0 || e.BoutonSouris == 1) return r;
    if (type == QLatin1String("LIB")) {
        if (cle == QLatin1String("LIB_TSET")) {
            r.popup = QStringLiteral("MnuTset");
        } else {
            e.DossierSelectionne.clear();
            const bool dossiers = settings().Affiche_Repertoire;
            e.menus[QStringLiteral("MnuNewRacine")] = dossiers;
            e.menus[QStringLiteral("separatorpopupRacine1")] = dossiers;
            r.popup = QStringLiteral("PopUpRacine");
        }
    } else if (type == QLatin1String("Comp") || type == QLatin1String("Outil") || type == QLatin1String("Assm")) {
        if (r.horsLimites) return r;
        if (type == QLatin1String("Comp")) {
            const Holder& h = lib.Holders[lib.Sel_Comp];
            if (h.NumTyp == 6) e.menus[QStringLiteral("mnuDecomposerSpindle")] = true;
            if (h.Solid.NbVertex > 0) {
                e.menus[QStringLiteral("mnuResetMesh")] = true;
                e.menus[QStringLiteral("mnuDecalerMesh")] = true;
                r.statut2 = messageMaillage(h.Solid.NbVertex / 3.0);
            }
        } else if (type == QLatin1String("Outil")) {
            const Cutter& c = lib.Cutters[lib.Sel_Tool];
            if (c.Solid.NbVertex > 0 || c.SolidShank.NbVertex > 0 || c.SolidCut.NbVertex > 0) {
                e.menus[QStringLiteral("mnuResetMesh")] = true;
                e.menus[QStringLiteral("mnuDecalerMesh")] = true;
                r.statut2 = messageMaillage(c.Solid.NbVertex / 3.0);
            }
        }
        r.popup = QStringLiteral("mnuPopUp");
    } else if (type == QLatin1String("Tset")) {
        if (!r.horsLimites) r.popup = QStringLiteral("PopUpGestionTset");
    } else {
        e.DossierSelectionne = cle;
        r.popup = QStringLiteral("PopUpFolder");
    }
    return r;
}

} // namespace SelectionArbre
