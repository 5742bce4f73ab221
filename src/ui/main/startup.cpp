#include "ui/main/startup.h"

#include "core/commun.h"
#include "core/mdleval.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "cutting/cutting_hooks.h"
#include "cutting/gestion_conditions_usinage.h"
#include "geometry/aa_module_conversion_profils.h"
#include "geometry/tournage_opengl.h"
#include "libfiles/lecture_tebis_tset.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/aa_module_conversion.h"
#include "model/aa_module_conversion_magasin.h"
#include "model/assemblage.h"
#include "model/assemblagedetection.h"
#include "model/library.h"
#include "model/magasin.h"
#include "model/tables_lecture.h"
#include "model/lecture_pluglist_v33.h"
#include "model/traduction.h"
#include "ui/main/chargement_outil.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace Demarrage {

using Ressource::MyLoadResString;

namespace {

struct Valeurs {
    double pi = 0;
    double radToDeg = 0;
    double degToRad = 0;
    QString chemin;
    int modeDebug = 0;
};

Valeurs& valeurs()
{
    static Valeurs v;
    return v;
}

Services parDefaut()
{
    Services s;
    s.lireTraduction = [] { Traduction::Lecture_Traduction(settings().Fichier_Traduction); };
    return s;
}

Services& etat()
{
    static Services s = parDefaut();
    return s;
}

void appeler(const std::function<void()>& f)
{
    if (f)
        f();
}

QStringList textes(std::initializer_list<int> numeros)
{
    QStringList l;
    for (int n : numeros)
        l << MyLoadResString(n);
    return l;
}

// A message of the command line: a plain box titled with the program's title.
void message(const QString& texte)
{
    ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::None, MyLoadResString(3));
}

QStringList plage(int premier, int dernier)
{
    QStringList l;
    for (int n = premier; n <= dernier; ++n)
        l << MyLoadResString(n);
    return l;
}

} // namespace

double& Pi() { return valeurs().pi; }
double& RadToDeg() { return valeurs().radToDeg; }
double& DegToRad() { return valeurs().degToRad; }
QString& CheminProgramme() { return valeurs().chemin; }
int& ModeDebug() { return valeurs().modeDebug; }

Services& services() { return etat(); }
void servicesParDefaut() { etat() = parDefaut(); }

void Constantes()
{
    const double pi = 4.0 * std::atan(1.0);
    RadToDeg() = 180.0 / pi;
    DegToRad() = pi / 180.0;
    Pi() = pi;
    FiltreActif() = 0;
    // Numeric fields accept "pi".
    mdlEval::Definir_Variable(QStringLiteral("pi"), pi);
}

void Conditions_Assemblage()
{
    AssemblageDetection::NiveauAssemblage() = 3;
    AssemblageDetection::PlugSup().clear();
    AssemblageDetection::LgMiniAssemblage() = 0;
}

bool Installer_Bibliotheque_Defaut()
{
    const QString cible = places::programPath(QStringLiteral("tool.xml"));
    if (QFileInfo::exists(cible))
        return false;
    // The copied cnf/ first; an older program folder whose cnf/ predates the
    // sample library still gets it from the shipped folder.
    QStringList sources{places::cnfPath(QStringLiteral("tool.xml"))};
    const QString livre = places::shippedCnfFolder();
    if (!livre.isEmpty())
        sources << livre + QStringLiteral("/tool.xml");
    for (const QString& source : sources) {
        if (QFileInfo(source).isFile() && QFile::copy(source, cible)) {
            // A copy of a read-only installation must stay writable.
            QFile::setPermissions(cible, QFile::permissions(cible) | QFileDevice::WriteOwner);
            return true;
        }
    }
    return false;
}

void Lire_Configuration()
{
    cutting::installHooks();
    // Turning a component into the cutter's shank needs the cutter's body
    // profile, which the profile module draws up.
    Assemblage::installerProfilCorps(AA_Module_Conversion::Creer_Profil_Corps);
    // Turning tools read from a library file get their holder and insert meshes.
    LECTURE_XML::Services().Creer_Maillage_Outil_Tournage = Tournage_OpenGL::Creer_Maillage_Outil_Tournage;
    // A library read only in part: the box says what a save will do with it.
    LECTURE_XML::Services().Dire_Fin_Anticipee = DocumentBibliotheque::Dire_Fin_Anticipee;
    // The assembly filter and the cutting-data search show what they kept in
    // the flat tree, groups open.
    Assemblage::hooks().remplirArbrePlat = [] { Chargement_outil::Remplir_Arbre_Plat(1); };
    Assemblage::hooks().remplirArbrePlatCompte = [] { Chargement_outil::Remplir_Arbre_Plat(0); };
    Assemblage::hooks().detailOutil = [] { Chargement_outil::Detail_Outil(0); };
    AA_Module_Conversion::magasinHooks().remplirArbreLibrairie = [] { Chargement_outil::Remplir_Arbre_Librairie(); };
    Traduction::hooks().remplirArbreRepertoires = [] { Chargement_outil::Remplir_Arbre_Repertoires(); };
    Gestion_Conditions_usinage::hooks().filtreActif = [] { FiltreActif() = -1; };
    Gestion_Conditions_usinage::hooks().remplirArbrePlat = [] { Chargement_outil::Remplir_Arbre_Plat(1); };
    // ".txf" files are tried as magazines first; the document commands see the machine magazine.
    DispatchFormats::lecteurs().Lecture_TSet_TXF = LECTURE_TEBIS::Lecture_TSet_TXF;
    DocumentBibliotheque::services().viderMagasin = [] { MagasinCourant().viderPoches(); };
    Commun::Lecture_Config_Registre();
    Installer_Bibliotheque_Defaut();
}

void Charger_Connexions()
{
    Tables_Lecture::Charger([] { appeler(etat().lireTraduction); });
}

QString Texte_Ligne_Commande(const QStringList& arguments)
{
    QString texte = arguments.join(QLatin1Char(' '));
    texte.remove(QLatin1Char('"'));
    return texte;
}

void Ouvrir_Bibliotheque_Defaut()
{
    Librairie().Import_Folders.clear();
    QString chemin;
    DocumentBibliotheque::Init_Librairie_outil(chemin);
}

void Lire_Ligne_Commande(const QString& commande)
{
    QString texte = commande;
    texte.remove(QLatin1Char('"'));
    if (texte == QLatin1String("Debug")) {
        ModeDebug() = 1;
        Ouvrir_Bibliotheque_Defaut();
        return;
    }
    const QFileInfo fichier(texte);
    if (texte.isEmpty()) {
        Ouvrir_Bibliotheque_Defaut();
        return;
    }
    if (!fichier.isFile()) {
        // The user named a file: say that it was not there before showing
        // another library in its place.
        message(Ressource::MyLoadResString(19952).arg(texte));
        Ouvrir_Bibliotheque_Defaut();
        return;
    }
    AA_Module_Conversion::Vider_Librairie();
    // Relative names inside the file (holder and model files) are found beside it.
    QDir::setCurrent(fichier.absolutePath());
    const DispatchFormats::Issue issue = DispatchFormats::Ouvrir_Fichier(fichier.absoluteFilePath());
    if (!issue.lu) {
        // The reader has said why. The program goes on as a start without a
        // file does, on the default library, which stays its own file: a
        // save can never write an empty library over it.
        message(Ressource::MyLoadResString(19953).arg(fichier.absoluteFilePath()));
        Ouvrir_Bibliotheque_Defaut();
        return;
    }
    // Anything but a library of this program's own format (or a magazine
    // document, which becomes its own file) is an import: it has no file
    // until the user saves it, and never goes over the default library.
    DocumentBibliotheque::SansFichier() = !issue.document;
}

QStringList Noms_Listes_Fixes()
{
    return {QStringLiteral("ComboTypeA"),   QStringLiteral("ComboTypeB"),      QStringLiteral("ComboRotation"),
            QStringLiteral("ComboSubType"), QStringLiteral("ComboSubTypeTap"), QStringLiteral("ComboUsage"),
            QStringLiteral("ComboTypePas"), QStringLiteral("ComboSerie")};
}

QStringList Elements_Liste_Fixe(const QString& nom)
{
    if (nom == QLatin1String("ComboTypeA")) {
        QStringList l;
        for (int c = 1; c <= 6; ++c)
            l << AA_Module_Conversion::Texte_Type_Composant(c);
        return l;
    }
    if (nom == QLatin1String("ComboTypeB")) {
        QStringList l;
        for (int c = 1; c <= AA_Module_Conversion::TypeOutilMax; ++c)
            l << AA_Module_Conversion::Texte_Type_Outil(c);
        return l;
    }
    if (nom == QLatin1String("ComboRotation"))
        return textes({3300, 3301});
    if (nom == QLatin1String("ComboSubType"))
        return plage(3900, 3903);
    if (nom == QLatin1String("ComboSubTypeTap"))
        return plage(3950, 3980);
    if (nom == QLatin1String("ComboUsage"))
        return plage(3500, 3517);
    if (nom == QLatin1String("ComboTypePas"))
        return textes({3310, 3311, 3312, 3313, 3314, 3315, 3316, 3317, 3307, 3308, 3309, 3318});
    if (nom == QLatin1String("ComboSerie"))
        return QStringList{QString()} + plage(1701, 1705);
    return {};
}

} // namespace Demarrage
