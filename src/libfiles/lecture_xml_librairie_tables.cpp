// The element tables of the native library reader: for each block, every
// element name it accepts (older names and case variants included), the field
// it fills and how its text is converted.

#include "core/cp1252.h"
#include "core/vb.h"
#include "libfiles/lecture_xml_librairie_interne.h"
#include "model/aa_module_conversion_vocabulary.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace LECTURE_XML::detail {

namespace {

template <class R>
using Acces = R& (*)(Lecteur&);

void ajouter(Table& t, const QStringList& noms, const Action& a)
{
    for (const QString& n : noms)
        t.insert(n, a);
}

// A field of a record: the names, the conversion, the member and the record.
template <class R, class M>
void champ(Table& t, const QStringList& noms, Conv c, M R::* m, Acces<R> acces)
{
    ajouter(t, noms, [c, m, acces](Lecteur& L) { L.affecter(acces(L).*m, c); });
}

// A secondary feed of a set, or its ratio: the set holds feed n as the file
// gives it, 0 included.
template <class M>
void avance(Table& t, const QStringList& noms, Conv c, M CutParam::* m, int n)
{
    ajouter(t, noms, [c, m, n](Lecteur& L) {
        L.affecter(L.jeu.*m, c);
        L.jeu.tenirAvance(n);
    });
}

void ignorer(Table& t, const QStringList& noms)
{
    ajouter(t, noms, [](Lecteur&) {});
}

// The three spellings of a cutting-parameter element: as written, lower case,
// upper case.
QStringList troisFormes(const QString& nom) { return {nom, nom.toLower(), nom.toUpper()}; }

Tool& A(Lecteur& L) { return L.assemblage(); }
Cutter& O(Lecteur& L) { return L.outil(); }
Holder& H(Lecteur& L) { return L.composant(); }
CutParam& J(Lecteur& L) { return L.jeu; }
Tset& P(Lecteur& L) { return L.poche(); }
::Insert& I(Lecteur& L) { return L.plaquette; }
::LatheHolder& T(Lecteur& L) { return L.porteOutil; }
ToolListe& Lib(Lecteur& L) { return L.lib; }

// The coupling elements: the short prefix (CpUp, CpDn) and the long one
// (CouplingUp, CouplingDn) followed by the field's names.
void couplage(Table& t, const QString& court, const QString& longue, Acces<Coupling> a)
{
    auto noms = [&](std::initializer_list<const char*> courts, std::initializer_list<const char*> longs) {
        QStringList r;
        for (const char* s : courts)
            r << court + QLatin1String(s);
        for (const char* s : longs)
            r << longue + QLatin1String(s);
        return r;
    };
    champ(t, noms({"Type"}, {"Type"}), Conv::Texte, &Coupling::Type, a);
    champ(t, noms({"Name"}, {"Name"}), Conv::Texte, &Coupling::Name, a);
    champ(t, noms({"Diam", "Diameter"}, {"Diameter"}), Conv::Echelle, &Coupling::Diam, a);
    champ(t, noms({"MinDiam"}, {"MinDiam"}), Conv::Echelle, &Coupling::MinDiam, a);
    champ(t, noms({"MaxDiam"}, {"MaxDiam"}), Conv::Echelle, &Coupling::MaxDiam, a);
    champ(t, noms({"MinLen"}, {"MinLen"}), Conv::Echelle, &Coupling::MinLen, a);
    champ(t, noms({"MaxLen"}, {"MaxLen"}), Conv::Echelle, &Coupling::MaxLen, a);
    champ(t, noms({"Remark"}, {"Remark"}), Conv::Texte, &Coupling::Remark, a);
    champ(t, noms({"Group"}, {"MaxGroup"}), Conv::Texte, &Coupling::Group, a);
    champ(t, noms({"NbDiam"}, {}), Conv::Nombre, &Coupling::NbDiam, a);
    ajouter(t, noms({"ListDiam"}, {}), [a](Lecteur& L) {
        a(L).ListDiam = L.texteAvecEt() ? Lire_Liste_Reels(L.texte()) : Lire_Liste_Reels(L.octetsTexte);
    });
}

// Profile lines of a cutter (body or cutting profile) or of a component.
void profils(Table& t, bool outil)
{
    auto coupe = [](Lecteur& L) { return L.niveau == 2 && L.profil == ProfilOuvert::Coupe; };
    // Profile points are most of a library's lines: read on their bytes.
    ajouter(t, {"Line", "L"}, [coupe](Lecteur& L) {
        L.ajouterPoint(coupe(L), L.texteAvecEt() ? Lire_Point_Ligne(L.texte(), L.facteur)
                                                 : Lire_Point_Ligne(L.octetsTexte, L.facteur));
    });
    ajouter(t, {"Circle", "C"}, [coupe](Lecteur& L) {
        ProfilPoint centre;
        const ProfilPoint fin = L.texteAvecEt() ? Lire_Point_Arc(L.texte(), L.facteur, centre)
                                                 : Lire_Point_Arc(L.octetsTexte, L.facteur, centre);
        const bool c = coupe(L);
        L.ajouterPoint(c, centre);
        L.ajouterPoint(c, fin);
    });
    ajouter(t, {"Contour"}, [](Lecteur& L) { L.ajouterPoint(false, Lire_Point_Contour(L.texte(), L.facteur)); });
    if (outil) {
        ajouter(t, {"Contour_FF"}, [](Lecteur& L) { L.ajouterPoint(true, Lire_Point_Contour(L.texte(), L.facteur)); });
        ajouter(t, {"Profil"}, [](Lecteur& L) { L.profil = ProfilOuvert::Corps; });
        ajouter(t, {"ProfilFF"}, [](Lecteur& L) { L.profil = ProfilOuvert::Coupe; });
        ajouter(t, {"/Profil", "/ProfilFF"}, [](Lecteur& L) { L.profil = ProfilOuvert::Aucun; });
    } else {
        ignorer(t, {"Profil", "/Profil"});
    }
}

// ---- Level 0: General ---------------------------------------------------------------------------

Table tableGeneral()
{
    Table t;
    champ(t, {"Ident"}, Conv::Texte, &ToolListe::Ident, Lib);
    champ(t, {"Date"}, Conv::Texte, &ToolListe::Date, Lib);
    champ(t, {"Time"}, Conv::Texte, &ToolListe::Time, Lib);
    champ(t, {"Version"}, Conv::Nombre, &ToolListe::Version, Lib);
    ajouter(t, {"NB_Tset", "Nb_Tset"}, [](Lecteur& L) {
        if (L.viderAvant != 0)
            L.tailleMagasin();
    });
    champ(t, {"Tset_AddressMode"}, Conv::Entier, &ToolListe::Tset_AddressMode, Lib);
    champ(t, {"Tset_Name"}, Conv::Texte, &ToolListe::Tset_Name, Lib);
    ajouter(t, {"Tset"}, [](Lecteur& L) { L.ouvrirPoche(); });
    // The reader counts the elements itself.
    ignorer(t, {"NB_Tool", "Nb_tool", "NB_Comp", "Nb_tool_comp", "NB_Tool_Ind", "NB_Comp_Ind", "NB_Assm",
                "Nb_tool_assembly", "NB_Folder"});
    ajouter(t, {"Folder"}, [](Lecteur& L) { L.dossierGeneral(); });
    ajouter(t, {"/General"}, [](Lecteur& L) { L.niveau = -1; });
    return t;
}

// ---- Level 1: assembly ----------------------------------------------------------------------------

Table tableAssemblage()
{
    Table t;
    champ(t, {"Ident"}, Conv::Nom, &Tool::Ident, A);
    champ(t, {"IDN", "Idn"}, Conv::Nom, &Tool::IDN, A);
    champ(t, {"Call_Ref"}, Conv::Texte, &Tool::IDN, A);
    champ(t, {"UID", "Uid"}, Conv::Texte, &Tool::UID, A);
    champ(t, {"OriginalFile"}, Conv::Texte, &Tool::OriginalFile, A);
    champ(t, {"Cutmat"}, Conv::Texte, &Tool::CutMat, A);
    champ(t, {"ToolMagazine"}, Conv::Texte, &Tool::ToolMagazine, A);
    ajouter(t, {"OrigineFolder"}, [](Lecteur& L) { L.dossierOrigine(L.assemblage().OrigineFolder); });
    ajouter(t, {"Unit"}, [](Lecteur& L) { L.unite(L.assemblage().Unit); });
    champ(t, {"Remark"}, Conv::Remarque, &Tool::Remark, A);
    champ(t, {"Weight"}, Conv::Nombre, &Tool::Weight, A);
    champ(t, {"Number"}, Conv::Long, &Tool::Number, A);
    champ(t, {"NumType"}, Conv::Entier, &Tool::NumType, A);
    champ(t, {"Cooling"}, Conv::Entier, &Tool::Cooling, A);
    champ(t, {"ToolLife"}, Conv::Entier, &Tool::ToolLife, A);
    champ(t, {"NoticeLife"}, Conv::Entier, &Tool::NoticeLife, A);
    champ(t, {"ColChk_Type", "COLCHK_TYPE", "colchk_type"}, Conv::Entier, &Tool::ColChk_Type, A);
    champ(t, {"ColChk_Spindle", "COLCHK_SPINDLE", "COLCHK_SPINDLE_CLEARANCE", "colchk_spindle"}, Conv::Echelle,
          &Tool::ColChk_Spindle, A);
    champ(t, {"ColChk_Holder", "COLCHK_HOLDER", "COLCHK_HOLDER_CLEARANCE", "colchk_holder"}, Conv::Echelle,
          &Tool::ColChk_Holder, A);
    champ(t, {"ColChk_Extension", "COLCHK_EXTENSION", "COLCHK_EXTENSION_CLEARANCE", "colchk_extension"},
          Conv::Echelle, &Tool::ColChk_Extension, A);
    champ(t, {"ColChk_Overlap", "COLCHK_OVERLAP", "colchk_overlap"}, Conv::Echelle, &Tool::ColChk_Overlap, A);
    champ(t, {"SettingLen"}, Conv::Echelle, &Tool::SettingLen, A);
    champ(t, {"Length"}, Conv::Echelle, &Tool::Length, A);
    champ(t, {"LengthToolHolder"}, Conv::Echelle, &Tool::LengthToolHolder, A);
    champ(t, {"LengthOutPut"}, Conv::Echelle, &Tool::LengthOutPut, A);
    champ(t, {"UseableLen"}, Conv::Echelle, &Tool::UseableLen, A);
    champ(t, {"Origin"}, Conv::Point, &Tool::Origin, A);
    champ(t, {"Vector"}, Conv::Point, &Tool::Vector, A);
    ajouter(t, {"CutFactor"}, [](Lecteur& L) {
        Tool& a = L.assemblage();
        Lire_Deux_Reels(L.texte(), 1.0, a.CutFactor[0], a.CutFactor[1]);
    });
    ajouter(t, {"NbCutPara", "NbCutParam"}, [](Lecteur& L) { L.lireNbJeux(Genre::Assemblage); });
    ajouter(t, {"Param"}, [](Lecteur& L) { L.ouvrirJeu(Genre::Assemblage, 0); });
    ajouter(t, {"Solid"}, [](Lecteur& L) { L.ouvrirSolide(Genre::Assemblage); });
    ajouter(t, {"Cutter"}, [](Lecteur& L) { L.ouvrirOutil(); });
    ajouter(t, {"Holder"}, [](Lecteur& L) { L.ouvrirComposant(); });
    ignorer(t, {"Code128", "Code39", "CodeEAN13", "Image", "Error_Msg", "Erreur_Msg"});
    ajouter(t, {"/Tool"}, [](Lecteur& L) { L.fermerAssemblage(); });
    return t;
}

// ---- Level 2: cutter ----------------------------------------------------------------------------------

Table tableOutil()
{
    Table t;
    ajouter(t, {"Type"}, [](Lecteur& L) {
        Cutter& c = L.outil();
        c.Type = L.sansControles(L.texte().toUpper());
        c.NumType = AA_Module_Conversion::Code_Type_Outil(c.Type);
        c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
        if (L.racine == Genre::Assemblage)
            L.assemblage().NumType = c.NumType;
    });
    champ(t, {"Ident"}, Conv::Nom, &Cutter::Ident, O);
    champ(t, {"IDN", "Idn", "Call_Ref"}, Conv::Texte, &Cutter::IDN, O);
    champ(t, {"UID", "Uid"}, Conv::Texte, &Cutter::UID, O);
    champ(t, {"OriginalFile"}, Conv::Texte, &Cutter::OriginalFile, O);
    champ(t, {"Fabricant"}, Conv::Texte, &Cutter::Fabricant, O);
    champ(t, {"REF_Fabricant"}, Conv::Texte, &Cutter::REF_Fabricant, O);
    champ(t, {"Price"}, Conv::Texte, &Cutter::Price, O);
    champ(t, {"RotDir"}, Conv::Texte, &Cutter::RotDir, O);
    champ(t, {"ThreadType"}, Conv::Texte, &Cutter::ThreadType, O);
    champ(t, {"CutMat"}, Conv::Texte, &Cutter::CutMat, O);
    champ(t, {"ReamerTol"}, Conv::Texte, &Cutter::ReamerTol, O);
    champ(t, {"ToolMagazine"}, Conv::Texte, &Cutter::ToolMagazine, O);
    ajouter(t, {"OrigineFolder"}, [](Lecteur& L) { L.dossierOrigine(L.outil().OrigineFolder); });
    ajouter(t, {"Unit"}, [](Lecteur& L) { L.unite(L.outil().Unit); });
    champ(t, {"Remark"}, Conv::Remarque, &Cutter::Remark, O);

    champ(t, {"Weight"}, Conv::Nombre, &Cutter::Weight, O);
    champ(t, {"MinSpindleSpeed", "minSpindleSpeed"}, Conv::Nombre, &Cutter::MinSpindleSpeed, O);
    champ(t, {"MaxSpindleSpeed", "maxSpindleSpeed", "RPMX"}, Conv::Nombre, &Cutter::MaxSpindleSpeed, O);
    champ(t, {"PointAng", "A", "APT_A"}, Conv::Nombre, &Cutter::PointAng, O);
    champ(t, {"B", "APT_B"}, Conv::Nombre, &Cutter::APT_B, O);
    champ(t, {"ChamferAng"}, Conv::Nombre, &Cutter::ChamferAng, O);
    champ(t, {"UpperChamferAng"}, Conv::Nombre, &Cutter::UpperChamferAng, O);
    champ(t, {"StepAng"}, Conv::Nombre, &Cutter::StepAng, O);
    champ(t, {"HelixAngle"}, Conv::Nombre, &Cutter::HelixAngle, O);
    champ(t, {"RadialRakeAngle"}, Conv::Nombre, &Cutter::RadialRakeAngle, O);
    champ(t, {"PlungeAng"}, Conv::Nombre, &Cutter::PlungeAng, O);

    const std::pair<const char*, int Cutter::*> entiers[] = {
        {"SubType", &Cutter::SubType},
        {"Cooling", &Cutter::Cooling},
        {"ExcentMode", &Cutter::ExcentMode},
        {"DiamMode", &Cutter::DiamMode},
        {"Usage", &Cutter::Usage},
        {"Pilote", &Cutter::Pilote},
        {"TypeTool", &Cutter::TypeTool},
        {"EdgeNr", &Cutter::EdgeNr},
        {"ConsiderClampDown", &Cutter::ConsiderClampDown},
        {"ConsiderClampUp", &Cutter::ConsiderClampUp},
        {"ToolLife", &Cutter::ToolLife},
        {"NoticeLife", &Cutter::NoticeLife},
    };
    for (const auto& [nom, m] : entiers)
        champ(t, {nom}, Conv::Entier, m, O);
    champ(t, {"EdgeType"}, Conv::Strict, &Cutter::EdgeType, O);
    champ(t, {"Series"}, Conv::Strict, &Cutter::Series, O);
    champ(t, {"PitchNr"}, Conv::Strict, &Cutter::PitchNr, O);
    champ(t, {"Rough"}, Conv::Strict, &Cutter::Rough, O);
    champ(t, {"CenterCut"}, Conv::Booleen, &Cutter::CenterCut, O);
    champ(t, {"Color"}, Conv::Long, &Cutter::Color, O);
    champ(t, {"Number"}, Conv::Long, &Cutter::Number, O);

    champ(t, {"Diameter", "D", "APT_D"}, Conv::Echelle, &Cutter::Diameter, O);
    champ(t, {"Length", "H", "APT_H"}, Conv::Echelle, &Cutter::Length, O);
    champ(t, {"CornerRad", "CornerRadius", "R1", "R", "APT_R", "APT_R1"}, Conv::Echelle, &Cutter::CornerRad, O);
    champ(t, {"E", "APT_E", "APT_E1"}, Conv::Echelle, &Cutter::APT_E, O);
    champ(t, {"F", "APT_F", "APT_F1"}, Conv::Echelle, &Cutter::APT_F, O);
    champ(t, {"R2", "APT_R2"}, Conv::Echelle, &Cutter::APT_R2, O);
    champ(t, {"F2", "APT_F2"}, Conv::Echelle, &Cutter::APT_F2, O);
    champ(t, {"E2", "APT_E2"}, Conv::Echelle, &Cutter::APT_E2, O);
    const std::pair<const char*, float Cutter::*> longueurs[] = {
        {"ShankDiam", &Cutter::ShankDiam},       {"CutEdgeLen", &Cutter::CutEdgeLen},
        {"UseableLen", &Cutter::UseableLen},     {"TotalLen", &Cutter::TotalLen},
        {"SettingLen", &Cutter::SettingLen},     {"Pitch", &Cutter::Pitch},
        {"UpperRad", &Cutter::UpperRad},         {"RadEquiv", &Cutter::RadEquiv},
        {"PointDiam", &Cutter::PointDiam},       {"CoreDiam", &Cutter::CoreDiam},
        {"CoreDepth", &Cutter::CoreDepth},       {"DrillDiam", &Cutter::DrillDiam},
        {"DrillLen", &Cutter::DrillLen},         {"ChamferLen", &Cutter::ChamferLen},
        {"UpperChamferLen", &Cutter::UpperChamferLen}, {"DiamL", &Cutter::DiamL},
        {"DiamH", &Cutter::DiamH},               {"LargeDiam", &Cutter::LargeDiam},
        {"StepLen", &Cutter::StepLen},           {"MandrelLen", &Cutter::MandrelLen},
        {"MandrelDiam", &Cutter::MandrelDiam},   {"PointLen", &Cutter::PointLen},
        {"ExcentDiam", &Cutter::ExcentDiam},     {"ExcentWidth", &Cutter::ExcentWidth},
        {"ExcentOffs", &Cutter::ExcentOffs},     {"ExcentDir", &Cutter::ExcentDir},
        {"MinClampUp", &Cutter::MinClampUp},     {"MaxClampUp", &Cutter::MaxClampUp},
        {"MinClampDown", &Cutter::MinClampDown}, {"MaxClampDown", &Cutter::MaxClampDown},
    };
    for (const auto& [nom, m] : longueurs)
        champ(t, {nom}, Conv::Echelle, m, O);
    champ(t, {"PtDec"}, Conv::Point, &Cutter::PtDec, O);
    champ(t, {"UsageBarrelAngle"}, Conv::PointBrut, &Cutter::UsageBarrelAngle, O);
    ajouter(t, {"CutRef"}, [](Lecteur& L) { Lire_CutRef(L.octetsLigne, L.outil().CutRef); });
    ajouter(t, {"StepNR"}, [](Lecteur& L) { L.stepNR(); });
    ajouter(t, {"StepDescr"}, [](Lecteur& L) { L.stepDescr(); });
    couplage(t, QStringLiteral("CpUp"), QStringLiteral("CouplingUp"), [](Lecteur& L) -> Coupling& {
        return L.outil().CpUp;
    });
    ajouter(t, {"NbCutPara", "NbCutParam"}, [](Lecteur& L) { L.lireNbJeux(Genre::Outil); });
    ajouter(t, {"Param"}, [](Lecteur& L) { L.ouvrirJeu(Genre::Outil, 1); });
    ajouter(t, {"Insert"}, [](Lecteur& L) { L.ouvrirInsert(); });
    ajouter(t, {"LatheHolder"}, [](Lecteur& L) { L.ouvrirLatheHolder(); });
    ajouter(t, {"Solid"}, [](Lecteur& L) { L.ouvrirSolide(Genre::Outil); });
    ajouter(t, {"Cutter_Ref"}, [](Lecteur& L) { L.referenceOutil(); });
    profils(t, true);
    ignorer(t, {"Code128", "Code39", "CodeEAN13", "Image", "TypeExplicit", "NbInsert", "Error_Msg", "Erreur_Msg"});
    ajouter(t, {"/Cutter"}, [](Lecteur& L) { L.fermerOutil(); });
    return t;
}

// ---- Level 3: component ------------------------------------------------------------------------------

Table tableComposant()
{
    Table t;
    ajouter(t, {"Type"}, [](Lecteur& L) {
        Holder& h = L.composant();
        h.Type = L.sansControles(L.texte().toUpper());
        h.NumTyp = AA_Module_Conversion::Code_Type_Composant(h.Type);
    });
    champ(t, {"NumTyp"}, Conv::Entier, &Holder::NumTyp, H);
    champ(t, {"Ident"}, Conv::Nom, &Holder::Ident, H);
    champ(t, {"IDN", "Idn"}, Conv::Texte, &Holder::IDN, H);
    champ(t, {"UID", "Uid"}, Conv::Texte, &Holder::UID, H);
    champ(t, {"OriginalFile"}, Conv::Texte, &Holder::OriginalFile, H);
    champ(t, {"Fabricant"}, Conv::Texte, &Holder::Fabricant, H);
    champ(t, {"REF_Fabricant"}, Conv::Texte, &Holder::REF_Fabricant, H);
    champ(t, {"Price"}, Conv::Texte, &Holder::Price, H);
    ajouter(t, {"OrigineFolder"}, [](Lecteur& L) { L.dossierOrigine(L.composant().OrigineFolder); });
    ajouter(t, {"Unit"}, [](Lecteur& L) { L.unite(L.composant().Unit); });
    champ(t, {"Remark"}, Conv::Remarque, &Holder::Remark, H);
    champ(t, {"Weight"}, Conv::Nombre, &Holder::Weight, H);
    champ(t, {"MinSpindleSpeed", "minSpindleSpeed"}, Conv::Nombre, &Holder::MinSpindleSpeed, H);
    champ(t, {"MaxSpindleSpeed", "maxSpindleSpeed", "RPMX"}, Conv::Nombre, &Holder::MaxSpindleSpeed, H);
    champ(t, {"Cooling"}, Conv::Entier, &Holder::Cooling, H);
    champ(t, {"ConsiderClampDown"}, Conv::Entier, &Holder::ConsiderClampDown, H);
    champ(t, {"ConsiderClampUp"}, Conv::Entier, &Holder::ConsiderClampUp, H);
    champ(t, {"Color"}, Conv::Long, &Holder::Color, H);
    ajouter(t, {"CutFactor"}, [](Lecteur& L) {
        Holder& h = L.composant();
        Lire_Deux_Reels(L.texte(), 1.0, h.CutFactor[0], h.CutFactor[1]);
    });
    ajouter(t, {"Length"}, [](Lecteur& L) {
        float v = 0;
        L.affecter(v, Conv::Echelle);
        Holder& h = L.composant();
        h.Length = v;
        h.TotalLen = v;
    });
    champ(t, {"TotalLen"}, Conv::Echelle, &Holder::TotalLen, H);
    champ(t, {"MinClampUp"}, Conv::Echelle, &Holder::MinClampUp, H);
    champ(t, {"MaxClampUp"}, Conv::Echelle, &Holder::MaxClampUp, H);
    champ(t, {"MinClampDown"}, Conv::Echelle, &Holder::MinClampDown, H);
    champ(t, {"MaxClampDown"}, Conv::Echelle, &Holder::MaxClampDown, H);
    couplage(t, QStringLiteral("CpUp"), QStringLiteral("CouplingUp"), [](Lecteur& L) -> Coupling& {
        return L.composant().CpUp;
    });
    couplage(t, QStringLiteral("CpDn"), QStringLiteral("CouplingDn"), [](Lecteur& L) -> Coupling& {
        return L.composant().CpDn;
    });
    profils(t, false);
    ajouter(t, {"Solid"}, [](Lecteur& L) { L.ouvrirSolide(Genre::Composant); });
    ajouter(t, {"Holder_Ref"}, [](Lecteur& L) { L.referenceComposant(); });
    ignorer(t, {"Code128", "Code39", "CodeEAN13", "Image", "Error_Msg", "Erreur_Msg"});
    ajouter(t, {"/Holder"}, [](Lecteur& L) { L.fermerComposant(); });
    return t;
}

// ---- Levels 4 and 5: mesh and facet ---------------------------------------------------------------------

Table tableSolide()
{
    Table t;
    ajouter(t, {"NbTriangle"}, [](Lecteur& L) { L.lireNbTriangle(); });
    ajouter(t, {"Facet"}, [](Lecteur& L) { L.niveau = 5; });
    ajouter(t, {"/Solid"}, [](Lecteur& L) { L.fermerSolide(); });
    return t;
}

Table tableFacette()
{
    Table t;
    ajouter(t, {"Normal"}, [](Lecteur& L) { L.affecter(L.normale, Conv::Point); });
    ajouter(t, {"P1"}, [](Lecteur& L) { L.affecter(L.p1, Conv::Point); });
    ajouter(t, {"P2"}, [](Lecteur& L) { L.affecter(L.p2, Conv::Point); });
    ajouter(t, {"P3"}, [](Lecteur& L) { L.affecter(L.p3, Conv::Point); });
    ajouter(t, {"/Facet"}, [](Lecteur& L) { L.fermerFacette(); });
    return t;
}

// ---- Level 6: cutting-parameter set ---------------------------------------------------------------------

Table tableJeu()
{
    Table t;
    champ(t, troisFormes("ToolMat") + troisFormes("WorkMethod"), Conv::Texte, &CutParam::ToolMat, J);
    champ(t, troisFormes("WorkMat"), Conv::Texte, &CutParam::WorkMat, J);
    champ(t, troisFormes("WorkGroup"), Conv::Texte, &CutParam::WorkGroup, J);
    champ(t, troisFormes("CutMaterial"), Conv::Texte, &CutParam::CutMaterial, J);
    champ(t, troisFormes("CutSubMaterial"), Conv::Texte, &CutParam::CutSubMaterial, J);
    champ(t, troisFormes("TypeOfApplication"), Conv::Texte, &CutParam::TypeOfApplication, J);
    champ(t, troisFormes("TypeOfUse"), Conv::Strict, &CutParam::TypeOfUse, J);
    champ(t, troisFormes("TypeOfStrategy"), Conv::Strict, &CutParam::TypeOfStrategy, J);
    champ(t, troisFormes("AutoStep"), Conv::Strict, &CutParam::AutoStep, J);
    champ(t, troisFormes("Vc"), Conv::Echelle, &CutParam::Vc, J);
    champ(t, troisFormes("Fz"), Conv::Echelle, &CutParam::Fz, J);
    champ(t, {"AP"}, Conv::Echelle, &CutParam::AP, J);
    champ(t, {"AE", "ae", "Ae"}, Conv::Echelle, &CutParam::AE, J);
    champ(t, troisFormes("AE_Max"), Conv::Echelle, &CutParam::AE_Max, J);
    champ(t, {"AP_P", "ap_p", "Ap_p"}, Conv::Nombre, &CutParam::AP_P, J);
    champ(t, {"AE_P", "ae_p", "Ae_p"}, Conv::Nombre, &CutParam::AE_P, J);
    champ(t, troisFormes("AE_Max_P"), Conv::Nombre, &CutParam::AE_Max_P, J);

    const std::array<float CutParam::*, 5> pcD = {&CutParam::Pc_D1, &CutParam::Pc_D2, &CutParam::Pc_D3,
                                                  &CutParam::Pc_D4, &CutParam::Pc_D5};
    const std::array<float CutParam::*, 5> depth = {&CutParam::Depth1, &CutParam::Depth2, &CutParam::Depth3,
                                                    &CutParam::Depth4, &CutParam::Depth5};
    for (int n = 1; n <= 5; ++n) {
        const QString c = QString::number(n);
        QStringList noms = troisFormes(QStringLiteral("Pc_D") + c);
        if (n <= 2)
            noms << QStringLiteral("Pc_d") + c;
        champ(t, noms, Conv::Nombre, pcD[size_t(n - 1)], J);
        champ(t, troisFormes(QStringLiteral("Depth") + c), Conv::Echelle, depth[size_t(n - 1)], J);
    }
    const std::array<float CutParam::*, 8> pcS = {&CutParam::Pc_S2, &CutParam::Pc_S3, &CutParam::Pc_S4,
                                                  &CutParam::Pc_S5, &CutParam::Pc_S6, &CutParam::Pc_S7,
                                                  &CutParam::Pc_S8, &CutParam::Pc_S9};
    const std::array<float CutParam::*, 8> pcF = {&CutParam::Pc_F2, &CutParam::Pc_F3, &CutParam::Pc_F4,
                                                  &CutParam::Pc_F5, &CutParam::Pc_F6, &CutParam::Pc_F7,
                                                  &CutParam::Pc_F8, &CutParam::Pc_F9};
    const std::array<int CutParam::*, 8> sN = {&CutParam::S2, &CutParam::S3, &CutParam::S4, &CutParam::S5,
                                               &CutParam::S6, &CutParam::S7, &CutParam::S8, &CutParam::S9};
    const std::array<int CutParam::*, 8> lubN = {&CutParam::Lub2, &CutParam::Lub3, &CutParam::Lub4,
                                                 &CutParam::Lub5, &CutParam::Lub6, &CutParam::Lub7,
                                                 &CutParam::Lub8, &CutParam::Lub9};
    for (int n = 2; n <= 9; ++n) {
        const QString c = QString::number(n);
        const size_t k = size_t(n - 2);
        champ(t, troisFormes(QStringLiteral("Pc_S") + c), Conv::Nombre, pcS[k], J);
        avance(t, troisFormes(QStringLiteral("Pc_F") + c), Conv::Nombre, pcF[k], n);
        champ(t, {QStringLiteral("S") + c, QStringLiteral("s") + c}, Conv::Long, sN[k], J);
        champ(t, {QStringLiteral("Lub") + c, QStringLiteral("lub") + c}, Conv::Entier, lubN[k], J);
    }
    const std::array<int CutParam::*, 9> fN = {&CutParam::F1, &CutParam::F2, &CutParam::F3,
                                               &CutParam::F4, &CutParam::F5, &CutParam::F6,
                                               &CutParam::F7, &CutParam::F8, &CutParam::F9};
    for (int n = 1; n <= 9; ++n) {
        const QString c = QString::number(n);
        avance(t, QStringList{QStringLiteral("F") + c} + troisFormes(QStringLiteral("Feed") + c), Conv::EchelleLong,
               fN[size_t(n - 1)], n);
    }
    champ(t, {"Rapide", "RAPIDE"}, Conv::EchelleLong, &CutParam::Rapide, J);
    champ(t, {"Pc_Rapide", "PC_RAPIDE"}, Conv::Nombre, &CutParam::Pc_Rapide, J);
    champ(t, {"S", "Speed", "speed", "SPEED"}, Conv::Long, &CutParam::S, J);
    champ(t, troisFormes("Lub") + troisFormes("Lubrif") + troisFormes("Cooling"), Conv::Entier, &CutParam::Lub, J);
    champ(t, troisFormes("Code_Lub") + troisFormes("Code_Lubrif") + troisFormes("Code_Cooling"), Conv::Texte,
          &CutParam::Code_Lub, J);
    champ(t, troisFormes("CuttingTime"), Conv::Long, &CutParam::CuttingTime, J);
    champ(t, troisFormes("Valide") << QStringLiteral("Valid"), Conv::Entier, &CutParam::Valide, J);
    champ(t, QStringList{"UpDate", "Update", "UPDATE", "Date", "DATE"}, Conv::Date, &CutParam::UpDate, J);
    champ(t, troisFormes("Comment"), Conv::Remarque, &CutParam::Comment, J);
    champ(t, troisFormes("Surep"), Conv::Echelle, &CutParam::Surep, J);
    champ(t, troisFormes("Tol"), Conv::Echelle, &CutParam::Tol, J);
    champ(t, {"PlungeAngle"}, Conv::Nombre, &CutParam::PlungeAngle, J);
    champ(t, {"PlungeType"}, Conv::Texte, &CutParam::PlungeType, J);
    ajouter(t, {"/Param"}, [](Lecteur& L) { L.fermerJeu(); });
    return t;
}

// ---- Level 7: pocket -----------------------------------------------------------------------------------

Table tablePoche()
{
    Table t;
    champ(t, {"Name"}, Conv::Nom, &Tset::Name, P);
    champ(t, {"Ident"}, Conv::Nom, &Tset::Ident, P);
    champ(t, {"Number", "Num"}, Conv::Entier, &Tset::Number, P);
    champ(t, {"Property", "Propriete", "PROPRIETE"}, Conv::Texte, &Tset::Property, P);
    champ(t, {"Remark"}, Conv::Remarque, &Tset::Remark, P);
    const std::pair<const char*, QString Tset::*> textes[] = {
        {"FullPath", &Tset::FullPath}, {"Folder", &Tset::Folder}, {"TL", &Tset::TL},
        {"RT", &Tset::RT},             {"DOC", &Tset::DOC},       {"DIRECT", &Tset::DIRECT},
        {"TMAT", &Tset::TMAT},         {"CDT", &Tset::CDT},       {"AFC", &Tset::AFC},
        {"LIFTOFF", &Tset::LIFTOFF},   {"KINEMATIC", &Tset::KINEMATIC},
    };
    for (const auto& [nom, m] : textes)
        champ(t, {nom}, Conv::Texte, m, P);
    const std::pair<const char*, int Tset::*> entiers[] = {
        {"NumTyp", &Tset::NumTyp},         {"TypeAssembly", &Tset::TypeAssembly},
        {"Correspondance", &Tset::Correspondance}, {"Adresse", &Tset::Adresse},
        {"TwinNumber", &Tset::TwinNumber}, {"RadiusMeas", &Tset::RadiusMeas},
        {"LengthMeas", &Tset::LengthMeas}, {"PTYP", &Tset::PTYP},
        {"TIME1", &Tset::TIME1},           {"TIME2", &Tset::TIME2},
        {"CURTIME", &Tset::CURTIME},       {"NMAX", &Tset::NMAX},
        {"PITCH", &Tset::PITCH},
    };
    for (const auto& [nom, m] : entiers)
        champ(t, {nom}, Conv::Entier, m, P);
    champ(t, {"TYP"}, Conv::Strict, &Tset::TYP, P);
    const std::pair<const char*, float Tset::*> nombres[] = {
        {"SpeedMeas", &Tset::SpeedMeas}, {"SettingLen", &Tset::SettingLen}, {"R_TIP", &Tset::R_TIP},
        {"PLC_VAL", &Tset::PLC_VAL},     {"L", &Tset::L},                   {"R", &Tset::R},
        {"R2", &Tset::R2},               {"DL", &Tset::DL},                 {"DR", &Tset::DR},
        {"DR2", &Tset::DR2},             {"CUT", &Tset::CUT},               {"LTOL", &Tset::LTOL},
        {"RTOL", &Tset::RTOL},           {"L_OFFS", &Tset::L_OFFS},         {"R_OFFS", &Tset::R_OFFS},
        {"LBREAK", &Tset::LBREAK},       {"RBREAK", &Tset::RBREAK},         {"LCUTS", &Tset::LCUTS},
        {"Angle", &Tset::Angle},         {"CAL_OF1", &Tset::CAL_OF1},       {"CAL_OF2", &Tset::CAL_OF2},
        {"CAL_ANG", &Tset::CAL_ANG},     {"P1", &Tset::P1},                 {"P2", &Tset::P2},
        {"P3", &Tset::P3},               {"T_ANGLE", &Tset::T_ANGLE},       {"CH_ANGLE", &Tset::CH_ANGLE},
    };
    for (const auto& [nom, m] : nombres)
        champ(t, {nom}, Conv::Nombre, m, P);
    ajouter(t, {"/Tset"}, [](Lecteur& L) { L.niveau = -1; });
    return t;
}

// ---- Level 8: insert --------------------------------------------------------------------------------------

Table tableInsert()
{
    Table t;
    champ(t, {"ID", "IDInsert"}, Conv::Texte, &Insert::ID, I);
    champ(t, {"Type", "InsertType"}, Conv::Texte, &Insert::Type, I);
    champ(t, {"Thickness", "InsertThickness"}, Conv::Echelle, &Insert::Thickness, I);
    champ(t, {"SideAngle", "SideReliefAngle"}, Conv::Nombre, &Insert::SideAngle, I);
    champ(t, {"SideAngleSymbole"}, Conv::Texte, &Insert::SideAngleSymbole, I);
    champ(t, {"Angle", "InsertAngle"}, Conv::Nombre, &Insert::Angle, I);
    champ(t, {"Tolerance", "InsertTolerance"}, Conv::Texte, &Insert::Tolerance, I);
    champ(t, {"SectionType", "InsertSectionType"}, Conv::Texte, &Insert::SectionType, I);
    champ(t, {"EdgeLength", "InsertEdgeLength"}, Conv::Echelle, &Insert::EdgeLength, I);
    champ(t, {"Height", "InsertHeight"}, Conv::Echelle, &Insert::Height, I);
    champ(t, {"Width", "InsertWidth"}, Conv::Echelle, &Insert::Width, I);
    champ(t, {"ICDiameter"}, Conv::Echelle, &Insert::ICDiameter, I);
    champ(t, {"CornerRadius"}, Conv::Echelle, &Insert::CornerRadius, I);
    champ(t, {"EdgeType", "InsertEdgeType"}, Conv::Texte, &Insert::EdgeType, I);
    champ(t, {"ChamferAngle", "InsertChamferAngle"}, Conv::Echelle, &Insert::ChamferAngle, I);
    champ(t, {"ChamferLength", "InsertChamferLength"}, Conv::Echelle, &Insert::ChamferLength, I);
    champ(t, {"CuttingDirection"}, Conv::Texte, &Insert::CuttingDirection, I);
    champ(t, {"Comment", "InsertComment"}, Conv::Texte, &Insert::Comment, I);
    champ(t, {"NbBit"}, Conv::Strict, &Insert::NbBit, I);
    champ(t, {"ThreadProfil"}, Conv::Texte, &Insert::ThreadProfil, I);
    champ(t, {"Usage", "InsertUsage"}, Conv::Texte, &Insert::Usage, I);
    champ(t, {"Color"}, Conv::Long, &Insert::Color, I);
    ajouter(t, {"/Insert"}, [](Lecteur& L) { L.fermerInsert(); });
    return t;
}

// ---- Level 9: lathe holder ------------------------------------------------------------------------------

Table tableLatheHolder()
{
    Table t;
    champ(t, {"ID", "IDHolder"}, Conv::Texte, &LatheHolder::ID, T);
    champ(t, {"Type", "HolderType"}, Conv::Strict, &LatheHolder::Type, T);
    champ(t, {"Style", "HolderStyle"}, Conv::Texte, &LatheHolder::Style, T);
    champ(t, {"LeadAngle", "HolderLeadAngle"}, Conv::Nombre, &LatheHolder::LeadAngle, T);
    champ(t, {"ReliefAngle", "HolderReliefAngle"}, Conv::Nombre, &LatheHolder::ReliefAngle, T);
    champ(t, {"Hand", "HolderHand"}, Conv::Texte, &LatheHolder::Hand, T);
    champ(t, {"A", "DimensionA", "HolderDimensionA"}, Conv::Echelle, &LatheHolder::A, T);
    champ(t, {"B", "DimensionB", "HolderDimensionB"}, Conv::Echelle, &LatheHolder::B, T);
    champ(t, {"L", "DimensionL", "HolderDimensionL", "HolderDimensionC"}, Conv::Echelle, &LatheHolder::L, T);
    champ(t, {"D", "DimensionD", "HolderDimensionD"}, Conv::Echelle, &LatheHolder::D, T);
    champ(t, {"E", "DimensionE", "HolderDimensionE"}, Conv::Echelle, &LatheHolder::E, T);
    champ(t, {"F", "DimensionF", "HolderDimensionF"}, Conv::Echelle, &LatheHolder::F, T);
    champ(t, {"SideAngle", "HolderSideAngle", "HolderClearanceAngle"}, Conv::Nombre, &LatheHolder::SideAngle, T);
    champ(t, {"SideAngleSymbole", "HolderSideAngleSymbole", "HolderSymboleClearanceAngle"}, Conv::Texte,
          &LatheHolder::SideAngleSymbole, T);
    champ(t, {"ClampStyle", "HolderClampStyle"}, Conv::Texte, &LatheHolder::ClampStyle, T);
    champ(t, {"ShankDiameter", "HolderShankDiameter"}, Conv::Echelle, &LatheHolder::ShankDiameter, T);
    champ(t, {"BarType", "HolderBoringBarType"}, Conv::Strict, &LatheHolder::BarType, T);
    champ(t, {"Comment", "HolderComment"}, Conv::Texte, &LatheHolder::Comment, T);
    ajouter(t, {"/LatheHolder"}, [](Lecteur& L) { L.fermerLatheHolder(); });
    return t;
}

} // namespace

namespace {

// A tag's first and last bytes as two words (overlapping for short tags):
// with its length they hold every byte of a tag up to sixteen long, read
// without a loop over the bytes.
struct Bouts {
    quint64 debut = 0;
    quint64 fin = 0;
};

inline Bouts bouts(QByteArrayView octets)
{
    const char* d = octets.data();
    const qsizetype n = octets.size();
    Bouts b;
    if (n >= 8) {
        std::memcpy(&b.debut, d, 8);
        std::memcpy(&b.fin, d + n - 8, 8);
    } else if (n >= 4) {
        quint32 x = 0;
        quint32 y = 0;
        std::memcpy(&x, d, 4);
        std::memcpy(&y, d + n - 4, 4);
        b.debut = x;
        b.fin = y;
    } else if (n > 0) {
        b.debut = quint64(static_cast<unsigned char>(d[0])) | quint64(static_cast<unsigned char>(d[n / 2])) << 8 |
                  quint64(static_cast<unsigned char>(d[n - 1])) << 16;
    }
    return b;
}

// Tags are short words: their length and their first and last bytes tell
// them apart; the rare tie is settled by the comparison.
inline quint32 hacherBouts(const Bouts& b, qsizetype n)
{
    quint64 h = b.debut ^ (b.fin * 0x9E3779B97F4A7C15ULL) ^ quint64(n);
    // Every input bit reaches the low bits that pick the slot.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return quint32(h);
}

} // namespace

quint32 Table::hacher(QByteArrayView octets) { return hacherBouts(bouts(octets), octets.size()); }

void Table::placer(qint32 index)
{
    const size_t masque = cases_.size() - 1;
    for (size_t i = hacher(entrees_[size_t(index)].nom) & masque;; i = (i + 1) & masque)
        if (cases_[i] == 0) {
            cases_[i] = index + 1;
            return;
        }
}

void Table::insert(const QString& nom, const Action& action)
{
    const QByteArray octets = Cp1252::encode(nom);
    if (!cases_.empty()) {
        const size_t masque = cases_.size() - 1;
        for (size_t i = hacher(octets) & masque; cases_[i] != 0; i = (i + 1) & masque)
            if (entrees_[size_t(cases_[i] - 1)].nom == octets) {
                entrees_[size_t(cases_[i] - 1)].action = action;
                return;
            }
    }
    entrees_.push_back(Entree{octets, action});
    if (2 * entrees_.size() > cases_.size()) {
        size_t taille = 16;
        while (taille < 4 * entrees_.size())
            taille *= 2;
        cases_.assign(taille, 0);
        for (size_t k = 0; k < entrees_.size(); ++k)
            placer(qint32(k));
    } else {
        placer(qint32(entrees_.size() - 1));
    }
}

const Action* Table::trouver(QByteArrayView balise) const
{
    if (cases_.empty())
        return nullptr;
    const size_t masque = cases_.size() - 1;
    const Bouts b = bouts(balise);
    for (size_t i = hacherBouts(b, balise.size()) & masque; cases_[i] != 0; i = (i + 1) & masque) {
        const Entree& e = entrees_[size_t(cases_[i] - 1)];
        if (e.nom.size() != balise.size())
            continue;
        // Up to sixteen bytes, the two words hold the whole tag.
        const Bouts a = bouts(e.nom);
        if (a.debut == b.debut && a.fin == b.fin &&
            (balise.size() <= 16 || std::memcmp(e.nom.constData(), balise.data(), size_t(balise.size())) == 0))
            return &e.action;
    }
    return nullptr;
}

const Table& tableNiveau(int niveau)
{
    static const std::array<Table, 10> tables = {tableGeneral(),   tableAssemblage(), tableOutil(),
                                                 tableComposant(), tableSolide(),     tableFacette(),
                                                 tableJeu(),       tablePoche(),      tableInsert(),
                                                 tableLatheHolder()};
    if (niveau < 0 || niveau >= int(tables.size()))
        vb::Raise(vb::SubscriptOutOfRange);
    return tables[size_t(niveau)];
}

QString texteInconnu(int niveau)
{
    static const char* const textes[] = {
        "Mot clé inconnu lecture fichier xml ",
        "Mot clé inconnu lecture fichier pour assemblé xml :",
        "Mot clé inconnu lecture fichier xml pour outil :",
        "Mot clé inconnu lecture fichier xml pour porte outil :",
        "Mot clé inconnu lecture fichier xml pour STL def outil :",
        "Mot clé inconnu lecture fichier xml pour facet STL :",
        "Mot clé inconnu lecture fichier xml pour cut param : ",
        "Mot clé inconnu lecture fichier xml pour TSET :",
        "Mot clé inconnu lecture fichier xml pour Insert : ",
        "Mot clé inconnu lecture fichier xml pour Holder : ",
    };
    if (niveau < 0 || niveau > 9)
        return QString();
    return QString::fromUtf8(textes[niveau]);
}

} // namespace LECTURE_XML::detail
