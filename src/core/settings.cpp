/*
 * Keeps the process's settings record and the one table that ties each setting's name to its kind,
 * field, default and flags. The functions take a row and a record and reach the value through the
 * row's pointer to member, so the same code serves text, Boolean, int and float fields. To read a
 * stored text, set the field from it, ask whether the result wants the default, then apply the
 * default, in that order: a number that can't be read becomes 0 in the first step, and the second
 * step looks for that 0. Saving turns the field back into text.
 */
#include "core/settings.h"

#include <QFileInfo>

#include "core/places.h"
#include "core/vb.h"

namespace {

using K = SettingKind;
using F = SettingInfo::Flag;
using S = Settings;

// Every setting of the program. The struct and this table must list the same
// fields (the settings test counts them).
const std::vector<SettingInfo> catalogue = {
    // Files and folders of the program
    {"Fichier_Lib", K::P, &S::Fichier_Lib, "tool.xml", nullptr, F::None},
    {"Fichier_XSL", K::P, &S::Fichier_XSL, "cnf/fiche_ref.xsl", nullptr, F::None},
    {"Fichier_XSL_Param", K::P, &S::Fichier_XSL_Param, "cnf/fiche_ref_param.xsl", nullptr, F::None},
    {"Fichier_XSL_Gamme", K::P, &S::Fichier_XSL_Gamme, "cnf/fiche_ref_gamme.xsl", nullptr, F::None},
    {"Fichier_XSL_Info", K::P, &S::Fichier_XSL_Info, "cnf/libtool_info.xsl", nullptr, F::None},
    {"Fichier_PlugList", K::P, &S::Fichier_PlugList, "cnf/pluglist.txt", nullptr, F::None},
    {"Fichier_Connexion", K::P, &S::Fichier_Connexion, "cnf/connexion.txt", nullptr, F::None},
    {"Fichier_Valid_Plug", K::P, &S::Fichier_Valid_Plug, "cnf/validPlug.txt", nullptr, F::None},
    {"Fichier_Traduction", K::P, &S::Fichier_Traduction, "cnf/traduction.txt", nullptr, F::None},
    {"Fichier_Matiere", K::P, &S::Fichier_Matiere, "cnf/database.mat", nullptr, F::None},
    {"Fichier_Config_CSV", K::P, &S::Fichier_Config_CSV, "cnf/Import_CSV.ini", nullptr, F::None},
    {"Fichier_Config_FeatureCAM", K::P, &S::Fichier_Config_FeatureCAM, "cnf/Import_FeatureCAM.ini", nullptr, F::None},
    {"Fichier_Ini_ExportGamme", K::P, &S::Fichier_Ini_ExportGamme, "cnf/ExportGammePowerMill.ini", nullptr,
     F::DefaultWhenNoFile},
    {"ProgramTexte", K::T, &S::ProgramTexte, "Notepad.exe", nullptr, F::None},
    {"ADO_Provider", K::T, &S::ADO_Provider, "Microsoft.ACE.OLEDB.12.0", nullptr, F::None},

    // General behaviour
    {"MYLangId", K::L, &S::MYLangId, "1036", nullptr, F::None},
    {"CreateLogFile", K::B, &S::CreateLogFile, "", nullptr, F::None},
    {"CreateBakFile", K::B, &S::CreateBakFile, "", nullptr, F::None},
    {"LimiteErreur", K::I, &S::LimiteErreur, "10", nullptr, F::None},
    {"Affiche_Repertoire", K::B, &S::Affiche_Repertoire, "", nullptr, F::None},
    {"Update_IDN", K::B, &S::Update_IDN, "", nullptr, F::None},
    {"GestionUID", K::B, &S::GestionUID, "", nullptr, F::None},
    {"InfoDebug", K::B, &S::InfoDebug, "", nullptr, F::None},
    {"ActionDblClic", K::I, &S::ActionDblClic, "0", nullptr, F::NotNegative},
    {"VueVertical", K::B, &S::VueVertical, "", nullptr, F::None},
    {"AffichageAvancee", K::B, &S::AffichageAvancee, "", nullptr, F::None},
    {"RechercheTset", K::B, &S::RechercheTset, "", nullptr, F::None},
    {"ExportFireFox", K::B, &S::ExportFireFox, "", nullptr, F::None},
    {"Limite_Affichage", K::I, &S::Limite_Affichage, "30", nullptr, F::None},
    {"LogCmd", K::B, &S::LogCmd, "", nullptr, F::None},

    // Colours of the 3D view
    {"Couleur_Outil", K::L, &S::Couleur_Outil, "33023", nullptr, F::None},
    {"Couleur_Outil_NC", K::L, &S::Couleur_Outil_NC, "32896", nullptr, F::None},
    {"Couleur_Queue", K::L, &S::Couleur_Queue, "4227200", nullptr, F::None},
    {"Couleur_Porte_Outil", K::L, &S::Couleur_Porte_Outil, "8421440", nullptr, F::None},
    {"Couleur_Broche", K::L, &S::Couleur_Broche, "33023", nullptr, F::None},
    {"Couleur_Cone", K::L, &S::Couleur_Cone, "32768", nullptr, F::None},

    // Cutting data
    {"Matiere_Outil_Defaut", K::T, &S::Matiere_Outil_Defaut, "HSS", nullptr, F::None},
    {"Matiere_Coupe_Defaut", K::T, &S::Matiere_Coupe_Defaut, "GENERAL", nullptr, F::None},
    {"Groupe_Utilisation_Defaut", K::T, &S::Groupe_Utilisation_Defaut, "STANDARD", nullptr, F::None},
    {"Methode_Utilisation_Defaut", K::T, &S::Methode_Utilisation_Defaut, "STANDARD", nullptr, F::None},
    {"CorrectionVcFz", K::B, &S::CorrectionVcFz, "", nullptr, F::None},

    // Tebis TXF
    {"Version_Tebis", K::S, &S::Version_Tebis, "1.1", nullptr, F::WholeNumber},
    {"Chemin_Export_Tebis", K::P, &S::Chemin_Export_Tebis, "", nullptr, F::None},
    {"Ecriture_Repertoire", K::B, &S::Ecriture_Repertoire, "", nullptr, F::None},
    {"MergeCuttingCondition", K::B, &S::MergeCuttingCondition, "", nullptr, F::None},
    {"TebisExportFileName", K::B, &S::TebisExportFileName, "", nullptr, F::None},
    {"ForceAppairageTebis", K::B, &S::ForceAppairageTebis, "", nullptr, F::None},

    // PowerMill
    {"Version_PowerMill", K::I, &S::Version_PowerMill, "16", nullptr, F::WholeNumber},
    {"Chemin_Holder_PowerMill", K::P, &S::Chemin_Holder_PowerMill, "", nullptr, F::None},
    {"Chemin_Macro_PowerMill", K::P, &S::Chemin_Macro_PowerMill, "", nullptr, F::None},
    {"Fichier_Database_PowerMill", K::P, &S::Fichier_Database_PowerMill, "", nullptr, F::None},
    {"InchPowerMill", K::B, &S::InchPowerMill, "", nullptr, F::None},
    {"FolderPowerMill", K::B, &S::FolderPowerMill, "", nullptr, F::None},
    {"ForcerEcriturePowerMill", K::B, &S::ForcerEcriturePowerMill, "", nullptr, F::None},
    {"LancementMacroAutomatique", K::B, &S::LancementMacroAutomatique, "", nullptr, F::None},
    {"LgChampPowerMill", K::I, &S::LgChampPowerMill, "50", nullptr, F::None},
    {"ExportDatabasePowerMill", K::B, &S::ExportDatabasePowerMill, "", nullptr, F::None},
    {"ExportMacroCourbePowerMill", K::B, &S::ExportMacroCourbePowerMill, "", nullptr, F::None},
    {"ExportMacroCourbeDGKPowerMill", K::B, &S::ExportMacroCourbeDGKPowerMill, "", nullptr, F::None},
    {"ExportCourbePicPowerMill", K::B, &S::ExportCourbePicPowerMill, "", nullptr, F::None},

    // WorkNC
    {"Version_WNC", K::I, &S::Version_WNC, "0", nullptr, F::WholeNumber | F::NotNegative},
    {"Chemin_HolderWnc", K::P, &S::Chemin_HolderWnc, "", "Chemin_Holder", F::None},
    {"Chemin_ToolLibWnc", K::P, &S::Chemin_ToolLibWnc, "", "ToolLibWnc", F::None},
    {"LectureHLX", K::B, &S::LectureHLX, "", nullptr, F::None},
    {"ExportHLX", K::B, &S::ExportHLX, "", nullptr, F::None},
    {"ExportStructHLDBase", K::B, &S::ExportStructHLDBase, "", nullptr, F::None},
    {"ImportationSpindle", K::B, &S::ImportationSpindle, "", nullptr, F::None},
    {"POManquant", K::B, &S::POManquant, "", nullptr, F::None},
    {"Niveau_Relecture_Wkz", K::P, &S::Niveau_Relecture_Wkz, "", nullptr, F::None},
    {"Niveau_Matiere_Wkz", K::I, &S::Niveau_Matiere_Wkz, "", nullptr, F::None},
    {"Niveau_Machine_Wkz", K::I, &S::Niveau_Machine_Wkz, "", nullptr, F::None},
    {"Niveau_Operation_Wkz", K::I, &S::Niveau_Operation_Wkz, "", nullptr, F::None},
    {"AllOccurence", K::B, &S::AllOccurence, "", nullptr, F::None},
    {"ExportAllOccurence", K::B, &S::ExportAllOccurence, "", nullptr, F::None},
    {"ExportFullParamStructure", K::B, &S::ExportFullParamStructure, "", nullptr, F::None},
    {"ImportOutilComment", K::B, &S::ImportOutilComment, "", nullptr, F::None},
    {"HolderRemarque", K::B, &S::HolderRemarque, "", nullptr, F::None},
    {"Action_Importation_Automatique", K::B, &S::Action_Importation_Automatique, "", nullptr, F::None},

    // VERICUT
    {"NameVericutShank", K::T, &S::NameVericutShank, "", nullptr, F::None},
    {"TransformationTypeVericut", K::B, &S::TransformationTypeVericut, "", nullptr, F::None},
    {"VericutMultiHolder", K::B, &S::VericutMultiHolder, "", nullptr, F::None},
    {"VericutFormatTap", K::B, &S::VericutFormatTap, "", nullptr, F::None},
    {"VericutGestionParentID", K::B, &S::VericutGestionParentID, "", nullptr, F::None},

    // Profile editor and geometry files
    {"Action_Mirror", K::B, &S::Action_Mirror, "", nullptr, F::None},
    {"Action_Explode", K::B, &S::Action_Explode, "", nullptr, F::None},
    {"Action_Utilisation_CutNoCut", K::B, &S::Action_Utilisation_CutNoCut, "", nullptr, F::None},
    {"Action_Analyse_Cut", K::B, &S::Action_Analyse_Cut, "", nullptr, F::None},
    {"Format_IGES", K::I, &S::Format_IGES, "1", nullptr, F::None},
    {"Option_IGES_Cone", K::B, &S::Option_IGES_Cone, "", nullptr, F::None},
    {"Optim_Profil_GDML", K::B, &S::Optim_Profil_GDML, "", nullptr, F::None},
    {"Lecture_Profil_SVG", K::B, &S::Lecture_Profil_SVG, "", nullptr, F::None},

    // Other formats and controllers
    {"InchMasterCam", K::B, &S::InchMasterCam, "", nullptr, F::None},
    {"RemarkAsNameMastercam", K::B, &S::RemarkAsNameMastercam, "", nullptr, F::None},
    {"RemarkAsNameNX", K::B, &S::RemarkAsNameNX, "", nullptr, F::None},
    {"TopSolidRecreateHolder", K::B, &S::TopSolidRecreateHolder, "", nullptr, F::None},
    {"Export_Every_Cutting_Condition_CSV", K::B, &S::Export_Every_Cutting_Condition_CSV, "", nullptr, F::None},
    {"Niveau_Import_CSV", K::I, &S::Niveau_Import_CSV, "", nullptr, F::None},
    {"Type_CSV", K::I, &S::Type_CSV, "1", nullptr, F::None},
    {"Type_Donnees_CSV", K::I, &S::Type_Donnees_CSV, "1", nullptr, F::None},
    {"Heidenhain_Format_Export_Tool", K::I, &S::Heidenhain_Format_Export_Tool, "", nullptr, F::None},
    {"Heidenhain_Creation_Assemblage", K::I, &S::Heidenhain_Creation_Assemblage, "", nullptr, F::None},
    {"Heidenhain_Repertoire", K::P, &S::Heidenhain_Repertoire, ".", nullptr, F::None},
    {"CnMeasStandard", K::I, &S::CnMeasStandard, "", nullptr, F::None},
    {"CnMeasManual", K::I, &S::CnMeasManual, "", nullptr, F::None},
    {"CnExportStandard", K::I, &S::CnExportStandard, "", nullptr, F::None},
    {"MeasTypeDevice", K::I, &S::MeasTypeDevice, "", nullptr, F::None},

    // Machining sequences (gammes) and the CAM link
    {"Chemin_Gamme", K::P, &S::Chemin_Gamme, "Gammes", nullptr, F::None},
    {"Chemin_Documentation", K::P, &S::Chemin_Documentation, "Documentation", nullptr, F::None},
    {"Chemin_Fichier_Image_Piece", K::P, &S::Chemin_Fichier_Image_Piece, "Images/Pieces", nullptr, F::None},
    {"Chemin_Fichier_Image_Operation", K::P, &S::Chemin_Fichier_Image_Operation, "Images/Operations", nullptr,
     F::None},
    {"Chemin_Fichier_Icone", K::P, &S::Chemin_Fichier_Icone, "Images/Icones", nullptr, F::None},
    {"Chemin_Modeles_CAO", K::P, &S::Chemin_Modeles_CAO, "CAO", nullptr, F::None},
    {"Chemin_Bruts_CAO", K::P, &S::Chemin_Bruts_CAO, "CAO", nullptr, F::None},
    {"Chemin_Macros_FAO", K::P, &S::Chemin_Macros_FAO, "Macros", nullptr, F::None},
    {"Chemin_Projets_FAO", K::P, &S::Chemin_Projets_FAO, "Projets", nullptr, F::None},
    {"Chemin_Definition_Outils", K::P, &S::Chemin_Definition_Outils, "Def_Tool", nullptr, F::None},
    {"FiltreRayon", K::S, &S::FiltreRayon, "0.49", nullptr, F::None},
    {"FiltreProfondeur", K::S, &S::FiltreProfondeur, "9.99", nullptr, F::None},
    {"TolEbauche", K::S, &S::TolEbauche, "0.05", nullptr, F::None},
    {"SurepEbauche", K::S, &S::SurepEbauche, "", nullptr, F::None},
    {"SurepFinition", K::S, &S::SurepFinition, "", nullptr, F::None},
    {"TolFinition", K::S, &S::TolFinition, "0.01", nullptr, F::None},
    {"RepProg", K::T, &S::RepProg, "", nullptr, F::None},
    {"NomOperationFAO", K::T, &S::NomOperationFAO, "@Id_Op_@Name_Op_D@Diam", nullptr, F::None},
    {"Gamme_OnlyAssm", K::B, &S::Gamme_OnlyAssm, "", nullptr, F::None},
    {"Gamme_OnlyValidData", K::B, &S::Gamme_OnlyValidData, "", nullptr, F::None},
    {"UtilisationTemplate", K::B, &S::UtilisationTemplate, "", nullptr, F::None},
};

// The record is built from the table above, so the first call must come once that table exists:
// not from the initializer of a global in another source file, which may run earlier.
Settings& instance()
{
    // Runs once, even when several threads make the first call together. Path defaults are worked
    // out here as full texts and are not recomputed until resetSettings().
    static Settings s = defaultSettings();
    return s;
}

// A path default: the program folder, or a file or folder below it.
QString pathDefault(const char* rel)
{
    // Needs a text that is not empty, which the caller checks with hasDefault(); an empty one
    // would give the program folder with a stray "/" at its end.
    const QString r = QString::fromUtf8(rel);
    // "." would otherwise give "<prog>/."; Heidenhain_Repertoire uses it to mean the folder
    // itself.
    if (r == QLatin1String("."))
        return places::programFolder();
    // Only joins texts, without looking at the disk: "cnf/pluglist.txt" becomes
    // "<prog>/cnf/pluglist.txt" whether or not the file exists.
    return places::programFolder() + QLatin1Char('/') + r;
}

// Tells a row without a default ("" or a null pointer) from one whose default happens to be zero.
// ActionDblClic has "0", so it has a default and a negative value can be put back to 0;
// Niveau_Matiere_Wkz has "", so its value is left as read.
bool hasDefault(const SettingInfo& info)
{
    // The pointer is tested first, as the second test reads the character it points to.
    return info.defaultText && *info.defaultText;
}

// Numbers of the table's defaults are plain decimal texts.
double defaultNumber(const SettingInfo& info)
{
    return QString::fromLatin1(info.defaultText).toDouble();
}

} // namespace

// Hands out the live record, not a copy: what a caller writes through the reference is seen by
// every later reader.
Settings& settings()
{
    return instance();
}

void resetSettings()
{
    // Assigns into the existing record rather than making another, so references taken earlier
    // from settings() stay valid and show the new values.
    instance() = defaultSettings();
}

// Starts from the initializers of the struct and lets the table write over them. Where both give a
// value the table wins, so a default changed only in the struct has no effect here.
Settings defaultSettings()
{
    Settings s;
    for (const SettingInfo& info : catalogue) {
        // A row without a default keeps the struct's own initializer; applySettingDefault() would
        // clear it instead.
        if (hasDefault(info))
            applySettingDefault(s, info);
    }
    return s;
}

// The rows hold pointers to members, not values, so a caller can walk them against any Settings
// record, not just the process's.
const std::vector<SettingInfo>& settingsCatalogue()
{
    return catalogue;
}

// Goes through the table row by row and compares with letter case. Older names are not looked at:
// "Chemin_HolderWnc" is found, "Chemin_Holder" is not. The row belongs to the table, so the
// pointer must not be deleted.
const SettingInfo* findSetting(const QString& name)
{
    for (const SettingInfo& info : catalogue) {
        if (name == QLatin1String(info.name))
            return &info;
    }
    return nullptr;
}

// The C++ type of the field picks the conversion, not the row's kind; a row whose kind does not
// fit its field would be written in the form of the field.
QString settingStoredText(const Settings& s, const SettingInfo& info)
{
    return std::visit(
        [&](auto member) -> QString {
            const auto& v = s.*member;
            using V = std::decay_t<decltype(v)>;
            // Texts and paths go out exactly as they are held, so a path default is written with
            // the program folder in it.
            if constexpr (std::is_same_v<V, QString>)
                return v;
            else if constexpr (std::is_same_v<V, bool>)
                return vb::CStr(v);
            else if constexpr (std::is_same_v<V, int>)
                return vb::Str(v);
            else
                return vb::Str(v);
        },
        info.field);
}

// Never reports a bad text: a vb::RuntimeError from a conversion is caught here, and the field
// gets false or 0 in its place.
void setSettingFromStored(Settings& s, const SettingInfo& info, const QString& stored)
{
    std::visit(
        [&](auto member) {
            auto& v = s.*member;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                v = stored;
            } else if constexpr (std::is_same_v<V, bool>) {
                // Anything that is neither a Boolean word nor a number is off.
                try {
                    // A blank text is settled as off before CBool is asked, so the conversion only
                    // sees a text with something in it.
                    v = !stored.trimmed().isEmpty() && vb::CBool(stored);
                } catch (const vb::RuntimeError&) {
                    v = false;
                }
            } else {
                const bool whole = info.flags & SettingInfo::WholeNumber;
                try {
                    // Val takes the leading number, so "12abc" gives 12 for LimiteErreur. With
                    // WholeNumber, IsNumeric must accept the whole text first: the same "12abc"
                    // gives 0 for Version_PowerMill, which then takes its default 16.
                    const double d = whole ? (vb::IsNumeric(stored) ? vb::Val(stored) : 0.0) : vb::Val(stored);
                    if constexpr (std::is_same_v<V, float>)
                        v = vb::CSng(d);
                    else if (info.kind == SettingKind::I)
                        v = vb::CInt(d);
                    else
                        v = vb::CLng(d);
                } catch (const vb::RuntimeError&) {
                    // Out of range: the setting reads 0 and takes its default.
                    v = 0;
                }
            }
        },
        info.field);
}

// Only answers the question and changes nothing; the caller applies the default. It can't tell a 0
// the user chose from one left by an unreadable text: LimiteErreur at 0 goes back to 10, while -1
// stays, as that row is not NotNegative.
bool settingWantsDefault(const Settings& s, const SettingInfo& info)
{
    // Without a default there is nothing to put back, so a 0 in Niveau_Import_CSV or an empty
    // RepProg stands as a real value.
    if (!hasDefault(info))
        return false;
    return std::visit(
        [&](auto member) -> bool {
            const auto& v = s.*member;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                // A file named with another letter case is the same file to the
                // program's other look-ups.
                if (info.flags & SettingInfo::DefaultWhenNoFile) {
                    // An empty text is answered here, before any search of the disk.
                    if (v.isEmpty())
                        return true;
                    const QString found = places::findCaseInsensitive(v);
                    // A folder of that name does not count as the file. The path found serves only
                    // for this test; the setting keeps its own spelling.
                    return found.isEmpty() || !QFileInfo(found).isFile();
                }
                return v.isEmpty();
            } else if constexpr (std::is_same_v<V, bool>) {
                // Off can't be told from never set, so a Boolean is left as it was read.
                return false;
            } else {
                // Must come before the test for 0, which a negative number would pass as a good
                // value: ActionDblClic at -1 is caught here and goes back to 0.
                if ((info.flags & SettingInfo::NotNegative) && v < 0)
                    return true;
                return v == 0;
            }
        },
        info.field);
}

// Overwrites the field whatever it holds. A row without a default is emptied, switched off or set
// to 0, so the result depends on the row alone and not on the earlier value.
void applySettingDefault(Settings& s, const SettingInfo& info)
{
    std::visit(
        [&](auto member) {
            auto& v = s.*member;
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                // Only kind P is placed below the program folder: "tool.xml" becomes
                // "<prog>/tool.xml", while "Notepad.exe", a T, stays a bare name.
                if (!hasDefault(info))
                    v.clear();
                else if (info.kind == SettingKind::P)
                    v = pathDefault(info.defaultText);
                else
                    v = QString::fromUtf8(info.defaultText);
            } else if constexpr (std::is_same_v<V, bool>) {
                // The default text is not read for a Boolean: "True" in the table would still give
                // off.
                v = false;
            } else if constexpr (std::is_same_v<V, float>) {
                v = hasDefault(info) ? float(defaultNumber(info)) : 0.0f;
            } else {
                // The cast drops any decimals, so an int row needs a whole number as its default.
                // A double holds each 32-bit integer exactly, so colours such as 8421440 pass
                // through unchanged.
                v = hasDefault(info) ? int(defaultNumber(info)) : 0;
            }
        },
        info.field);
}

QString settingDefaultStoredText(const SettingInfo& info)
{
    // A scratch record: the default is put in it and read back by the usual conversions, so the
    // text has the same form as a saved value and the process's settings are not touched.
    Settings s;
    applySettingDefault(s, info);
    // Only texts and paths come back empty when they have no default. A Boolean or a number goes
    // on and gives the stored form of false or 0.
    if (!hasDefault(info) && (info.kind == SettingKind::T || info.kind == SettingKind::P))
        return QString();
    return settingStoredText(s, info);
}
