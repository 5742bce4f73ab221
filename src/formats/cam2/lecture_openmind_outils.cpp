// Tools, turning holders and inserts of the hyperMILL export.

#include "formats/cam2/lecture_openmind_outils.h"

#include "core/modulegeneral.h"
#include "core/vb.h"
#include "formats/cam2/conversion_pouce.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/tournage_opengl.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace LECTURE_OPENMIND {

const std::vector<Type_OMTDX>& Types_OMTDX()
{
    static const std::vector<Type_OMTDX> t = {
        {"BALLMILL", 1},           {"LOLLIPOP", 1, 1},         {"RADIUSMILL", 2},
        {"CONICBALLCUTTER", 3},    {"CONICFLATCUTTER", 3},     {"THREADMILL", 4},
        {"CENTERDRILL", 5},        {"SPOTTINGDRILL", 6},       {"DRILL", 7},
        {"DRILTOOL", 7},           {"CHAMFEREDCUTTER", 8},     {"TAPTOOL", 9},
        {"REAMER", 10},            {"BORINGBAR", 11},          {"SPECIALCUTTER", 12},
        {"UNKNOWN", 12},           {"STEPCUTTER", 13},         {"CONVEXMILLINGCUTTER", 14},
        {"3DCUTTER", 15},          {"TOUCHPROBE", 16},         {"7PARAMETERCUTTER", 17},
        {"10PARAMETERCUTTER", 18}, {"FREEFORMCUTTER", 19},     {"HIGHFEEDCUTTER", 20},
        {"LENSCUTTER", 20},        {"COUNTERSINK", 21},        {"COUNTERBORECUTTER", 21},
        {"FACEMILL", 22},          {"ENDMILL", 23},            {"INSERTDRILL", 24},
        {"FLATDRILL", 25},         {"GUNDRILL", 25},           {"CONEMILL", 26},
        {"CONICBULLNOSECUTTER", 26}, {"TSLOTCUTTER", 27},      {"REVDRILLCUTTER", 28},
        {"DOVETAILCUTTER", 29},    {"GENERALBARRELTOOL", 30, 0}, {"TANGENTBARRELTOOL", 30, 1},
        {"CONICALBARRELTOOL", 30, 2}, {"RHOMBIC", 32},         {"ROUND", 32},
        {"INSERTTTOOL", 32},       {"RECESSINGTTOOL", 32},     {"AXIALRECESSINGTTOOL", 32},
        {"GROOVE", 33},            {"PARTING", 34},            {"PARTINGTTOOL", 34},
        {"THREADING", 35},         {"PROFILEINSERT", 36},
    };
    return t;
}

int Code_Type_Outil_OMTDX(const QString& type, int& sousType)
{
    static const QHash<QString, int> rangs = [] {
        QHash<QString, int> h;
        const std::vector<Type_OMTDX>& t = Types_OMTDX();
        for (size_t i = 0; i < t.size(); ++i)
            h.insert(QString::fromLatin1(t[i].nom), int(i));
        return h;
    }();
    const auto it = rangs.constFind(type.toUpper());
    if (it == rangs.cend()) {
        ModuleGeneral::Message_Statut(QStringLiteral("Type Outil inconnu fichier HyperMILL xml  : ") + type);
        return 1;
    }
    const Type_OMTDX& r = Types_OMTDX()[size_t(*it)];
    if (r.sousType >= 0)
        sousType = r.sousType;
    return r.code;
}

namespace {

QString Inconnu(const Etat& e, const char* contexte, const QString& item)
{
    return e.vocabulaire->prefixe + QString::fromUtf8(contexte) + item;
}

// What a tool parameter does beyond a plain field.
enum Special {
    S_Unite = S_Partages, S_CommentaireBrut, S_Cote, S_Approche, S_DistanceAxe, S_DistanceQueue, S_Epaisseur
};

// One parameter: the field it fills (or none), the value it gathers (or
// none) and anything further.
struct Param_Outil {
    const char* nom;
    float Cutter::*champ = nullptr;
    Recueil recueil = R_Aucun;
    int special = S_Aucun;
};

using Table_Params = QHash<QString, Param_Outil>;

Table_Params Indexer(std::initializer_list<Param_Outil> lignes, std::initializer_list<const char*> sansEffet)
{
    Table_Params t;
    for (const Param_Outil& p : lignes)
        t.insert(QString::fromLatin1(p.nom), p);
    for (const char* n : sansEffet)
        t.insert(QString::fromLatin1(n), Param_Outil{n});
    return t;
}

const Table_Params& Params_Outil()
{
    static const Table_Params t = Indexer(
        {
            {"objGuid", nullptr, R_Aucun, S_Guid},
            {"lengthOfUnit", nullptr, R_Aucun, S_Unite},
            {"comment", nullptr, R_Aucun, S_Commentaire},
            {"cuttingEdges", nullptr, R_Aucun, S_Aretes},
            {"spindleRotation", nullptr, R_Aucun, S_Rotation},
            {"cuttingLength", &Cutter::CutEdgeLen, R_LongueurCoupe},
            {"toolTotalLength", &Cutter::TotalLen, R_LongueurTotale},
            {"toolDiameter", &Cutter::Diameter},
            {"coreDiameter", &Cutter::CoreDiam},
            {"coreHeight", &Cutter::CoreDepth},
            {"taperAngle", nullptr, R_AngleCone},
            // Where the neck ends and the taper to the shank begins: how deep
            // the cutter reaches, never its cutting edge.
            {"taperHeight", nullptr, R_HauteurCone, S_HauteurCone},
            {"cornerRadius", &Cutter::CornerRad},
            {"lowerCornerRadius", &Cutter::CornerRad},
            {"coneAngle", &Cutter::PointAng},
            {"chamferAngle", &Cutter::PointAng},
            {"minDrillDiameter", &Cutter::DiamL},
            {"minimumGrooveDiameter", &Cutter::DiamL},
            {"maxDrillDiameter", &Cutter::DiamH},
            {"maximumGrooveDiameter", &Cutter::DiamH},
            {"barrelHeight", &Cutter::CutEdgeLen, R_HauteurTonneau},
            {"barrelRadius", nullptr, R_RayonTonneau},
            {"baseDiameter", nullptr, R_DiamBase},
            {"centerHeight", nullptr, R_HauteurCentre},
            {"barrelTaperAngle", nullptr, R_AngleTonneau},
            {"baseCornerRadius", nullptr, R_RayonBase},
            {"lensRadius", nullptr, R_RayonLentille},
            {"tipDiameter", nullptr, R_DiamPointe},
            {"toolShaftType", nullptr, R_Aucun, S_TypeQueue},
            {"toolShaftDiameter", &Cutter::ShankDiam},
            {"toolShaftChamferDefMode", nullptr, R_Aucun, S_ModeChanfrein},
            {"toolShaftChamferAbsPos", nullptr, R_PosChanfrein},
            {"toolShaftChamferLength", nullptr, R_LongChanfrein},
            {"pitch", &Cutter::Pitch},
            {"drillSection", &Cutter::ChamferLen},
            {"lowerChamferHeight", &Cutter::ChamferLen},
            {"sectionDiameter", &Cutter::PointDiam},
            {"discHeight", nullptr, R_Aucun, S_Disque},
            {"leadInLength", &Cutter::PointLen},
            {"spindleSpeed", &Cutter::MaxSpindleSpeed},
            {"maxSpindleSpeed", &Cutter::MaxSpindleSpeed},
            {"upperChamferAngle", &Cutter::UpperChamferAng},
            {"upperChamferHeight", &Cutter::UpperChamferLen},
            {"upperCornerRadius", &Cutter::UpperRad},
            {"lowerChamferAngle", &Cutter::ChamferAng},
        },
        {"tapered", "cuttingMaterial", "noTipLength", "breakThroughLength", "tipType", "collar", "usePolyeder",
         "extrusionThickness", "maxCuttingDepth", "insert", "toolHolder", "toolShaftEnabled",
         "toolShaftChamferAngle", "backAngle", "nominalDiameter", "leadInDiameter", "feedrate",
         "minorThreadDiameter", "upperCornerType", "lowerCornerType", "spindleSpeedFactor", "planeFeedrateFactor",
         "cuttingWidthFactor", "cuttingLengthFactor", "maxFeedrate", "settingLengthZ", "settingLengthX"});
    return t;
}

const Table_Params& Params_Porte_Outil()
{
    static const Table_Params t = Indexer(
        {
            {"objGuid", nullptr, R_Aucun, S_Guid},
            {"lengthOfUnit", nullptr, R_Aucun, S_Unite},
            {"comment", nullptr, R_Aucun, S_CommentaireBrut},
            {"spindleRotation", nullptr, R_Aucun, S_Rotation},
            {"sideOfInsert", nullptr, R_Aucun, S_Cote},
            {"insertApproachAngle", nullptr, R_Aucun, S_Approche},
            {"insertAxisDistance", nullptr, R_Aucun, S_DistanceAxe},
            {"insertShaftDistance", nullptr, R_Aucun, S_DistanceQueue},
            {"extrusionThickness", nullptr, R_Aucun, S_Epaisseur},
        },
        {"usePolyeder", "yOffset", "mountingDirectionAngle", "insertInclinedShaftDistance", "insertInclinedYDistance",
         "insertOrientationAngle", "insertRakeAngle", "insertInclinationAngle", "insertReversed", "mountingDirection", "insertInclinedAxisDistance", "cuttingMaterial",
         "spindleSpeedFactor", "planeFeedrateFactor", "cuttingWidthFactor", "cuttingLengthFactor",
         "maxSpindleSpeed", "maxFeedrate"});
    return t;
}

// --- Cutting-data sets ----------------------------------------------------------

enum Jeu_Propre { J_Usage = J_Partages, J_F2Percage };
using Champ_Jeu = int;

const QHash<QString, Champ_Jeu>& Params_Jeu()
{
    static const QHash<QString, Champ_Jeu> t = [] {
        QHash<QString, Champ_Jeu> h = {
            {QStringLiteral("lengthOfUnit"), J_Unite},       {QStringLiteral("material"), J_Matiere},
            {QStringLiteral("cuttingMaterial"), J_MatiereOutil}, {QStringLiteral("purpose"), J_Usage},
            {QStringLiteral("cuttingSpeed"), J_Vc},          {QStringLiteral("feedratePerEdge"), J_Fz},
            {QStringLiteral("feedratePerRev"), J_Fz},        {QStringLiteral("planeFeedrate"), J_F1},
            {QStringLiteral("zFeedrate"), J_F2},             {QStringLiteral("drillingFeedrate"), J_F2Percage},
            {QStringLiteral("reducedFeedrate"), J_F4},       {QStringLiteral("retractFeedrate"), J_F4},
            {QStringLiteral("fullcutFeedrate"), J_F5},       {QStringLiteral("spindleSpeed"), J_S},
            {QStringLiteral("cuttingLength"), J_AP},         {QStringLiteral("cuttingWidth"), J_AE},
            {QStringLiteral("plungeAngle"), J_Plongee},      {QStringLiteral("coolant"), J_Arrosage},
            {QStringLiteral("coolants"), J_Arrosage},
        };
        for (const char* n : {"planeFeedrateFormula", "zFeedrateFormula", "spindleSpeedFormula",
                              "reducedFeedrateFormula", "cuttingDirection", "fullcutFeedrateFormula",
                              "maxRedFeedrateAngle", "spindleSpeedUnit", "feedrateUnit", "reducedFeedratePerRev",
                              "retractFeedratePerRev"})
            h.insert(QString::fromLatin1(n), J_Aucun);
        return h;
    }();
    return t;
}

// The "tecsets" / "tecset" lines of a tool, a turning holder or an insert.
// Values are read as the file writes them; a set read in inches is brought
// to millimetres as a whole when it is stored.
class Jeux {
public:
    explicit Jeux(int typeOfUse) : typeOfUse_(typeOfUse) {}

    void commencer() { compteur_ = 0; ouvert_ = false; }
    bool ouvert() const { return ouvert_; }

    // A line of the element; true when it was a line of the sets. outil is the
    // cutter a finished set goes to (nullptr: dropped).
    bool ligne(Etat& e, const Balise& b, Cutter* outil)
    {
        if (!ouvert_) {
            if (b.nom == QLatin1String("tecsets") || b.nom == QLatin1String("/tecsets") ||
                b.nom == QLatin1String("tecsets/")) {
                compteur_ = 0;
                return true;
            }
            if (b.nom != QLatin1String("tecset") && b.nom != QLatin1String("tecset/"))
                return false;
            ++compteur_;
            jeu_ = CutParam();
            e.avancesLues.clear();
            jeu_.TypeOfUse = typeOfUse_;
            ouvert_ = true;
            if (b.fermee || b.nom.endsWith(QLatin1Char('/')))
                fermer(e, outil);
            return true;
        }
        if (b.nom == QLatin1String("/tecset")) {
            fermer(e, outil);
        } else if (b.nom == QLatin1String("param")) {
            parametre(e, b, outil);
        } else {
            e.journal(Inconnu(e, "tecset : ", b.nom));
        }
        return true;
    }

private:
    void parametre(Etat& e, const Balise& b, Cutter* outil)
    {
        const Param p = Lire_Param(b);
        if (p.nom.isEmpty())
            return;
        const auto it = Params_Jeu().constFind(p.nom);
        if (it == Params_Jeu().cend()) {
            e.journal(Inconnu(e, "cut param : ", p.nom));
            return;
        }
        if (Effet_Jeu(e, jeu_, outil, *it, p.valeur, p.nom))
            return;
        CutParam& j = jeu_;
        switch (*it) {
        case J_Usage:
            j.TypeOfApplication = p.valeur;
            j.TypeOfUse = 1;
            break;
        case J_F2Percage: {
            // The drilling feed stands in for a plunge feed the set lacks.
            const double v = e.mesure(p.valeur, p.nom);
            if (j.F2 == 0 && v > 0) {
                e.avancesLues.insert(2, v);
                j.F2 = vb::CLng(v);
            }
            break;
        }
        }
    }

    void fermer(Etat& e, Cutter* outil)
    {
        ouvert_ = false;
        Ranger_Jeu(e, jeu_, compteur_, outil);
    }

    int typeOfUse_;
    int compteur_ = 0;
    bool ouvert_ = false;
    CutParam jeu_;
};

// --- Tools and turning holders ---------------------------------------------------

// What a "tool" and a "toolHolder" share: a listed cutter, its parameters,
// contours and sets.
class Lecteur_Outil : public Element_Outil {
public:
    explicit Lecteur_Outil(bool porteOutil) : porte_(porteOutil) {}

    int debut(Etat& e, const Balise& b) override
    {
        Cutter c;
        c.Ident = b.valeur(QStringLiteral("name"));
        int sousType = 0;
        c.NumType = e.vocabulaire->type(b.valeur(QStringLiteral("type")), sousType);
        if (porte_) {
            // A turning holder is a turning cutter, whatever its type says.
            if (c.NumType < 32 || c.NumType > 36)
                c.NumType = 32;
            c.TypeTool = 2;
        } else {
            c.SubType = sousType;
        }
        c.Type = AA_Module_Conversion::Nom_Type_Outil(c.NumType);
        c.AssemblyOnly = 0;
        c.OrigineFolder = e.dossier;
        c.OriginalFile = e.origine;
        index_ = Librairie().addListedCutter(c);
        ++e.nbOutils;
        recueil_.fill(0);
        libre_ = false;
        jeux_.commencer();
        dansSupport_ = false;
        return index_;
    }

    void ligne(Etat& e, const Balise& b) override
    {
        Cutter* c = outil();
        if (dansSupport_) {
            support(e, b);
            return;
        }
        if (jeux_.ligne(e, b, c))
            return;
        if (b.nom == QLatin1String("param")) {
            parametre(e, b);
        } else if (porte_ && (b.nom == QLatin1String("insertSupport") || b.nom == QLatin1String("insertSupport/"))) {
            dansSupport_ = !b.fermee && !b.nom.endsWith(QLatin1Char('/'));
            if (!dansSupport_)
                e.facteurUnite = 1;
        } else {
            e.journal(Inconnu(e, porte_ ? "ToolHolder :" : "outil :", b.nom));
        }
    }

    void geometrie(Etat& e, const Balise& b) override
    {
        const QString nom = b.valeur(QStringLiteral("name"));
        static const QStringList normaux = {QStringLiteral("Default"), QStringLiteral("halfRevGeom"),
                                            QStringLiteral("extrGeom"), QStringLiteral("fullRevGeom"),
                                            QStringLiteral("Geometria esatta")};
        if (porte_) {
            if (!normaux.contains(nom))
                e.journal(Inconnu(e, "Name geometry toolHolder:", nom));
            return;
        }
        if (normaux.contains(nom) || nom == QLatin1String("freeTip"))
            libre_ = false;
        else if (nom == QLatin1String("freeShaft"))
            libre_ = true;
        else
            e.journal(Inconnu(e, "Name geometry outil:", nom));
    }

    void fin_contour(Etat& e, bool dansGeometrie) override
    {
        Cutter* c = outil();
        // A turning holder's contour inside a geometry is not its outline.
        if (c == nullptr || (porte_ && dansGeometrie))
            return;
        Partager_Contour(*c, e.contour, dansGeometrie && libre_);
        if (!porte_ && dansGeometrie)
            lamage(*c);
    }

    void fin(Etat& e) override
    {
        Cutter* c = outil();
        if (c == nullptr)
            return;
        if (porte_)
            finPorteOutil(*c);
        else
            finOutil(*c);
        Outil_En_Millimetres(*c, LECTURE_FUSION360::Refus_Pouce_Rapport(e.nombres, e.numeroLigne));
        if (porte_ && c->TypeTool == 2)
            Tournage_OpenGL::Creer_Maillage_Outil_Tournage(*c);
        ToolListe& lib = Librairie();
        lib.Sel_Tool = index_;
        lib.Sel_Comp = 0;
        lib.Sel_Assm = 0;
        index_ = 0;
    }

private:
    Cutter* outil()
    {
        ToolListe& lib = Librairie();
        return lib.Cutters.valid(index_) ? &lib.Cutters[index_] : nullptr;
    }
    float& g(Recueil r) { return recueil_[size_t(r)]; }

    void parametre(Etat& e, const Balise& b)
    {
        const Param p = Lire_Param(b);
        Cutter* c = outil();
        if (p.nom.isEmpty() || c == nullptr)
            return;
        const Table_Params& table = porte_ ? Params_Porte_Outil() : Params_Outil();
        const auto it = table.constFind(p.nom);
        if (it == table.cend()) {
            e.journal(Inconnu(e, porte_ ? "param name toolHolder :" : "param name Cutter : ", p.nom));
            return;
        }
        // Only a parameter that fills a number is read as one.
        const bool numerique = it->champ || it->recueil != R_Aucun || it->special == S_Disque ||
                               it->special == S_Approche ||
                               it->special == S_DistanceAxe || it->special == S_DistanceQueue ||
                               it->special == S_Epaisseur;
        const float v = numerique ? e.nombre(p.valeur, p.nom) : 0.0f;
        if (it->champ)
            c->*(it->champ) = v;
        if (it->recueil != R_Aucun)
            g(it->recueil) = v;
        if (Effet_Parametre_Partage(e, *c, it->special, p.valeur, v, "OpenMind"))
            return;
        switch (Special(it->special)) {
        case S_Unite:
            c->Unit = p.valeur.toUpper();
            e.facteurUnite = c->Unit == QLatin1String("MM") ? 1.0f : LECTURE_FUSION360::PouceMm;
            break;
        case S_CommentaireBrut: c->Remark = p.valeur; break;
        // The turning holder's own description, for its meshes.
        case S_Cote:
            c->LatheHolder.Hand = p.valeur.startsWith(QLatin1String("left"), Qt::CaseInsensitive)    ? QStringLiteral("L")
                                  : p.valeur.startsWith(QLatin1String("right"), Qt::CaseInsensitive) ? QStringLiteral("R")
                                                                                                      : QStringLiteral("N");
            break;
        case S_Approche: c->LatheHolder.LeadAngle = v; break;
        case S_DistanceAxe: c->LatheHolder.F = v; break;
        case S_DistanceQueue: c->LatheHolder.L = v; break;
        case S_Epaisseur: c->LatheHolder.B = v; break;
        }
    }

    // The parameters of an insert support: accepted, nothing kept.
    void support(Etat& e, const Balise& b)
    {
        if (b.nom == QLatin1String("/insertSupport")) {
            dansSupport_ = false;
            e.facteurUnite = 1;
            return;
        }
        if (b.nom != QLatin1String("param")) {
            e.journal(Inconnu(e, "informations cuttingProfiles insertSupport : ", b.nom));
            return;
        }
        static const QStringList connus = {
            QStringLiteral("lengthOfUnit"),       QStringLiteral("fixedGeom"),         QStringLiteral("clampingType"),
            QStringLiteral("insertThickness"),    QStringLiteral("insertAngle"),       QStringLiteral("insertHeight"),
            QStringLiteral("insertLength"),       QStringLiteral("heightOfCuttingArea"),
            QStringLiteral("widthOfCuttingArea"), QStringLiteral("cornerRadius"),      QStringLiteral("boringDiameter"),
            QStringLiteral("axialShift")};
        const Param p = Lire_Param(b);
        if (!p.nom.isEmpty() && !connus.contains(p.nom))
            e.journal(Inconnu(e, "insertSupport : ", p.nom));
    }

    void lamage(Cutter& c) { Regle_Lamage(c, recueil_); }

    void finOutil(Cutter& c) { Finir_Outil(c, recueil_); }

    // The file describes a turning holder by its insert position (approach
    // angle, distances of the insert point to the shank's side and end) and
    // by the thickness of its extruded outline. It becomes a square-shank
    // holder of the ISO style of that approach angle, its width its
    // thickness and its head as long as it is wide.
    static void Decrire_Porte_Outil(LatheHolder& h)
    {
        h.Type = 1;
        h.BarType = 1;
        if (h.Hand.isEmpty())
            h.Hand = QStringLiteral("R");
        static const QHash<int, QString> styles = {
            {95, QStringLiteral("L")}, {90, QStringLiteral("G")}, {75, QStringLiteral("R")}};
        h.Style = styles.value(int(std::lround(h.LeadAngle)), QStringLiteral("L"));
        if (h.B <= 0)
            h.B = h.F;
        h.A = h.B;
        h.E = h.A;
    }

    static void finPorteOutil(Cutter& c)
    {
        Decrire_Porte_Outil(c.LatheHolder);
        if (c.SettingLen == 0)
            c.SettingLen = c.Length;
        if (c.EdgeNr == 0)
            c.EdgeNr = 1;
        c.TypeTool = 2;
    }

    bool porte_;
    int index_ = 0;
    std::array<float, R_Nombre> recueil_{};
    bool libre_ = false;
    bool dansSupport_ = false;
    Jeux jeux_{1};
};

// --- Inserts ----------------------------------------------------------------------

// An insert is read into a scratch record and kept nowhere: no element of
// the library is the insert's owner.
class Lecteur_Plaquette : public Element_Outil {
public:
    int debut(Etat& e, const Balise& b) override
    {
        plaquette_ = ::Insert();
        plaquette_.ID = b.valeur(QStringLiteral("name"));
        plaquette_.Type = e.vocabulaire->forme(b.valeur(QStringLiteral("type")));
        jeux_.commencer();
        return 0;
    }

    void ligne(Etat& e, const Balise& b) override
    {
        if (jeux_.ligne(e, b, nullptr))
            return;
        if (b.nom != QLatin1String("param")) {
            e.journal(Inconnu(e, "Insert :", b.nom));
            return;
        }
        const Param p = Lire_Param(b);
        if (p.nom.isEmpty())
            return;
        ::Insert& i = plaquette_;
        const auto v = [&e, &p] { return e.nombre(p.valeur, p.nom); };
        if (p.nom == QLatin1String("objGuid"))
            i.Guid = p.valeur;
        else if (p.nom == QLatin1String("comment"))
            i.Comment = Decode_Entites(p.valeur);
        else if (p.nom == QLatin1String("mountingType"))
            i.CuttingDirection = p.valeur;
        else if (p.nom == QLatin1String("insertThickness"))
            i.Thickness = v();
        else if (p.nom == QLatin1String("isoCode"))
            i.IsoCode = p.valeur;
        else if (p.nom == QLatin1String("cornerRadius"))
            i.CornerRadius = v();
        else if (p.nom == QLatin1String("insertAngle"))
            i.Angle = v();
        else if (p.nom == QLatin1String("insertHeight"))
            i.Height = v();
        else if (p.nom == QLatin1String("insertLength") || p.nom == QLatin1String("heightOfCuttingArea"))
            i.EdgeLength = v();
        else if (p.nom == QLatin1String("lengthOfUnit"))
            e.facteurUnite = p.valeur.toUpper() == QLatin1String("MM") ? 1.0f : LECTURE_FUSION360::PouceMm;
        else if (p.nom != QLatin1String("cuttingMaterial") && p.nom != QLatin1String("widthOfCuttingArea") &&
                 p.nom != QLatin1String("partingPosition"))
            e.journal(Inconnu(e, "param name insert :", p.nom));
    }

    void fin_contour(Etat& e, bool dansGeometrie) override { (void)e, (void)dansGeometrie; }
    void fin(Etat& e) override { (void)e; }

private:
    ::Insert plaquette_;
    Jeux jeux_{0};
};

} // namespace

const Vocabulaire& Vocabulaire_OMTDX()
{
    static const Vocabulaire v{QStringLiteral("Mot clé inconnu lecture fichier HyperMILL xml pour "), &Forme_Plaquette,
                               &Code_Type_Outil_OMTDX, &Code_Lubrification};
    return v;
}

int Avance_Lue(Etat& e, int n, const QString& valeur, const QString& champ)
{
    const double v = e.mesure(valeur, champ);
    e.avancesLues.insert(n, v);
    return vb::CLng(v);
}

bool Effet_Jeu(Etat& e, CutParam& j, Cutter* outil, int effet, const QString& valeur, const QString& champ)
{
    if (effet < J_Aucun || effet >= J_Partages)
        return false;
    // Read when the effect is a number, so that a text field is no refusal.
    const auto v = [&e, &valeur, &champ] { return double(e.nombre(valeur, champ)); };
    switch (Effet_Jeu_Partage(effet)) {
    case J_Aucun: break;
    case J_Unite: e.facteurUnite = valeur == QLatin1String("mm") ? 1.0f : LECTURE_FUSION360::PouceMm; break;
    case J_Matiere: j.WorkMat = Decode_Entites(valeur); break;
    case J_MatiereOutil: j.ToolMat = Decode_Entites(valeur); break;
    case J_Vc: j.Vc = vb::CSng(v()); break;
    case J_Fz: j.Fz = vb::CSng(v()); break;
    case J_F1: j.F1 = Avance_Lue(e, 1, valeur, champ); break;
    case J_F2: j.F2 = Avance_Lue(e, 2, valeur, champ); break;
    case J_F4: j.F4 = Avance_Lue(e, 4, valeur, champ); break;
    case J_F5: j.F5 = Avance_Lue(e, 5, valeur, champ); break;
    case J_S: j.S = vb::CLng(e.entier(valeur, champ)); break;
    case J_AP: j.AP = vb::CSng(v()); break;
    case J_AE: j.AE = vb::CSng(v()); break;
    case J_Plongee:
        if (outil)
            outil->PlungeAng = vb::CSng(v());
        break;
    case J_Arrosage: j.Lub = e.vocabulaire->arrosage(valeur); break;
    case J_Partages: break;
    }
    return true;
}

bool Effet_Parametre_Partage(Etat& e, Cutter& c, int effet, const QString& valeur, float v, const char* lecture)
{
    if (effet < S_Aucun || effet >= S_Partages)
        return false;
    const QString avec = QStringLiteral("Lecture ") + QString::fromUtf8(lecture) + QStringLiteral(" avec ");
    switch (Effet_Partage(effet)) {
    case S_Aucun: break;
    case S_Guid: c.UID = valeur; break;
    case S_Commentaire: c.Remark = Decode_Entites(valeur); break;
    case S_Aretes: c.EdgeNr = vb::CInt(e.entier16(valeur, QStringLiteral("cuttingEdges"))); break;
    case S_Rotation: c.RotDir = valeur == QLatin1String("clockwise") ? QStringLiteral("R") : QStringLiteral("L"); break;
    // The taper begins where the neck ends: the height is the cutter's
    // reach, which it sticks out at least.
    case S_HauteurCone:
        c.UseableLen = v;
        if (c.Length == 0)
            c.Length = v;
        break;
    // A disc's height is its cutting edge; 0 says the cutter has no disc and
    // leaves the cutting length the file gave.
    case S_Disque:
        if (v > 0)
            c.CutEdgeLen = v;
        break;
    case S_TypeQueue:
        if (valeur == QLatin1String("parametric"))
            c.TaperedShank = 1;
        else if (valeur == QLatin1String("none") || valeur == QLatin1String("free"))
            c.TaperedShank = 0;
        else
            e.journal(avec + QStringLiteral("param name toolShaftType inconnue : ") + valeur);
        break;
    case S_ModeChanfrein:
        if (valeur != QLatin1String("length") && valeur != QLatin1String("angle"))
            e.journal(avec + QStringLiteral("<param name toolShaftChamferDefMode différent de value=length or angle>"));
        break;
    case S_Partages: break;
    }
    return true;
}

Elements_Outils Elements_Defaut()
{
    Elements_Outils e;
    e.outil = std::make_shared<Lecteur_Outil>(false);
    e.porteOutil = std::make_shared<Lecteur_Outil>(true);
    e.plaquette = std::make_shared<Lecteur_Plaquette>();
    return e;
}


void Partager_Contour(Cutter& c, const VBArray<ProfilPoint>& points, bool absolu)
{
    const float C = c.CutEdgeLen;
    if (C <= 0) {
        c.ProfilFF = points;
        c.NbProfilFF = points.count();
        return;
    }
    float h = 0;
    for (int i = 1; i <= points.count(); ++i) {
        const ProfilPoint& p = points[i];
        if (p.Y <= C || i <= 3) {
            c.ProfilFF.append(p);
            h = p.Y;
            continue;
        }
        if (absolu)
            h = 0;
        if (c.Profil.isEmpty()) {
            ProfilPoint axe = points[i - 1];
            axe.X = 0;
            c.ProfilFF.append(axe);
            axe.Y -= h;
            c.Profil.append(axe);
            ProfilPoint bas = points[i - 1];
            bas.Y -= h;
            c.Profil.append(bas);
        }
        ProfilPoint q = p;
        q.Y -= h;
        c.Profil.append(q);
    }
    c.NbProfilFF = c.ProfilFF.count();
    c.NbProfil = c.Profil.count();
}

void Regle_Lamage(Cutter& c, Valeurs_Outil& recueil)
{
    if (c.ProfilFF.isEmpty() || c.ProfilFF[1].Y >= 0 || c.NumType != 7)
        return;
    c.NumType = 21;
    c.Type = AA_Module_Conversion::Nom_Type_Outil(21);
    const ProfilPoint& pilote = c.ProfilFF.get(2);
    c.DrillDiam = 2 * pilote.X;
    c.DrillLen = std::abs(pilote.Y);
    c.Diameter = 2 * AA_Module_Conversion::Rayon_Max_Profil(c.ProfilFF);
    c.PointDiam = c.Diameter;
    c.PointAng = 0;
    c.Pilote = 1;
    recueil[R_DiamPointe] = c.Diameter;
}

void Finir_Outil(Cutter& c, Valeurs_Outil& recueil)
{
    if (c.Length == 0 && c.CutEdgeLen > 0)
        c.Length = c.CutEdgeLen;
    if (c.Diameter == 0 && c.ShankDiam > 0)
        c.Diameter = c.ShankDiam;
    if (c.TotalLen == 0)
        c.TotalLen = c.Length;
    if (c.SettingLen == 0)
        c.SettingLen = c.Length;
    float pointe = recueil[R_DiamPointe];
    switch (c.NumType) {
    case 1:
    case 16:
        if (c.NumType == 16 || c.SubType == 1) {
            // The height of the sphere's widest point above the neck.
            const float r = c.Diameter / 2, rp = pointe / 2;
            c.CutEdgeLen = std::sqrt(std::max(0.0f, r * r - rp * rp)) + r;
        }
        break;
    case 8: c.PointDiam = pointe; break;
    case 9: pointe = c.Diameter; break;
    case 20:
        c.APT_R2 = c.CornerRad;
        c.CornerRad = recueil[R_RayonLentille];
        c.PointDiam = 0;
        break;
    case 21:
        c.PointDiam = pointe;
        c.PointAng *= 2;
        if (c.PointAng == 360)
            c.PointAng = 0;
        break;
    case 30:
        c.APT_R2 = recueil[R_RayonTonneau];
        c.Diameter = recueil[R_DiamBase];
        if (c.SubType == 0)
            c.APT_F2 = recueil[R_HauteurTonneau] / 2;
        else if (c.SubType == 1)
            c.APT_F2 = recueil[R_HauteurTonneau] + 2 * c.CornerRad;
        else
            c.APT_F2 = recueil[R_HauteurTonneau];
        break;
    default: break;
    }
    if (recueil[R_LongChanfrein] > 0 && recueil[R_PosChanfrein] > 0) {
        const float cone = recueil[R_HauteurCone];
        const float l = AA_Module_Conversion::Creer_Profil_Corps_Col(
            c, cone - c.CutEdgeLen, cone + recueil[R_LongChanfrein] - c.CutEdgeLen,
            recueil[R_LongueurTotale] - c.CutEdgeLen, pointe);
        if (l > c.Length)
            c.Length = l;
    }
    if (c.ShankDiam == 0)
        c.ShankDiam = c.Diameter;
    // A cutter that gives its reach and no cutting length keeps its edge
    // unknown: the reach is no cutting edge.
    if (c.CutEdgeLen == 0 && c.UseableLen == 0)
        c.CutEdgeLen = c.Length;
    if (c.PlungeAng == 0)
        c.PlungeAng = 90;
    if (c.EdgeNr == 0)
        c.EdgeNr = 1;
    c.TypeTool = AA_Module_Conversion::Calcul_TypeTool(c.NumType);
}

void Ranger_Jeu(Etat& e, CutParam j, int n, Cutter* outil)
{
    const QMap<int, double> lues = std::exchange(e.avancesLues, {});
    if (outil == nullptr || n < 1)
        return;
    if (e.facteurUnite != 1) {
        const LECTURE_FUSION360::Refus_Pouce refus = LECTURE_FUSION360::Refus_Pouce_Rapport(e.nombres, e.numeroLigne);
        j = LECTURE_FUSION360::Conversion_Pouce_Parametres(j, refus);
        // Each feed the file gave, from its own value rather than from the
        // whole number of inches it was first rounded to.
        for (auto it = lues.cbegin(); it != lues.cend(); ++it) {
            try {
                j.Fn(it.key()) = vb::CLng(it.value() * double(LECTURE_FUSION360::PouceMm));
            } catch (const vb::RuntimeError&) {
                if (refus)
                    refus(QStringLiteral("F%1").arg(it.key()), it.value());
                j.Fn(it.key()) = 0;
            }
        }
    }
    if (j.F1 != 0) {
        if (j.F2 == 0)
            j.F2 = j.F1;
        if (j.F3 == 0)
            j.F3 = j.F1;
        if (j.F4 == 0)
            j.F4 = j.F2;
        if (j.F5 == 0)
            j.F5 = j.F1;
        j.Pc_F2 = float(j.F2) / float(j.F1);
        j.Pc_F3 = float(j.F3) / float(j.F1);
        j.Pc_F4 = float(j.F4) / float(j.F1);
        j.Pc_F5 = float(j.F5) / float(j.F1);
    }
    // Set n of the block: a later block replaces the sets of its indexes.
    if (outil->Param.count() < n)
        outil->Param.resize(n);
    outil->Param[n] = j;
    outil->NbCutPara = std::max(outil->NbCutPara, n);
}

void Outil_En_Millimetres(Cutter& c, const LECTURE_FUSION360::Refus_Pouce& refus)
{
    using LECTURE_FUSION360::Pouce_Mm;
    if (c.Unit.isEmpty() || c.Unit == QLatin1String("MM"))
        return;
    // The sets were brought to millimetres as they were stored.
    const VBArray<CutParam> jeux = c.Param;
    c = LECTURE_FUSION360::Conversion_Pouce_Outil(c, refus);
    c.Param = jeux;
    LatheHolder& h = c.LatheHolder;
    for (const auto& [l, nom] : {std::pair{&h.A, "A"}, std::pair{&h.B, "B"}, std::pair{&h.L, "L"},
                                 std::pair{&h.D, "D"}, std::pair{&h.E, "E"}, std::pair{&h.F, "F"}})
        Pouce_Mm(*l, QStringLiteral("LatheHolder.") + QLatin1String(nom), refus);
    // Every length of the file is in its unit: the setting length (the
    // length itself when the file gave none), the upper chamfer and the
    // clamping diameters of the coupling too, each converted once.
    Pouce_Mm(c.SettingLen, QStringLiteral("SettingLen"), refus);
    Pouce_Mm(c.UpperChamferLen, QStringLiteral("UpperChamferLen"), refus);
    Pouce_Mm(c.CpUp.Diam, QStringLiteral("CpUp.Diam"), refus);
    Pouce_Mm(c.CpUp.MinDiam, QStringLiteral("CpUp.MinDiam"), refus);
    if (c.CpUp.MaxDiam != 9999)
        Pouce_Mm(c.CpUp.MaxDiam, QStringLiteral("CpUp.MaxDiam"), refus);
}

} // namespace LECTURE_OPENMIND
