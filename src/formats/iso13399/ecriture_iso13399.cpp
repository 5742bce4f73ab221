#include "formats/iso13399/ecriture_iso13399.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

#include "core/cp1252.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/refus_nombre.h"
#include "core/ressource.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "formats/iso13399/ecriture_step_ap214.h"
#include "formats/iso13399/ecriture_step_ap214_2d.h"
#include "formats/iso13399/ecriture_step_classification.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/contour_composant.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "model/toolliste.h"

namespace ECRITURE_STEP {

namespace {

// The unit instance of an inch cutter's lengths, written after the common
// block in its file only.
constexpr int UnitePouce = 13;

using ECRITURE_STEP_AP214::Texte_STEP;

void ligne(Sortie& f, const QString& texte) { f.line(Cp1252::encode(texte)); }
QString id(int n) { return QLatin1Char('#') + QString::number(n); }

} // namespace

void Ecrire_Entete(Sortie& f, const QString& nom, const QString& fichier)
{
    ECRITURE_STEP_AP214::Ecrire_Entete_Schema(f, nom, fichier, QStringLiteral("CUTTING_TOOL_SCHEMA_ARM"));
}

void Ecrire_Bloc_Commun(Sortie& f)
{
    const QDateTime t = ECRITURE_STEP_AP214::Horodatage_Courant();
    const QString date = t.toString(QStringLiteral("yyyy-MM-dd"));
    const QString heure = t.toString(QStringLiteral("HH:mm:ss"));
    const QString lignes[] = {
        QStringLiteral("#1=LANGUAGE ($, 'eng');"),
        QStringLiteral("#2=LANGUAGE ($, 'fra');"),
        QStringLiteral("#3=LANGUAGE ($, 'deu');"),
        QString(),
        QStringLiteral("#10=UNIT('mm');"),
        QStringLiteral("#11=UNIT('deg');"),
        QStringLiteral("#12=UNIT('kg');"),
        QString(),
        QStringLiteral("#20=CARTESIAN_POINT((0.,0.,0.));"),
        QStringLiteral("#21=DIRECTION((1.,0.,0.));"),
        QStringLiteral("#22=DIRECTION((0.,1.,0.));"),
        QStringLiteral("#23=DIRECTION((0.,0.,1.));"),
        QString(),
        QStringLiteral("#30=CARTESIAN_COORDINATE_SPACE_3D((#10,#11));"),
        QStringLiteral("#31=TRANSFORMATION_3D(#21,#22,#20,#23);"),
        QString(),
        QStringLiteral("#40=DATE_TIME('") + date + QStringLiteral("','") + heure + QStringLiteral("');"),
        QString(),
        // The program's own organisation and contact, not a real person's.
        QStringLiteral("#50=ORGANIZATION($,'CMP001','Tallemo','none',$,'www.tallemo.example');"),
        QStringLiteral("#51=PERSON('tallemo','contact@tallemo.example');"),
        QStringLiteral("#52=PERSON_IN_ORGANIZATION(#50,#51,'EMP001',$,'employee');"),
        QString(),
    };
    for (const QString& l : lignes)
        ligne(f, l);
}

int Type_Relu(int numType)
{
    // The end mill's class stands for every mill, the last one for any type
    // without a class of its own: the reader takes both for end mills.
    const QString classe = Code_Classe(numType);
    if (classe == QLatin1String("71E01A05D27A8") || classe == QLatin1String("71E01A0608FE4"))
        return 2;
    return Correspondance_Classification_outil(classe);
}

QString Code_Classe(int numType)
{
    switch (numType) {
    case 1:
    case 2:
    case 23: return QStringLiteral("71E01A05D27A8");
    case 4: return QStringLiteral("71EF07E083383");
    case 5: return QStringLiteral("71E01A073CA28");
    case 7: return QStringLiteral("71E01A069566C");
    case 9: return QStringLiteral("71E01A0A5355D");
    case 10: return QStringLiteral("71E01A07BC535");
    case 13: return QStringLiteral("71E01A067F73C");
    case 21: return QStringLiteral("71E01A06BF88D");
    case 22: return QStringLiteral("71E01A05B627B");
    case 25: return QStringLiteral("71E01A065F635");
    case 27: return QStringLiteral("71EF07E037025");
    default: return QStringLiteral("71E01A0608FE4");
    }
}

int Ecrire_Classification(Sortie& f, int n, int numType)
{
    ligne(f, id(n + 1) + QStringLiteral("=PLIB_CLASS_REFERENCE('") + Code_Classe(numType) +
                 QStringLiteral("','0112/1///13399__001','001');"));
    ligne(f, id(n + 2) + QStringLiteral("=GENERAL_CLASSIFICATION(") + id(n + 1) + QStringLiteral(",$,'/IGNORE',$,'/IGNORE');"));
    return n + 2;
}

int Ecrire_Propriete(Sortie& f, int n, int definition, const QString& code, const QString& nomValeur,
                     int classification, const QString& valeur, int unite)
{
    ligne(f, QString());
    ligne(f, id(n + 1) + QStringLiteral("=PLIB_PROPERTY_REFERENCE('") + Texte_STEP(code) + QStringLiteral("', ") +
                 id(classification - 1) + QStringLiteral(", '001');"));
    // A length in inches allows its own unit; every other property the
    // millimetre, as it always did.
    ligne(f, id(n + 2) + QStringLiteral("=PROPERTY((") + id(unite == UnitePouce ? UnitePouce : 10) +
                 QStringLiteral("), $, '/IGNORE', ") + id(n + 1) +
                 QStringLiteral(", '/IGNORE', '/IGNORE');"));
    ligne(f, id(n + 3) + QStringLiteral("=NUMERICAL_VALUE('") + Texte_STEP(nomValeur) + QStringLiteral("', $, ") +
                 id(unite) + QStringLiteral(", '") + Texte_STEP(valeur) + QStringLiteral("');"));
    ligne(f, id(n + 4) + QStringLiteral("=PROPERTY_VALUE_REPRESENTATION(") + id(n + 2) + QStringLiteral(",$,$,") +
                 id(n + 3) + QStringLiteral(",$);"));
    ligne(f, id(n + 5) + QStringLiteral("=CLASSIFICATION_ASSOCIATION(") + id(classification) + QLatin1Char(',') +
                 id(definition) + QStringLiteral(",$,$);"));
    ligne(f, id(n + 6) + QStringLiteral("=PROPERTY_VALUE_ASSOCIATION($,") + id(definition) + QLatin1Char(',') +
                 id(n + 4) + QStringLiteral(",$,$);"));
    return n + 6;
}

int Ecrire_Document(Sortie& f, int n, int item, const QString& fichier, const QString& document,
                    const QString& titre)
{
    const QString F = Texte_STEP(fichier);
    const QString D = Texte_STEP(document);
    auto l = [&](int k, const QString& texte) { ligne(f, id(n + k) + QLatin1Char('=') + texte); };
    auto r = [&](int k) { return id(n + k); };
    ligne(f, QString());
    l(1, QStringLiteral("DOCUMENT_FORMAT_PROPERTY('ISO 8859-1','ISO 10303-214',$);"));
    l(2, QStringLiteral("STRING_WITH_LANGUAGE('") + Texte_STEP(titre) + QStringLiteral(" = ") + F +
             QStringLiteral("', #1);"));
    l(3, QStringLiteral("MULTI_LANGUAGE_STRING((), ") + r(2) + QStringLiteral(");"));
    l(4, QStringLiteral("STRING_WITH_LANGUAGE('description', #1);"));
    l(5, QStringLiteral("MULTI_LANGUAGE_STRING((), ") + r(4) + QStringLiteral(");"));
    l(6, QStringLiteral("STRING_WITH_LANGUAGE('version_description', #1);"));
    l(7, QStringLiteral("MULTI_LANGUAGE_STRING((), ") + r(6) + QStringLiteral(");"));
    l(8, QStringLiteral("DOCUMENT(") + r(5) + QStringLiteral(", '") + D + QStringLiteral("', ") + r(3) +
             QStringLiteral(");"));
    l(9, QStringLiteral("DOCUMENT_VERSION(") + r(8) + QStringLiteral(", ") + r(7) + QStringLiteral(", '1');"));
    l(10, QStringLiteral("DIGITAL_DOCUMENT(") + r(9) + QStringLiteral(", (), $, $, $, '") + D +
              QStringLiteral("', $, $, (") + r(13) + QStringLiteral("));"));
    // The models lie beside the exchange file: the folder ".\", its
    // backslash doubled as STEP strings write it.
    l(11, QStringLiteral("DOCUMENT_LOCATION_PROPERTY('.\\\\');"));
    l(12, QStringLiteral("EXTERNAL_FILE_ID_AND_LOCATION('") + F + QStringLiteral("', ") + r(11) + QStringLiteral(");"));
    l(13, QStringLiteral("DIGITAL_FILE($, $, $, (") + r(12) + QStringLiteral("), ") + r(1) + QStringLiteral(", '") + D +
              QStringLiteral("', $, '1');"));
    l(14, QStringLiteral("DOCUMENT_ASSIGNMENT(") + r(9) + QStringLiteral(", ") + id(item) +
              QStringLiteral(", 'geometric description');"));
    l(15, QStringLiteral("EXTERNAL_GEOMETRIC_MODEL($,") + r(13) + QStringLiteral(",#30,'MODEL of Tool',$);"));
    return n + 15;
}

void Ecrire_Fin(Sortie& f) { ECRITURE_STEP_AP214::Ecrire_Fin(f); }

} // namespace ECRITURE_STEP

namespace ECRITURE_ISO13399 {

namespace {

using textlines::LineWriter;

// Fixed instance numbers of a cutter's file.
constexpr int Item = 100;
constexpr int Definition = 102;
constexpr int DernierItem = 108;

struct Propriete {
    const char* code;
    const char* nom;
    QString valeur;
    int unite;
};

using ECRITURE_STEP::UnitePouce;

bool enPouces(const Cutter& c) { return c.Unit.trimmed().toUpper() == QLatin1String("IN"); }

// A plunge angle that is not a straight plunge (none, or 90).
bool plongee(const Cutter& c) { return c.PlungeAng != 0 && c.PlungeAng != 90; }

// The properties of a cutter, those of every cutter first, then those of its type.
QList<Propriete> proprietes(const Cutter& c)
{
    // A value names its unit: an inch cutter's lengths are written in inches
    // under the inch unit, and come back an inch cutter of the same lengths.
    const bool pouce = enPouces(c);
    const auto longueur = [pouce](float v) { return vb::CStr(pouce ? float(double(v) / 25.4) : v); };
    const int u = pouce ? UnitePouce : 10;
    QList<Propriete> p = {
        {"71D084653E57F", "cutting diameter", longueur(c.Diameter), u},
        {"71EBB33490FDA", "usable length", longueur(c.UseableLen), u},
        {"71CF29862B277", "shank diameter", longueur(c.ShankDiam), u},
        {"71DCCC27DEF53", "length chip flute", longueur(c.CutEdgeLen), u},
        {"71DCCFEBB883E", "flute count", vb::CStr(c.EdgeNr), 10},
        {"71D078EB7C086", "overall length", longueur(c.TotalLen), u},
        {"71DCD394BB20E", "protruding Length", longueur(c.Length), u},
    };
    if (c.NumType == 1 || c.NumType == 2) {
        p.append({"71DD6C8ACA503", "corner radius", longueur(c.CornerRad), u});
        p.append({"71DF1538632D9", "ramping angle maximum", vb::CStr(c.PlungeAng), 10});
    } else if (plongee(c) && AA_Module_Conversion::Calcul_TypeTool(c.NumType) == 0) {
        // The ramping angle is a milling tool's: any other mill read back as
        // an end mill (7- and 10-parameter, free-form cutters...) keeps its own.
        p.append({"71DF1538632D9", "ramping angle maximum", vb::CStr(c.PlungeAng), 10});
    }
    // A drill's point, and the point or countersink angle of any other
    // cutter that has one (a spot drill, a flat-bottomed counterbore, a
    // tapered mill read back as an end mill).
    if (c.NumType == 7 || c.PointAng != 0)
        p.append({"71DCCC4FEF366", "point angle", vb::CStr(c.PointAng), 11});
    return p;
}

void journal(const char* procedure, const QString& quoi)
{
    ModuleGeneral::Message_Statut(QStringLiteral("Error in Subroutine : ") + QLatin1String(procedure) +
                                  QStringLiteral(" -> ") + quoi);
}

// The file of a component or an assembly: header, common block, end.
QByteArray fichierSansItem(const QString& nom, const QString& fichier)
{
    LineWriter f;
    ECRITURE_STEP::Ecrire_Entete(f, nom, fichier);
    ECRITURE_STEP::Ecrire_Bloc_Commun(f);
    ECRITURE_STEP::Ecrire_Fin(f);
    return f.bytes();
}

QString dans(const QString& chemin, const QString& nom) { return QFileInfo(chemin).path() + QLatin1Char('/') + nom; }

// Builds the files with `corps` and puts them in place together; any failure
// is logged under the procedure's name with the element's (`nom`) and
// nothing is written.
int exporter(const char* procedure, const QString& nom, const std::function<QList<Fichier>()>& corps)
{
    QString erreur;
    try {
        if (Enregistrer_Ensemble(corps(), &erreur))
            return Ecrit;
    } catch (const vb::RuntimeError& e) {
        erreur = e.description();
    }
    journal(procedure, erreur + QStringLiteral(" : ") + nom);
    return Echec;
}

void contourRequis(int nombre, const char* quoi)
{
    if (nombre < 2)
        throw vb::RuntimeError(vb::InvalidCall, QString::fromUtf8(quoi));
}

// A name for the temporary copy of `chemin` in its folder, not in use.
QString temporaire(const QString& chemin)
{
    const QFileInfo info(chemin);
    for (;;) {
        // A name at the file system's limit leaves room for the dot and the ending.
        const QString suite = QStringLiteral(".~") + QString::number(QRandomGenerator::global()->generate(), 36);
        const QString t = info.path() + QStringLiteral("/.") +
                          Fonction::Nom_Fichier_Coupe(info.fileName(), 1 + suite.size()) + suite;
        if (!QFileInfo::exists(t))
            return t;
    }
}

} // namespace

QString Identifiant_Item(int numero)
{
    return QLatin1Char('T') + QString::number(numero).rightJustified(5, QLatin1Char('0'));
}

void Ecrire_Fichier_Outil(LineWriter& f, const Cutter& cutter, int numero, const QString& fichier)
{
    Ecrire_Fichier_Outil(f, cutter, numero, fichier,
                         {ECRITURE_STEP_AP214::Nom_Fichier_3D(cutter.Ident),
                          ECRITURE_STEP_AP214::Nom_Fichier_2D(cutter.Ident)});
}

void Ecrire_Fichier_Outil(LineWriter& f, const Cutter& cutter, int numero, const QString& fichier,
                          const Noms_Modeles& modeles)
{
    const QString I = Identifiant_Item(numero);
    ECRITURE_STEP::Ecrire_Entete(f, cutter.Ident, fichier);
    ECRITURE_STEP::Ecrire_Bloc_Commun(f);
    if (enPouces(cutter)) {
        f.line(Cp1252::encode(QLatin1Char('#') + QString::number(UnitePouce) + QStringLiteral("=UNIT('inch');")));
        f.line(QByteArray());
    }
    const QString item[] = {
        QStringLiteral("#100=ITEM(#105,'") + I + QStringLiteral("',#103);"),
        QStringLiteral("#101=ITEM_VERSION(#100,$,'") + I + QStringLiteral("-A');"),
        QStringLiteral("#102=ITEM_DEFINITION((),#101,'") + I + QStringLiteral("-A-1',$);"),
        QStringLiteral("#103=MULTI_LANGUAGE_STRING ((), #104);"),
        QStringLiteral("#104=STRING_WITH_LANGUAGE ('") + ECRITURE_STEP_AP214::Texte_STEP(cutter.Ident) +
            QStringLiteral("', #2);"),
        QStringLiteral("#105=MULTI_LANGUAGE_STRING ((), #106);"),
        QStringLiteral("#106=STRING_WITH_LANGUAGE('milling tool',#1);"),
        QStringLiteral("#107=SPECIFIC_ITEM_CLASSIFICATION((#100),'tool item',$);"),
        QStringLiteral("#108=PERSON_ORGANIZATION_ASSIGNMENT(#52,$,(#100),'creator');"),
    };
    for (const QString& l : item)
        f.line(Cp1252::encode(l));
    int n = ECRITURE_STEP::Ecrire_Classification(f, DernierItem, cutter.NumType);
    const int classification = n;
    f.line(Cp1252::encode(QLatin1Char('#') + QString::number(n + 1) + QStringLiteral("=CLASSIFICATION_ASSOCIATION(#") +
                          QString::number(classification) + QStringLiteral(",#102,$,$);")));
    ++n;
    for (const Propriete& p : proprietes(cutter))
        n = ECRITURE_STEP::Ecrire_Propriete(f, n, Definition, QLatin1String(p.code), QLatin1String(p.nom),
                                            classification, p.valeur, p.unite);
    n = ECRITURE_STEP::Ecrire_Document(f, n, Item, modeles.m3d, QStringLiteral("F1"), QStringLiteral("3D model"));
    ECRITURE_STEP::Ecrire_Document(f, n, Item, modeles.m2d, QStringLiteral("F1"), QStringLiteral("2D profil"));
    ECRITURE_STEP::Ecrire_Fin(f);
}

namespace {

// The header line that says which element a model file was written for.
QByteArray ligneDescription(const QByteArray& modele)
{
    const QByteArray tete = QByteArrayLiteral("FILE_DESCRIPTION(");
    textlines::LineReader lignes(modele);
    QByteArrayView l;
    while (lignes.next(l)) {
        if (l.startsWith(tete))
            return l.toByteArray();
        if (l == QByteArrayView("DATA;"))
            break;
    }
    return {};
}

// Whether the model file `chemin` may be written: there is none, or it is
// this element's own model from an earlier export (its header names the same
// element). Another file there (another element's model, which that
// element's exchange file names; a file of another program; a file that
// cannot be read) is no place for it. A folder of that name stops the export
// as it always did (the files are put in place together or not at all).
bool modeleLibre(const QString& chemin, const QByteArray& description)
{
    const QFileInfo info(chemin);
    if ((!info.exists() && !info.isSymLink()) || info.isDir())
        return true;
    if (!info.isFile() || description.isEmpty())
        return false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The header is the file's first lines; a model file is never rewritten
    // just to be read.
    return ligneDescription(f.read(64 * 1024)) == description;
}

// The names of the element's two models: "<name>_3D.stp" and
// "<name>_2D.stp", or, when either is no place for them, the first of
// "<name>_2_3D.stp", "<name>_3_3D.stp"... whose two files are.
Noms_Modeles nomsModeles(const QString& chemin, const QString& ident, const QByteArray& modele3d,
                         const QByteArray& modele2d)
{
    const QString dossier = QFileInfo(chemin).path() + QLatin1Char('/');
    const QByteArray d3 = ligneDescription(modele3d);
    const QByteArray d2 = ligneDescription(modele2d);
    Noms_Modeles n{ECRITURE_STEP_AP214::Nom_Fichier_3D(ident), ECRITURE_STEP_AP214::Nom_Fichier_2D(ident)};
    QString base = n.m3d;
    base.chop(int(sizeof("_3D.stp")) - 1);
    for (int k = 2; !(modeleLibre(dossier + n.m3d, d3) && modeleLibre(dossier + n.m2d, d2)); ++k) {
        const QString autre = base + QLatin1Char('_') + QString::number(k);
        n = {autre + QStringLiteral("_3D.stp"), autre + QStringLiteral("_2D.stp")};
    }
    return n;
}

// The element's models take names of their own: said on the status line and
// counted for the box after the write.
void nomsPropres(const QString& chemin, const QString& ident, const Noms_Modeles& n)
{
    if (n.m3d == ECRITURE_STEP_AP214::Nom_Fichier_3D(ident))
        return;
    ++Pertes_Ecriture().modelesRenommes;
    ModuleGeneral::Message_Statut(Ressource::MyLoadResString(21695).arg(
        ident, n.m3d, n.m2d, QFileInfo(chemin).path() + QLatin1Char('/') + ECRITURE_STEP_AP214::Nom_Fichier_3D(ident)));
}

// One case the file could not carry. Only counted: the export writes one
// element at a time and its box names it; the log keeps the write's errors.
void perte(int& compteur, int, const QString&)
{
    ++compteur;
}
} // namespace

Pertes& Pertes_Ecriture()
{
    static Pertes p;
    return p;
}

int Export_STP_Tool(const QString& chemin, const Cutter& cutter, int numero)
{
    Noms_Modeles modeles;
    const int r = exporter("Export_STP_Tool", cutter.Ident, [&] {
        // The contours are made on a copy and checked before anything is
        // written: a cutter that cannot be modelled gets no file at all.
        Cutter copie = cutter;
        if (copie.NbProfilFF == 0)
            AA_Module_Conversion::Creer_Profil_Outil(copie, 0);
        if (copie.NbProfil == 0)
            AA_Module_Conversion::Creer_Profil_Corps(copie);
        contourRequis(copie.NbProfilFF, "Aucun contour de coupe : l'outil ne peut pas être modélisé");
        contourRequis(copie.NbProfil, "Aucun contour de corps : l'outil ne peut pas être modélisé");

        const QString fichier = QFileInfo(chemin).fileName();
        LineWriter p21, m3d, m2d;
        ECRITURE_STEP_AP214::Ecrire_Modele_Outil(m3d, copie, fichier);
        ECRITURE_STEP_AP214::Ecrire_Profil_2D_Outil(m2d, copie, fichier);
        modeles = nomsModeles(chemin, cutter.Ident, m3d.bytes(), m2d.bytes());
        Ecrire_Fichier_Outil(p21, cutter, numero, fichier, modeles);
        return QList<Fichier>{{chemin, p21.bytes()},
                              {dans(chemin, modeles.m3d), m3d.bytes()},
                              {dans(chemin, modeles.m2d), m2d.bytes()}};
    });
    if (r == Ecrit) {
        nomsPropres(chemin, cutter.Ident, modeles);
        Pertes& p = Pertes_Ecriture();
        const QString& n = cutter.Ident;
        if (ECRITURE_STEP::Type_Relu(cutter.NumType) != cutter.NumType)
            perte(p.types, 21154, n);
        if (!cutter.Remark.trimmed().isEmpty())
            perte(p.remarques, 21101, n);
        if (!cutter.OrigineFolder.isEmpty())
            perte(p.dossiers, 21102, n);
        if (cutter.NbCutPara > 0)
            perte(p.jeux, 21103, n);
        if (cutter.Number != 0)
            perte(p.numeros, 21104, n);
        if (!cutter.IDN.trimmed().isEmpty())
            perte(p.idn, 21105, n);
        if (!cutter.RotDir.trimmed().isEmpty())
            perte(p.sens, 21530, n);
        if (cutter.NbProfil > 0)
            perte(p.contours, 21500, n);
        if (cutter.Pitch != 0 || !cutter.ThreadType.trimmed().isEmpty())
            perte(p.filetages, 21502, n);
        if (model::cotesOutil(cutter))
            perte(p.cotes, 21587, n);
        // The ramping angle is a milling tool's property: a drill's or a
        // tap's plunge angle has no place in the file.
        if (plongee(cutter) && cutter.NumType != 1 && cutter.NumType != 2 &&
            AA_Module_Conversion::Calcul_TypeTool(cutter.NumType) != 0)
            perte(p.plongees, 23206, n);
        // No property holds a setting length: it comes back as none, which
        // stands for the length.
        if (cutter.SettingLen != 0 && cutter.SettingLen != cutter.Length)
            perte(p.reglages, 21574, n);
        model::compterDetails(p.autres, cutter, model::Emporte());
    }
    return r;
}

int Export_STP_Comp(const QString& chemin, const Holder& composant)
{
    Noms_Modeles modeles;
    const int r = exporter("Export_STP_Comp", composant.Ident, [&] {
        const QString fichier = QFileInfo(chemin).fileName();
        QList<Fichier> fichiers{{chemin, fichierSansItem(composant.Ident, fichier)}};
        // The models show the shape every stack writer gives the component:
        // its outline closed on the axis (a holder's edge alone would turn
        // into a surface open at both ends), else the cone of its length and
        // couplings; only a component with neither has no model.
        Holder forme = composant;
        forme.Profil = model::Forme_Composant(composant);
        forme.NbProfil = forme.Profil.count();
        if (forme.NbProfil < 2)
            return fichiers;
        LineWriter m3d, m2d;
        ECRITURE_STEP_AP214::Ecrire_Modele_Composant(m3d, forme, fichier);
        ECRITURE_STEP_AP214::Ecrire_Profil_2D_Composant(m2d, forme, fichier);
        modeles = nomsModeles(chemin, composant.Ident, m3d.bytes(), m2d.bytes());
        fichiers.append({dans(chemin, modeles.m3d), m3d.bytes()});
        fichiers.append({dans(chemin, modeles.m2d), m2d.bytes()});
        return fichiers;
    });
    if (r == Ecrit) {
        perte(Pertes_Ecriture().nonRelus, 21155, composant.Ident);
        if (modeles.m3d.isEmpty())
            perte(Pertes_Ecriture().sansForme, 22600, composant.Ident);
        else
            nomsPropres(chemin, composant.Ident, modeles);
    }
    return r;
}

int Export_STP_Assm(const QString& chemin, const Tool& assemblage)
{
    const int r = exporter("Export_STP_Assm", assemblage.Ident, [&] {
        return QList<Fichier>{{chemin, fichierSansItem(assemblage.Ident, QFileInfo(chemin).fileName())}};
    });
    if (r == Ecrit)
        perte(Pertes_Ecriture().nonRelus, 21155, assemblage.Ident);
    return r;
}

bool Enregistrer_Ensemble(const QList<Fichier>& fichiers, QString* erreur)
{
    auto echec = [erreur](const QString& pourquoi) {
        if (erreur)
            *erreur = pourquoi;
        return false;
    };
    QSet<QString> cibles;
    for (const Fichier& x : fichiers) {
        const QString cible = QDir::cleanPath(QFileInfo(x.chemin).absoluteFilePath());
        if (x.chemin.isEmpty() || cibles.contains(cible))
            return echec(QStringLiteral("Deux fichiers pour un même chemin : ") + x.chemin);
        // A folder in the way would stop the last step half-way.
        if (QFileInfo(x.chemin).isDir())
            return echec(QStringLiteral("Un dossier porte ce nom : ") + x.chemin);
        cibles.insert(cible);
    }

    QStringList temporaires;
    auto nettoyer = [&temporaires](qsizetype depuis) {
        for (qsizetype i = depuis; i < temporaires.size(); ++i)
            QFile::remove(temporaires[i]);
    };
    for (const Fichier& x : fichiers) {
        const QString t = temporaire(x.chemin);
        QString pourquoi;
        // The user knows the file, not its hidden copy, and a copy is
        // written only once it is in place below.
        const textlines::SavingFor pour(x.chemin);
        if (!textlines::saveFileAtomically(t, x.octets, &pourquoi)) {
            nettoyer(0);
            return echec(x.chemin + QStringLiteral(" : ") + pourquoi);
        }
        temporaires.append(t);
    }
    // Every file is whole on the disk: each temporary copy replaces its
    // target in one step.
    for (qsizetype i = 0; i < fichiers.size(); ++i) {
        if (std::rename(QFile::encodeName(temporaires[i]).constData(),
                        QFile::encodeName(fichiers[i].chemin).constData()) != 0) {
            const QString pourquoi = QString::fromLocal8Bit(std::strerror(errno));
            nettoyer(i);
            return echec(fichiers[i].chemin + QStringLiteral(" : ") + pourquoi);
        }
        textlines::noteFileWritten(fichiers[i].chemin);
    }
    return true;
}

} // namespace ECRITURE_ISO13399
