/*
 * Maps file extensions to the functions that open them and holds the replaceable tables of readers
 * and writers. Ouvrir_Fichier() takes the extension, finds its row in table(), checks that the
 * reader is there, runs the row's opener and then decides on the tree rebuild and the modified
 * mark. Openers fetch their reader from the shared state behind lecteurs() at each call, so a
 * reader replaced at run time takes effect without rebuilding the table of formats. The last
 * functions count the magazine's pockets and show the totals in the status bar.
 */
#include "ui/main/dispatch_formats.h"

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/lecture_ncsimul_lib.h"
#include "formats/cam1/lecture_ncsimul_nxf.h"
#include "formats/cam1/lecture_vericut_modeles.h"
#include "formats/cam1/lecture_vericut_tls.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_ftt.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "formats/cam2/ecriture_powermill_fichiers.h"
#include "formats/cam2/ecriture_powermill_macro.h"
#include "formats/cam2/lecture_esprit.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/cam2/lecture_hsm.h"
#include "formats/cam2/lecture_openmind.h"
#include "formats/cam2/lecture_powermill.h"
#include "formats/cam2/lecture_powermill_database.h"
#include "formats/cam2/lecture_solidcam.h"
#include "formats/cam2/lecture_tlv_solidcam.h"
#include "formats/cam2/lecture_xml_solidcam.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/iso13399/lecture_din4000.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "formats/iso13399/lecture_toolassemblies.h"
#include "formats/tables/ecriture_bdci_xml.h"
#include "formats/tables/ecriture_csv.h"
#include "formats/tables/ecriture_heidenhain.h"
#include "formats/tables/ecriture_siemens.h"
#include "formats/tables/lecture_bdci.h"
#include "formats/tables/lecture_catia.h"
#include "formats/tables/lecture_csv_generique.h"
#include "formats/tables/lecture_featurecam.h"
#include "formats/tables/lecture_heidenhain.h"
#include "formats/tables/lecture_mastercam.h"
#include "formats/tables/lecture_missler.h"
#include "formats/tables/lecture_nx.h"
#include "formats/tables/lecture_pokolm.h"
#include "formats/tables/lecture_siemens.h"
#include "formats/tables/lecture_sql_tdm.h"
#include "formats/tables/lecture_wintool.h"
#include "geometry/export_stl.h"
#include "geometry/import_stl.h"
#include "libfiles/ecriture_powermill.h"
#include "libfiles/ecriture_tebis_tset.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/ecriture_xml_tallemo.h"
#include "libfiles/liaison_powermill.h"
#include "libfiles/lecture_tebis.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion.h"
#include "model/fonction_recherche.h"
#include "model/library.h"
#include "profile_editor/ecriture_iges.h"
#include "profile_editor/lecture_svg.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/fonction_gestion_bibliotheque.h"

#include <QFileInfo>

namespace DispatchFormats {

using Ressource::MyLoadResString;

namespace {

// The readers that are part of the program.
Lecteurs defauts()
{
    // Neither Lecture_TSet_TXF nor Ouvrir_Dessin is set here; the code below that uses them tests
    // them first. Besides filling the returned table, this function links the WorkNC folder batch
    // to the readers, so each call has that side effect.
    Lecteurs l;
    l.Lecture_Librairie_TXF = [](const QString& chemin, bool nouvelle, const QString& origine) {
        // The two library readers code a new library differently: -1 here for TXF, 1 for XML
        // below, and 0 in both when nouvelle is false.
        return LECTURE_TEBIS::Lecture_Librairie_TXF(chemin, nouvelle ? -1 : 0, origine);
    };
    l.Lecture_Librairie_XML = [](const QString& chemin, bool nouvelle, const QString& origine) {
        return LECTURE_XML::Lecture_Librairie_XML(chemin, nouvelle ? 1 : 0, origine);
    };
    l.Import_Composant_STL = [](const QString& chemin) { Import_STL::Import_Composant_STL(chemin); };
    // The drawing readers answer -1 for a file that is not of their format
    // and SVG 3 for a path it cannot follow: the menu's texts for an
    // unrecognised (6) and an invalid (4) file.
    l.Lecture_GDML = [](const QString& chemin, bool assemblage, int index) {
        const int r = LECTURE_GDML::Lecture_GDML(chemin, assemblage, index);
        return r == -1 ? 4 : r;
    };
    l.Lecture_SVG = [](const QString& chemin, bool profils, int mode, int index) {
        const int r = LECTURE_SVG::Lecture_SVG(chemin, profils, mode, index);
        return r == -1 ? 6 : r == 3 ? 4 : r;
    };
    l.Lecture_SQL_TDM = LECTURE_SQL_TDM::Lecture_SQL_TDM;
    l.Format_Fichier_CATIA = LECTURE_CATIA::Format_Fichier_CATIA;
    l.Lecture_CATIA_Chapter = LECTURE_CATIA::Lecture_CATIA_Chapter;
    l.Lecture_CATIA_ObjectPath = LECTURE_CATIA::Lecture_CATIA_ObjectPath;
    l.Lecture_Archive_Siemens = LECTURE_SIEMENS::Lecture_Archive_Siemens;
    l.Lecture_Tool_T = LECTURE_HEIDENHAIN::Lecture_Tool_T;
    // Units come from the definition file's factors: the inch flag is not used.
    l.Lecture_CSV_Generique = [](const QString& chemin, bool nouvelle, bool) {
        return LECTURE_CSV_GENERIQUE::Lecture_CSV_Generique(chemin, nouvelle);
    };
    l.Lecture_ISO13399 = [](const QString& chemin) {
        LECTURE_ISO13399::Installer_Import();
        return LECTURE_ISO13399::Lecture_ISO13399(chemin);
    };
    l.Lecture_DIN4000 = LECTURE_XML_DIN4000::Lecture_DIN4000;
    l.Lecture_MachiningCloud = LECTURE_XML_MachiningCloud::Lecture_MachiningCloud;
    l.Lecture_Zoller = LECTURE_XML_ZOLLER::Lecture_Zoller;
    l.Lecture_TopSolid = LECTURE_XML_TopSolid::Lecture_TopSolid;
    l.Lecture_CTX = LECTURE_WORKNC::Lecture_CTX;
    l.Lecture_FTT = LECTURE_WORKNC_FTT::Lecture_FTT;
    l.Lecture_HLD = LECTURE_WORKNC::Lecture_HLD;
    l.Lecture_HLX = LECTURE_WORKNC::Lecture_HLX;
    l.Lecture_RGH = LECTURE_WORKNC::Lecture_RGH;
    l.Lecture_WKZ = LECTURE_WORKNC::Lecture_WKZ;
    l.Lecture_PMLTH = LECTURE_PowerMill::Lecture_PMLTH;
    l.Lecture_Base_PowerMill = LECTURE_PowerMill_DATABASE::Lecture_Base_PowerMill;
    l.VersionBasePowerMill = [] { return QString::number(LECTURE_PowerMill_DATABASE::VersionBasePowerMill()); };
    l.Lecture_HyperMILL_XML = LECTURE_OPENMIND::Lecture_HyperMILL_XML;
    // SolidCAM: the XML export and the CSV tool table. The .tlv reader rewrites
    // its file in memory, so the menu's rewrite step before it stays empty.
    l.Lecture_SolidCAM_XML = LECTURE_XML_SOLIDCAM::Lecture_SolidCAM_XML;
    l.Lecture_SolidCAM_CSV = LECTURE_SOLIDCAM::Lecture_SolidCAM_CSV;
    l.Lecture_Fusion360_JSON = LECTURE_FUSION360::Lecture_Fusion360_JSON;
    l.Lecture_SolidCAM_TLV = LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLV;
    l.Lecture_SolidCAM_TLS = LECTURE_TLV_SOLIDCAM::Lecture_SolidCAM_TLS;
    l.Lecture_HSMLIB = LECTURE_HSM::Lecture_HSMLIB;
    l.Lecture_Esprit_ETL = [](const QString& chemin, bool nouvelle) {
        return LECTURE_Esprit::Lecture_Esprit_ETL(chemin, nouvelle ? 1 : 0);
    };
    l.Lecture_Pokolm = LECTURE_Pokolm::Lecture_Pokolm;
    // The drawings go through the profile editor its window installed.
    l.Lecture_WinTool_Export = LECTURE_WINTOOL::Lecture_WinTool_Export;
    l.Lecture_NX_DAT = LECTURE_NX::Lecture_NX_DAT;
    l.Lecture_FeatureCAM_TDB = LECTURE_FEATURECAM::Lecture_FeatureCAM_TDB;
    l.Lecture_FeatureCAM_XML = LECTURE_FEATURECAM_XML::Lecture_FeatureCAM_XML;
    l.Lecture_Missler = LECTURE_Missler::Lecture_Missler;
    l.Lecture_BDCI = LECTURE_BDCI::Lecture_BDCI;
    l.Lecture_Mastercam = LECTURE_Mastercam::Lecture_Mastercam;
    l.Lecture_Porte_Outils_Mastercam = LECTURE_Mastercam::Lecture_Porte_Outils_Mastercam;
    l.Type_Fichier_PLY = [](const QString& chemin) { return LECTURE_VERICUT::Type_Fichier_PLY(chemin); };
    l.Lecture_PLY_Binaire = [](const QString& chemin) { LECTURE_VERICUT::Lecture_PLY_Binaire(chemin); };
    l.Lecture_PLY_Texte = [](const QString& chemin) { LECTURE_VERICUT::Lecture_PLY_Texte(chemin); };
    l.Lecture_Vericut_XML = LECTURE_VERICUT::Lecture_Vericut_XML;
    l.Lecture_NCSimul_Lib = [](const QString& chemin, bool nouvelle, bool pouce) {
        return LECTURE_NCSIMUL_LIB::Lecture_NCSimul_Lib(chemin, nouvelle ? 1 : 0, pouce ? 1 : 0);
    };
    l.Lecture_Vericut_TLS = LECTURE_VERICUT_TLS::Lecture_Vericut_TLS;
    l.Lecture_NXF = [](const QString& chemin, bool nouvelle, bool pouce) {
        return LECTURE_NCSIMUL::Lecture_NXF(chemin, nouvelle ? 1 : 0, pouce ? 1 : 0);
    };
    l.Lecture_Repertoire = [](const QString& dossier, const QString& motif, int& fichiers, int& dossiers,
                              bool recursif) {
        // The reader works on a local copy, so a change it makes to the path does not reach the
        // caller's string.
        QString d = dossier;
        return LECTURE_WORKNC::Lecture_Repertoire(d, motif, fichiers, dossiers, recursif);
    };
    // The folder batch reaches the WorkNC readers through this table, so a
    // reader installed later is used at once; one that is missing leaves its
    // files counted only.
    LECTURE_WORKNC::Lecteurs& wnc = LECTURE_WORKNC::lecteurs();
    // These lambdas call lecteurs() when they run, not now: on first use this function is still
    // initialising the static behind it, and entering that initialisation again would be undefined
    // behaviour. The 1 returned for a missing reader comes without a message, unlike lire(), so a
    // batch over many files does not open a box for each.
    wnc.Lecture_WKZ = [](const QString& chemin, bool hlx, const QString& niveau, const QString& unite) {
        const auto& f = lecteurs().Lecture_WKZ;
        return f ? f(chemin, hlx, niveau, unite) : 1;
    };
    wnc.Lecture_HLD = [](const QString& chemin, int mode, float diametre) {
        const auto& f = lecteurs().Lecture_HLD;
        return f ? f(chemin, mode, diametre) : 1;
    };
    wnc.Lecture_RGH = [](const QString& chemin, const QString& unite) {
        const auto& f = lecteurs().Lecture_RGH;
        return f ? f(chemin, unite) : 1;
    };
    wnc.Lecture_HLX = [](const QString& chemin, bool drapeau) {
        const auto& f = lecteurs().Lecture_HLX;
        return f ? f(chemin, drapeau) : 1;
    };
    return l;
}

// The writers that are part of the program.
Ecrivains ecrivainsDefauts()
{
    Ecrivains e;
    e.Ecriture_Librairie_XML = ECRITURE_XML::Ecriture_Librairie_XML;
    e.Ecriture_Librairie_TXF = ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF;
    e.Ecriture_Librairie_TXF_Repertoires = ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF_Repertoires;
    e.Ecriture_Element_TXF = ECRITURE_TEBIS_TXF::Ecriture_Element_TXF;
    e.Documentation_XML_Assemblage = ECRITURE_XML_TALLEMO::Documentation_XML_Assemblage;
    e.Export_Selection_STL = Export_STL::Export_Selection_STL;
    e.SaveIgesContour = SaveIgesTXF::SaveIgesContour;
    e.Lancement_Macro_PowerMill = ECRITURE_PowerMill::Lancement_Macro_PowerMill;
    e.Ecriture_TSet_TXF = ECRITURE_TEBIS_TXF::Ecriture_TSet_TXF;
    e.Ecriture_Macro_Magasin = ECRITURE_PowerMill::Ecriture_Macro_Magasin;
    e.Export_WNC = [](QString& chemin, int mode) { return ECRITURE_WORKNC::Export_WNC(chemin, mode); };
    e.Export_WNC_Assm = [](const QString& chemin, const Tool& a) { return ECRITURE_WORKNC::Export_WNC_Assm(chemin, a); };
    e.Export_Vericut = ECRITURE_XML_VERICUT::Export_Vericut;
    e.Export_NCSimul = ECRITURE_NCSIMUL_LIB::Export_NCSimul;
    e.Export_CSV = ECRITURE_CSV::Export_CSV;
    e.Export_BDCI = ECRITURE_BDCI_XML::Export_BDCI;
    e.Export_Tool_T = ECRITURE_HEIDENHAIN::Export_Tool_T;
    e.Ecriture_Programme_Mesure_Heidenhain = ECRITURE_HEIDENHAIN::Ecriture_Programme_Mesure_Heidenhain;
    e.Export_STP_Comp = ECRITURE_ISO13399::Export_STP_Comp;
    e.Export_STP_Tool = ECRITURE_ISO13399::Export_STP_Tool;
    e.Export_STP_Assm = ECRITURE_ISO13399::Export_STP_Assm;
    e.Export_PMLTH = ECRITURE_PowerMill::Export_PMLTH;
    e.Export_PIC = ECRITURE_PowerMill::Export_PIC;
    e.Ecriture_Programme_Outils_Siemens = ECRITURE_Siemens::Ecriture_Programme_Outils_Siemens;
    e.Ecriture_Programme_Mesure_Siemens = ECRITURE_Siemens::Ecriture_Programme_Mesure_Siemens;
    e.Export_Macro_PowerMill = [](const QString& chemin, int mode, bool sansFin) {
        return ECRITURE_PowerMill::Export_Macro_PowerMill(chemin, mode, sansFin ? 1 : 0);
    };
    return e;
}

// Built at the first call and then kept. Returning a reference lets ecrivains() hand out the table
// for changing single entries and ecrivainsParDefaut() overwrite it as a whole.
Ecrivains& etatEcrivains()
{
    static Ecrivains e = ecrivainsDefauts();
    return e;
}

Lecteurs& etat()
{
    static Lecteurs l = defauts();
    return l;
}

// Every message of the command line: a plain box titled with the program's title.
void message(const QString& texte) { ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::None, MyLoadResString(3)); }
void message(int numero) { message(MyLoadResString(numero)); }

// A reader that is not part of the program yet.
int nonImplemente()
{
    Signaler_Non_Implemente();
    return NonImplemente;
}

// Calls a reader from the table, or reports it as not available when its entry is empty; calling
// an empty std::function would throw std::bad_function_call. The caller then gets NonImplemente,
// after the message box has been shown.
template <typename Fn, typename... Args>
int lire(const Fn& lecteur, Args&&... args)
{
    if (!lecteur)
        return nonImplemente();
    return lecteur(std::forward<Args>(args)...);
}

void effacerSelection()
{
    // The selections were made in the library that has just been replaced, so keeping them could
    // point at a different element or at none.
    ToolListe& lib = Librairie();
    lib.Sel_Comp = 0;
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    lib.Sel_Tset = 0;
}

// Reads an .xml file as a new library. r carries the result to the caller, and the return value
// tells whether the tree must be rebuilt: true for a library, a hyperMILL export or a magazine
// document, false for 0 (text 1425) and for the remaining negative results (text 1426).
bool ouvrirXml(const QString& chemin, int& r)
{
    r = LECTURE_XML::Lecture_Librairie_XML(chemin, 1, QString());
    // The library is the file just read, or (a hyperMILL export) an import.
    if (r == -2)
        Fonction_Gestion_Bibliotheque::Signale_Modification();
    else
        ui::current().setCaption(MyLoadResString(3));
    if (r > 0) {
        effacerSelection();
        settings().Fichier_Lib = chemin;
        DocumentBibliotheque::Apres_Lecture_Librairie(chemin);
        return true;
    }
    switch (r) {
    case -2:
        message(1429);
        r = lire(etat().Lecture_HyperMILL_XML, chemin, true, QString());
        return true;
    case -3:
        // A magazine document: the library now holds its pockets alone. It
        // becomes the default file, so that saving (or Yes at closing)
        // writes it back there instead of replacing the default library by
        // an empty one.
        settings().Fichier_Lib = chemin;
        DocumentBibliotheque::Apres_Lecture_Librairie(chemin);
        return true;
    case 0:
        message(1425);
        return false;
    default:
        message(1426);
        return false;
    }
}

} // namespace

// The TXF kinds that the magazine reader recognises and refuses.
int Texte_TXF_Refuse(int r)
{
    // From -2 to -10 the text number is 1408 - r: -2 gives 1410 and -10 gives 1418. -11 breaks the
    // rule with 1424, and whatever is not listed gets 1420, so a new result code needs its own
    // case here.
    switch (r) {
    case -2: return 1410;
    case -3: return 1411;
    case -4: return 1412;
    case -5: return 1413;
    case -6: return 1414;
    case -7: return 1415;
    case -8: return 1416;
    case -9: return 1417;
    case -10: return 1418;
    case -11: return 1424;
    default: return 1420;
    }
}

namespace {

// Tries the magazine reader first and falls back on the library reader. A result of 1 or more is a
// magazine, whose counts go to the status bar; -1 hands the file to Lecture_Librairie_TXF, whose
// result then replaces r; 0 ends without a message; lower values are refused kinds. For example,
// -4 shows text 1412 and leaves the tree alone.
bool ouvrirTxf(const QString& chemin, int& r)
{
    if (!etat().Lecture_TSet_TXF) {
        r = nonImplemente();
        return false;
    }
    r = etat().Lecture_TSet_TXF(chemin, 0);
    if (r >= 1) {
        Afficher_Compteurs_Magasin();
        return true;
    }
    if (r == -1) {
        r = lire(etat().Lecture_Librairie_TXF, chemin, true, QString());
        return true;
    }
    if (r == 0)
        return false;
    message(Texte_TXF_Refuse(r));
    return false;
}

// Hands the drawing to the function given by Ouvreur_Dessin() instead of a library reader. It
// returns false because there is no tree to rebuild, and sets r to 0, which Ouvrir_Fichier() takes
// together with the .dxf extension as the sign that the file was read.
bool ouvrirDessin(const QString& chemin, int& r)
{
    const auto ouvreur = Ouvreur_Dessin();
    if (!ouvreur) {
        r = nonImplemente();
        return false;
    }
    ToolListe& lib = Librairie();
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    ouvreur(chemin);
    r = 0;
    return false;
}

// The rows whose tree is rebuilt whatever the reader returned; `erreur` is
// the reader's "not of this format" result and `texte` its message.
bool toujours(int r, int erreur, int texte)
{
    // For .rgh, a result of 4 shows text 6005 and a result of 0 shows nothing, but both return
    // true.
    if (r == erreur)
        message(texte);
    return true;
}

std::vector<Format> construireTable()
{
    // Each row gives the extensions, whether the file is a library document, the opener and an
    // optional test that the reader is there. The tests and openers are functions, not stored
    // answers, because the table is built once while the readers can still be replaced afterwards.
    // Lower and upper case are both listed because the search compares exactly.
    std::vector<Format> t;
    // The only row marked as a document and the only one without a test: an empty present is
    // skipped and the opener runs at once.
    t.push_back({{QStringLiteral(".xml"), QStringLiteral(".XML")}, true, ouvrirXml, {}});
    t.push_back({{QStringLiteral(".txf"), QStringLiteral(".TXF")}, false, ouvrirTxf,
                 [] { return bool(etat().Lecture_TSet_TXF); }});
    t.push_back({{QStringLiteral(".dxf"), QStringLiteral(".DXF")}, false, ouvrirDessin,
                 [] { return bool(Ouvreur_Dessin()); }});
    t.push_back({{QStringLiteral(".rgh"), QStringLiteral(".RGH")}, false, [](const QString& c, int& r) {
                     r = lire(etat().Lecture_RGH, c, QStringLiteral("MM"));
                     return toujours(r, 4, 6005);
                 },
                 [] { return bool(etat().Lecture_RGH); }});
    t.push_back({{QStringLiteral(".hld"), QStringLiteral(".HLD")}, false, [](const QString& c, int& r) {
                     r = lire(etat().Lecture_HLD, c, -1, 0.0f);
                     return toujours(r, 4, 6005);
                 },
                 [] { return bool(etat().Lecture_HLD); }});
    t.push_back({{QStringLiteral(".tls"), QStringLiteral(".TLS")}, false, [](const QString& c, int& r) {
                     // A .tls file goes to the XML reader first. When that answers -4, the same
                     // file is given to the second reader, whose result replaces the first. The
                     // row's test looks at the XML reader alone, so a missing second reader is
                     // reported by lire().
                     r = lire(etat().Lecture_Vericut_XML, c);
                     if (r == -4)
                         r = lire(etat().Lecture_Vericut_TLS, c);
                     return toujours(r, -99, 6009);
                 },
                 [] { return bool(etat().Lecture_Vericut_XML); }});
    t.push_back({{QStringLiteral(".wkz"), QStringLiteral(".WKZ")}, false, [](const QString& c, int& r) {
                     r = lire(etat().Lecture_WKZ, c, settings().LectureHLX, settings().Niveau_Relecture_Wkz,
                              QStringLiteral("MM"));
                     return toujours(r, 4, 6006);
                 },
                 [] { return bool(etat().Lecture_WKZ); }});
    t.push_back({{QStringLiteral(".pmlth"), QStringLiteral(".PMLTH")}, false, [](const QString& c, int& r) {
                     r = lire(etat().Lecture_PMLTH, c, settings().InchPowerMill, -1, 0.0f);
                     return toujours(r, 4, 6015);
                 },
                 [] { return bool(etat().Lecture_PMLTH); }});
    return t;
}

} // namespace

Lecteurs& lecteurs() { return etat(); }

std::function<void(const QString& chemin)> Ouvreur_Dessin()
{
    // An opener installed in the table wins over the profile editor; with neither, the empty
    // function returned makes the .dxf row count as not present. The result is a copy, so it stays
    // callable even if the table is reset meanwhile.
    if (etat().Ouvrir_Dessin)
        return etat().Ouvrir_Dessin;
    if (EditeurProfil::Disponible())
        return [](const QString& chemin) { EditeurProfil::Ouvrir_Dessin(chemin); };
    return {};
}

// Assigns into the existing object, so references obtained from lecteurs() stay valid, while
// readers installed since are replaced or dropped.
void lecteursParDefaut() { etat() = defauts(); }

void Signaler_Non_Implemente() { message(3160); }

Ecrivains& ecrivains() { return etatEcrivains(); }

void ecrivainsParDefaut() { etatEcrivains() = ecrivainsDefauts(); }

const std::vector<Format>& table()
{
    static const std::vector<Format> t = construireTable();
    return t;
}

QString Extension(const QString& chemin)
{
    // fileName() drops the folder first, so a point in a folder name is not taken for an
    // extension. The point is part of the result: outils.v2.xml gives .xml, and outils gives an
    // empty string.
    const QString nom = QFileInfo(chemin).fileName();
    const int point = nom.lastIndexOf(QLatin1Char('.'));
    return point < 0 ? QString() : nom.mid(point);
}

// Opens a file by its extension and fills an Issue for the caller: reconnu for a known extension,
// resultat for the opener's code, arbre when a tree rebuild was requested, lu when the file counts
// as read. The first matching row decides, and the loop ends there.
Issue Ouvrir_Fichier(const QString& chemin)
{
    Issue issue;
    const QString extension = Extension(chemin);
    for (const Format& f : table()) {
        if (!f.extensions.contains(extension)) // exact letter case
            continue;
        // Set before the test for the reader, so the caller can tell a known format whose reader
        // is absent from an unknown extension.
        issue.reconnu = true;
        if (f.present && !f.present()) {
            issue.resultat = nonImplemente();
            return issue;
        }
        // Every reader takes CR LF, LF and lone CR line ends: the file is read
        // as it is, never rewritten.
        CompteRendu::Effacer();
        issue.arbre = f.ouvrir(chemin, issue.resultat);
        // Nothing of the format in the file: told once, the library left as
        // it was and no tree rebuilt.
        if (CompteRendu::Signale()) {
            // Effacer() ran just before the opener, so what is told here comes from this file.
            // Returning now also skips the modified mark below, and lu and document keep their
            // initial values.
            CompteRendu::Dire();
            issue.arbre = false;
            return issue;
        }
        // The drawing row rebuilds no tree: the profile editor took the file.
        issue.lu = issue.arbre || (f.extensions.contains(QStringLiteral(".dxf")) && issue.resultat == 0);
        // A hyperMILL export behind ".xml" (-2) is an import like any other.
        issue.document = issue.lu && f.document && issue.resultat != -2;
        if (issue.arbre) {
            ui::current().requestTreeRebuild();
            if (!f.document)
                Fonction_Gestion_Bibliotheque::Signale_Modification();
        }
        return issue;
    }
    // The two texts enclose the extension as it stands in the file name, so a mixed case such as
    // .Xml, which matches neither .xml nor .XML, shows up in the message.
    message(MyLoadResString(1402) + extension + MyLoadResString(1403));
    return issue;
}

// Counts the filled pockets of the magazine; one with neither Name nor Ident is an empty place.
// With three pockets, one having a Name, one only an Ident and one nothing, the result is 2.
int Outils_Dans_Magasin()
{
    const ToolListe& lib = Librairie();
    int n = 0;
    // Pockets are numbered from 1. The smaller of the two sizes is the limit, so an NB_Tset larger
    // than count() does not carry the loop past the stored entries.
    for (int i = 1; i <= std::min(lib.NB_Tset, lib.Tsets.count()); ++i)
        n += !lib.Tsets[i].Name.isEmpty() || !lib.Tsets[i].Ident.isEmpty();
    return n;
}

// Counts the filled pockets whose tool is found in the library. It skips the same empty pockets as
// Outils_Dans_Magasin(), and each pocket adds at most 1 even if both an assembly and a cutter bear
// its name, so the result cannot exceed that count.
int Outils_Trouves_Magasin()
{
    const ToolListe& lib = Librairie();
    int n = 0;
    for (int i = 1; i <= std::min(lib.NB_Tset, lib.Tsets.count()); ++i) {
        const Tset& p = lib.Tsets[i];
        if (p.Name.isEmpty() && p.Ident.isEmpty())
            continue;
        // Linked to its element, or (a magazine read with its library and
        // not validated yet) an assembly or a cutter of its name is there.
        const bool lie = (p.Correspondance == 1 && lib.Cutters.valid(p.Adresse)) ||
                         (p.Correspondance == 2 && lib.Tools.valid(p.Adresse));
        // Each search gets its own copy of the folder, so a change made by the first cannot affect
        // the second or the library. The searches run only for a pocket that is not linked, and
        // the cutter search only when no assembly matched. An unlinked pocket with just an Ident
        // is not counted.
        QString dossier = p.Folder, dossierOutil = p.Folder;
        n += lie || (!p.Name.isEmpty() && (Fonction_Recherche::Trouve_Assemblage(p.Name, dossier) > 0 ||
                                           Fonction_Recherche::Trouve_Outil(p.Name, dossierOutil) > 0));
    }
    return n;
}

// Shows the pocket count and the found count in status panels 1 and 2. Functions installed in the
// document services come first, each tested on its own; where one is missing, its count is taken
// from the library.
void Afficher_Compteurs_Magasin()
{
    const DocumentBibliotheque::Services& s = DocumentBibliotheque::services();
    // The tools the library's magazine holds and those of them found in the
    // library: the machine table alone holds nothing for a magazine filled
    // in the window or opened with the library.
    const int poches = s.nbPochesMagasin ? s.nbPochesMagasin() : Outils_Dans_Magasin();
    const int trouves = s.compteOutilsTrouves ? s.compteOutilsTrouves() : Outils_Trouves_Magasin();
    ui::current().setStatus(1, QString::number(poches) + MyLoadResString(2014));
    ui::current().setStatus(2, QString::number(trouves) + MyLoadResString(2015));
}

} // namespace DispatchFormats
