// The ISO 13399 exchange file of a cutter, a component or an assembly, with
// the 3D model and the 2D profile written beside it: golden files, the tool
// classes and property blocks by type, the 2D curves, the read-back through
// the program's own readers, and the exports that fail without leaving any
// file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/settings.h"
#include "core/refus_nombre.h"
#include "core/textlines.h"
#include "formats/iso13399/ecriture_iso13399.h"
#include "formats/iso13399/ecriture_step_ap214.h"
#include "formats/iso13399/ecriture_step_ap214_2d.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "formats/iso13399/lecture_iso13399_import.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "contours_essai.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

namespace E = ECRITURE_STEP_AP214;
namespace X = ECRITURE_ISO13399;

namespace {

using essai::contour;
using essai::Pt;
using essai::composant;

// The flat end mill of the 3D model's golden file (R 5, cut length 20, the
// default body of a 12 mm shank, 60 long) with the dimensions of its item.
Cutter fraisePlate()
{
    Cutter c;
    c.Ident = QStringLiteral("FR10");
    c.NumType = 2;
    c.Type = QStringLiteral("ENDCUTTER");
    c.Diameter = 10;
    c.UseableLen = 30;
    c.ShankDiam = 12;
    c.CutEdgeLen = 20;
    c.EdgeNr = 2;
    c.TotalLen = 60;
    c.Length = 40;
    c.CornerRad = 0.5f;
    c.PlungeAng = 2.5f;
    c.ProfilFF = contour({{0, 0, "C"}, {5, 0, "C"}, {5, 20, "C"}, {0, 20, "C"}});
    c.NbProfilFF = 4;
    return c;
}

// A twist drill without contours: both are built for the models.
Cutter foret()
{
    Cutter c;
    c.Ident = QStringLiteral("Foret D8");
    c.NumType = 7;
    c.Type = QStringLiteral("TWISTCUTTER");
    c.Diameter = 8;
    c.UseableLen = 30;
    c.ShankDiam = 8;
    c.CutEdgeLen = 26;
    c.EdgeNr = 2;
    c.TotalLen = 79;
    c.Length = 40;
    c.PointAng = 140;
    return c;
}


struct Reglages : essai::CouleursParDefaut {
    E::HorodatageFixe horloge{QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))};
};

QStringList fichiersDe(const QString& dossier)
{
    // Temporary copies start with a dot: they are listed too.
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Byte-exact against tests/fixtures/<golden>; on a difference the file
// written is left beside the build for a look.
void comparer(const QString& ecrit, const QString& golden)
{
    const QByteArray attendu = testenv::readAll(testenv::fixture(golden));
    const QByteArray obtenu = testenv::readAll(ecrit);
    ASSERT_FALSE(attendu.isEmpty()) << golden.toStdString();
    if (obtenu != attendu) {
        const QString copie = QStringLiteral(TALLEMO_BINARY_DIR "/p21_obtenu/") + QFileInfo(golden).fileName();
        QDir().mkpath(QFileInfo(copie).path());
        testenv::writeAll(copie, obtenu);
        ADD_FAILURE() << golden.toStdString() << " differs from " << ecrit.toStdString() << "; written: "
                      << copie.toStdString();
    }
}

// A written STEP file read back by the program's instance reader: every
// identifier once, every reference to a written instance. Gives back the
// instances' texts by identifier.
QHash<qint64, QString> relire(const QString& chemin, const QString& schema)
{
    const LECTURE_ISO13399::Variante v{schema, false, QStringLiteral("entete "), QString(), QString()};
    LECTURE_ISO13399::Lecture l;
    EXPECT_EQ(LECTURE_ISO13399::Lire_Instances(chemin, v, l), LECTURE_ISO13399::Lu) << chemin.toStdString();
    QHash<qint64, QString> textes;
    for (int i = 1; i <= l.instances.Nombre(); ++i) {
        EXPECT_FALSE(textes.contains(l.instances[i].Numero)) << l.instances[i].Numero;
        textes.insert(l.instances[i].Numero, l.instances[i].Texte);
    }
    static const QRegularExpression reference(QStringLiteral("#(\\d+)"));
    for (auto it = textes.cbegin(); it != textes.cend(); ++it) {
        auto m = reference.globalMatch(it.value());
        while (m.hasNext()) {
            const qint64 ref = m.next().captured(1).toLongLong();
            EXPECT_TRUE(textes.contains(ref)) << "#" << it.key() << " names #" << ref << " in " << chemin.toStdString();
        }
    }
    return textes;
}

const QString Schema2D = QStringLiteral("AP242_MANAGED_MODEL_BASED_3D_ENGINEERING_MIM");
const QString Schema3D = QStringLiteral("AUTOMOTIVE_DESIGN { 1 0 10303 214 2 1 1}");
const QString SchemaP21 = QStringLiteral("CUTTING_TOOL_SCHEMA_ARM");

// The curves named by a curve set of a 2D profile read back.
QStringList courbesDe(const QHash<qint64, QString>& textes, const QString& ensemble)
{
    for (const QString& t : textes) {
        if (!t.startsWith(QStringLiteral("GEOMETRIC_CURVE_SET('") + ensemble + QLatin1Char('\'')))
            continue;
        QStringList types;
        static const QRegularExpression reference(QStringLiteral("#(\\d+)"));
        auto m = reference.globalMatch(t);
        while (m.hasNext()) {
            const QString c = textes.value(m.next().captured(1).toLongLong());
            EXPECT_TRUE(c.startsWith(QLatin1String("TRIMMED_CURVE("))) << c.toStdString();
            types << textes.value(c.section(QLatin1Char(','), 1, 1).mid(1).toLongLong()).section(QLatin1Char('('), 0, 0);
        }
        return types;
    }
    ADD_FAILURE() << "no set " << ensemble.toStdString();
    return {};
}

} // namespace

TEST(EcritureIso13399, FichiersDeReference)
{
    Reglages r;
    ScriptedUi ui;

    // An end cutter, item 7: the exchange file, its 2D profile (three lines
    // per contour, the body mapped at the cutting length) and the 3D model
    // that the model writer gives for the same cutter.
    const QString d1 = testenv::freshDir(QStringLiteral("p21_fraise"));
    EXPECT_EQ(X::Export_STP_Tool(d1 + QStringLiteral("/fraise_plate.p21"), fraisePlate(), 7), X::Ecrit);
    EXPECT_EQ(fichiersDe(d1), (QStringList{"FR10_2D.stp", "FR10_3D.stp", "fraise_plate.p21"}));
    comparer(d1 + QStringLiteral("/fraise_plate.p21"), QStringLiteral("p21/fraise_plate.p21"));
    comparer(d1 + QStringLiteral("/FR10_2D.stp"), QStringLiteral("p21/FR10_2D.stp"));
    comparer(d1 + QStringLiteral("/FR10_3D.stp"), QStringLiteral("step3d/fraise_plate_3D.stp"));

    // A twist drill, item 3: eight property blocks, the point angle in degrees.
    const QString d2 = testenv::freshDir(QStringLiteral("p21_foret"));
    EXPECT_EQ(X::Export_STP_Tool(d2 + QStringLiteral("/foret.p21"), foret(), 3), X::Ecrit);
    comparer(d2 + QStringLiteral("/foret.p21"), QStringLiteral("p21/foret.p21"));
    EXPECT_EQ(fichiersDe(d2), (QStringList{"Foret D8_2D.stp", "Foret D8_3D.stp", "foret.p21"}));

    // A component without contour: its 33 lines and no model.
    const QString d3 = testenv::freshDir(QStringLiteral("p21_composant"));
    Holder pince;
    pince.Ident = QStringLiteral("Pince ER32");
    EXPECT_EQ(X::Export_STP_Comp(d3 + QStringLiteral("/pince.p21"), pince), X::Ecrit);
    comparer(d3 + QStringLiteral("/pince.p21"), QStringLiteral("p21/composant.p21"));
    EXPECT_EQ(textlines::splitLines(testenv::readAll(d3 + QStringLiteral("/pince.p21"))).size(), 33);
    EXPECT_EQ(fichiersDe(d3), QStringList{"pince.p21"});

    // A component of three straight points: two lines in "Profil"; its 3D
    // model is the model writer's.
    const QString d4 = testenv::freshDir(QStringLiteral("p21_composant_3pts"));
    Holder h = composant("CMP3", {{0, 0, "C"}, {20, 0, "C"}, {0, 50, "C"}});
    h.Color = 12632256;
    EXPECT_EQ(X::Export_STP_Comp(d4 + QStringLiteral("/composant_3pts.p21"), h), X::Ecrit);
    EXPECT_EQ(fichiersDe(d4), (QStringList{"CMP3_2D.stp", "CMP3_3D.stp", "composant_3pts.p21"}));
    comparer(d4 + QStringLiteral("/CMP3_2D.stp"), QStringLiteral("p21/CMP3_2D.stp"));
    comparer(d4 + QStringLiteral("/CMP3_3D.stp"), QStringLiteral("step3d/composant_3pts_3D.stp"));

    // An assembly: header, common block and end; its name's apostrophe doubled.
    const QString d5 = testenv::freshDir(QStringLiteral("p21_assemblage"));
    Tool t;
    t.Ident = QStringLiteral("Montage O'Neil");
    EXPECT_EQ(X::Export_STP_Assm(d5 + QStringLiteral("/montage.p21"), t), X::Ecrit);
    comparer(d5 + QStringLiteral("/montage.p21"), QStringLiteral("p21/assemblage.p21"));
    EXPECT_EQ(fichiersDe(d5), QStringList{"montage.p21"});

    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join(QLatin1Char('\n')).toStdString();

    // Every file reads back whole through the instance reader.
    for (const QString& p : {d1 + "/fraise_plate.p21", d2 + "/foret.p21", d3 + "/pince.p21", d5 + "/montage.p21"})
        relire(p, SchemaP21);
    for (const QString& p : {d1 + "/FR10_2D.stp", d2 + "/Foret D8_2D.stp", d4 + "/CMP3_2D.stp"})
        relire(p, Schema2D);
    relire(d2 + "/Foret D8_3D.stp", Schema3D);
}

TEST(EcritureIso13399, ClasseEtProprietesParType)
{
    // The class code and the property blocks of each type; the documents
    // follow the last block, fifteen instances each.
    struct Cas {
        int type;
        const char* classe;
        int blocs;
    } cas[] = {
        {1, "71E01A05D27A8", 9},  {2, "71E01A05D27A8", 9},  {23, "71E01A05D27A8", 7}, {4, "71EF07E083383", 7},
        {5, "71E01A073CA28", 7},  {7, "71E01A069566C", 8},  {9, "71E01A0A5355D", 7},  {10, "71E01A07BC535", 7},
        {13, "71E01A067F73C", 7}, {21, "71E01A06BF88D", 7}, {22, "71E01A05B627B", 7}, {25, "71E01A065F635", 7},
        {27, "71EF07E037025", 7}, {8, "71E01A0608FE4", 7},  {0, "71E01A0608FE4", 7},  {12, "71E01A0608FE4", 7},
    };
    Reglages r;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type);
        Cutter outil = fraisePlate();
        outil.NumType = c.type;
        outil.CornerRad = 0;
        // A straight plunge: only the ball and end cutters write one.
        outil.PlungeAng = c.blocs == 9 ? 2.5f : 0.0f;
        textlines::LineWriter f;
        X::Ecrire_Fichier_Outil(f, outil, 123456, QStringLiteral("x.p21"));
        const QString texte = QString::fromLatin1(f.bytes());
        EXPECT_TRUE(texte.contains(QStringLiteral("\r\n#109=PLIB_CLASS_REFERENCE('") + QLatin1String(c.classe) +
                                   QStringLiteral("','0112/1///13399__001','001');\r\n")));
        EXPECT_TRUE(texte.contains("#111=CLASSIFICATION_ASSOCIATION(#110,#102,$,$);\r\n\r\n#112="));
        EXPECT_EQ(texte.count(QStringLiteral("=PROPERTY_VALUE_ASSOCIATION($,#102,")), c.blocs);
        const int dernier = 111 + 6 * c.blocs;
        EXPECT_TRUE(texte.contains(QStringLiteral("\r\n#%1=PROPERTY_VALUE_ASSOCIATION(").arg(dernier)));
        EXPECT_TRUE(texte.contains(QStringLiteral("\r\n#%1=EXTERNAL_GEOMETRIC_MODEL($,#%2,").arg(dernier + 30).arg(dernier + 28)));
        // More than five digits stay whole.
        EXPECT_TRUE(texte.contains("#100=ITEM(#105,'T123456',#103);"));
        if (c.blocs == 9) {
            EXPECT_TRUE(texte.contains("#156=NUMERICAL_VALUE('corner radius', $, #10, '0');"));
        }
    }
    EXPECT_EQ(X::Identifiant_Item(7), QStringLiteral("T00007"));
    EXPECT_EQ(X::Identifiant_Item(0), QStringLiteral("T00000"));
}

TEST(EcritureIso13399, RelectureDeLaFraise)
{
    // The end cutter's file read back by the import: a stand-alone end
    // cutter with its dimensions; a name with apostrophes comes back as it was.
    Reglages r;
    LECTURE_ISO13399::Installer_Import();
    for (const char* nom : {"FR10", "O'Neil 'D10'"}) {
        SCOPED_TRACE(nom);
        Cutter c = fraisePlate();
        c.Ident = QString::fromUtf8(nom);
        const QString dossier = testenv::freshDir(QStringLiteral("p21_relecture"));
        const QString chemin = dossier + QStringLiteral("/f'1.p21");
        ScriptedUi ui;
        ASSERT_EQ(X::Export_STP_Tool(chemin, c, 7), X::Ecrit);
        EXPECT_TRUE(QFile::exists(dossier + QLatin1Char('/') + E::Nom_Fichier_3D(c.Ident)));
        EXPECT_TRUE(QFile::exists(dossier + QLatin1Char('/') + E::Nom_Fichier_2D(c.Ident)));
        model::reset();
        EXPECT_EQ(LECTURE_ISO13399::Lecture_ISO13399(chemin), LECTURE_ISO13399::Lu);
        EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join(QLatin1Char('\n')).toStdString();
        const ToolListe& lib = Librairie();
        ASSERT_EQ(lib.NB_Tool, 1);
        ASSERT_EQ(lib.NB_Tool_Ind, 1);
        const Cutter& lu = lib.Cutters[lib.Tool_Ind[1]];
        EXPECT_EQ(lu.Ident, c.Ident);
        EXPECT_EQ(lu.Type, "ENDCUTTER");
        EXPECT_EQ(lu.NumType, 2);
        EXPECT_EQ(lu.Diameter, 10.f);
        EXPECT_EQ(lu.ShankDiam, 12.f);
        EXPECT_EQ(lu.CutEdgeLen, 20.f);
        EXPECT_EQ(lu.UseableLen, 30.f);
        EXPECT_EQ(lu.TotalLen, 60.f);
        EXPECT_EQ(lu.Length, 40.f);
        EXPECT_EQ(lu.EdgeNr, 2);
        EXPECT_EQ(lu.CornerRad, 0.5f);
        EXPECT_EQ(lu.PlungeAng, 2.5f);
    }
    LECTURE_ISO13399::import() = LECTURE_ISO13399::Import{};
    model::reset();
}

// Each kind of cutter through its file and back: the kinds whose class the
// file carries come back as themselves with their point angle; the others
// come back as end mills and the write names them.
TEST(EcritureIso13399, ChaqueTypeRevientOuEstNomme)
{
    Reglages r;
    LECTURE_ISO13399::Installer_Import();
    const struct {
        int type;
        const char* mot;
        float angle;
        bool garde;
    } cas[] = {
        {2, "ENDCUTTER", 0, true},        {7, "TWISTCUTTER", 118, true}, {21, "COUNTERBORECUTTER", 180, true},
        {22, "FACEMILL", 45, true},       {9, "TAPCUTTER", 0, true},     {1, "SPHERECUTTER", 0, false},
        {6, "CONECUTTER", 90, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        Cutter f = fraisePlate();
        f.NumType = c.type;
        f.Type = QLatin1String(c.mot);
        f.PointAng = c.angle;
        const QString chemin = testenv::freshDir(QStringLiteral("p21_types")) + QStringLiteral("/f.p21");
        ScriptedUi ui;
        X::Pertes_Ecriture() = X::Pertes();
        ASSERT_EQ(X::Export_STP_Tool(chemin, f, 7), X::Ecrit);
        EXPECT_EQ(X::Pertes_Ecriture().types, c.garde ? 0 : 1);
        model::reset();
        EXPECT_EQ(LECTURE_ISO13399::Lecture_ISO13399(chemin), LECTURE_ISO13399::Lu);
        ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
        const Cutter& lu = Librairie().Cutters[Librairie().Tool_Ind[1]];
        EXPECT_EQ(lu.NumType, c.garde ? c.type : 2);
        if (c.garde) {
            EXPECT_EQ(lu.PointAng, c.angle);
        }
        EXPECT_EQ(lu.Diameter, 10.f);
    }
    LECTURE_ISO13399::import() = LECTURE_ISO13399::Import{};
    model::reset();
}

// An inch cutter's lengths are written in inches under their unit and come
// back an inch cutter of the same millimetres; a ramping angle, a milling
// tool's property, comes back on every mill and is named on a drill.
TEST(EcritureIso13399, UnitePouceEtAngleDeRampe)
{
    Reglages r;
    LECTURE_ISO13399::Installer_Import();
    const struct {
        int type;
        const char* mot;
        const char* unite;
        float plongee;
        bool rampe; // the ramping angle comes back
    } cas[] = {
        {2, "ENDCUTTER", "IN", 3, true},          {17, "7PARAMETERCUTTER", "IN", 15, true},
        {19, "FREEFORMCUTTER", "MM", 15, true},   {7, "TWISTCUTTER", "IN", 15, false},
        {17, "7PARAMETERCUTTER", "MM", 90, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.mot) + " " + c.unite);
        Cutter f = fraisePlate();
        f.NumType = c.type;
        f.Type = QLatin1String(c.mot);
        f.Unit = QLatin1String(c.unite);
        f.Diameter = 12.7f;
        f.ShankDiam = 12.7f;
        f.CutEdgeLen = 25.4f;
        f.TotalLen = 76.2f;
        f.Length = 50.8f;
        f.PlungeAng = c.plongee;
        const QString chemin = testenv::freshDir(QStringLiteral("p21_pouces")) + QStringLiteral("/f.p21");
        ScriptedUi ui;
        X::Pertes_Ecriture() = X::Pertes();
        ASSERT_EQ(X::Export_STP_Tool(chemin, f, 7), X::Ecrit);
        const QByteArray texte = testenv::readAll(chemin);
        const bool pouce = f.Unit == QLatin1String("IN");
        EXPECT_EQ(texte.contains("#13=UNIT('inch');"), pouce);
        EXPECT_EQ(texte.contains("NUMERICAL_VALUE('cutting diameter', $, #13, '0.5');"), pouce);
        EXPECT_EQ(X::Pertes_Ecriture().plongees, c.rampe ? 0 : 1);
        model::reset();
        EXPECT_EQ(LECTURE_ISO13399::Lecture_ISO13399(chemin), LECTURE_ISO13399::Lu);
        ASSERT_EQ(Librairie().NB_Tool_Ind, 1);
        const Cutter& lu = Librairie().Cutters[Librairie().Tool_Ind[1]];
        EXPECT_EQ(lu.Unit, f.Unit);
        EXPECT_FLOAT_EQ(lu.Diameter, 12.7f);
        EXPECT_FLOAT_EQ(lu.CutEdgeLen, 25.4f);
        EXPECT_FLOAT_EQ(lu.TotalLen, 76.2f);
        EXPECT_FLOAT_EQ(lu.Length, 50.8f);
        EXPECT_EQ(lu.EdgeNr, f.EdgeNr);
        if (c.rampe && c.plongee != 90) {
            EXPECT_EQ(lu.PlungeAng, c.plongee);
        } else if (!c.rampe) {
            EXPECT_NE(lu.PlungeAng, c.plongee);
        }
    }
    LECTURE_ISO13399::import() = LECTURE_ISO13399::Import{};
    model::reset();
}

TEST(EcritureIso13399, ArcsDuProfil2D)
{
    // A corner radius rising to the right turns counter-clockwise: trimmed
    // from its start to its end. A clockwise quarter is trimmed the other way.
    textlines::LineWriter f;
    EXPECT_EQ(E::Ecrire_Arc_2D(f, {4, 1}, 1, {4, 0}, {5, 1}, 200), 206);
    EXPECT_EQ(f.bytes(), QByteArray("#201=CARTESIAN_POINT('center location', (4.00000 ,1.00000));\r\n"
                                    "#202=CARTESIAN_POINT('start point', (4.00000 ,0.00000));\r\n"
                                    "#203=CARTESIAN_POINT('end point', (5.00000 ,1.00000));\r\n"
                                    "#204=AXIS2_PLACEMENT_2D('center placement',#201,$);\r\n"
                                    "#205=CIRCLE('',#204,1.00000);\r\n"
                                    "#206=TRIMMED_CURVE('',#205, (#202),(#203),.T.,.CARTESIAN.);\r\n"));
    f.clear();
    EXPECT_EQ(E::Ecrire_Arc_2D(f, {20, 20}, 5, {15, 20}, {20, 25}, 0), 6);
    EXPECT_TRUE(f.bytes().endsWith("#6=TRIMMED_CURVE('',#5, (#3),(#2),.T.,.CARTESIAN.);\r\n"));

    struct Cas {
        QPointF c, p1, p2;
        bool inverse;
    } cas[] = {
        {{3, 2}, {3, 0}, {5, 2}, false},      // counter-clockwise quarter
        {{20, 20}, {15, 20}, {20, 25}, true}, // clockwise quarter
        {{0, 0}, {0, 5}, {5, 0}, true},       // clockwise from 90 to 0
        {{0, 5}, {5, 5}, {0, 10}, false},     // counter-clockwise from 0 to 90
        {{0, 0}, {-5, 0}, {5, 0}, false},     // half turn: more than a quarter
        {{0, 0}, {5, 0}, {5, 0}, true},       // no turn
    };
    for (const Cas& c : cas)
        EXPECT_EQ(E::Arc_2D_Inverse(c.c, c.p1, c.p2), c.inverse) << c.p1.x() << "," << c.p1.y();

    // A line keeps its vector unnormalised and is trimmed at its length.
    f.clear();
    EXPECT_EQ(E::Ecrire_Ligne_2D(f, {1, 2}, {3, 4}, 10), 15);
    EXPECT_TRUE(f.bytes().contains("#12=DIRECTION('',(3.00000 ,4.00000));\r\n"));
    EXPECT_TRUE(f.bytes().contains("(PARAMETER_VALUE(5.00000)),.T.,.PARAMETER.);\r\n"));
}

TEST(EcritureIso13399, CourbesDesContours2D)
{
    Reglages r;
    struct Cas {
        const char* nom;
        VBArray<ProfilPoint> points;
        QStringList courbes;
        int messages;
    } cas[] = {
        // n straight points: n - 1 lines.
        {"droits", contour({{0, 0, "C"}, {10, 0, "C"}, {10, 5, "C"}, {15, 10, "C"}, {15, 30, "NC"}, {0, 30, "C"}}),
         {"LINE", "LINE", "LINE", "LINE", "LINE"}, 0},
        // An arc takes its end point with it.
        {"arc", contour({{0, 0, "C"}, {3, 0, "C"}, {3, 2, "M"}, {5, 2, "C"}, {5, 10, "C"}, {0, 10, "C"}}),
         {"LINE", "CIRCLE", "LINE", "LINE"}, 0},
        // A repeated point, an arc ending on its centre and a point of no
        // known kind write nothing and name nothing (no #100, no repeat).
        {"vides",
         contour({{0, 0, "X"}, {0, 0, "C"}, {5, 0, "C"}, {5, 0, "M"}, {5, 0, "C"}, {5, 9, "?"}, {5, 9, "C"}, {0, 9, "C"}}),
         {"LINE", "LINE"}, 3},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ScriptedUi ui;
        Holder h;
        h.Ident = QString::fromLatin1(c.nom);
        h.Profil = c.points;
        h.NbProfil = c.points.count();
        const QString dossier = testenv::freshDir(QStringLiteral("p21_contours_") + QLatin1String(c.nom));
        ASSERT_EQ(X::Export_STP_Comp(dossier + QStringLiteral("/c.p21"), h), X::Ecrit);
        const QString chemin = dossier + QLatin1Char('/') + E::Nom_Fichier_2D(h.Ident);
        const auto textes = relire(chemin, Schema2D);
        EXPECT_EQ(courbesDe(textes, QStringLiteral("Profil")), c.courbes);
        EXPECT_FALSE(testenv::readAll(chemin).contains("#100,"));
        EXPECT_EQ(ui.status2.size(), c.messages * 2) << ui.status2.join(QLatin1Char('\n')).toStdString(); // 3D and 2D
    }

    // A ball cutter without contours: its cutting profile gets its arc, the
    // body its three lines, the closing segment to the axis included.
    Cutter boule = fraisePlate();
    boule.NumType = 1;
    boule.CornerRad = 5;
    boule.ProfilFF.clear();
    boule.NbProfilFF = 0;
    const QString dossier = testenv::freshDir(QStringLiteral("p21_boule"));
    ASSERT_EQ(X::Export_STP_Tool(dossier + QStringLiteral("/b.p21"), boule, 1), X::Ecrit);
    const auto textes = relire(dossier + QStringLiteral("/FR10_2D.stp"), Schema2D);
    EXPECT_TRUE(courbesDe(textes, QStringLiteral("Cutter Profil")).contains(QStringLiteral("CIRCLE")));
    EXPECT_EQ(courbesDe(textes, QStringLiteral("Shank Profil")), (QStringList{"LINE", "LINE", "LINE"}));
    EXPECT_EQ(courbesDe(textes, QStringLiteral("Cutter Profil")).last(), QStringLiteral("LINE"));
}

// A component's models show the shape every stack writer gives it: a
// holder's edge alone is closed on the axis, a component without outline is
// the cone of its length and couplings.
TEST(EcritureIso13399, LeComposantALaFormeQueLuiDonneChaquePile)
{
    Reglages r;
    Holder bord = composant("Rallonge", {{8, 0, "C"}, {10, 0, "C"}, {10, 50, "C"}});
    Holder cone;
    cone.Ident = QStringLiteral("Mandrin");
    cone.Length = 60;
    cone.CpDn.Diam = 20;
    cone.CpUp.Diam = 63;
    struct Cas {
        const Holder& h;
        QStringList courbes;
    } cas[] = {
        {bord, {"LINE", "LINE", "LINE", "LINE"}},
        {cone, {"LINE", "LINE", "LINE"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.h.Ident.toStdString());
        ScriptedUi ui;
        const QString dossier = testenv::freshDir(QStringLiteral("p21_forme_") + c.h.Ident);
        ASSERT_EQ(X::Export_STP_Comp(dossier + QStringLiteral("/c.p21"), c.h), X::Ecrit);
        EXPECT_EQ(fichiersDe(dossier).size(), 3);
        const auto textes = relire(dossier + QLatin1Char('/') + E::Nom_Fichier_2D(c.h.Ident), Schema2D);
        EXPECT_EQ(courbesDe(textes, QStringLiteral("Profil")), c.courbes);
    }
}

TEST(EcritureIso13399, EchecSansAucunFichier)
{
    Reglages r;
    const QString dossier = testenv::freshDir(QStringLiteral("p21_echec"));

    // A turning cutter cannot be modelled: 0, a log line, no file at all;
    // the files already there stay whole.
    Cutter tour;
    tour.Ident = QStringLiteral("TOUR");
    tour.NumType = 33;
    ASSERT_TRUE(testenv::writeAll(dossier + QStringLiteral("/TOUR_3D.stp"), "ancien"));
    {
        ScriptedUi ui;
        EXPECT_EQ(X::Export_STP_Tool(dossier + QStringLiteral("/tour.p21"), tour, 4), X::Echec);
        ASSERT_EQ(ui.status2.size(), 1);
        // The log names the tool that is not written.
        EXPECT_TRUE(ui.status2[0].startsWith(QLatin1String("Error in Subroutine : Export_STP_Tool -> ")))
            << ui.status2[0].toStdString();
        EXPECT_TRUE(ui.status2[0].endsWith(QLatin1String(" : TOUR"))) << ui.status2[0].toStdString();
        EXPECT_EQ(fichiersDe(dossier), QStringList{"TOUR_3D.stp"});
        EXPECT_EQ(testenv::readAll(dossier + QStringLiteral("/TOUR_3D.stp")), QByteArray("ancien"));
    }

    // A folder that does not exist.
    {
        ScriptedUi ui;
        EXPECT_EQ(X::Export_STP_Tool(dossier + QStringLiteral("/absent/f.p21"), fraisePlate(), 1), X::Echec);
        EXPECT_EQ(X::Export_STP_Comp(dossier + QStringLiteral("/absent/c.p21"), composant("C", {{0, 0, "C"}, {5, 5, "C"}})),
                  X::Echec);
        EXPECT_EQ(X::Export_STP_Assm(dossier + QStringLiteral("/absent/a.p21"), Tool{}), X::Echec);
        ASSERT_EQ(ui.status2.size(), 3);
        EXPECT_TRUE(ui.status2[1].startsWith(QLatin1String("Error in Subroutine : Export_STP_Comp -> ")));
        EXPECT_TRUE(ui.status2[2].startsWith(QLatin1String("Error in Subroutine : Export_STP_Assm -> ")));
    }

    // The exchange file named like one of its models; a model name taken by
    // a folder: refused before anything is written.
    {
        ScriptedUi ui;
        EXPECT_EQ(X::Export_STP_Tool(dossier + QStringLiteral("/FR10_3D.stp"), fraisePlate(), 1), X::Echec);
        ASSERT_TRUE(QDir(dossier).mkdir(QStringLiteral("FR10_2D.stp")));
        EXPECT_EQ(X::Export_STP_Tool(dossier + QStringLiteral("/f.p21"), fraisePlate(), 1), X::Echec);
        EXPECT_EQ(ui.status2.size(), 2);
        EXPECT_EQ(fichiersDe(dossier), QStringList{"TOUR_3D.stp"});
    }
}

TEST(EcritureIso13399, LaBibliothequeResteInchangee)
{
    // Contours are built on copies: the library dump is the same after
    // every export, the failed one included.
    Reglages r;
    model::reset();
    ToolListe& lib = Librairie();
    Cutter nu = foret();
    Cutter tour;
    tour.Ident = QStringLiteral("TOUR");
    tour.NumType = 33;
    lib.Cutters.append(fraisePlate());
    lib.Cutters.append(nu);
    lib.Cutters.append(tour);
    lib.NB_Tool = 3;
    lib.Holders.append(composant("CMP3", {{0, 0, "C"}, {20, 0, "C"}, {0, 50, "C"}}));
    lib.NB_Comp = 1;
    Tool t;
    t.Ident = QStringLiteral("Montage");
    lib.Tools.append(t);
    lib.NB_Assm = 1;
    const QString avant = model::dumpLibrary();
    const QString dossier = testenv::freshDir(QStringLiteral("p21_bibliotheque"));
    ScriptedUi ui;
    for (int i = 1; i <= 3; ++i)
        X::Export_STP_Tool(dossier + QStringLiteral("/t%1.p21").arg(i), lib.Cutters[i], i);
    X::Export_STP_Comp(dossier + QStringLiteral("/c.p21"), lib.Holders[1]);
    X::Export_STP_Assm(dossier + QStringLiteral("/a.p21"), lib.Tools[1]);
    EXPECT_EQ(model::dumpLibrary(), avant);
    EXPECT_EQ(fichiersDe(dossier).size(), 3 + 3 + 3 + 1);
    model::reset();
}

TEST(EcritureIso13399, VerbesTltool)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dossier = testenv::freshDir(QStringLiteral("p21_tltool"));
    const QString bibliotheque = testenv::fixture(QStringLiteral("native/crafted.xml"));
    struct Cas {
        const char* format;
        QStringList fichiers;
    } cas[] = {
        {"p21", {"Fraise 1 pouce_2D.stp", "Fraise 1 pouce_3D.stp", "p21.p21"}},
        {"p21-comp",
         {QString::fromUtf8("Pince ER32 \u00d820_2D.stp"), QString::fromUtf8("Pince ER32 \u00d820_3D.stp"),
          "p21-comp.p21"}},
        {"p21-assm", {"p21-assm.p21"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.format);
        const QString sous = dossier + QLatin1Char('/') + QLatin1String(c.format);
        QDir().mkpath(sous);
        const QString sortie = sous + QLatin1Char('/') + QLatin1String(c.format) + QStringLiteral(".p21");
        const auto run = testenv::runTltoolText({QStringLiteral("write"), QLatin1String(c.format), bibliotheque, sortie});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(fichiersDe(sous), c.fichiers);
        relire(sortie, SchemaP21);
    }
    // The cutter's file reads back through the import of the driver.
    const auto lu = testenv::runTltoolText({QStringLiteral("read"), QStringLiteral("p21"), dossier + "/p21/p21.p21"});
    EXPECT_EQ(lu.code, 0) << lu.err.toStdString();
    EXPECT_TRUE(lu.out.contains(QStringLiteral("Fraise 1 pouce"))) << lu.out.toStdString();

    // A library without cutter: nothing written, exit code 1.
    const QString vide = dossier + QStringLiteral("/vide.p21");
    const auto r = testenv::runTltoolText(
        {QStringLiteral("write"), QStringLiteral("p21"), testenv::fixture(QStringLiteral("native/empty.xml")), vide});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFile::exists(vide));
}

// Files put in place together that cannot all be written: the failure names
// the file the user asked for, never its hidden copy, and no file is listed
// as written, for none is left. Put in place, they are listed by their names.
TEST(EcritureIso13399, UnEnsembleEnEchecNommeSesFichiers)
{
    const QString d = testenv::freshDir(QStringLiteral("iso13399_ensemble_echec"));
    const auto restants = [&] { return QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); };
    textlines::takeRefusedNumber();
    textlines::startRecordingFilesWritten();
    for (const QList<X::Fichier>& ensemble :
         {QList<X::Fichier>{{d + "/absent/out.p21", "a\r\n"}, {d + "/out_3D.stp", "b\r\n"}},
          QList<X::Fichier>{{d + "/out.p21", "a\r\n"}, {d + "/absent/out_3D.stp", "b\r\n"}}}) {
        const QString attendu = QFileInfo(ensemble[0].chemin).dir().exists() ? "out_3D.stp" : "out.p21";
        SCOPED_TRACE(attendu.toStdString());
        EXPECT_FALSE(X::Enregistrer_Ensemble(ensemble));
        const QString echec = textlines::takeWriteFailure();
        EXPECT_TRUE(echec.contains("/absent/" + attendu)) << echec.toStdString();
        EXPECT_FALSE(echec.contains(".~")) << echec.toStdString();
        EXPECT_EQ(textlines::filesWrittenCount(), 0);
        EXPECT_EQ(restants(), QStringList());
    }
    EXPECT_TRUE(X::Enregistrer_Ensemble({{d + "/out.p21", "a\r\n"}, {d + "/out_3D.stp", "b\r\n"}}));
    EXPECT_EQ(textlines::firstFilesWritten(), (QStringList{d + "/out.p21", d + "/out_3D.stp"}));
    EXPECT_EQ(restants(), (QStringList{"out.p21", "out_3D.stp"}));
    textlines::stopRecordingFilesWritten();
}
