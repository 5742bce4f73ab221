// The operation choice: cascading filters over the cutting data of the
// library's assemblies, and the choice grid.

#include "gammes/choixoperation.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "gammes/gestgammes.h"
#include "gammes/grillegamme.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <algorithm>

namespace Module_Affichage_Gamme {

using GestGammes::Texte_Decimal;

// ---- Filter lists --------------------------------------------------------------------------

void ListeFiltre::Vider()
{
    Items.clear();
    Codes.clear();
    Texte.clear();
}

// Items and Codes are parallel lists: both inserts use the same index, and Code() relies on it to
// find the code that goes with a text. Any change that touches one list must touch the other in
// the same way.
void ListeFiltre::Ajouter(const QString& texte, int code)
{
    int i = int(Items.size());
    if (Triee) {
        // Sorted as text, as a sorted list box sorts: case aside, equal
        // texts kept in the order they came.
        i = 0;
        // Passing over equal texts (<= 0) puts a new item after them: adding "ebauche" to
        // "Ebauche", "Finition" gives index 1. The order is that of texts, so in a sorted list of
        // numbers "10" comes before "6".
        while (i < Items.size() && QString::compare(Items[i], texte, Qt::CaseInsensitive) <= 0)
            ++i;
    }
    Items.insert(i, texte);
    Codes.insert(i, code);
}

// The lookup is exact, case included. A text typed by the user that is no item gives AucunCode
// (INT_MIN), which tells RechercheOperation's filter to fall back on comparing texts.
int ListeFiltre::Code() const
{
    const qsizetype i = Items.indexOf(Texte);
    return i < 0 ? AucunCode : Codes[i];
}

// Counting an empty text as present keeps blank items out of the lists, since remplir adds a value
// only when this returns false. The test counts case, so two spellings of a group that differ by
// case are both listed.
bool Existe_Dans_Liste(const ListeFiltre& liste, const QString& texte)
{
    return texte.isEmpty() || liste.Items.contains(texte);
}

// The material and the Filtre values stay as they are; each routine of the cascade overwrites the
// filter value it needs before using it.
void SelectionOperation::Vider_Filtres()
{
    for (ListeFiltre* l : {&CBGroupe, &CBMode, &CBOperation, &CBTypeOutil, &CBSerie, &CBDiametre})
        l->Vider();
}

// One object, built at the first call and shared by the whole cascade, the validations and
// Export_Operation. They pass nothing to each other, so the order in which its fields are written
// matters.
SelectionOperation& selection()
{
    static SelectionOperation s;
    return s;
}

Crochets& crochets()
{
    static Crochets c;
    return c;
}

// The mode is an offset into the resource texts: TypeOfUse 2 reads text 23. Texte_Serie works the
// same way from 1700.
QString Texte_Mode(int typeOfUse)
{
    return Ressource::Lire_Texte(21 + typeOfUse);
}

QString Texte_Serie(int serie)
{
    return Ressource::Lire_Texte(1700 + serie);
}

// ---- The cascade ---------------------------------------------------------------------------

namespace {

// The values follow the order of the cascade, because passe tests with >= which filters apply. A
// new filter has to take the number of its place in that order.
enum Niveau { Matiere = 1, Groupe, Mode, Operation, TypeOutil, Serie, Diametre };

// Does the set pass the filters up to `niveau` (the mode skipped when
// sansMode)? Every comparison is exact.
bool passe(const SelectionOperation& s, const CutParam& p, const Tool& a, const Cutter& c, int niveau,
           bool sansMode = false)
{
    // The filters add up: with niveau at Mode, the material, the group and the mode are tested and
    // the later ones are ignored. That lets one function serve each step of the cascade and the
    // final list.
    if (niveau >= Matiere && p.WorkMat != s.FiltreMatiere)
        return false;
    if (niveau >= Groupe && p.WorkGroup != s.FiltreGroupe)
        return false;
    if (niveau >= Mode && !sansMode) {
        // The mode is compared by its code, so that the texts of another
        // language give the same lists; a text that is no item of the list
        // is compared as a text.
        if (s.FiltreModeCode != AucunCode ? p.TypeOfUse != s.FiltreModeCode : Texte_Mode(p.TypeOfUse) != s.FiltreMode)
            return false;
    }
    if (niveau >= Operation && p.TypeOfApplication != s.FiltreOperation)
        return false;
    if (niveau >= TypeOutil && AA_Module_Conversion::Texte_Type_Outil(a.NumType) != s.FiltreTypeOutil)
        return false;
    if (niveau >= Serie && c.Series != s.FiltreSerie)
        return false;
    // The diameter is compared as a float with no tolerance, against the value RemplirChoix reads
    // back from the combo's text.
    if (niveau >= Diametre && c.Diameter != s.FiltreDiametre)
        return false;
    return true;
}

// Every set of every assembly, in order, with its assembly and cutter.
template <typename F>
void pourChaqueJeu(F f)
{
    const ToolListe& lib = Librairie();
    // Positions start at 1. Taking the smaller of the declared number and the real size keeps the
    // loop inside the list when the two disagree; the sets of each assembly are bounded in the
    // same way.
    const int na = std::min(lib.NB_Assm, lib.Tools.count());
    for (int i = 1; i <= na; ++i) {
        const Tool& a = lib.Tools[i];
        const Cutter& c = lib.Cutters.get(a.CutterIndex);
        const int np = std::min(a.NbCutPara, a.Param.count());
        for (int j = 1; j <= np; ++j)
            f(a.Param[j], a, c);
    }
}

// One routine of the cascade: the list refilled with the values of the sets
// that pass the filters before it; its only item chosen by itself.
// Returns true when the list holds at least one item.
template <typename V>
bool remplir(ListeFiltre& liste, int niveauAvant, V valeur)
{
    // The caller must have set the filter values up to niveauAvant. The test reads those values
    // and not the combos, so emptying the list first doesn't disturb it, though the text chosen in
    // that list is lost.
    const SelectionOperation& s = selection();
    liste.Vider();
    pourChaqueJeu([&](const CutParam& p, const Tool& a, const Cutter& c) {
        if (!passe(s, p, a, c, niveauAvant))
            return;
        const auto [texte, code] = valeur(p, a, c);
        // Duplicates are dropped by text, so the code kept is that of the first set found with
        // that text.
        if (!Existe_Dans_Liste(liste, texte))
            liste.Ajouter(texte, code);
    });
    // With two items or more the text stays empty and the next routine still runs. It then filters
    // on that empty text, which usually matches no set, so its own list comes out empty and the
    // cascade waits there for the user's choice.
    if (liste.Items.size() == 1)
        liste.Texte = liste.Items.first();
    return !liste.Items.isEmpty();
}

// Called from the catch blocks below: an exception ends the routine with a status message and goes
// no further, so the lists stay as far as they were filled.
void statut(const char* texte)
{
    ModuleGeneral::Message_Statut(QString::fromUtf8(texte));
}

} // namespace

// Head of the cascade, started by CBMat_Validate. Finding no group means that no set of the
// library with a group has this material, and it is the one step that tells the user so; the later
// ones just stop.
void RechercheGroupe()
{
    try {
        SelectionOperation& s = selection();
        s.FiltreMatiere = s.CBMat;
        const bool suite = remplir(s.CBGroupe, Matiere, [](const CutParam& p, const Tool&, const Cutter&) {
            return std::pair<QString, int>(p.WorkGroup, 0);
        });
        if (suite)
            RechercheMode();
        else
            ui::msgBox(Ressource::Lire_Texte(14230), ui::Buttons::Ok, ui::Icon::Exclamation);
    } catch (const std::exception&) {
        statut("Erreur Module_Affichage_Gamme : RechercheGroupe");
    }
}

void RechercheMode()
{
    try {
        SelectionOperation& s = selection();
        // Each step first copies the text of the combo before its own into the matching filter
        // value, then refills its list from it. Calling a step directly therefore takes into
        // account what the window has just written in that combo.
        s.FiltreGroupe = s.CBGroupe.Texte;
        if (remplir(s.CBMode, Groupe, [](const CutParam& p, const Tool&, const Cutter&) {
                return std::pair<QString, int>(Texte_Mode(p.TypeOfUse), p.TypeOfUse);
            }))
            RechercheOperation();
    } catch (const std::exception&) {
        statut("Erreur Module_Affichage_Gamme : RechercheMode");
    }
}

void RechercheOperation()
{
    try {
        SelectionOperation& s = selection();
        s.FiltreMode = s.CBMode.Texte;
        // The code is looked up from the text, so it must be read while CBMode still holds the
        // items of this cascade. An empty text finds no item and gives AucunCode.
        s.FiltreModeCode = s.CBMode.Code();
        if (remplir(s.CBOperation, Mode, [](const CutParam& p, const Tool&, const Cutter&) {
                return std::pair<QString, int>(p.TypeOfApplication, 0);
            }))
            RechercheTypeOutil();
    } catch (const std::exception&) {
        statut("Erreur Module_Affichage_Gamme : RechercheOperation");
    }
}

void RechercheTypeOutil()
{
    try {
        SelectionOperation& s = selection();
        s.FiltreOperation = s.CBOperation.Texte;
        if (remplir(s.CBTypeOutil, Operation, [](const CutParam&, const Tool& a, const Cutter&) {
                return std::pair<QString, int>(AA_Module_Conversion::Texte_Type_Outil(a.NumType), a.NumType);
            }))
            RechercheSerie();
    } catch (const std::exception&) {
        statut("Erreur Module_Affichage_Gamme : RechercheTypeOutil");
    }
}

void RechercheSerie()
{
    try {
        SelectionOperation& s = selection();
        s.FiltreTypeOutil = s.CBTypeOutil.Texte;
        if (remplir(s.CBSerie, TypeOutil, [](const CutParam&, const Tool&, const Cutter& c) {
                return std::pair<QString, int>(Texte_Serie(c.Series), c.Series);
            }))
            RechercheDiametre();
    } catch (const std::exception&) {
        statut("Erreur Module_Affichage_Gamme : RechercheSerie");
    }
}

void RechercheDiametre()
{
    try {
        SelectionOperation& s = selection();
        // The combo shows a text but passe compares series numbers, hence the conversion back
        // before filtering.
        s.FiltreSerie = qint16(GestGammes::Index_Serie(s.CBSerie.Texte));
        if (remplir(s.CBDiametre, Serie, [](const CutParam&, const Tool&, const Cutter& c) {
                return std::pair<QString, int>(Texte_Decimal(c.Diameter), 0);
            }))
            RemplirChoix(false);
    } catch (const std::exception&) {
        statut("Erreur Module_affichage_Gamme : RechercheDiametre");
    }
}

// The 19 titles follow the order of the cells built in RemplirChoix; Export_Operation and
// Nom_Operation read those cells by position. Moving a column means changing all four places.
QStringList Titres_Choix()
{
    auto T = [](int n) { return Ressource::Lire_Texte(n); };
    return {T(14109), T(14114), T(14115), T(14116), T(14117), T(14118), QStringLiteral("Tol"),
            QStringLiteral("Surep"), T(14122), T(14123), T(14124), T(14125), T(14126), T(14127),
            T(14128), T(14129), T(14130), T(14131), T(14132)};
}

void Titres_Colonne_Choix()
{
    try {
        SelectionOperation& s = selection();
        s.GridChoix = {Titres_Choix(), QStringList(QList<QString>(NbColonnesChoix))};
        // Row 0 is the title row, which Export_Operation refuses, so a row must be chosen again
        // after each refill.
        s.LigneChoix = 0;
        if (crochets().viderVue)
            crochets().viderVue();
    } catch (const std::exception&) {
        statut("Erreur Module_affichage_Gamme : Titres_Colonne_Choix");
    }
}

void RemplirChoix(bool toutMode)
{
    try {
        Titres_Colonne_Choix();
        SelectionOperation& s = selection();
        // Drops the empty row as well, leaving the titles alone, so that the size of the grid
        // gives the number of the next row: 1 for the first set listed.
        s.GridChoix = {s.GridChoix.first()};
        s.FiltreDiametre = vb::CSng(vb::Val(s.CBDiametre.Texte));
        pourChaqueJeu([&](const CutParam& p, const Tool& a, const Cutter& c) {
            if (!passe(s, p, a, c, Diametre, toutMode))
                return;
            // Tool type and diameter are taken from the filters, which is the same as reading the
            // set, since passe has just found them equal.
            const QStringList ligne = {QString::number(s.GridChoix.size()),
                                       a.Ident,
                                       s.FiltreTypeOutil,
                                       Texte_Decimal(s.FiltreDiametre),
                                       Texte_Decimal(c.CornerRad),
                                       QString::number(c.EdgeNr),
                                       Texte_Decimal(p.Tol),
                                       Texte_Decimal(p.Surep),
                                       Texte_Decimal(p.AP),
                                       Texte_Decimal(p.AE),
                                       vb::Format(p.Vc, QStringLiteral("0.0")),
                                       vb::Format(p.Fz, QStringLiteral("0.000")),
                                       QString::number(p.S),
                                       QString::number(p.F1),
                                       QString::number(p.F2),
                                       Texte_Decimal(a.LengthOutPut),
                                       Texte_Decimal(c.CutEdgeLen),
                                       AA_Module_Conversion::Texte_Arrosage(p.Lub),
                                       p.Comment};
            s.GridChoix.append(ligne);
        });
    } catch (const std::exception&) {
        statut("Erreur Module_Affichage_Gamme : RemplirChoix");
    }
}

// ---- Validations ---------------------------------------------------------------------------

void CBMat_Validate(const QString& matiere)
{
    try {
        SelectionOperation& s = selection();
        s.CBMat = matiere;
        // The material goes into the current gamme at once, whether or not the library has sets
        // for it.
        GammeCourante().Material = matiere;
        s.Vider_Filtres();
        Titres_Colonne_Choix();
        RechercheGroupe();
    } catch (const std::exception&) {
        statut("Erreur subroutine CBMat_Validate");
    }
}

// remplir empties just the list it fills, and the cascade may stop early. Emptying all later
// combos first keeps items of the former group from staying in those it doesn't reach.
void CBGroupe_Validate()
{
    try {
        SelectionOperation& s = selection();
        for (ListeFiltre* l : {&s.CBMode, &s.CBOperation, &s.CBTypeOutil, &s.CBSerie, &s.CBDiametre})
            l->Vider();
        RechercheMode();
    } catch (const std::exception&) {
        statut("Erreur Subroutine CBGroupe_Validate Module FormGamme");
    }
}

void CBMode_Validate()
{
    try {
        SelectionOperation& s = selection();
        for (ListeFiltre* l : {&s.CBOperation, &s.CBTypeOutil, &s.CBSerie, &s.CBDiametre})
            l->Vider();
        RechercheOperation();
    } catch (const std::exception&) {
        statut("Erreur subroutine CBMode_Validate Module FormGamme");
    }
}

void CBOperation_Validate()
{
    try {
        SelectionOperation& s = selection();
        for (ListeFiltre* l : {&s.CBTypeOutil, &s.CBSerie, &s.CBDiametre})
            l->Vider();
        RechercheTypeOutil();
    } catch (const std::exception&) {
        statut("Erreur subroutine CBOperation_Validate Module FormGamme");
    }
}

void CBTypeOutil_Validate()
{
    try {
        SelectionOperation& s = selection();
        s.CBSerie.Vider();
        s.CBDiametre.Vider();
        RechercheSerie();
    } catch (const std::exception&) {
        statut("Erreur subroutine CBTypeOutil_Validate Module FormGamme");
    }
}

void CBSerie_Validate()
{
    try {
        selection().CBDiametre.Vider();
        RechercheDiametre();
    } catch (const std::exception&) {
        statut("Erreur subroutine CBSerie_Validate Module FormGamme");
    }
}

// ---- Name of an operation ------------------------------------------------------------------

QString Nom_Operation(const QString& modele, int numero, const QString& operation, const QStringList& ligneChoix,
                      const QString& typeOutil)
{
    // A row shorter than expected gives empty cells, which nombre then reads as 0.
    auto cellule = [&](int c) { return c < ligneChoix.size() ? ligneChoix[c] : QString(); };
    auto nombre = [&](int c) { return Texte_Decimal(vb::CSng(vb::Val(cellule(c)))); };
    QString nom = modele;
    // Each replacement works on the result of the one before, so a token inside an inserted text
    // is replaced too if its turn comes later. With number 4 and operation "Ebauche",
    // "@Id_Op_@Name_Op" becomes "4_@Name_Op", then "4_Ebauche".
    nom.replace(QStringLiteral("@Id_Op"), QString::number(numero));
    nom.replace(QStringLiteral("@Name_Op"), operation);
    nom.replace(QStringLiteral("@Diam"), nombre(3));
    nom.replace(QStringLiteral("@Cr"), nombre(4));
    nom.replace(QStringLiteral("@Z"), nombre(5));
    nom.replace(QStringLiteral("@Name_Tool"), cellule(1));
    nom.replace(QStringLiteral("@Type_Tool"), typeOutil);
    return nom;
}

} // namespace Module_Affichage_Gamme
