/*
 * Describes the Options window as constant data: one list has a row per control, the other a row
 * per frame, and the frame number joins them. Callers walk the controls with table(), look one up
 * with trouver() and get the frames from cadres(). A control row ties a widget name to a setting,
 * a place in the frame's grid, text numbers and the moments at which the value is taken. Those
 * moments are flags joined with |: Text_lib has Fermeture alone, Text_Niveau has Quitte and
 * Fermeture, and the colour rows have 0 because their button applies the choice.
 */
#include "ui/panels/options_controles.h"

#include <cstring>

namespace OptionsControles {

namespace {

using G = Genre;
using L = Lecture;

// Rows of each frame, top to bottom and left to right. Grid columns: a label
// at `colonne`, its box right of it, then the "..." button and a reload
// button; a check box stands at `colonne` over `portee` columns.
const std::vector<Controle> Table = {
    // ---- Frame 1: program ----
    {.nom = "ComboLangue", .genre = G::Liste, .reglage = nullptr, .quand = Quitte, .cadre = 1, .rangee = 0, .colonne = 0,
     .texte = 3044, .etiquette = "LabelLangue", .liste = "Français|English US|Debug Menu"},
    {.nom = "CheckAfficheRepertoire", .genre = G::Case, .reglage = "Affiche_Repertoire", .quand = Clic, .cadre = 1, .rangee = 1, .colonne = 0, .portee = 2,
     .texte = 4056, .bulle = 4057},
    {.nom = "CheckVueVertical", .genre = G::Case, .reglage = "VueVertical", .quand = Clic, .cadre = 1, .rangee = 2, .colonne = 0, .portee = 2,
     .texte = 4081, .bulle = 4082},
    {.nom = "CheckAffichageAvancee", .genre = G::Case, .reglage = "AffichageAvancee", .quand = Clic, .cadre = 1, .rangee = 3, .colonne = 0, .portee = 2,
     .texte = 3121, .bulle = 3122},
    {.nom = "CheckUpdate_IDN", .genre = G::Case, .reglage = "Update_IDN", .quand = Clic, .cadre = 1, .rangee = 4, .colonne = 0, .portee = 2,
     .texte = 5325, .bulle = 5326},
    {.nom = "CheckLogFile", .genre = G::Case, .reglage = "CreateLogFile", .quand = Clic, .cadre = 1, .rangee = 5, .colonne = 0, .portee = 2,
     .texte = 4507, .bulle = 4508},
    {.nom = "CheckBakFile", .genre = G::Case, .reglage = "CreateBakFile", .quand = Clic, .cadre = 1, .rangee = 6, .colonne = 0, .portee = 2,
     .texte = 4509, .bulle = 4510},
    {.nom = "CheckGestionUID", .genre = G::Case, .reglage = "GestionUID", .quand = Clic, .cadre = 1, .rangee = 7, .colonne = 0, .portee = 2,
     .texte = 4511, .bulle = 4512},
    {.nom = "ComboDblClic", .genre = G::Liste, .reglage = "ActionDblClic", .quand = Quitte, .cadre = 1, .rangee = 8, .colonne = 0,
     .texte = 3990, .etiquette = "LabelDbLClic", .bulle = 3991, .lecture = L::IndexOuGarde, .liste = "#3992|#3993"},

    // ---- Frame 2: colours ----
    {.nom = "Picture_Outil", .genre = G::Couleur, .reglage = "Couleur_Outil", .quand = 0, .cadre = 2, .rangee = 0, .colonne = 0,
     .texte = 4008, .etiquette = "Label_couleur_outil", .bouton = "Command_outil", .bulleBouton = 4011},
    {.nom = "Picture_Cone", .genre = G::Couleur, .reglage = "Couleur_Cone", .quand = 0, .cadre = 2, .rangee = 0, .colonne = 3,
     .texte = 4101, .etiquette = "Label_couleur_Cone", .bouton = "Command_Cone", .bulleBouton = 4011},
    {.nom = "Picture_Queue", .genre = G::Couleur, .reglage = "Couleur_Queue", .quand = 0, .cadre = 2, .rangee = 1, .colonne = 0,
     .texte = 4009, .etiquette = "Label_couleur_queue", .bouton = "Command_queue", .bulleBouton = 4011},
    {.nom = "Picture_Outil_NC", .genre = G::Couleur, .reglage = "Couleur_Outil_NC", .quand = 0, .cadre = 2, .rangee = 1, .colonne = 3,
     .texte = 4021, .etiquette = "Label_couleur_outil_NC", .bouton = "Command_Outil_NC", .bulleBouton = 4011},
    {.nom = "Picture_Porte_Outil", .genre = G::Couleur, .reglage = "Couleur_Porte_Outil", .quand = 0, .cadre = 2, .rangee = 2, .colonne = 0,
     .texte = 4010, .etiquette = "Label_couleur_Porte_outil", .bouton = "Command_porte_outil", .bulleBouton = 4011},
    {.nom = "Picture_Broche", .genre = G::Couleur, .reglage = "Couleur_Broche", .quand = 0, .cadre = 2, .rangee = 3, .colonne = 0,
     .texte = 4100, .etiquette = "Label_couleur_Broche", .bouton = "Command_Broche", .bulleBouton = 4011},

    // ---- Frame 3: ADO provider ----
    {.nom = "Text_ADODB_Provider", .genre = G::Liste, .reglage = "ADO_Provider", .quand = Quitte | Fermeture, .cadre = 3, .rangee = 0, .colonne = 0,
     .etiquette = "LabelADOProvider", .legende = "ADODB Provider", .lecture = L::Texte,
     .liste = "Microsoft.ACE.OLEDB.12.0|Microsoft.jet.OLEDB.4.0"},

    // ---- Frame 4: reading and writing ----
    {.nom = "Text_LimiteErreur", .genre = G::Nombre, .reglage = "LimiteErreur", .quand = Fermeture, .cadre = 4, .rangee = 0, .colonne = 0,
     .texte = 4054, .etiquette = "LabelLimiteErreur", .bulle = 4055},
    {.nom = "CheckExportFireFox", .genre = G::Case, .reglage = "ExportFireFox", .quand = Clic, .cadre = 4, .rangee = 0, .colonne = 2,
     .texte = 4068, .bulle = 4069},
    {.nom = "CheckRechercheTset", .genre = G::Case, .reglage = "RechercheTset", .quand = Clic, .cadre = 4, .rangee = 0, .colonne = 3,
     .texte = 4083, .bulle = 4084},
    {.nom = "Text_Mat_Coupe", .genre = G::Texte, .reglage = "Matiere_Coupe_Defaut", .quand = Quitte | Fermeture, .cadre = 4, .rangee = 1, .colonne = 0,
     .texte = 4033, .etiquette = "LabelMatiereUsinee", .bulle = 4034},
    {.nom = "CheckCorrectionVcFz", .genre = G::Case, .reglage = "CorrectionVcFz", .quand = Clic, .cadre = 4, .rangee = 1, .colonne = 2, .portee = 2,
     .texte = 4019, .bulle = 4020},
    {.nom = "Text_Mat_Outil", .genre = G::Texte, .reglage = "Matiere_Outil_Defaut", .quand = Quitte | Fermeture, .cadre = 4, .rangee = 2, .colonne = 0,
     .texte = 4025, .etiquette = "LabelMatiereOutil", .bulle = 4026},

    // ---- Frame 5: files ----
    {.nom = "Text_lib", .genre = G::Fichier, .reglage = "Fichier_Lib", .quand = Fermeture, .cadre = 5, .rangee = 0, .colonne = 0,
     .texte = 4001, .etiquette = "Label_Lib", .bulle = 4003, .bouton = "Command_lib", .bulleBouton = 4005, .filtre = 4078},
    {.nom = "Text_XSL", .genre = G::Fichier, .reglage = "Fichier_XSL", .quand = Fermeture, .cadre = 5, .rangee = 1, .colonne = 0,
     .texte = 4002, .etiquette = "Label_XSL", .bulle = 4004, .bouton = "Command_XSL", .bulleBouton = 4060, .filtre = 4074},
    {.nom = "Text_XSL_Matiere", .genre = G::Fichier, .reglage = "Fichier_XSL_Param", .quand = Fermeture, .cadre = 5, .rangee = 2, .colonne = 0,
     .texte = 4062, .etiquette = "Label_XSL_Matiere", .bulle = 4063, .bouton = "Command_XSL_Matiere", .bulleBouton = 4064, .filtre = 4074},
    {.nom = "Text_XSL_Info", .genre = G::Fichier, .reglage = "Fichier_XSL_Info", .quand = Fermeture, .cadre = 5, .rangee = 3, .colonne = 0,
     .texte = 4088, .etiquette = "Label_XSL_Info", .bulle = 4089, .bouton = "Command_XSL_Info", .bulleBouton = 4090, .filtre = 4074},
    {.nom = "Text_PLUG", .genre = G::Fichier, .reglage = "Fichier_PlugList", .quand = QuitteSiFichier | Fermeture, .cadre = 5, .rangee = 4, .colonne = 0,
     .texte = 4012, .etiquette = "Label_Plug", .bulle = 4013, .bouton = "Command_PLUG", .bulleBouton = 4067, .filtre = 4075,
     .recharge = "CommandReloadPlug", .bulleRecharge = 4306},
    {.nom = "Text_Dico_Matière", .genre = G::Fichier, .reglage = "Fichier_Matiere", .quand = Fermeture, .cadre = 5, .rangee = 5, .colonne = 0,
     .texte = 4065, .etiquette = "Label_Dico_Matiere", .bulle = 4059, .bouton = "Command_Dico", .bulleBouton = 4066, .filtre = 4061,
     .recharge = "CommandReloadMatiere", .bulleRecharge = 4308},
    {.nom = "Text_Valid_Plug", .genre = G::Fichier, .reglage = "Fichier_Valid_Plug", .quand = QuitteSiFichier | Fermeture, .cadre = 5, .rangee = 6, .colonne = 0,
     .texte = 4072, .etiquette = "Label_Valid_Plug", .bouton = "Command_Valid_Plug", .bulleBouton = 4067, .filtre = 4073},
    {.nom = "Text_Connexion", .genre = G::Fichier, .reglage = "Fichier_Connexion", .quand = QuitteSiFichier | Fermeture, .cadre = 5, .rangee = 7, .colonne = 0,
     .texte = 4160, .etiquette = "Label_Connexion", .bulle = 4161, .bouton = "Command_Connexion", .bulleBouton = 4162, .filtre = 4165},
    {.nom = "Text_Traduction", .genre = G::Fichier, .reglage = "Fichier_Traduction", .quand = QuitteSiFichier | Fermeture, .cadre = 5, .rangee = 8, .colonne = 0,
     .texte = 4164, .etiquette = "Label_Traduction", .bulle = 4163, .bouton = "Command_Traduction", .bulleBouton = 4162, .filtre = 4166,
     .recharge = "CommandReloadTrad", .bulleRecharge = 4307},
    // The editor is a program: no filter, and a name found on the PATH counts.
    {.nom = "Text_ProgramTexte", .genre = G::Fichier, .reglage = "ProgramTexte", .quand = QuitteSiFichier, .cadre = 5, .rangee = 9, .colonne = 0,
     .texte = 1178, .etiquette = "Label_ProgramTexte", .bulle = 1179, .bouton = "Command_ProgramTexte"},

    // ---- Frame 19: assemblies ----
    {.nom = "TextNiveau_Assemblage", .genre = G::Nombre, .reglage = "Limite_Affichage", .quand = Fermeture, .cadre = 19, .rangee = 0, .colonne = 0,
     .texte = 4050, .etiquette = "LabelNiveau_Assemblage", .bulle = 4051},
    // ---- Frame 20: debug ----
    {.nom = "CheckInfoDebug", .genre = G::Case, .reglage = "InfoDebug", .quand = Clic, .cadre = 20, .rangee = 0, .colonne = 0,
     .texte = 5615, .bulle = 5616},

    // ---- Frame 13: DXF import ----
    {.nom = "CheckWintoolMirror", .genre = G::Case, .reglage = "Action_Mirror", .quand = Clic, .cadre = 13, .rangee = 0, .colonne = 0,
     .texte = 4015, .bulle = 4016},
    {.nom = "CheckExplodePolyline", .genre = G::Case, .reglage = "Action_Explode", .quand = Clic, .cadre = 13, .rangee = 0, .colonne = 1,
     .texte = 4017, .bulle = 4018},
    {.nom = "CheckImportAutomatique", .genre = G::Case, .reglage = "Action_Importation_Automatique", .quand = Clic, .cadre = 13, .rangee = 0, .colonne = 2,
     .texte = 4079, .bulle = 4080},
    {.nom = "CheckCutNoCut", .genre = G::Case, .reglage = "Action_Utilisation_CutNoCut", .quand = Clic, .cadre = 13, .rangee = 1, .colonne = 0,
     .texte = 4220, .bulle = 4221},
    {.nom = "CheckAnalyseCut", .genre = G::Case, .reglage = "Action_Analyse_Cut", .quand = Clic, .cadre = 13, .rangee = 1, .colonne = 1,
     .texte = 4222, .bulle = 4223},

    // ---- Frame 6: CSV ----
    {.nom = "Text_Def_Import_CSV", .genre = G::Fichier, .reglage = "Fichier_Config_CSV", .quand = QuitteSiFichier | Fermeture, .cadre = 6, .rangee = 0, .colonne = 0,
     .texte = 4130, .etiquette = "Label_DEF_CSV", .bulle = 4131, .bouton = "Command_Def_Import_CSV", .bulleBouton = 4132, .filtre = 4137},
    {.nom = "Text_NiveauImport", .genre = G::Nombre, .reglage = "Niveau_Import_CSV", .quand = Change, .cadre = 6, .rangee = 1, .colonne = 0,
     .texte = 4133, .etiquette = "Label_Niveau_import", .bulle = 4134},
    {.nom = "Combo_Type_CSV", .genre = G::Liste, .reglage = "Type_CSV", .quand = Quitte, .cadre = 6, .rangee = 2, .colonne = 0,
     .texte = 4122, .etiquette = "Label_Type_CSV", .bulle = 4123, .lecture = L::IndexPlus1, .liste = "#4124|#4125"},
    {.nom = "Combo_Type_Donnes_CSV", .genre = G::Liste, .reglage = "Type_Donnees_CSV", .quand = Quitte, .cadre = 6, .rangee = 3, .colonne = 0,
     .texte = 4141, .etiquette = "Label_type_donnees_csv", .bulle = 4140, .lecture = L::IndexPlus1, .liste = "#4142|#4143"},
    {.nom = "CheckExportCuttingConditionCSV", .genre = G::Case, .reglage = "Export_Every_Cutting_Condition_CSV", .quand = Clic, .cadre = 6, .rangee = 4, .colonne = 0, .portee = 3,
     .texte = 4135, .bulle = 4136},

    // ---- Frame 9: IGES ----
    {.nom = "ComboFormatIGES", .genre = G::Liste, .reglage = "Format_IGES", .quand = Quitte, .cadre = 9, .rangee = 0, .colonne = 0,
     .texte = 4203, .etiquette = "LabelFormatIGES", .bulle = 4204, .lecture = L::IndexPlus1, .liste = "#4205|#4206"},
    {.nom = "CheckIGES_Cone", .genre = G::Case, .reglage = "Option_IGES_Cone", .quand = Clic, .cadre = 9, .rangee = 0, .colonne = 2,
     .texte = 4207, .bulle = 4208},

    // ---- Frame 16: GDML and SVG ----
    {.nom = "CheckOptimGDML", .genre = G::Case, .reglage = "Optim_Profil_GDML", .quand = Clic, .cadre = 16, .rangee = 0, .colonne = 0,
     .texte = 4224, .bulle = 4225},
    {.nom = "CheckSVGCut", .genre = G::Case, .reglage = "Lecture_Profil_SVG", .quand = Clic, .cadre = 16, .rangee = 0, .colonne = 1,
     .texte = 4234, .bulle = 4235},

    // ---- Frame 10: generic NC ----
    {.nom = "CheckMeasStandard", .genre = G::Case, .reglage = "CnMeasStandard", .quand = Clic | Fermeture, .cadre = 10, .rangee = 0, .colonne = 0, .portee = 2,
     .texte = 5501, .bulle = 5502},
    {.nom = "CheckMeasManual", .genre = G::Case, .reglage = "CnMeasManual", .quand = Clic | Fermeture, .cadre = 10, .rangee = 0, .colonne = 2, .portee = 2,
     .texte = 5503, .bulle = 5504},
    {.nom = "CheckExportStandard", .genre = G::Case, .reglage = "CnExportStandard", .quand = Clic | Fermeture, .cadre = 10, .rangee = 1, .colonne = 0, .portee = 2,
     .texte = 5505, .bulle = 5506},
    {.nom = "ComboMeasType", .genre = G::Liste, .reglage = "MeasTypeDevice", .quand = Quitte, .cadre = 10, .rangee = 1, .colonne = 2,
     .texte = 5507, .etiquette = "LabelMeasType", .bulle = 5508, .lecture = L::Index, .liste = "#5510|#5511"},

    // ---- Frame 11: Heidenhain ----
    {.nom = "Text_Heidenhain_Repertoire", .genre = G::Dossier, .reglage = "Heidenhain_Repertoire", .quand = Quitte | Fermeture, .cadre = 11, .rangee = 0, .colonne = 0, .portee = 2,
     .texte = 4195, .etiquette = "Label_Heidenhain_Repertoire", .bulle = 4196, .bouton = "Command_Heidenhain_Repertoire", .forme = Forme::A},
    {.nom = "Check_Heidenhain_Format_Export_Tool", .genre = G::Case, .reglage = "Heidenhain_Format_Export_Tool", .quand = Fermeture, .cadre = 11, .rangee = 1, .colonne = 0, .portee = 2,
     .texte = 4197, .bulleFixe = "Ecriture des fichiers TOOL.T avec les variables PLC VAL "},
    {.nom = "Check_Heidenhain_Creation_Assemblage", .genre = G::Case, .reglage = "Heidenhain_Creation_Assemblage", .quand = Fermeture, .cadre = 11, .rangee = 1, .colonne = 2, .portee = 2,
     .texte = 4198,
     .bulleFixe = "Si l'outil n'est pas présent en bibliotheque à la relecture il sera automatiquement créé"},

    // ---- Frame 14: WorkNC ----
    {.nom = "Text_Chemin_Holder", .genre = G::Dossier, .reglage = "Chemin_HolderWnc", .quand = QuitteSiDossier | Fermeture, .cadre = 14, .rangee = 0, .colonne = 0, .portee = 7,
     .texte = 4027, .etiquette = "LabelHolder", .bulle = 4028, .bouton = "Command_Holder", .forme = Forme::B},
    {.nom = "Text_ToolLibWnc", .genre = G::Dossier, .reglage = "Chemin_ToolLibWnc", .quand = QuitteSiDossier | Fermeture, .cadre = 14, .rangee = 1, .colonne = 0, .portee = 7,
     .texte = 4095, .etiquette = "LabelToolLibWnc", .bulle = 4096, .bouton = "Command_ToolLibWnc", .forme = Forme::B},
    {.nom = "Text_Niveau", .genre = G::Texte, .reglage = "Niveau_Relecture_Wkz", .quand = Quitte | Fermeture, .cadre = 14, .rangee = 2, .colonne = 0, .portee = 7,
     .texte = 4023, .etiquette = "LabelDirectoryLevel", .bulle = 4024},
    {.nom = "TextWkzMachine", .genre = G::Nombre, .reglage = "Niveau_Machine_Wkz", .quand = Quitte | Fermeture, .cadre = 14, .rangee = 3, .colonne = 0,
     .texte = 4040, .etiquette = "LabelWkzMachine", .bulle = 4043},
    {.nom = "TextWkzMatiere", .genre = G::Nombre, .reglage = "Niveau_Matiere_Wkz", .quand = Quitte | Fermeture, .cadre = 14, .rangee = 3, .colonne = 2,
     .texte = 4041, .etiquette = "LabelWKZMatiere", .bulle = 4044},
    {.nom = "TextWkzOperation", .genre = G::Nombre, .reglage = "Niveau_Operation_Wkz", .quand = Quitte | Fermeture, .cadre = 14, .rangee = 3, .colonne = 4,
     .texte = 4042, .etiquette = "LabelWkzOperation", .bulle = 4045},
    {.nom = "ComboVersionWNC", .genre = G::Liste, .reglage = "Version_WNC", .quand = Quitte | Fermeture, .cadre = 14, .rangee = 3, .colonne = 6, .portee = 2,
     .texte = 4119, .etiquette = "LabelVersionWNC", .bulle = 4039, .lecture = L::Index,
     .liste = "<=V20|V21-V22|V23-V24|2016|2017|2018|2019|2020"},
    {.nom = "CheckAllOccurence", .genre = G::Case, .reglage = "AllOccurence", .quand = Clic, .cadre = 14, .rangee = 4, .colonne = 0, .portee = 3,
     .texte = 4029, .bulle = 4030},
    {.nom = "CheckImportationSpindle", .genre = G::Case, .reglage = "ImportationSpindle", .quand = Clic, .cadre = 14, .rangee = 5, .colonne = 0, .portee = 3,
     .texte = 4102, .bulle = 4103},
    {.nom = "CheckLectureHLX", .genre = G::Case, .reglage = "LectureHLX", .quand = Clic, .cadre = 14, .rangee = 6, .colonne = 0, .portee = 3,
     .texte = 4036, .bulle = 4037},
    {.nom = "CheckPOManquant", .genre = G::Case, .reglage = "POManquant", .quand = Clic, .cadre = 14, .rangee = 7, .colonne = 0, .portee = 3,
     .texte = 4052, .bulle = 4053},
    {.nom = "CheckImportCommentedTool", .genre = G::Case, .reglage = "ImportOutilComment", .quand = Clic, .cadre = 14, .rangee = 4, .colonne = 3, .portee = 3,
     .texte = 4104, .bulle = 4109},
    {.nom = "CheckHolderRemarque", .genre = G::Case, .reglage = "HolderRemarque", .quand = Clic, .cadre = 14, .rangee = 5, .colonne = 3, .portee = 3,
     .texte = 4031, .bulle = 4032},
    {.nom = "CheckExportHLX", .genre = G::Case, .reglage = "ExportHLX", .quand = Clic, .cadre = 14, .rangee = 4, .colonne = 6, .portee = 3,
     .texte = 4047, .bulle = 4048},
    {.nom = "CheckExportAllOccurence", .genre = G::Case, .reglage = "ExportAllOccurence", .quand = Clic, .cadre = 14, .rangee = 5, .colonne = 6, .portee = 3,
     .texte = 4105, .bulle = 4106},
    {.nom = "CheckExportFullParamStructure", .genre = G::Case, .reglage = "ExportFullParamStructure", .quand = Clic, .cadre = 14, .rangee = 6, .colonne = 6, .portee = 3,
     .texte = 4237, .bulle = 4238},
    {.nom = "CheckExportHLDBase", .genre = G::Case, .reglage = "ExportStructHLDBase", .quand = Clic, .cadre = 14, .rangee = 7, .colonne = 6, .portee = 3,
     .texte = 4138, .bulle = 4139},

    // ---- Frame 18: Tebis ----
    {.nom = "ComboVersionTebis", .genre = G::Liste, .reglage = "Version_Tebis", .quand = Quitte | Fermeture, .cadre = 18, .rangee = 0, .colonne = 0,
     .texte = 4119, .etiquette = "LabelVersionTebis", .bulle = 4120, .lecture = L::Nombre, .liste = "1.1|1.2|2.0|2.1|2.2|2.3|4.1"},
    {.nom = "CheckEcritureRepertoire", .genre = G::Case, .reglage = "Ecriture_Repertoire", .quand = Clic, .cadre = 18, .rangee = 1, .colonne = 0, .portee = 2,
     .texte = 4070, .bulle = 4071},
    {.nom = "CheckMergeCuttingCondition", .genre = G::Case, .reglage = "MergeCuttingCondition", .quand = Clic, .cadre = 18, .rangee = 0, .colonne = 2, .portee = 2,
     .texte = 4127, .bulle = 4128},
    {.nom = "CheckTebisExportFileName", .genre = G::Case, .reglage = "TebisExportFileName", .quand = Clic, .cadre = 18, .rangee = 1, .colonne = 2, .portee = 2,
     .texte = 4180, .bulle = 4181},
    {.nom = "CheckAppairageTebis", .genre = G::Case, .reglage = "ForceAppairageTebis", .quand = Clic, .cadre = 18, .rangee = 2, .colonne = 2, .portee = 2,
     .texte = 4191, .bulle = 4192},
    {.nom = "Text_Chemin_Export_Tebis", .genre = G::Dossier, .reglage = "Chemin_Export_Tebis", .quand = QuitteSiDossier | Fermeture, .cadre = 18, .rangee = 3, .colonne = 0, .portee = 3,
     .texte = 4117, .etiquette = "LabelCheminTebis", .bulle = 4118, .bouton = "Command_Export_Tebis", .forme = Forme::B},

    // ---- Frame 17: PowerMill ----
    {.nom = "Text_Chemin_Holder_PowerMill", .genre = G::Dossier, .reglage = "Chemin_Holder_PowerMill", .quand = Quitte | Fermeture, .cadre = 17, .rangee = 0, .colonne = 0, .portee = 5,
     .texte = 4111, .etiquette = "LabelHolderPowerMill", .bulle = 4112, .bouton = "Command_Holder_PowerMill", .forme = Forme::B},
    {.nom = "Text_Chemin_Macro_PowerMill", .genre = G::Dossier, .reglage = "Chemin_Macro_PowerMill", .quand = Quitte | Fermeture, .cadre = 17, .rangee = 1, .colonne = 0, .portee = 5,
     .texte = 4211, .etiquette = "LabelMacroPowerMill", .bulle = 4210, .bouton = "Command_Macro_PowerMill", .forme = Forme::B},
    {.nom = "CheckInchPowerMill", .genre = G::Case, .reglage = "InchPowerMill", .quand = Clic, .cadre = 17, .rangee = 2, .colonne = 0,
     .texte = 4114, .etiquette = "LabelFormatImportationPowerMill", .bulle = 4115},
    {.nom = "CheckFolderPowerMill", .genre = G::Case, .reglage = "FolderPowerMill", .quand = Clic, .cadre = 17, .rangee = 2, .colonne = 2, .portee = 2,
     .texte = 4214, .bulle = 4215},
    {.nom = "CheckLaunchMacro", .genre = G::Case, .reglage = "LancementMacroAutomatique", .quand = Clic, .cadre = 17, .rangee = 2, .colonne = 4, .portee = 2,
     .texte = 1553, .bulle = 1554},
    {.nom = "ComboVersionPowerMill", .genre = G::Liste, .reglage = "Version_PowerMill", .quand = Quitte | Fermeture, .cadre = 17, .rangee = 3, .colonne = 0,
     .texte = 4119, .etiquette = "LabelVersionPowerMill", .bulle = 4217, .lecture = L::Nombre, .liste = "16|17|23"},
    {.nom = "Text_LgChampPowerMill", .genre = G::Nombre, .reglage = "LgChampPowerMill", .quand = Quitte | Fermeture, .cadre = 17, .rangee = 3, .colonne = 2,
     .texte = 4310, .etiquette = "LabelLgChampPowerMill", .bulle = 4311},
    {.nom = "Text_DatabasePowerMill", .genre = G::Fichier, .reglage = "Fichier_Database_PowerMill", .quand = QuitteSiFichier | Fermeture, .cadre = 17, .rangee = 4, .colonne = 0, .portee = 5,
     .texte = 4226, .etiquette = "LabelCheminDatabase", .bulle = 4227, .bouton = "Command_Database_PowerMill", .filtre = 4177},
    {.nom = "CheckCurvePowerMill", .genre = G::Case, .reglage = "ExportMacroCourbePowerMill", .quand = Clic, .cadre = 17, .rangee = 5, .colonne = 0, .portee = 2,
     .texte = 4228, .bulle = 4229},
    {.nom = "CheckCurveDGKPowerMill", .genre = G::Case, .reglage = "ExportMacroCourbeDGKPowerMill", .quand = Clic, .cadre = 17, .rangee = 5, .colonne = 2, .portee = 2,
     .texte = 4230, .bulle = 4231},
    {.nom = "CheckCurvePICPowerMill", .genre = G::Case, .reglage = "ExportCourbePicPowerMill", .quand = Clic, .cadre = 17, .rangee = 5, .colonne = 4, .portee = 2,
     .texte = 4232, .bulle = 4233},
    {.nom = "CheckDatabasePowerMill", .genre = G::Case, .reglage = "ExportDatabasePowerMill", .quand = Clic, .cadre = 17, .rangee = 6, .colonne = 0, .portee = 2,
     .texte = 4218, .bulle = 4219},
    {.nom = "CheckForceEcriture", .genre = G::Case, .reglage = "ForcerEcriturePowerMill", .quand = Clic, .cadre = 17, .rangee = 6, .colonne = 2, .portee = 2,
     .texte = 4212, .bulle = 4213},

    // ---- Frame 15: VERICUT ----
    {.nom = "CheckTransformationTypeVericut", .genre = G::Case, .reglage = "TransformationTypeVericut", .quand = Clic, .cadre = 15, .rangee = 0, .colonne = 0, .portee = 2,
     .texte = 4086, .bulle = 4087},
    {.nom = "CheckVericutMultiHolder", .genre = G::Case, .reglage = "VericutMultiHolder", .quand = Clic, .cadre = 15, .rangee = 0, .colonne = 2,
     .texte = 4091, .bulle = 4092},
    {.nom = "CheckVericutFormatTap", .genre = G::Case, .reglage = "VericutFormatTap", .quand = Clic, .cadre = 15, .rangee = 0, .colonne = 3,
     .texte = 4093, .bulle = 4094},
    {.nom = "Text_VericutShank", .genre = G::Texte, .reglage = "NameVericutShank", .quand = Quitte, .cadre = 15, .rangee = 1, .colonne = 0,
     .texte = 4153, .etiquette = "LabelVericutShank", .bulle = 4154},
    {.nom = "CheckVericutGestionParentID", .genre = G::Case, .reglage = "VericutGestionParentID", .quand = Clic, .cadre = 15, .rangee = 1, .colonne = 2,
     .texte = 4178, .bulle = 4179},

    // ---- Frames 12, 7, 8: Mastercam, TopSolid, NX ----
    {.nom = "CheckRemarkAsName", .genre = G::Case, .reglage = "RemarkAsNameMastercam", .quand = Clic, .cadre = 12, .rangee = 0, .colonne = 0,
     .texte = 4098, .bulle = 4099},
    {.nom = "CheckInchMasterCam", .genre = G::Case, .reglage = "InchMasterCam", .quand = Clic, .cadre = 12, .rangee = 1, .colonne = 0,
     .texte = 4114, .bulle = 4115},
    {.nom = "CheckRecreerHolder", .genre = G::Case, .reglage = "TopSolidRecreateHolder", .quand = Clic, .cadre = 7, .rangee = 0, .colonne = 0,
     .texte = 4146, .bulle = 4147},
    {.nom = "CheckRemarkNXAsName", .genre = G::Case, .reglage = "RemarkAsNameNX", .quand = Clic, .cadre = 8, .rangee = 0, .colonne = 0,
     .texte = 4098, .bulle = 4099},

    // ---- Frame 21: machining sequences ----
    {.nom = "Txt_IniExportCAM", .genre = G::Fichier, .reglage = "Fichier_Ini_ExportGamme", .quand = Fermeture, .cadre = 21, .rangee = 0, .colonne = 0, .portee = 3,
     .texte = 4601, .etiquette = "LabelFichierINICFAO", .bulle = 4602, .bouton = "Command_INI_EXPORTCAM", .filtre = 1173},
    {.nom = "Txt_XSLGamme", .genre = G::Fichier, .reglage = "Fichier_XSL_Gamme", .quand = Fermeture, .cadre = 21, .rangee = 1, .colonne = 0, .portee = 3,
     .texte = 4603, .etiquette = "LabelXSLGamme", .bulle = 4604, .bouton = "Command_XSLGamme", .filtre = 4074},
    {.nom = "Txt_Chemin_Gamme", .genre = G::Dossier, .reglage = "Chemin_Gamme", .quand = Fermeture, .cadre = 21, .rangee = 2, .colonne = 0, .portee = 3,
     .texte = 4605, .etiquette = "LabelCheminGamme", .bulle = 4606, .bouton = "Command_Chemin_Gamme", .forme = Forme::A},
    {.nom = "Txt_Chemin_Documentation", .genre = G::Dossier, .reglage = "Chemin_Documentation", .quand = Fermeture, .cadre = 21, .rangee = 3, .colonne = 0, .portee = 3,
     .texte = 4607, .etiquette = "LabelChemin_Documentation", .bulle = 4608, .bouton = "Command_Chemin_Documentation", .forme = Forme::A},
    {.nom = "Txt_Chemin_Fichier_Image_Piece", .genre = G::Dossier, .reglage = "Chemin_Fichier_Image_Piece", .quand = Fermeture, .cadre = 21, .rangee = 4, .colonne = 0, .portee = 3,
     .texte = 4609, .etiquette = "LabelChemin_Fichier_Image_Piece", .bulle = 4610, .bouton = "Command_Chemin_Fichier_Image_Piece", .forme = Forme::A},
    {.nom = "Txt_Chemin_Fichier_Image_Operation", .genre = G::Dossier, .reglage = "Chemin_Fichier_Image_Operation", .quand = Fermeture, .cadre = 21, .rangee = 5, .colonne = 0, .portee = 3,
     .texte = 4611, .etiquette = "LabelChemin_Fichier_Image_Operation", .bulle = 4612, .bouton = "Command_Chemin_Fichier_Image_Operation", .forme = Forme::A},
    {.nom = "Txt_Chemin_Fichier_Icone", .genre = G::Dossier, .reglage = "Chemin_Fichier_Icone", .quand = Fermeture, .cadre = 21, .rangee = 6, .colonne = 0, .portee = 3,
     .texte = 4613, .etiquette = "LabelChemin_Fichier_Icone", .bulle = 4614, .bouton = "Command_Chemin_Fichier_Icone", .forme = Forme::A},
    {.nom = "Txt_Chemin_Modeles_CAO", .genre = G::Dossier, .reglage = "Chemin_Modeles_CAO", .quand = Fermeture, .cadre = 21, .rangee = 7, .colonne = 0, .portee = 3,
     .texte = 4615, .etiquette = "LabelChemin_Modeles_CAO", .bulle = 4616, .bouton = "Command_Chemin_Modeles_CAO", .forme = Forme::A},
    {.nom = "Txt_Chemin_Bruts_CAO", .genre = G::Dossier, .reglage = "Chemin_Bruts_CAO", .quand = Fermeture, .cadre = 21, .rangee = 8, .colonne = 0, .portee = 3,
     .texte = 4617, .etiquette = "LabelChemin_Bruts_CAO", .bulle = 4618, .bouton = "Command_Chemin_Bruts_CAO", .forme = Forme::A},
    {.nom = "Txt_Chemin_Macros_FAO", .genre = G::Dossier, .reglage = "Chemin_Macros_FAO", .quand = QuitteSiDossier | Fermeture, .cadre = 21, .rangee = 9, .colonne = 0, .portee = 3,
     .texte = 4619, .etiquette = "LabelChemin_Macros_FAO", .bulle = 4620, .bouton = "Command_Chemin_Macros_FAO", .forme = Forme::A},
    {.nom = "Txt_Chemin_Projets_FAO", .genre = G::Dossier, .reglage = "Chemin_Projets_FAO", .quand = Fermeture, .cadre = 21, .rangee = 10, .colonne = 0, .portee = 3,
     .texte = 4621, .etiquette = "LabelChemin_Projets_FAO", .bulle = 4622, .bouton = "Command_Chemin_Projets_FAO", .forme = Forme::A},
    {.nom = "Txt_Chemin_Definition_Outils", .genre = G::Dossier, .reglage = "Chemin_Definition_Outils", .quand = QuitteSiDossier | Fermeture, .cadre = 21, .rangee = 11, .colonne = 0, .portee = 3,
     .texte = 4623, .etiquette = "LabelChemin_Definition_Outils", .bulle = 4624, .bouton = "Command_Chemin_Definition_Outils", .forme = Forme::A},
    {.nom = "Check_OnlyAssm", .genre = G::Case, .reglage = "Gamme_OnlyAssm", .quand = Clic, .cadre = 21, .rangee = 12, .colonne = 0, .portee = 4,
     .texte = 4625, .bulle = 4626},
    {.nom = "Check_OnlyValidData", .genre = G::Case, .reglage = "Gamme_OnlyValidData", .quand = Clic, .cadre = 21, .rangee = 13, .colonne = 0, .portee = 4,
     .texte = 4627, .bulle = 4628},
    {.nom = "Txt_TolEbauche", .genre = G::Nombre, .reglage = "TolEbauche", .quand = Quitte | Fermeture, .cadre = 21, .rangee = 14, .colonne = 0,
     .texte = 4629, .etiquette = "LabelToleranceEbauche", .bulle = 4630},
    {.nom = "Txt_TolFinition", .genre = G::Nombre, .reglage = "TolFinition", .quand = Quitte | Fermeture, .cadre = 21, .rangee = 14, .colonne = 2,
     .texte = 4633, .etiquette = "LabelToleranceFinition", .bulle = 4634},
    {.nom = "Txt_SurepEbauche", .genre = G::Nombre, .reglage = "SurepEbauche", .quand = Quitte | Fermeture, .cadre = 21, .rangee = 15, .colonne = 0,
     .texte = 4631, .etiquette = "LabelSurepEbauche", .bulle = 4632},
    {.nom = "Txt_SurepFinition", .genre = G::Nombre, .reglage = "SurepFinition", .quand = Quitte | Fermeture, .cadre = 21, .rangee = 15, .colonne = 2,
     .texte = 4635, .etiquette = "LabelSurepFinition", .bulle = 4636},
    {.nom = "Txt_RepProg", .genre = G::Texte, .reglage = "RepProg", .quand = Quitte, .cadre = 21, .rangee = 16, .colonne = 0,
     .texte = 4637, .etiquette = "LabelRepProg", .bulle = 4638},
    {.nom = "Txt_NomOperationFAO", .genre = G::Texte, .reglage = "NomOperationFAO", .quand = Quitte, .cadre = 21, .rangee = 17, .colonne = 0, .portee = 3,
     .texte = 4639, .etiquette = "LabelNomOp", .bulle = 4640},
    {.nom = "Txt_FiltreRayon", .genre = G::Nombre, .reglage = "FiltreRayon", .quand = Quitte | Fermeture, .cadre = 21, .rangee = 18, .colonne = 0,
     .texte = 4643, .etiquette = "LabelFiltreRayon", .bulle = 4644},
    {.nom = "Txt_FiltreProfondeur", .genre = G::Nombre, .reglage = "FiltreProfondeur", .quand = Quitte | Fermeture, .cadre = 21, .rangee = 18, .colonne = 2,
     .texte = 4645, .etiquette = "LabelFiltreProfondeur", .bulle = 4646},
    {.nom = "Check_LogCmd", .genre = G::Case, .reglage = "LogCmd", .quand = Clic, .cadre = 21, .rangee = 19, .colonne = 0, .portee = 2,
     .texte = 4641, .bulle = 4642},
    {.nom = "Check_UtilisationTemplate", .genre = G::Case, .reglage = "UtilisationTemplate", .quand = Clic, .cadre = 21, .rangee = 19, .colonne = 2, .portee = 2,
     .texte = 4647, .bulle = 4648},
};

// Each row gives the frame number, the page from 1 to 5, the number of the title text and a fixed
// title. Frame 3 is the only one with a fixed title, so its text number is 0; the others have a
// number and nullptr. Numbers 1 to 21 each appear once but not in order: the rows follow the
// sequence in which the control table fills the frames, so 19 and 20 come after 5 on page 1. The
// window keeps its frames in cadres_[22], indexed by number, so a frame 22 would need a larger
// array as well as a row here.
const std::vector<Cadre> Cadres = {
    {1, 1, 3043, nullptr},   {2, 1, 4007, nullptr},  {3, 1, 0, "ADODB"},     {4, 1, 3120, nullptr},
    {5, 1, 4000, nullptr},   {19, 1, 4049, nullptr}, {20, 1, 5614, nullptr}, {13, 2, 4014, nullptr},
    {6, 2, 4121, nullptr},   {9, 2, 4202, nullptr},  {16, 2, 5610, nullptr}, {10, 3, 5500, nullptr},
    {11, 3, 4194, nullptr},  {14, 4, 4022, nullptr}, {18, 4, 4116, nullptr}, {17, 4, 4110, nullptr},
    {15, 4, 4085, nullptr},  {12, 4, 4097, nullptr}, {7, 4, 4145, nullptr},  {8, 4, 4190, nullptr},
    {21, 5, 4600, nullptr},
};

} // namespace

// Returns the list itself, not a copy. The list is const and lives as long as the program, so the
// address of a row stays valid, which matters because the window stores such addresses in
// parObjet_; rows of a copied vector would not last that way. It is built during static
// initialisation, so a global object of another source file must not call this from its
// constructor. In a new row, the named members must keep the order of their declaration, as C++
// requires, and omitted ones take their defaults. ComboLangue alone has no setting name, so code
// reading .reglage must expect nullptr.
const std::vector<Controle>& table() { return Table; }

// Finds a control's row from its widget name. The name must not be null, since strcmp reads it at
// once. The match is exact, byte by byte: "Text_lib" is found, "Text_Lib" is not.
// Text_Dico_Matière contains an accented letter, so the caller has to pass it in the encoding the
// literals are compiled in; in UTF-8 that letter takes two bytes, in Latin-1 one, and a mismatch
// gives no row. The pointer returned belongs to the table and must not be deleted.
const Controle* trouver(const char* nom)
{
    // A plain walk from the first row, which is enough for a table of this size: "ComboLangue"
    // matches at once, "Check_UtilisationTemplate" only on the last row. The first match wins, so
    // a second row with the same name could never be reached; names therefore have to stay unique.
    // The loop variable is a reference, and it has to be: the address of a copy would be invalid
    // as soon as the function returned.
    for (const Controle& c : Table)
        if (std::strcmp(c.nom, nom) == 0)
            return &c;
    // Reached for an empty or unknown name, and also for the name of a label or button: those
    // stand in .etiquette, .bouton and .recharge, which the loop does not look at. So
    // "Command_lib" gives nullptr here although it belongs to the row of Text_lib, and a caller
    // starting from a button has to reach the row another way. The result must be tested before
    // use.
    return nullptr;
}

// Same lifetime and start-up rule as table(). The position in this list is not the frame number:
// the eighth row is frame 13, so a frame has to be searched by its first value. For example,
// CheckCutNoCut has .cadre = 13, which leads to the row {13, 2, 4014, nullptr}: page 2, titled by
// text 4014. A control whose .cadre had no row here would have neither page nor title.
const std::vector<Cadre>& cadres() { return Cadres; }

} // namespace OptionsControles
