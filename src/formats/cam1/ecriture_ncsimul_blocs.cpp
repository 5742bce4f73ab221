// The NCSIMUL tool library as written, section by section. The key
// spellings are those NCSIMUL writes (some differ in case from the ones it
// reads: "Num", "AP Max", "Indice OUTIL", "mep RotX", "Numero MaChine",
// "Longueur totale" ...); they stay so, since NCSIMUL takes them.

#include "formats/cam1/ecriture_ncsimul_blocs.h"

#include <cstring>

namespace ECRITURE_NCSIMUL_LIB::Blocs {

namespace {

const char* const kEntete[] = {
    "[[Librairie Outil]]", "", "", "", "",
    "[Version]", "", "Version ft = 0.2", "Version = 1.6", "", "", "", "",
    "[General]", "",
    "Dimension colonne 0 = 63", "Dimension colonne 1 = 58", "Dimension colonne 2 = 105", "Dimension colonne 3 = 64",
    "Dimension colonne 4 = 63", "Dimension colonne 5 = 63", "Dimension colonne 6 = 63", "",
    "couleurs_v8 att = 2 11879464,1.000000,1.000000,0.300000,50.000000,0,0,1.000000,",
    "couleurs_v8 ral = 3 9868900,1.000000,1.000000,0.300000,50.000000,0,0,1.000000,",
    "couleurs_v8 coup = 5 38650,1.000000,1.000000,0.300000,50.000000,0,0,1.000000,",
    "couleurs_v8 non coup = 4 9881750,1.000000,1.000000,0.300000,50.000000,0,0,1.000000,", "",
    "correcteur Rayon = 0", "correcteur Longueur = 0", "m_ConfigCoorDefaut = 0", "",
    "tol_outil_cao = 0.200000", "tol_outil_cao_revol = 0.200000", "tol_accessoire = 0.200000",
    "tol_accessoire_revol = 0.200000", "m_AvTravMaxFraisage = 20000.000000", "m_AvTravMaxTournage = 10.000000",
    "", "", "", "", ""};

const char* const kDebutGeneral[] = {
    "[element general]", "", "couleur usinage = 1 8975496,0.700000,0.500000,0.300000,50.000000,0,0,1.000000,",
    "Indice OUTIL = 0", "m_diff_accroche0 = 0.000000", "m_diff_accroche1 = 0.000000",
    "Volume de rupture = 0.000000e+000", "m_bCoolCenter = 0", "m_bAlertePlongee = 0",
    "m_bActiveMultiConfiguration = 0", "Rotation OUTIL = 0.000000"};

const char* const kGeneralOutil[] = {"@general", "rotation outil Y = -0.000000", "@optimisation", "@correction",
                                     "", "", "", ""};

const char* const kGeneralAssemblage[] = {"@general",
                                          "rotation outil Y = 0.000000",
                                          "RefAssembly = {assemblage}",
                                          "RefTool = {outil}",
                                          "RefInsert =",
                                          "RefExtension =",
                                          "RefHolder ={porte}",
                                          "RefAccessory =",
                                          "RefComment = {remarque}",
                                          "m_bActiveMultiConfiguration = 0",
                                          "@optimisation",
                                          "@correction",
                                          "",
                                          "",
                                          "",
                                          ""};

const char* const kOptimisation[] = {
    "Optimisation Famille outil = 0", "Optimisation Type outil = 0", "Optimisation Duree de vie = 0.000000",
    "Optimisation Reduc Plongee = 0.500000", "Optimisation Zg = 1", "Optimisation Zu = 1",
    "Optimisation Lu = 0.000000", "Optimisation Lc = 0.000000", "Optimisation Diam = 0.000000",
    "Optimisation DiamT = 0.000000", "Optimisation Re = 0.000000", "Optimisation AngHelice = 0.000000",
    "Optimisation TaillePlaquette = 0.000000", "Optimisation Kpr = 0.000000",
    "Optimisation m_petit_diam = 0.000000", "Optimisation m_angle_cone = 0.000000",
    "Optimisation Angle pointe = 0.000000", "Optimisation TaillePlaquette Int = 0.000000",
    "Optimisation TaillePlaquette Ext = 0.000000", "Optimisation definition rapide materiau = 0",
    "Optimisation substrat du materiau = 0", "Optimisation type du materiau = 0",
    "Optimisation revetement du materiau = 0", "Optimisation phase usinage = 0",
    "Optimisation Type de plaquette = 0", "Optimisation Type de plaquette int = 0",
    "Optimisation Type de plaquette ext = 0", "Optimisation definition rapide materiau pint = 0",
    "Optimisation substrat du materiau pint = 0", "Optimisation type du materiau pint = 0",
    "Optimisation revetement du materiau pint = 0", "Optimisation definition rapide materiau pext = 0",
    "Optimisation substrat du materiau pext = 0", "Optimisation type du materiau pext = 0",
    "Optimisation revetement du materiau pext = 0", "m_TU_Assemble = 0", "m_TU_Com = 0", "m_TU_Codif ="};

const char* const kCorrection[] = {
    "longueur sous broche = 0.000000 0.000000 {L}",
    "corr longueur manuel x = 0.000000",
    "corr longueur manuel y = 0.000000",
    "corr longueur manuel z = 0.000000",
    "corr rayon manuel = 0.000000",
    "corr tore manuel = 0.000000",
    "corr Longueur = 0",
    "corr Rayon = 0",
    "liste correction taille = 2",
    "liste correction 0 = ParamCorr:1,0,0,0.000000,0.000000,{L},0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000",
    "liste correction 1 = ParamCorr:1,0,0,0.000000,0.000000,{L},0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,0.000000"};

const char* const kOutil[] = {"{section}",
                              "",
                              "pot = {numero}",
                              "Num = {numero}",
                              "avance = 20000.000000",
                              "type_tol = 0",
                              "reference = {ident}",
                              "m_UserExport = Tallemo",
                              "m_PathExport =",
                              "m_origine_cao = 9",
                              "AP Max = 0.000000",
                              "AE Max = 0.000000",
                              "Ad Max = 0.000000",
                              "Debit copeau = 0.000000",
                              "Duree de vie max = 30.000000",
                              "N Max = 10000.000000",
                              "m_VcMax = 0.000000",
                              "m_FzMax = 0.000000",
                              "m_hMax = 0.000000",
                              "m_FMax = 0.000000",
                              "m_Ramping = 0",
                              "m_AngleRamping = {rampe}",
                              "m_DiamRamping = 0.000000",
                              "m_CoupeAuCentrePossible = 0",
                              "Fa Max = 0.000000",
                              "Fr Max = 0.000000",
                              "Ft Max = 0.000000",
                              "longueur totale = {longueur}",
                              "long coupe = {coupe}",
                              "ap_max_alerte = 0.000000",
                              "rayon = {rayon}",
                              "rb = {rb}",
                              "rayon queue = {queue}",
                              "angle pointe = {pointe}",
                              "angle depouille = 0.000000",
                              "rayon_non_coupant = {rayon}",
                              "",
                              "",
                              "",
                              ""};

const char* const kAttachementOutil[] = {
    "[element attachement ATTACHEMENT_CAO_3D]", "", "pot = 0", "Num = 0", "avance = 20000.000000", "type_tol = 5",
    "reference =", "m_UserExport = Tallemo", "m_PathExport =", "m_origine_cao = 3", "@placement", "Echelle = 0",
    // The body is the cutter's: it adds nothing to the stack (a reader keeps
    // these sizes from one section to the next unless a section gives them).
    "rayon1 = 0.000000", "rayon2 = 0.000000", "long1 = 0.000000", "long2 = 0.000000", "", "", "", ""};

const char* const kAttachementComposant[] = {
    "[element attachement ATTACHEMENT_CAO_3D]", "", "pot = 0", "Num = 0", "avance = 20000.000000", "type_tol = 5",
    "reference =", "m_origine_cao = 3", "@placement", "Echelle = 0", "m_UserExport = Tallemo", "m_PathExport =",
    "longueur totale = {longueur}", "rayon1 = {rayon1}", "rayon2 = {rayon2}", "long1 = {longueur}",
    "long2 = 0.000000", "", "", "", ""};

const char* const kPlacement[] = {"mep type = 0",
                                  "mep trans = 0.000000 0.000000 0.000000",
                                  "mep rot1 = 0.000000",
                                  "mep rot2 = 0.000000",
                                  "mep rot3 = 0.000000",
                                  "mep axe1 = 0",
                                  "mep axe2 = 1",
                                  "mep axe3 = 2",
                                  "mep RotX = 0.000000",
                                  "mep RotY = 0.000000",
                                  "mep rotZ = 0.000000",
                                  "Numero Table = 0",
                                  "Numero MaChine = 0",
                                  "Numero Parent = 0",
                                  "Nom = {nom}",
                                  "Origine interface = 9",
                                  "Nom interface =",
                                  "Format = 0",
                                  "TolPiece = 0.2",
                                  "TolPieceRevol = 0.2",
                                  "Layer sel =",
                                  "Repere = 1",
                                  "m_s_repere = _manuel",
                                  "Repere particulier type = 1",
                                  "Repere particulier 0 = 1.000000;0.000000;0.000000;",
                                  "Repere particulier 1 = 0.000000;1.000000;0.000000;",
                                  "Repere particulier 2 = 0.000000;0.000000;1.000000;",
                                  "Repere particulier 3 = 0.000000;0.000000;0.000000;",
                                  "Rotation = 0.000000;0.000000;0.000000;",
                                  "Translation = 0.000000 0.000000 0.000000",
                                  "Symetrie = 3"};

const char* const kRallonge[] = {"[element rallonge ATTACHEMENT_CYLINDRIQUE]",
                                 "",
                                 "pot = 0",
                                 "Num = 0",
                                 "avance = 20000.000000",
                                 "type_tol = 0",
                                 "reference =",
                                 "m_UserExport = Tallemo",
                                 "m_PathExport =",
                                 "m_origine_cao = 3",
                                 "AP Max = 0.000000",
                                 "AE Max = 0.000000",
                                 "Ad Max = 0.000000",
                                 "Debit copeau = 0.000000",
                                 "Duree de vie max = 0.000000",
                                 "N Max = 0.000000",
                                 "m_VcMax = 0.000000",
                                 "m_FzMax = 0.000000",
                                 "m_hMax = 0.000000",
                                 "m_FMax = 0.000000",
                                 "m_Ramping = 0",
                                 "m_AngleRamping = 0.000000",
                                 "m_DiamRamping = 0.000000",
                                 "m_CoupeAuCentrePossible = 0",
                                 "Fa Max = 0.000000",
                                 "Fr Max = 0.000000",
                                 "Ft Max = 0.000000",
                                 "ap_max_alerte = 0.000000",
                                 "Longueur totale = {longueur}",
                                 "rayon1 = {rayon1}",
                                 "rayon2 = {rayon2}",
                                 "long1 = {long1}",
                                 "long2 = 0.000000",
                                 "chanfrein = 0",
                                 "",
                                 "",
                                 "",
                                 ""};

} // namespace

Lignes Entete() { return kEntete; }
Lignes General_Outil() { return kGeneralOutil; }
Lignes General_Assemblage() { return kGeneralAssemblage; }
Lignes Outil() { return kOutil; }
Lignes Attachement_Outil() { return kAttachementOutil; }
Lignes Attachement_Composant() { return kAttachementComposant; }
Lignes Rallonge() { return kRallonge; }

Lignes Bloc(const char* nom)
{
    if (std::strcmp(nom, "general") == 0)
        return kDebutGeneral;
    if (std::strcmp(nom, "optimisation") == 0)
        return kOptimisation;
    if (std::strcmp(nom, "correction") == 0)
        return kCorrection;
    if (std::strcmp(nom, "placement") == 0)
        return kPlacement;
    return {};
}

} // namespace ECRITURE_NCSIMUL_LIB::Blocs
