#pragma once
// The process-wide settings, each under its registry value name. The settings
// catalogue (Commun) loads and saves them; every other part reads them here.
//
// Kinds (as stored in the registry, all as text values):
//   T text, P path (texts, kept as given), B Boolean ("True"/"False"),
//   I 16-bit integer, L 32-bit integer, S single-precision number
//   (numbers in the " 10" / " .05" / "-1" form).
// The defaults noted below are the ones `resetSettings()` gives and the load
// puts back when a stored value reads empty or 0. "<prog>" is the program
// folder (places::programFolder()).

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

struct Settings {
    // --- Files and folders of the program ---------------------------------
    QString Fichier_Lib;                // P  <prog>/tool.xml
    QString Fichier_XSL;                // P  <prog>/cnf/fiche_ref.xsl
    QString Fichier_XSL_Param;          // P  <prog>/cnf/fiche_ref_param.xsl
    QString Fichier_XSL_Gamme;          // P  <prog>/cnf/fiche_ref_gamme.xsl
    QString Fichier_XSL_Info;           // P  <prog>/cnf/libtool_info.xsl
    QString Fichier_PlugList;           // P  <prog>/cnf/pluglist.txt
    QString Fichier_Connexion;          // P  <prog>/cnf/connexion.txt
    QString Fichier_Valid_Plug;         // P  <prog>/cnf/validPlug.txt
    QString Fichier_Traduction;         // P  <prog>/cnf/traduction.txt
    QString Fichier_Matiere;            // P  <prog>/cnf/database.mat
    QString Fichier_Config_CSV;         // P  <prog>/cnf/Import_CSV.ini
    QString Fichier_Config_FeatureCAM;  // P  <prog>/cnf/Import_FeatureCAM.ini
    QString Fichier_Ini_ExportGamme;    // P  <prog>/cnf/ExportGammePowerMill.ini (also when the file is missing)
    QString ProgramTexte = QStringLiteral("Notepad.exe");                 // T
    QString ADO_Provider = QStringLiteral("Microsoft.ACE.OLEDB.12.0");    // T

    // --- General behaviour -------------------------------------------------
    // Interface language: 1036 French, 1033 English US, 1096 debug.
    int MYLangId = 1036;                // L
    bool CreateLogFile = false;         // B
    bool CreateBakFile = false;         // B
    // A reader stops when its error count exceeds this; below 1: no limit.
    int LimiteErreur = 10;              // I
    bool Affiche_Repertoire = false;    // B
    bool Update_IDN = false;            // B
    bool GestionUID = false;            // B
    bool InfoDebug = false;             // B
    int ActionDblClic = 0;              // I  (negative reads 0)
    bool VueVertical = false;           // B
    bool AffichageAvancee = false;      // B
    bool RechercheTset = false;         // B
    bool ExportFireFox = false;         // B
    int Limite_Affichage = 30;          // I
    bool LogCmd = false;                // B

    // --- Colours of the 3D view (OLE colour &HBBGGRR) ----------------------
    int Couleur_Outil = 33023;          // L
    int Couleur_Outil_NC = 32896;       // L
    int Couleur_Queue = 4227200;        // L
    int Couleur_Porte_Outil = 8421440;  // L
    int Couleur_Broche = 33023;         // L
    int Couleur_Cone = 32768;           // L

    // --- Cutting data ------------------------------------------------------
    QString Matiere_Outil_Defaut = QStringLiteral("HSS");             // T
    QString Matiere_Coupe_Defaut = QStringLiteral("GENERAL");         // T
    QString Groupe_Utilisation_Defaut = QStringLiteral("STANDARD");   // T
    QString Methode_Utilisation_Defaut = QStringLiteral("STANDARD");  // T
    bool CorrectionVcFz = false;        // B

    // --- Tebis TXF ---------------------------------------------------------
    float Version_Tebis = 1.1f;         // S  (read as a whole number text)
    QString Chemin_Export_Tebis;        // P
    bool Ecriture_Repertoire = false;   // B
    bool MergeCuttingCondition = false; // B
    bool TebisExportFileName = false;   // B
    bool ForceAppairageTebis = false;   // B

    // --- PowerMill ---------------------------------------------------------
    int Version_PowerMill = 16;         // I  (read as a whole number text)
    QString Chemin_Holder_PowerMill;    // P
    QString Chemin_Macro_PowerMill;     // P
    QString Fichier_Database_PowerMill; // P
    bool InchPowerMill = false;         // B
    bool FolderPowerMill = false;       // B
    bool ForcerEcriturePowerMill = false;       // B
    bool LancementMacroAutomatique = false;     // B
    int LgChampPowerMill = 50;                  // I
    bool ExportDatabasePowerMill = false;       // B
    bool ExportMacroCourbePowerMill = false;    // B
    bool ExportMacroCourbeDGKPowerMill = false; // B
    bool ExportCourbePicPowerMill = false;      // B

    // --- WorkNC ------------------------------------------------------------
    int Version_WNC = 0;                // I  (read as a whole number text; negative reads 0)
    QString Chemin_HolderWnc;           // P  (older name Chemin_Holder)
    QString Chemin_ToolLibWnc;          // P  (older name ToolLibWnc)
    bool LectureHLX = false;            // B
    bool ExportHLX = false;             // B
    bool ExportStructHLDBase = false;   // B
    bool ImportationSpindle = false;    // B
    bool POManquant = false;            // B
    QString Niveau_Relecture_Wkz;       // P
    int Niveau_Matiere_Wkz = 0;         // I
    int Niveau_Machine_Wkz = 0;         // I
    int Niveau_Operation_Wkz = 0;       // I
    bool AllOccurence = false;          // B
    bool ExportAllOccurence = false;    // B
    bool ExportFullParamStructure = false;      // B
    bool ImportOutilComment = false;            // B
    bool HolderRemarque = false;                // B
    bool Action_Importation_Automatique = false; // B

    // --- VERICUT -----------------------------------------------------------
    QString NameVericutShank;           // T
    bool TransformationTypeVericut = false; // B
    bool VericutMultiHolder = false;    // B
    bool VericutFormatTap = false;      // B
    bool VericutGestionParentID = false; // B

    // --- Profile editor and geometry files ---------------------------------
    bool Action_Mirror = false;         // B
    bool Action_Explode = false;        // B
    bool Action_Utilisation_CutNoCut = false; // B
    bool Action_Analyse_Cut = false;    // B
    int Format_IGES = 1;                // I
    bool Option_IGES_Cone = false;      // B
    bool Optim_Profil_GDML = false;     // B
    bool Lecture_Profil_SVG = false;    // B

    // --- Other formats and controllers -------------------------------------
    bool InchMasterCam = false;         // B
    bool RemarkAsNameMastercam = false; // B
    bool RemarkAsNameNX = false;        // B
    bool TopSolidRecreateHolder = false; // B
    bool Export_Every_Cutting_Condition_CSV = false; // B
    int Niveau_Import_CSV = 0;          // I
    int Type_CSV = 1;                   // I
    int Type_Donnees_CSV = 1;           // I
    int Heidenhain_Format_Export_Tool = 0;  // I
    int Heidenhain_Creation_Assemblage = 0; // I
    QString Heidenhain_Repertoire;      // P  <prog>
    int CnMeasStandard = 0;             // I
    int CnMeasManual = 0;               // I
    int CnExportStandard = 0;           // I
    int MeasTypeDevice = 0;             // I

    // --- Machining sequences (gammes) and the CAM link ---------------------
    QString Chemin_Gamme;               // P  <prog>/Gammes
    QString Chemin_Documentation;       // P  <prog>/Documentation
    QString Chemin_Fichier_Image_Piece; // P  <prog>/Images/Pieces
    QString Chemin_Fichier_Image_Operation; // P  <prog>/Images/Operations
    QString Chemin_Fichier_Icone;       // P  <prog>/Images/Icones
    QString Chemin_Modeles_CAO;         // P  <prog>/CAO
    QString Chemin_Bruts_CAO;           // P  <prog>/CAO
    QString Chemin_Macros_FAO;          // P  <prog>/Macros
    QString Chemin_Projets_FAO;         // P  <prog>/Projets
    QString Chemin_Definition_Outils;   // P  <prog>/Def_Tool
    float FiltreRayon = 0.49f;          // S
    float FiltreProfondeur = 9.99f;     // S
    float TolEbauche = 0.05f;           // S
    float SurepEbauche = 0.0f;          // S
    float SurepFinition = 0.0f;         // S
    float TolFinition = 0.01f;          // S
    QString RepProg;                    // T
    QString NomOperationFAO = QStringLiteral("@Id_Op_@Name_Op_D@Diam"); // T
    bool Gamme_OnlyAssm = false;        // B
    bool Gamme_OnlyValidData = false;   // B
    bool UtilisationTemplate = false;   // B
};

// The one settings record of the process. It starts with the catalogue
// defaults (the paths below the program folder of that moment).
Settings& settings();
// Back to the catalogue defaults (tests).
void resetSettings();
// A record holding the catalogue defaults.
Settings defaultSettings();

// ---------------------------------------------------------------------------
// The catalogue: one row per setting, in the order the tools list them. Load,
// save and the test driver all walk this one table.

enum class SettingKind : char { T = 'T', P = 'P', B = 'B', I = 'I', L = 'L', S = 'S' };

struct SettingInfo {
    enum Flag : unsigned {
        None = 0,
        WholeNumber = 1,        // a stored text that is not a number as a whole reads 0
        NotNegative = 2,        // a negative value reads 0
        DefaultWhenNoFile = 4,  // (path) the default also replaces a path naming no existing file
    };
    using Field = std::variant<QString Settings::*, bool Settings::*, int Settings::*, float Settings::*>;

    const char* name;
    SettingKind kind;
    Field field;
    // The default as text: numbers in plain form ("10", "1.1"); for a path,
    // the part below the program folder ("cnf/pluglist.txt", "." for the
    // folder itself); "" when the setting has no default.
    const char* defaultText;
    // The older value name read when this one reads empty (nullptr: none).
    const char* olderName;
    unsigned flags;
};

const std::vector<SettingInfo>& settingsCatalogue();
// The row of a name (exact), or nullptr.
const SettingInfo* findSetting(const QString& name);

// The stored form of a setting's current value (" 10", " .05", "True", text).
QString settingStoredText(const Settings& s, const SettingInfo& info);
// Sets the field from a stored text by the reading rules of its kind (no
// default applied): T/P the text; B "True"/"False" or a number (0 = off),
// anything else off; I/L/S the leading number (WholeNumber: the whole text),
// an unreadable or out-of-range number 0.
void setSettingFromStored(Settings& s, const SettingInfo& info, const QString& stored);
// True when the setting has a default and its value calls for it: empty
// (T, P), 0 (I, L, S), a path naming no existing file (DefaultWhenNoFile),
// a negative number (NotNegative: then 0 is the default).
bool settingWantsDefault(const Settings& s, const SettingInfo& info);
// Puts the catalogue default into the field.
void applySettingDefault(Settings& s, const SettingInfo& info);
// The catalogue default in stored form ("" when none).
QString settingDefaultStoredText(const SettingInfo& info);
