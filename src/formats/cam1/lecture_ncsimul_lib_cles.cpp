// The words of NCSIMUL tool libraries, as data: the section names and the
// level each opens, the keys each level takes without keeping their value,
// and the cutter type of each tool type word. Names are compared exactly,
// case included: "Ap max" and "Ap Max" are two keys.

#include "formats/cam1/lecture_ncsimul_lib.h"

#include <QHash>
#include <QSet>
#include <initializer_list>

namespace LECTURE_NCSIMUL_LIB {

namespace {

using Mots = std::initializer_list<const char*>;

// Key groups several levels share.
const Mots kCommuns = {"num", "avance", "type_tol", "m_UserExport", "m_PathExport", "m_origine_cao"};
// Shared by levels 1, 2, 3 and 800, so a word added here is taken at all four. Level 1 then gives
// up "m_AngleRamping" again in sansEffet(), because the tool section keeps it; the other three go
// on ignoring it.
const Mots kLimites = {"Ap max", "Ae max", "Ad max", "Debit copeau", "Duree de vie max", "N max", "m_VcMax",
                       "m_FzMax", "m_hMax", "m_FMax", "m_Ramping", "m_AngleRamping", "m_DiamRamping",
                       "m_CoupeAuCentrePossible", "Fa max", "Fr max", "Ft max"};
const Mots kMep = {"mep type", "mep trans", "mep rot1", "mep rot2", "mep rot3", "mep axe1",
                   "mep axe2", "mep axe3", "mep rotX", "mep rotY", "mep rotZ"};
// Goes with kMep to levels 2, 801, 802 and 999, but not to milling extensions: "Rotation" is taken
// without effect at level 2, while Cle_Sans_Effet(3, "Rotation") is false.
const Mots kPlacement = {"Origine interface", "Nom interface", "Format", "TolPiece", "TolPieceRevol", "Layer sel",
                         "Repere", "m_s_repere", "Repere particulier type", "Repere particulier 0",
                         "Repere particulier 1", "Repere particulier 2", "Repere particulier 3", "Rotation",
                         "Translation", "Symetrie", "Echelle"};

const Mots kVersion = {"Version ft", "Version"};

// The "Ap Max" spellings at the end stand beside the "Ap max" ones of kLimites because the match
// is exact. Only level 1 gets both spellings; at levels 2, 3 and 800 "Ap Max" is not in the set.
const Mots kOutil = {"rayon_non_coupant", "ap_max_alerte", "rmin", "m_ModYoungOutil", "m_ModYoungAttachement",
                     "nom fichier", "layers coupants taille", "layers coupants 0", "layers non coupants taille",
                     "layers non coupants 0", "Axe de definition", "m_Echelle", "Liste billes  0- taille",
                     "m_h_optim", "m_q_optim", "m_fz_optim", "Ap Max", "Ae Max", "Ad Max", "N Max", "Fa Max",
                     "Fr Max", "Ft Max"};

// "reference" is absent here though kRallonge has it, so Cle_Sans_Effet answers false for it at
// level 2 and true at level 3.
const Mots kAttachement = {"pot", "Numero Parent", "Numero Table", "Numero Machine", "ap_max_alerte", "chanfrein",
                           "m_ModYoungOutil", "m_ModYoungAttachement", "VNom interface", "Orientation mode"};

const Mots kRallonge = {"pot", "reference", "ap_max_alerte", "chanfrein", "m_ModYoungOutil",
                        "m_ModYoungAttachement"};

// Level 4 gets this list alone, without kCommuns, so even "num" answers false there. "rotation
// outil" and "Rotation outil" are both needed, as they differ in case. "RefTool" must stay out: it
// carries a name the reading uses.
const Mots kGeneral = {
    "couleur usinage", "indice outil", "m_diff_accroche0", "m_diff_accroche1", "Volume de rupture",
    "m_bCoolCenter", "m_bSensRotation", "m_bAlertePlongee", "m_bActiveMultiConfiguration", "rotation outil",
    "rotation outil Y", "Optimisation Famille outil", "Optimisation Type outil", "Optimisation Duree de vie",
    "Optimisation Reduc Plongee", "Optimisation Zg", "Optimisation Zu", "Optimisation Lu", "Optimisation Lc",
    "Optimisation Diam", "Optimisation DiamT", "Optimisation Re", "Optimisation AngHelice",
    "Optimisation TaillePlaquette", "Optimisation Kpr", "Optimisation m_petit_diam", "Optimisation m_angle_cone",
    "Optimisation Angle pointe", "Optimisation TaillePlaquette Int", "Optimisation TaillePlaquette Ext",
    "Optimisation definition rapide materiau", "Optimisation substrat du materiau",
    "Optimisation type du materiau", "Optimisation revetement du materiau", "Optimisation phase usinage",
    "Optimisation Type de plaquette", "Optimisation Type de plaquette int", "Optimisation Type de plaquette ext",
    "Optimisation definition rapide materiau pint", "Optimisation substrat du materiau pint",
    "Optimisation type du materiau pint", "Optimisation revetement du materiau pint",
    "Optimisation definition rapide materiau pext", "Optimisation substrat du materiau pext",
    "Optimisation type du materiau pext", "Optimisation revetement du materiau pext", "m_TU_Assemble", "m_TU_Com",
    "m_TU_Codif", "corr longueur manuel x", "corr longueur manuel y", "corr longueur manuel z",
    "corr rayon manuel", "corr tore manuel", "corr longueur", "corr rayon", "liste correction taille",
    "liste correction 0", "liste correction 1", "Rotation outil", "RefInsert", "RefExtension", "RefComment",
    "RefAccessory", "m_bAllowOptim", "m_bArrosageObligatoire"};

const Mots kTour = {"pot", "reference", "epaisseur", "rb", "orientation", "orientation_y", "m_depouille", "itn",
                    "vue inverse", "capto_x", "capto_z", "apmax", "rayon", "nb_cotes", "rayon1", "rayon2", "angle",
                    "diametre", "FileRef taille"};

// Common to turning extensions (801) and turning attachments (802); the dimensions proper to each
// are in the two lists that follow.
const Mots kTourLiaison = {"pot", "reference", "Numero Table", "Numero Machine", "sens", "Nom"};
const Mots kTourRallonge = {"diam1", "diam2", "long1", "long2", "biseau", "rond", "position plaquette devant",
                            "dpx", "dpy"};
const Mots kTourAttachement = {"longueur", "dist_vide", "dist_plein", "epaisseur", "epaisseur_vide", "diam_vide",
                               "diam_plein"};

const Mots kSaute = {
    "pot", "reference", "Numero Table", "Numero Machine", "moteur", "Nom", "id", "ref", "m_PathExportCollision",
    "FrameRef taille", "Association taille", "idFileRef", "idFrameRef", "type", "itn", "rayon_itn_float",
    "affichage_correcteur_rayon", "mouvement", "Dimension colonne 0", "Dimension colonne 1", "Dimension colonne 2",
    "Dimension colonne 3", "Dimension colonne 4", "Dimension colonne 5", "Dimension colonne 6",
    "Dimension colonne n\u00b00", "Dimension colonne n\u00b01", "Dimension colonne n\u00b02",
    "Dimension colonne n\u00b03", "Dimension colonne n\u00b04", "Dimension colonne n\u00b05",
    "Dimension colonne n\u00b06", "couleurs_v8 acc", "couleurs_v8 att", "couleurs_v8 ral", "couleurs_v8 coup",
    "couleurs_v8 non coup", "correcteur rayon", "correcteur longueur", "couleur usinage", "m_ConfigCoorDefaut",
    "position", "rayon_carre", "ol_outil_cao", "ol_outil_cao_revol", "ol_accessoire", "ol_accessoire_revol",
    "_AvTravMaxFraisage", "_AvTravMaxTournage", "tol_outil_cao", "tol_outil_cao_revol", "tol_accessoire",
    "tol_accessoire_revol", "m_AvTravMaxFraisage", "m_AvTravMaxTournage"};

struct SectionNiveau {
    const char* nom;
    int niveau;
};
// Each name is the text between the brackets, and spaces count: "Liste billes  0-
// 0:nouvelle_section" has two blanks after "billes". Numbered sections are listed one by one, with
// no pattern matching, so "FileRef 2:piece" gives 999 but "FileRef 3:piece" gives -1. The level
// does not follow from the prefix either: "element outil FRAISE_TOUR_3D" is a turning tool (800).
const SectionNiveau kSections[] = {
    {"Version", 0},
    {"element general", 4},
    {"element outil FRAISE_APT5", 1},
    {"element outil FRAISE_STANDARD", 1},
    {"element outil FRAISE_3T", 1},
    {"element outil FRAISE_FORET", 1},
    {"element outil FRAISE_PROFIL", 1},
    {"element outil FRAISE_CHANFREIN", 1},
    {"element outil FRAISE_TARAUD", 1},
    {"element outil FRAISE_CAO_2D", 1},
    {"element outil PALPEUR_N_BILLES", 1},
    {"element attachement ATTACHEMENT_CAO_3D", 2},
    {"element attachement ATTACHEMENT_CYLINDRIQUE", 2},
    {"element rallonge ATTACHEMENT_CYLINDRIQUE", 3},
    {"element outil TOUR_TRIANGLE", 800},
    {"element outil TOUR_RHOMBIQUE_X", 800},
    {"element outil TOUR_PARALLELO_X", 800},
    {"element outil FRAISE_TOUR_3D", 800},
    {"element outil TOUR_CARRE", 800},
    {"element outil TOUR_ROND", 800},
    {"element rallonge TOUR_RALLONGE_0G", 801},
    {"element rallonge TOUR_RALLONGE_0D", 801},
    {"element rallonge TOUR_RALLONGE_CAO_3D", 801},
    {"element attachement TOUR_ATTACH_CAO_3D", 802},
    {"element attachement TOUR_ATTACH_CYLINDRIQUE", 802},
    {"element attachement TOUR_ATTACH_PRISM2", 802},
    {"element outil STATIC_OUTIL_FIX_CAO_3D", 999},
    {"General", 999},
    {"element accessoire Accessoire", 999},
    {"FileRef 0:nouvelle_section", 999},
    {"FileRef 0:piece", 999},
    {"FileRef 0:pieceCollision", 999},
    {"FileRef 1:nouvelle_section", 999},
    {"FileRef 1:piece", 999},
    {"FileRef 1:pieceCollision", 999},
    {"FileRef 2:nouvelle_section", 999},
    {"FileRef 2:piece", 999},
    {"FileRef 2:pieceCollision", 999},
    {"FrameRef 0:nouvelle_section", 999},
    {"Association 0:nouvelle_section", 999},
    {"Association 1:nouvelle_section", 999},
    {"Association 2:nouvelle_section", 999},
    {"Mep", 999},
    {"ITN", 999},
    {"Liste billes  0- 0:nouvelle_section", 999},
};

struct TypeOutil {
    const char* mot;
    const char* type;
};
// This table and kSections do not cover the same words. FRAISE_PROFIL and FRAISE_CAO_2D open a
// milling section but have no entry here, so they become FREEFORMCUTTER; FRAISE_CONIQUE has a type
// but no section of its own. Several words may share one type, so a type cannot be turned back
// into its word.
const TypeOutil kTypes[] = {
    {"BALL END", "SPHERECUTTER"},
    {"FRAISE_STANDARD", "ENDCUTTER"},
    {"FRAISE_PLAQUETTE", "ENDCUTTER"},
    {"FRAISE_CONIQUE", "CONECUTTER"},
    {"THREADCUTTER", "THREADCUTTER"},
    {"CENTERCUTTER", "CENTERCUTTER"},
    {"SPOTCUTTER", "SPOTCUTTER"},
    {"REAMERCUTTER", "REAMERCUTTER"},
    {"BORINGCUTTER", "BORINGCUTTER"},
    {"SPECIALCUTTER", "SPECIALCUTTER"},
    {"STEPCUTTER", "STEPCUTTER"},
    {"3DCUTTER", "3DCUTTER"},
    {"FRAISE_FORET", "TWISTCUTTER"},
    {"FRAISE_CHANFREIN", "BURRCUTTER"},
    {"FRAISE_TARAUD", "TAPCUTTER"},
    {"FRAISE_3T", "DOVETAILCUTTER"},
    {"PALPEUR_N_BILLES", "TOUCHPROBE"},
    {"APT 5", "7PARAMETERCUTTER"},
    {"FRAISE_APT5", "7PARAMETERCUTTER"},
};

// The set holds its own QString copies, and a word that stands in two groups counts once, so
// groups may overlap freely.
void ajouter(QSet<QString>& s, const Mots& mots)
{
    for (const char* m : mots)
        s.insert(QString::fromUtf8(m));
}

// Takes the groups by address and merges them into one set, so that a level is described by the
// list of its groups and a lookup costs one hash search whatever their number.
QSet<QString> ensemble(std::initializer_list<const Mots*> groupes)
{
    QSet<QString> s;
    for (const Mots* g : groupes)
        ajouter(s, *g);
    return s;
}

// The keys each level takes without keeping their value.
const QHash<int, QSet<QString>>& sansEffet()
{
    // Built once, at the first call, and constant afterwards; a change to a key list shows only
    // through this table.
    static const QHash<int, QSet<QString>> t = [] {
        QHash<int, QSet<QString>> h;
        h.insert(0, ensemble({&kVersion}));
        // This insert has to come before the removal below: QHash::insert replaces the whole set
        // of a level, so in the other order "m_AngleRamping" would come back. The removal touches
        // level 1's own set, not kLimites.
        h.insert(1, ensemble({&kCommuns, &kLimites, &kOutil}));
        // A tool's ramping angle is its plunge angle: the tool section keeps it.
        h[1].remove(QStringLiteral("m_AngleRamping"));
        h.insert(2, ensemble({&kCommuns, &kLimites, &kMep, &kPlacement, &kAttachement}));
        h.insert(3, ensemble({&kCommuns, &kLimites, &kRallonge}));
        h.insert(4, ensemble({&kGeneral}));
        h.insert(800, ensemble({&kCommuns, &kLimites, &kTour}));
        h.insert(801, ensemble({&kCommuns, &kMep, &kPlacement, &kTourLiaison, &kTourRallonge}));
        h.insert(802, ensemble({&kCommuns, &kMep, &kPlacement, &kTourLiaison, &kTourAttachement}));
        // kLimites is not included, so "Ap max" inside a skipped section answers false.
        h.insert(999, ensemble({&kCommuns, &kMep, &kPlacement, &kSaute}));
        return h;
    }();
    return t;
}

} // namespace

// The lookup is exact: "element outil FRAISE_FORET" gives 1, the same name in lower case gives -1.
int Niveau_Section(const QString& nom)
{
    static const QHash<QString, int> t = [] {
        QHash<QString, int> h;
        for (const SectionNiveau& s : kSections)
            h.insert(QString::fromUtf8(s.nom), s.niveau);
        return h;
    }();
    // The explicit -1 matters: without it QHash would give 0 for an unknown name, which is the
    // level of "Version". For the same reason a caller must test for a negative result, not for
    // zero.
    return t.value(nom, -1);
}

// False does not mean that the key is unknown. It is also the answer for keys the level keeps,
// such as "m_AngleRamping" at level 1, and for every key of a level without a set, -1 included.
// The kept keys therefore have to be recognised separately before a key is reported as unknown.
bool Cle_Sans_Effet(int niveau, const QString& cle)
{
    const auto& t = sansEffet();
    // The set is searched in place through the iterator, which must be checked against the end
    // before it is used, since `niveau` may have no entry.
    const auto i = t.constFind(niveau);
    return i != t.constEnd() && i->contains(cle);
}

// Expects the bare type word, not the section name: "FRAISE_TARAUD" gives "TAPCUTTER", whereas
// "element outil FRAISE_TARAUD" falls to the default. The result is never empty, so it cannot tell
// a caller that the word was unknown.
QString Type_Outil_NCSimul(const QString& motType)
{
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        for (const TypeOutil& o : kTypes)
            h.insert(QString::fromUtf8(o.mot), QString::fromUtf8(o.type));
        return h;
    }();
    return t.value(motType, QStringLiteral("FREEFORMCUTTER"));
}

} // namespace LECTURE_NCSIMUL_LIB
