#include "gammes/bibliotheque_gamme.h"
#include "gammes/choixoperation.h"

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "gammes/commandesgamme.h"
#include "gammes/export_gamme_fao.h"
#include "gammes/gestgammes.h"
#include "libfiles/liaison_powermill.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/assemblage.h"
#include "model/fonction_recherche.h"
#include "model/library.h"

namespace GestGammes {

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

float nombre(const GrilleGamme& g, int r, int c)
{
    return float(vb::Val(g.texte(r, c)));
}

// The first assembly whose Ident is the name (no second look elsewhere).
int premierAssemblage(const QString& nom)
{
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.Tools.count(); ++i)
        if (lib.Tools[i].Ident == nom)
            return i;
    return 0;
}

const Cutter& outilDe(const Tool& t)
{
    return Librairie().Cutters.get(t.CutterIndex);
}

// Writes the row into the set of the key of assembly a (appended when
// missing); `typeOfUse` >= 0 sets the kind of use. Returns 1 updated, 2
// created; `change` tells whether the library changed.
int ecrireJeu(const GrilleGamme& g, int r, int a, const QString& groupe, const QString& matiere, int typeOfUse,
              bool& change)
{
    Tool& t = Librairie().Tools[a];
    const QString operation = g.texte(r, ColStrategy);
    const int j = Jeu_De_Cle(t, groupe, matiere, operation);
    if (j > 0) {
        CutParam& p = t.Param[j];
        const CutParam avant = p;
        Ecrire_Jeu(p, g, r);
        if (typeOfUse >= 0)
            p.TypeOfUse = typeOfUse;
        Completer_Jeu(t, p);
        change = change || !Memes_Jeux(avant, p);
        return 1;
    }
    CutParam p;
    p.WorkGroup = groupe;
    p.WorkMat = matiere;
    p.TypeOfApplication = operation;
    p.ToolMat = settings().Matiere_Outil_Defaut;
    if (typeOfUse >= 0)
        p.TypeOfUse = typeOfUse;
    Ecrire_Jeu(p, g, r);
    Completer_Jeu(t, p);
    t.Param.append(p);
    t.NbCutPara = t.Param.count();
    change = true;
    return 2;
}

} // namespace

// ---- Rows, assemblies and sets --------------------------------------------------------------

bool Est_Ligne_Operation(const GrilleGamme& g, int r)
{
    return r >= 1 && r < g.rowCount() - 1 && !g.texte(r, ColStrategy).isEmpty() && !Est_Ligne_Phase(g, r);
}

int Ligne_Operation_Numero(const GrilleGamme& g, int numero)
{
    for (int r = 1; r < g.rowCount() - 1; ++r)
        if (Est_Ligne_Operation(g, r) && !g.texte(r, ColId).isEmpty() && vb::Val(g.texte(r, ColId)) == numero)
            return r;
    return 0;
}

QString Groupe_Phase(const GrilleGamme& g, int lignePhase)
{
    if (lignePhase <= 0)
        return QString();
    QString s = Fonction::Texte_Apres_Premier(g.texte(lignePhase, ColName), QStringLiteral(":"));
    int i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

int Phase_Au_Dessus(const GrilleGamme& g, int r)
{
    for (int k = r - 1; k >= 1; --k)
        if (Est_Ligne_Phase(g, k))
            return k;
    return 0;
}

int Assemblage_Ligne(const GrilleGamme& g, int r)
{
    QString dossier;
    return Fonction_Recherche::Trouve_Assemblage(g.texte(r, ColTool), dossier);
}

int Jeu_De_Cle(const Tool& t, const QString& groupe, const QString& matiere, const QString& operation)
{
    for (int j = 1; j <= t.Param.count(); ++j) {
        const CutParam& p = t.Param[j];
        if (p.WorkGroup == groupe && p.WorkMat == matiere && p.TypeOfApplication == operation)
            return j;
    }
    return 0;
}

void Ecrire_Jeu(CutParam& p, const GrilleGamme& g, int r)
{
    p.Tol = nombre(g, r, ColTol);
    p.Surep = nombre(g, r, ColThickness);
    p.AP = nombre(g, r, ColAp);
    p.AE = nombre(g, r, ColAe);
    p.Vc = nombre(g, r, ColVc);
    p.Fz = nombre(g, r, ColFz);
    p.S = vb::CLng(vb::Val(g.texte(r, ColN)));
    p.F1 = vb::CLng(vb::Val(g.texte(r, ColVf)));
    p.F2 = vb::CLng(vb::Val(g.texte(r, ColVp)));
    p.Lub = Index_Coolant(g.texte(r, ColLubrification));
    p.Comment = g.texte(r, ColComment);
}

void Completer_Jeu(const Tool& t, CutParam& p)
{
    Gestion_Conditions_usinage::Calcul_Conditions_Coupe(outilDe(t), p, 0, -1);
}

bool Memes_Jeux(const CutParam& a, const CutParam& b)
{
    for (const CutParamFile::Field& f : CutParamFile::declaredOrder()) {
        if (f.text ? a.*(f.text) != b.*(f.text) : CutParamFile::number(a, f) != CutParamFile::number(b, f))
            return false;
    }
    return true;
}

// ---- Pop-up entries --------------------------------------------------------------------------

void Exporter_Operation(GrilleGamme& g, int numero, const QString& projet)
{
    using namespace ExportGammeFAO;
    Definir_Dossier_Macros();
    if (!Mode_Debug() && !Connecter()) {
        ui::msgBox(T(14220) + projet + T(14221), ui::Buttons::Ok, ui::Icon::Exclamation, T(14219));
        return;
    }
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        if (!Est_Ligne_Operation(g, r) || g.texte(r, ColId).isEmpty() || vb::Val(g.texte(r, ColId)) != numero)
            continue;
        if (ui::msgBox(T(14223) + QLatin1Char(' ') + g.texte(r, ColName), ui::Buttons::OkCancel,
                       ui::Icon::Question) == ui::Answer::Cancel)
            break;
        const QString reference = g.texte(r, ColCamFunction);
        const int k = Index_Reference(reference);
        if (k == 0) {
            ui::msgBox(T(14222) + QLatin1Char(' ') + reference, ui::Buttons::Ok, ui::Icon::Exclamation);
            break;
        }
        if (Activer_Outil(g.texte(r, ColTool)) == -1)
            Creer_Parcours(g, r, k);
        ui::msgBox(T(14224), ui::Buttons::Ok, ui::Icon::Information);
    }
    if (!Mode_Debug())
        Liberer();
}

bool Mise_A_Jour_Operation(const GrilleGamme& g, int numero, const QString& matiere)
{
    const int r = Ligne_Operation_Numero(g, numero);
    if (r == 0)
        return false;
    const QString groupe = Groupe_Phase(g, Phase_Au_Dessus(g, r));
    const int a = Assemblage_Ligne(g, r);
    if (a == 0) {
        ui::msgBox(T(14225) + QStringLiteral("  ") + g.texte(r, ColTool), ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
    }
    bool change = false;
    const int usage = Reference_Finition(g.texte(r, ColCamFunction)) ? 1 : 0;
    const int fait = ecrireJeu(g, r, a, groupe, matiere, usage, change);
    if (change)
        Assemblage::Signale_Modification();
    const QString ident = Librairie().Tools[a].Ident;
    if (fait == 1)
        ui::msgBox(QStringLiteral("Mise à jour des conditions pour l'outil : ") + ident, ui::Buttons::Ok);
    else
        ui::msgBox(T(14226) + QLatin1Char(' ') + ident, ui::Buttons::Ok, ui::Icon::Information);
    return true;
}

int Assemblage_Operation(const GrilleGamme& g, int numero, bool signaler)
{
    const int r = Ligne_Operation_Numero(g, numero);
    if (r == 0)
        return 0;
    const int a = Assemblage_Ligne(g, r);
    if (a == 0 && signaler)
        ui::msgBox(T(14225) + QStringLiteral("  ") + g.texte(r, ColTool), ui::Buttons::Ok, ui::Icon::Exclamation);
    return a;
}

void Mise_A_Jour_Longueur(const GrilleGamme& g, int numero)
{
    using namespace ExportGammeFAO;
    Definir_Dossier_Macros();
    const int r = Ligne_Operation_Numero(g, numero);
    const QString outil = r ? g.texte(r, ColTool) : QString();
    const float longueur = r ? nombre(g, r, ColOutputLength) : 0.0f;
    auto& e = ECRITURE_PowerMill::etat();
    if (!Mode_Debug() && e.PowerMILLConnecte == 0) {
        Connecter();
        // The next command connects anew.
        e.PowerMILLConnecte = 0;
    }
    const QString macro = DossierMacrosFAO() + QStringLiteral("UpdateToolLength.mac");
    Tester_Macro(macro);
    Envoyer(Appel_Macro(macro).texte(QStringLiteral("outil"), outil).nombre(longueur));
    if (e.PowerMILLConnecte == -1)
        Liberer();
}

void Telechargement_Outil(const GrilleGamme& g, int numero)
{
    using namespace ExportGammeFAO;
    Definir_Dossier_Macros();
    const int r = Ligne_Operation_Numero(g, numero);
    const QString outil = r ? g.texte(r, ColTool) : QString();
    auto& e = ECRITURE_PowerMill::etat();
    auto finir = [&e] {
        if (e.PowerMILLConnecte == -1)
            Liberer();
    };
    if (!Mode_Debug()) {
        if (e.PowerMILLConnecte == 0) {
            Connecter();
            e.PowerMILLConnecte = 0;
        }
        Envoyer(LigneCommande(QStringLiteral("ECHO OFF DCPDEBUG UNTRACE COMMAND ACCEPT")));
        Envoyer(LigneCommande(QStringLiteral("DIALOGS MESSAGE OFF")));
        LigneCommande q(QStringLiteral("print = error(entity('Tool','"));
        q.valeur(QStringLiteral("outil"), outil).fixe(QStringLiteral("'))"));
        QString reponse;
        if (Envoyer_Requete(q, reponse) && !reponse.trimmed().isEmpty() && vb::Val(reponse) == 1) {
            ui::msgBox(T(14054) + QLatin1Char('\n') + outil, ui::Buttons::Ok);
            finir();
            return;
        }
    }
    const QString dossier = settings().Chemin_Definition_Outils;
    QString definition;
    if (!Chemin_Nom(dossier, outil, QStringLiteral(".xml"), QStringLiteral("outil"), definition)) {
        finir();
        return;
    }
    const QString macro = DossierMacrosFAO() + QStringLiteral("ExportTallemoTool.mac");
    Tester_Macro(macro);
    Envoyer(Appel_Macro(macro).texte(QStringLiteral("outil"), outil).texte(QStringLiteral("dossier"), dossier));
    if (Fonction::Fichier_Existe(definition)) {
        // The reader takes any line end: the file is read as PowerMILL left it.
        const int lu = LECTURE_XML::Lecture_Librairie_XML(definition, 0, QString());
        if (lu > 0)
            ui::msgBox(T(14056) + QLatin1Char('\n') + outil, ui::Buttons::Ok);
        else if (lu == -2)
            ui::msgBox(T(1429), ui::Buttons::Ok);
        else if (lu == -3)
            ui::msgBox(T(1435), ui::Buttons::Ok);
        else if (lu != 0)
            ui::msgBox(T(1426), ui::Buttons::Ok);
        else
            ui::msgBox(T(1425), ui::Buttons::Ok);
        if (lu > 0 || lu == -3)
            Assemblage::Signale_Modification();
        ui::current().requestTreeRebuild();
    } else {
        ui::msgBox(T(14055) + QLatin1Char('\n') + definition, ui::Buttons::Ok);
    }
    finir();
}

// ---- Menu entries ----------------------------------------------------------------------------

void Filtre_Outils_Gamme(const GrilleGamme& g)
{
    ToolListe& lib = Librairie();
    for (Cutter& c : lib.Cutters)
        c.Hidden = 1;
    for (Holder& h : lib.Holders)
        h.Hidden = 1;
    for (Tool& t : lib.Tools)
        t.Hidden = 1;
    for (int r = 1; r < g.rowCount() - 1; ++r)
        if (Est_Ligne_Operation(g, r))
            if (const int a = premierAssemblage(g.texte(r, ColTool)))
                lib.Tools[a].Hidden = 0;
    FiltreActif() = -1;
    ui::current().setCaption(Ressource::MyLoadResString(3) + Ressource::MyLoadResString(10));
    if (Assemblage::hooks().remplirArbrePlat)
        Assemblage::hooks().remplirArbrePlat();
    else
        ui::current().requestTreeRebuild();
}

int Valider_Outils(GrilleGamme& g)
{
    int n = 0;
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        if (!Est_Ligne_Operation(g, r))
            continue;
        const int a = premierAssemblage(g.texte(r, ColTool));
        if (a == 0) {
            g.setFond(r, ColTool, Gris);
            ++n;
            continue;
        }
        const QString type = AA_Module_Conversion::Texte_Type_Outil(outilDe(Librairie().Tools[a]).NumType);
        if (g.texte(r, ColGeometry) != type) {
            g.setTexte(r, ColGeometry, type);
            g.setFond(r, ColGeometry, Rouge);
        }
        g.setFond(r, ColTool, Vert);
    }
    if (n > 0)
        ui::msgBox(T(14196) + QString::number(n), ui::Buttons::Ok, ui::Icon::Exclamation);
    else
        ui::msgBox(T(14197), ui::Buttons::Ok, ui::Icon::Information);
    return n;
}

int Valider_Operations(GrilleGamme& g)
{
    int n = 0;
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        if (!Est_Ligne_Operation(g, r))
            continue;
        const QString reference = g.texte(r, ColCamFunction);
        bool trouve = false;
        for (const NomValeur& nv : config().Correspondances)
            if (nv.Valeur == reference) {
                trouve = true;
                break;
            }
        g.setFond(r, ColCamFunction, trouve ? Vert : Gris);
        if (!trouve)
            ++n;
    }
    if (n > 0)
        ui::msgBox(T(14198) + QString::number(n), ui::Buttons::Ok, ui::Icon::Exclamation);
    else
        ui::msgBox(T(14199), ui::Buttons::Ok, ui::Icon::Information);
    return n;
}

namespace {

bool rienATraiter(const GrilleGamme& g, const QString& matiere, const QString& titre)
{
    if (!matiere.isEmpty() && g.rowCount() > 2)
        return false;
    ui::msgBox(T(14191), ui::Buttons::Ok, ui::Icon::Exclamation, titre);
    return true;
}

} // namespace

bool Comparer_Donnees(GrilleGamme& g, const QString& matiere, const QString& titre)
{
    if (rienATraiter(g, matiere, titre))
        return false;
    QString groupe;
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        if (Est_Ligne_Phase(g, r)) {
            groupe = Groupe_Phase(g, r);
            g.peindre(r, ColTol, ColLubrification, Blanc);
            continue;
        }
        const CutParam* p = nullptr;
        if (Est_Ligne_Operation(g, r))
            if (const int a = Assemblage_Ligne(g, r)) {
                const Tool& t = Librairie().Tools[a];
                if (const int j = Jeu_De_Cle(t, groupe, matiere, g.texte(r, ColStrategy)))
                    p = &t.Param[j];
            }
        if (!p) {
            g.peindre(r, ColTol, ColLubrification, Blanc);
            continue;
        }
        auto egal = [&](int c, float v) { g.setFond(r, c, nombre(g, r, c) == v ? Vert : Rouge); };
        auto proche = [&](int c, int v) { g.setFond(r, c, std::abs(vb::Val(g.texte(r, c)) - v) < 1 ? Vert : Rouge); };
        egal(ColTol, p->Tol);
        egal(ColThickness, p->Surep);
        egal(ColAp, p->AP);
        egal(ColAe, p->AE);
        egal(ColVc, p->Vc);
        egal(ColFz, p->Fz);
        proche(ColN, p->S);
        proche(ColVf, p->F1);
        proche(ColVp, p->F2);
        g.setFond(r, ColLubrification, Index_Coolant(g.texte(r, ColLubrification)) == p->Lub ? Vert : Rouge);
    }
    Module_Affichage_Gamme::RechercheGroupe();
    return true;
}

bool Mise_A_Jour_Donnees(const GrilleGamme& g, const QString& matiere, const QString& titre)
{
    if (rienATraiter(g, matiere, titre))
        return false;
    if (ui::msgBox(T(14192), ui::Buttons::YesNo, ui::Icon::Question, titre) == ui::Answer::No)
        return false;
    QString groupe;
    int misAJour = 0;
    int crees = 0;
    bool change = false;
    for (int r = 1; r < g.rowCount() - 1; ++r) {
        if (Est_Ligne_Phase(g, r)) {
            groupe = Groupe_Phase(g, r);
            continue;
        }
        if (!Est_Ligne_Operation(g, r))
            continue;
        const int a = Assemblage_Ligne(g, r);
        if (a == 0)
            continue;
        if (ecrireJeu(g, r, a, groupe, matiere, -1, change) == 1)
            ++misAJour;
        else
            ++crees;
    }
    if (change)
        Assemblage::Signale_Modification();
    ui::msgBox(T(14193) + QLatin1Char(' ') + QString::number(misAJour) + T(14195) + QStringLiteral("\n\n") + T(14194) +
                   QLatin1Char(' ') + QString::number(crees) + T(14195),
               ui::Buttons::Ok, ui::Icon::Information, titre);
    Module_Affichage_Gamme::RechercheGroupe();
    return true;
}

} // namespace GestGammes
