#include "ui/panels/selection_detail.h"

#include "core/editeurprofil.h"
#include "core/fonction_texte.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "model/magasin.h"
#include "ui/main/dispatch_formats.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/selection_arbre.h"

#include <exception>

namespace SelectionDetail {

EtatDetail& etat()
{
    static EtatDetail e;
    return e;
}

const std::vector<LigneMenu>& reglesMenu()
{
    using E = Effet;
    static const std::vector<LigneMenu> t{
        {{"mnuExportSTL", "mnuOriginalFile", "mnuDecompose", "mnuGrouperHolder", "mnuDecomposerSpindle",
          "mnuAjouterMagasin", "mnuChangerUnité", "mnuEditionElement(1)", "mnuEditionElement(2)",
          "mnuEditionElement(3)", "mnuEditionElement(6)", "mnuEditionElement(7)", "mnuExportLibTool"},
         E::Cache, E::Cache, E::Cache},
        // "Copier Détail": the paste makes a stand-alone copy of the part.
        {{"mnuEditionElement(4)", "mnuExportLibToolWnc"}, E::Montre, E::Montre, E::Montre},
        {{"mnuXML", "mnuCopieParamAssemblé"}, E::Cache, E::Cache, E::Montre},
        {{"mnuLister(0)"}, E::Cache, E::Inchange, E::Montre},
        {{"mnuLister(1)", "mnuReportModif"}, E::Montre, E::Montre, E::Cache},
        {{"mnuCreerAssemblage"}, E::Cache, E::Montre, E::Cache},
        {{"mnuResetMesh", "mnuDecalerMesh"}, E::MontreSiMaillage, E::MontreSiMaillage, E::Cache},
        {{"mnuRenommerRacine"}, E::Cache, E::Cache, E::Montre},
        {{"mnuResetCone", "mnuAddReplaceCone"}, E::Cache, E::Montre, E::Inchange},
        {{"mnuVoirTXF"}, E::MontreSaufTournage, E::Montre, E::Inchange},
        {{"mnuTXF"}, E::MontreSaufTournage, E::Montre, E::Montre},
        {{"mnuEditContour", "mnuIGES"}, E::MontreSaufTournage, E::Montre, E::Cache},
        {{"mnuEditContourOutil", "mnuSupprimerContourOutil"}, E::MontreSaufTournage, E::Cache, E::Cache},
        {{"mnuSupContour"}, E::MontreSaufTournage, E::Inchange, E::Cache},
        {{"mnuExportISO13399"}, E::MontreSaufTournage, E::Montre, E::Montre},
        {{"mnuCopieParamOutil"}, E::Montre, E::Cache, E::Cache},
        {{"MnuSortieParam", "mnuVoirParam", "mnuAjoutParam"}, E::Montre, E::Cache, E::Montre},
        {{"mnuCollerConditionsUsinage"}, E::Inchange, E::Inchange, E::Montre},
    };
    return t;
}

void appliquerMenu(Partie p, bool tournage, bool maillage, QHash<QString, bool>& menus)
{
    for (const LigneMenu& l : reglesMenu()) {
        const Effet effet = p == Partie::Cutter ? l.cutter : p == Partie::Composant ? l.composant : l.racine;
        bool visible = false;
        switch (effet) {
        case Effet::Inchange: continue;
        case Effet::Montre: visible = true; break;
        case Effet::Cache: visible = false; break;
        case Effet::MontreSaufTournage: visible = !tournage; break;
        case Effet::MontreSiMaillage: visible = maillage; break;
        }
        for (const QString& item : l.items) menus[item] = visible;
    }
}

namespace {

bool estCorrespondance(const QString& image)
{
    return image == QLatin1String("Equivalence") || image == QLatin1String("NonEquivalence");
}

// The number after the "@" of a file-list key (0 when it is not a number).
int numeroApresArobase(const QString& cle)
{
    const double v = vb::Val(Fonction::Texte_Apres_Premier(cle, QStringLiteral("@")));
    if (!(v >= -2147483647.0 && v <= 2147483647.0)) return 0;
    return static_cast<int>(v);
}

QString messageMaillage(int nbVertex)
{
    return Ressource::MyLoadResString(1513) + vb::CStr(nbVertex / 3.0) + Ressource::MyLoadResString(1514);
}

} // namespace

void Selection_Poche(int i)
{
    ToolListe& lib = Librairie();
    lib.Sel_Comp = lib.Sel_Tool = lib.Sel_Assm = lib.Sel_Tset = 0;
    const Magasin& m = MagasinCourant();
    if (!m.Poches.valid(i)) return;
    const Tset& p = m.Poches[i];
    if (p.Correspondance == 1) {
        lib.Sel_Tool = p.Adresse;
        lib.Sel_Tset = i;
    } else if (p.Correspondance == 2) {
        lib.Sel_Assm = p.Adresse;
        lib.Sel_Tset = i;
    }
}

ResultatClic NodeClick(const QString& cle, const QString& image, QHash<QString, bool>& menus, EtatDetail& e)
{
    ResultatClic r;
    ToolListe& lib = Librairie();

    if (estCorrespondance(image)) {
        Selection_Poche(SelectionArbre::indexNoeud(cle));
    } else if (image == QLatin1String("File") || image == QLatin1String("FileFound")) {
        if (cle.contains(QLatin1String("TOOL_COMP@"))) {
            lib.Sel_Comp = numeroApresArobase(cle);
            lib.Sel_Tool = lib.Sel_Assm = 0;
        } else if (cle.contains(QLatin1String("TOOL@"))) {
            lib.Sel_Tool = numeroApresArobase(cle);
            lib.Sel_Comp = lib.Sel_Assm = 0;
        }
    } else if (lib.Sel_Assm != 0 || e.AssemblageDetail != 0) {
        // A part was the selection: the assembly is the selection again.
        if (lib.Sel_Assm == 0) {
            lib.Sel_Assm = e.AssemblageDetail;
            lib.Sel_Comp = lib.Sel_Tool = 0;
            e.AssemblageDetail = 0;
        }
        // A group (-1) or an index the library no longer has has no parts.
        if (lib.Tools.valid(lib.Sel_Assm)) {
            const int assemblage = lib.Sel_Assm;
            const Tool& t = lib.Tools[assemblage];
            const bool tournage = lib.Cutters.get(t.CutterIndex).TypeTool == 2;
            const bool droit = e.BoutonSouris == 2;
            if (cle == QLatin1String("Cutter")) {
                lib.Sel_Tool = t.CutterIndex;
                lib.Sel_Comp = 0;
                e.AssemblageDetail = assemblage;
                lib.Sel_Assm = 0;
                const Cutter& c = lib.Cutters.get(t.CutterIndex);
                if (c.Solid.NbVertex > 0) r.statut2 = messageMaillage(c.Solid.NbVertex);
                if (droit) {
                    const bool maillage = c.Solid.NbVertex > 0 || c.SolidCut.NbVertex > 0 || c.SolidShank.NbVertex > 0;
                    appliquerMenu(Partie::Cutter, tournage, maillage, menus);
                    r.popup = r.menusModifies = true;
                }
            } else if (cle.contains(QLatin1String("Assm_"))) {
                lib.Sel_Comp = t.HolderList.get(SelectionArbre::indexNoeud(cle));
                lib.Sel_Tool = 0;
                e.AssemblageDetail = assemblage;
                lib.Sel_Assm = 0;
                if (droit) {
                    const Holder& h = lib.Holders.get(lib.Sel_Comp);
                    const bool maillage = h.Solid.NbVertex > 0;
                    if (maillage) r.statut2 = messageMaillage(h.Solid.NbVertex);
                    appliquerMenu(Partie::Composant, tournage, maillage, menus);
                    r.popup = r.menusModifies = true;
                }
            } else if (cle == QLatin1String("Racine") && droit) {
                appliquerMenu(Partie::Racine, tournage, false, menus);
                r.popup = r.menusModifies = true;
            }
        }
    }

    Chargement_outil::Detail_Outil(-1);
    r.infobulle = Chargement_outil::Message_Erreur_Selection();
    r.statut1 = r.infobulle;
    e.BoutonSouris = 0;
    return r;
}

// ---- TDM preset ----

const std::vector<PresetTDM>& tablePresetTDM()
{
    static const std::vector<PresetTDM> t{
        {1, {1}, 3, 6},        {4, {1}, 3, 6},        {5, {1}, 3, 6},          // "Outil Boule"
        {1, {2, 3, 8}, 4, 3},  {4, {2, 3, 8}, 4, 3},  {5, {2, 3, 8}, 4, 3},    // "Outil Torique"
        {1, {5}, 4, 5},        {4, {5}, 4, 5},        {5, {5}, 4, 5},          // "Outil Torique"
        {60, {1, 10, 12}, 0, 0},                                              // "Mandrin"
        {60, {2, 3, 4}, 1, 0},                                                // "Rallonge"
        {60, {8, 13, 14, 19, 22, 51}, 2, 0},                                  // "Pince"
    };
    return t;
}

ReglageEditeur Reglage_TDM(int toolClassId, int toolGroupId, const QString& name21,
                           const std::array<double, 21>& valeurs)
{
    ReglageEditeur r;
    r.txtMY = vb::CStr(valeurs[2]);
    for (const PresetTDM& p : tablePresetTDM()) {
        if (p.classe != toolClassId || !p.groupes.contains(toolGroupId)) continue;
        r.OptionType = p.OptionType;
        if (p.valeurRayon > 0) r.TextRCorner = vb::CStr(valeurs[size_t(p.valeurRayon)]);
        return r;
    }
    r.message = vb::CStr(static_cast<long long>(toolClassId)) + QStringLiteral("->") + name21 +
                QStringLiteral(" TOOLGROUPID= ") + vb::CStr(static_cast<long long>(toolGroupId));
    return r;
}

// ---- Double click ----

namespace {

// The editor's boxes preset from the catalogue item the reader last filled.
void presetEditeur()
{
    const LECTURE_SQL_TDM::ArticleTDM& a = LECTURE_SQL_TDM::ArticleTDMCourant();
    const ReglageEditeur r = Reglage_TDM(a.TOOLCLASSID, a.TOOLGROUPID, a.NAME21, a.Valeur);
    const auto& definir = EditeurProfil::services().Definir;
    if (definir) {
        definir(QStringLiteral("txtMY"), r.txtMY);
        if (r.OptionType >= 0) definir(QStringLiteral("OptionType"), QString::number(r.OptionType));
        if (!r.TextRCorner.isNull()) definir(QStringLiteral("TextRCorner"), r.TextRCorner);
    }
    if (!r.message.isEmpty()) ui::msgBox(r.message);
}

// The root: the drawing that the selected component's (else cutter's)
// remark names.
void ouvrirRemarque()
{
    const ToolListe& lib = Librairie();
    QString chemin;
    if (lib.Sel_Comp > 0)
        chemin = lib.Holders.get(lib.Sel_Comp).Remark;
    else if (lib.Sel_Tool > 0)
        chemin = lib.Cutters.get(lib.Sel_Tool).Remark;
    if (chemin.isEmpty() || !Fonction::Fichier_Existe(chemin)) return;
    if (!EditeurProfil::Disponible()) {
        DispatchFormats::Signaler_Non_Implemente();
        return;
    }
    EditeurProfil::Ouverture o;
    o.Dessin = chemin;
    EditeurProfil::Ouvrir(o);
}

} // namespace

ResultatDblClic DblClick(const QString& cle, const QString& image, const QString& texte)
{
    ResultatDblClic r;
    const bool dxf = cle.startsWith(QLatin1String("DXF_COMP@"));
    const bool tdm = cle.startsWith(QLatin1String("TDM_COMP@"));
    if (!dxf && !tdm && !cle.startsWith(QLatin1String("Assm_"))) {
        if (cle.contains(QLatin1String("Racine"))) ouvrirRemarque();
        return r;
    }
    if (estCorrespondance(image)) {
        Selection_Poche(SelectionArbre::indexNoeud(cle));
        r.recadrerVue = true;
        return r;
    }

    const auto lecteurTDM = DispatchFormats::lecteurs().Lecture_SQL_TDM;
    if (!EditeurProfil::Disponible() || (tdm && !lecteurTDM)) {
        DispatchFormats::Signaler_Non_Implemente();
        return r;
    }
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.ImportTDMEnCours = 0;
    v.IdComposantEdite = v.IdOutilEdite = 0;
    v.ProfilImport = false;

    ToolListe& lib = Librairie();
    EditeurProfil::Ouverture o;
    QString fichier = texte;
    if (dxf || tdm) {
        if (tdm) {
            v.ImportTDMEnCours = 1;
            // A script the reader fails on names no drawing.
            CompteRendu::Effacer();
            try {
                fichier = lecteurTDM(texte);
            } catch (const std::exception&) {
                fichier.clear();
            }
            if (!Fonction::Fichier_Existe(fichier)) {
                v.ImportTDMEnCours = 0; // the editor was not opened on the item
                // A script cut short is told as every cut file is.
                if (CompteRendu::Coupe())
                    ui::msgBox(CompteRendu::Message_Coupe(0, 0, 0), ui::Buttons::Ok, ui::Icon::Exclamation, QString());
                else
                    ui::msgBox(Ressource::MyLoadResString(1603) + fichier);
                return r;
            }
            o.ModeTDM = 1;
        }
        o.IndexNoeudLot = numeroApresArobase(cle);
        lib.Sel_Tool = lib.Sel_Assm = 0;
    }
    // A part of an assembly is named after its element, rarely after a
    // drawing: the editor is shown and nothing is loaded when no such file exists.
    if (Fonction::Fichier_Existe(fichier)) o.Dessin = fichier;
    EditeurProfil::Ouvrir(o);
    if (tdm) presetEditeur();
    return r;
}

} // namespace SelectionDetail
