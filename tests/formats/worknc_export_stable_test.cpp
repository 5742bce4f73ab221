// The WorkNC export of a library that the WorkNC folder import read: every
// file of a second export is the file of the first; what a tool file must
// carry for the machine (the gauge and the out length of a cutter set deeper
// than its flutes), one file per element whatever names they share, and the
// lines of the box that say what the files do with inches and with names.
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/vb.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam2/lecture_fusion360.h"
#include "formats/worknc_dossier_essai.h"
#include "model/contour_composant.h"
#include "model/library.h"
#include "model/longueur_sortie.h"
#include "model/pertes_export.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/menu_export.h"
#include "ui/main/menu_import.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <cmath>

namespace {

using Ressource::MyLoadResString;

class ExportStableWorkNC : public TestExportsFrancais {
protected:
    void SetUp() override
    {
        TestExportsFrancais::SetUp();
        DispatchFormats::lecteursParDefaut();
    }
    // The Import menu's WorkNC folder entry on the tool folder of `d` into
    // an empty library (the tools find their holders in the holder folder).
    void importer(const QString& d)
    {
        model::reset();
        settings().LectureHLX = settings().ExportHLX;
        ScriptedUi ui;
        ui.fileNames << d + QStringLiteral("/Tools");
        ui.answers << ui::Answer::Yes << ui::Answer::Yes;
        MenuImport::Mnu_Import_Click(42);
    }
    struct TypeRelu {
        int numType = 0; // the type the assembly's cutter comes back as
        int comptes = 0; // the types the box counts as read back otherwise
    };
    // The assembly `nom` of `fraise` in one holder exported into `d` and
    // read back.
    TypeRelu typeRelu(const QString& nom, const Cutter& fraise, float sortie, const QString& d, int version, bool hlx);
};

// The files below `racine`, by their path in it, with the root's own path
// (a tool file names its holder by it) made neutral.
QMap<QString, QByteArray> fichiers(const QString& racine)
{
    QMap<QString, QByteArray> r;
    QDirIterator it(racine, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QByteArray contenu = testenv::readAll(f);
        contenu.replace(racine.toUtf8(), "<racine>");
        r.insert(QDir(racine).relativeFilePath(f), contenu);
    }
    return r;
}

// The tool file's description is the cutter's remark, which the reader
// takes as the cutter's name when no cutter file names it: that line is
// left out of the comparison.
QByteArray sansDescription(const QByteArray& texte)
{
    QList<QByteArray> gardees;
    for (const QByteArray& l : texte.split('\n'))
        if (!l.startsWith("TP_CDESC"))
            gardees << l;
    return gardees.join('\n');
}

// The differences between two exports, file by file.
QStringList ecarts(const QString& premier, const QString& second)
{
    const QMap<QString, QByteArray> un = fichiers(premier), deux = fichiers(second);
    QStringList r;
    for (auto it = un.constBegin(); it != un.constEnd(); ++it) {
        if (!deux.contains(it.key()))
            r << QStringLiteral("missing: ") + it.key();
        else if (sansDescription(deux.value(it.key())) != sansDescription(it.value()))
            r << QStringLiteral("differs: ") + it.key() + QStringLiteral("\n") + QString::fromUtf8(it.value()) +
                     QStringLiteral("\n---\n") + QString::fromUtf8(deux.value(it.key()));
    }
    for (auto it = deux.constBegin(); it != deux.constEnd(); ++it)
        if (!un.contains(it.key()))
            r << QStringLiteral("added: ") + it.key();
    return r;
}

// The files of the rich library that a second export still writes
// otherwise, by the version and layout of the export.
QStringList ouvertsRiche(int version, bool hlx)
{
    // Stand-alone components: the folder import reads a holder outline as a
    // stand-alone component only when a tool file stands on it.
    QStringList r;
    for (const char* c : {"Attachement HSK63", "Mandrin ER32", "Rallonges/Rallonge D32"}) {
        r << QStringLiteral("missing: Holder/Porte-outils/%1.hld").arg(QLatin1String(c));
        if (hlx)
            r << QStringLiteral("missing: Holder/Porte-outils/%1.hlx").arg(QLatin1String(c));
    }
    if (hlx) {
        // The comment of a holder library of one component (the assembly's
        // remark): the import reads that library as the assembly's stack
        // alone, and the assembly keeps its tool file's name as remark.
        r << QStringLiteral("differs: Holder/Assemblages/Ensemble T12.hlx");
    }
    if (version < 1) {
        // At V20 the body of a cutter alone has no place but a holder
        // outline of its own, the holder the cutter is read back standing
        // on (the same outline written again as that assembly's stack): its
        // tool file is then an assembly's, named by its path.
        r << QStringLiteral("differs: Tools/Fraises/Toriques/Fraise torique D12 R1.wkz");
        // The same cutter's body in an assembly: an outline of its own that
        // no tool file names (its tool file stands on its stack), under a
        // name of its own; read back without body, it writes none.
        r << QStringLiteral("missing: Holder/Fraises/Toriques/Fraise torique D12 R1_2.hld");
    }
    return r;
}

void bibliothequeTaraudsFusion()
{
    LECTURE_FUSION360::Lecture_Fusion360_JSON(testenv::fixture("fusion/tarauds_er.json"));
    ASSERT_EQ(Librairie().Tools.count(), 3);
}

void unPorte(const QString& nom, Cutter fraise, Holder porte, float sortie);

// An assembly whose name is no file name as it stands (as Fusion names a
// "Ø1/1 facemill"): its files are named "Fraise 1_1 D10", and the holder read
// back from its stack outline must not take that name from it.
void bibliothequeNomBarre()
{
    Cutter f = richlib::cutter(2, "ENDCUTTER", QStringLiteral("Fraise 1/1 D10"), 10, 60);
    f.Remark.clear();
    unPorte(QStringLiteral("Fraise 1/1 D10"), f,
            richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin ER32"), 60, 20, 63), 40);
}

// A library imported from WorkNC files and exported again: each file the
// same, in every layout a shop may choose (old and new WorkNC, holder
// outlines or holder libraries).
TEST_F(ExportStableWorkNC, ASecondExportOfTheImportedLibraryWritesEveryFileOfTheFirst)
{
    struct Cas {
        const char* quoi;
        void (*construire)();
        int version;
        bool hlx;
        // The files a second export still writes otherwise (each said why
        // in ouvertsRiche): any other difference fails, and so does one of
        // these that no longer differs.
        QStringList ouverts = {};
    };
    const Cas cas[] = {
        {"Fusion taps in ER holders, 2020", bibliothequeTaraudsFusion, 7, false},
        {"Fusion taps in ER holders, 2020, holder libraries", bibliothequeTaraudsFusion, 7, true},
        {"Fusion taps in ER holders, 2016", bibliothequeTaraudsFusion, 3, false},
        {"Fusion taps in ER holders, V20", bibliothequeTaraudsFusion, 0, false},
        {"a name holding a separator, 2020", bibliothequeNomBarre, 7, false},
        // The holder library's comment, as the rich library's one-component stack.
        {"a name holding a separator, 2020, holder libraries", bibliothequeNomBarre, 7, true,
         {QStringLiteral("differs: Holder/Fraise 1_1 D10.hlx")}},
        {"rich library, 2020", richlib::build, 7, false, ouvertsRiche(7, false)},
        {"rich library, 2020, holder libraries", richlib::build, 7, true, ouvertsRiche(7, true)},
        {"rich library, V20", richlib::build, 0, false, ouvertsRiche(0, false)},
    };
    int n = 0;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        model::reset();
        c.construire();
        const QString d = dir + QStringLiteral("/c") + QString::number(++n);
        ASSERT_TRUE(exporterWorkNC(d + QStringLiteral("/0"), c.version, c.hlx).startsWith(MyLoadResString(1113)));
        importer(d + QStringLiteral("/0"));
        ASSERT_GT(Librairie().NB_Assm, 0);
        ASSERT_TRUE(exporterWorkNC(d + QStringLiteral("/1"), c.version, c.hlx).startsWith(MyLoadResString(1113)));
        QStringList e = ecarts(d + QStringLiteral("/0"), d + QStringLiteral("/1"));
        QStringList restes = c.ouverts;
        e.erase(std::remove_if(e.begin(), e.end(),
                               [&restes](const QString& ecart) {
                                   const QString f = ecart.section(QLatin1Char('\n'), 0, 0);
                                   return restes.removeOne(f);
                               }),
                e.end());
        EXPECT_TRUE(e.isEmpty()) << e.size() << "\n" << e.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(restes.isEmpty()) << "no longer differ: " << restes.join(QStringLiteral(", ")).toStdString();
    }
}

// The element of that name in a list read back.
template <class T>
const T* parNom(const VBArray<T>& elements, const QString& nom)
{
    for (const T& e : elements)
        if (e.Ident == nom)
            return &e;
    return nullptr;
}

const Tool* assemblageLu(const QString& nom) { return parNom(Librairie().Tools, nom); }

// An assembly of `fraise` standing `sortie` out of the one component
// `porte`, both its own, in the library.
void unPorte(const QString& nom, Cutter fraise, Holder porte, float sortie)
{
    ToolListe& l = Librairie();
    fraise.AssemblyOnly = 1;
    porte.AssemblyOnly = 1;
    Tool t;
    t.Ident = nom;
    t.NumType = fraise.NumType;
    t.Unit = QStringLiteral("MM");
    t.CutterIndex = l.addCutter(fraise);
    t.HolderList.append(l.addHolder(porte));
    t.NbHolder = 1;
    t.LengthToolHolder = porte.Length;
    t.LengthOutPut = sortie;
    t.Length = sortie + porte.Length;
    l.addTool(t);
}

// A cutter set deeper into its chuck than its flutes reach (as a shop draws
// one APT cutter of height 60 standing 24 out of an 80 chuck): the tool
// file's cutting height would come back as its out length, 60 out and a
// gauge of 140 in every later export. It comes back at 24 out and a gauge
// of 104, and the box names it.
TEST_F(ExportStableWorkNC, ACutterSetDeeperThanItsFlutesComesBackAtItsGaugeAndOutLength)
{
    struct Cas {
        const char* type;
        int numType;
        int version;
        bool hlx;
    };
    int n = 0;
    for (const Cas& c : {Cas{"ENDCUTTER", 2, 7, false}, Cas{"ENDCUTTER", 2, 0, false}, Cas{"ENDCUTTER", 2, 7, true},
                         Cas{"7PARAMETERCUTTER", 17, 7, false}}) {
        SCOPED_TRACE(std::string(c.type) + " version " + std::to_string(c.version) + (c.hlx ? " hlx" : ""));
        model::reset();
        Cutter f = richlib::cutter(c.numType, c.type, QStringLiteral("APT H60"), 10, 60);
        f.CutEdgeLen = 60;
        f.UseableLen = 60;
        f.TotalLen = 60;
        f.SettingLen = 0;
        f.Remark.clear();
        unPorte(QStringLiteral("APT H60"), f,
                richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin 80"), 80, 20, 63), 24);

        const QString d = dir + QStringLiteral("/") + QString::number(++n);
        const QString boite = exporterWorkNC(d, c.version, c.hlx);
        EXPECT_TRUE(boite.contains(MyLoadResString(22671) + QStringLiteral("\r\n    APT H60"))) << boite.toStdString();
        importer(d);
        const Tool* lu = assemblageLu(QStringLiteral("APT H60"));
        ASSERT_NE(lu, nullptr);
        EXPECT_NEAR(lu->Length, 104, 1e-3);
        EXPECT_NEAR(lu->LengthOutPut, 24, 1e-3);
    }
}

// A cutter whose body no cutter file carries (holder outlines only, or a
// body more than a shank) has it written in the stack outline: it comes
// back at its gauge length, standing out less by the body's height, and the
// box names it with both out lengths. A holder library keeps it out of the
// stack: nothing to name.
TEST_F(ExportStableWorkNC, ACutterBodyWrittenInTheStackIsNamedWithItsOutLengths)
{
    int n = 0;
    for (const auto& [version, hlx] : {std::pair{0, false}, std::pair{7, false}, std::pair{7, true}}) {
        SCOPED_TRACE("version " + std::to_string(version) + (hlx ? " hlx" : ""));
        model::reset();
        const Cutter f = richlib::torique();
        const QString nom = QStringLiteral("Torique sur corps");
        unPorte(nom, f, richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin 60"), 60, 40, 63), f.Length);
        const float jauge = f.Length + 60, sortie = f.Length;

        const QString d = dir + QStringLiteral("/corps") + QString::number(++n);
        const QString boite = exporterWorkNC(d, version, hlx);
        importer(d);
        const Tool* lu = assemblageLu(nom);
        ASSERT_NE(lu, nullptr);
        const ToolListe& relue = Librairie();
        const float pile = model::Longueur_Pile(relue, *lu);
        EXPECT_NEAR(model::Longueur_Jauge(relue, *lu, pile), jauge, 1e-3);
        const float sortieLue = model::Longueur_Sortie(relue, *lu, pile);
        if (hlx) {
            EXPECT_NEAR(sortieLue, sortie, 1e-3);
            EXPECT_FALSE(boite.contains(MyLoadResString(22674))) << boite.toStdString();
        } else {
            EXPECT_LT(sortieLue, sortie - 1);
            const QString ligne = QStringLiteral("%1\r\n    %2 : %3 -> %4")
                                      .arg(MyLoadResString(22674), nom, vb::CStr(sortie), vb::CStr(sortieLue));
            EXPECT_TRUE(boite.contains(ligne)) << boite.toStdString();
        }
    }
}

ExportStableWorkNC::TypeRelu ExportStableWorkNC::typeRelu(const QString& nom, const Cutter& fraise, float sortie, const QString& d, int version, bool hlx)
{
    model::reset();
    unPorte(nom, fraise, richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin 60"), 60, 40, 63), sortie);
    exporterWorkNC(d, version, hlx);
    TypeRelu r;
    r.comptes = ECRITURE_WORKNC::Pertes_Ecriture().types;
    importer(d);
    const Tool* lu = assemblageLu(nom);
    EXPECT_NE(lu, nullptr);
    if (lu && Librairie().Cutters.valid(lu->CutterIndex))
        r.numType = Librairie().Cutters[lu->CutterIndex].NumType;
    return r;
}

// A boring bar comes back as one from a tool file that has the 2D tool
// type line (version 2 on); an older tool file has only the shape, a
// reamer's, and the export counts the type among what comes back otherwise.
TEST_F(ExportStableWorkNC, ABoringBarComesBackAsOneOrIsCountedAsReadBackUnderAnotherType)
{
    int n = 0;
    for (const auto& [version, hlx] : {std::pair{0, false}, std::pair{0, true}, std::pair{7, false}, std::pair{7, true}}) {
        SCOPED_TRACE("version " + std::to_string(version) + (hlx ? " hlx" : ""));
        const TypeRelu r = typeRelu(QStringLiteral("Barre D20"),
                                    richlib::cutter(11, "BORINGCUTTER", QStringLiteral("Barre D20"), 20, 80), 50,
                                    dir + QStringLiteral("/barre") + QString::number(++n), version, hlx);
        EXPECT_EQ(r.numType, version >= 2 ? 11 : 10);
        EXPECT_EQ(r.comptes, r.numType == 11 ? 0 : 1);
    }
}

// A flat mill has its shape in the cutter file only, which a tool file has
// from version 1 on: before, the tool file's corner radius gives the type
// back (a ball end mill for a half diameter), and the export counts it.
TEST_F(ExportStableWorkNC, AFlatMillWithoutCutterFileIsCountedAsReadBackUnderAnotherType)
{
    int n = 0;
    for (const int version : {0, 7}) {
        SCOPED_TRACE("version " + std::to_string(version));
        Cutter f = richlib::cutter(23, "FLATMILL", QStringLiteral("Plate D10"), 10, 60);
        f.CornerRad = 5;
        const TypeRelu r =
            typeRelu(QStringLiteral("Plate D10"), f, 40, dir + QStringLiteral("/plate") + QString::number(++n), version, false);
        EXPECT_EQ(r.numType, version >= 1 ? 23 : 1);
        EXPECT_EQ(r.comptes, r.numType == 23 ? 0 : 1);
    }
}

// An end mill's only angle in its tool file is its shank's taper: one with
// a point angle on a straight shank comes back without it, and the box
// names it; one with neither is not named.
TEST_F(ExportStableWorkNC, AnEndMillsPointAngleOtherThanItsTaperIsNamed)
{
    int n = 0;
    for (const float angle : {0.0f, 5.0f}) {
        SCOPED_TRACE("point angle " + std::to_string(angle));
        model::reset();
        const QString nom = QStringLiteral("Fraise D10");
        Cutter f = richlib::cutter(2, "ENDCUTTER", nom, 10, 60);
        f.PointAng = angle;
        f.TaperedShank = 0;
        unPorte(nom, f, richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin 60"), 60, 40, 63), 40);
        const QString d = dir + QStringLiteral("/angle") + QString::number(++n);
        const QString boite = exporterWorkNC(d, 0, false);
        EXPECT_EQ(boite.contains(MyLoadResString(22677) + QStringLiteral("\r\n    ") + nom), angle != 0)
            << boite.toStdString();
        importer(d);
        const Tool* lu = assemblageLu(nom);
        ASSERT_NE(lu, nullptr);
        ASSERT_TRUE(Librairie().Cutters.valid(lu->CutterIndex));
        EXPECT_EQ(Librairie().Cutters[lu->CutterIndex].PointAng, 0);
        EXPECT_EQ(Librairie().Cutters[lu->CutterIndex].NumType, 2);
        EXPECT_EQ(ECRITURE_WORKNC::Pertes_Ecriture().types, 0);
    }
}

// A probe has no shape in WorkNC: its tool file comes back as a cutter
// without type nor diameter, and the box names the assembly's probe with it.
TEST_F(ExportStableWorkNC, AProbeIsNamedAsReadBackWithoutTypeNorDiameter)
{
    model::reset();
    const QString nom = QStringLiteral("Palpeur OMP");
    unPorte(nom, richlib::cutter(16, "TOUCHPROBE", QStringLiteral("Stylet D6"), 6, 50),
            richlib::component(3, "TOOLHOLDER", QStringLiteral("Attachement palpeur"), 60, 40, 63), 50);
    const QString boite = exporterWorkNC(dir + QStringLiteral("/palpeur"), 7, false);
    const QString ligne = MyLoadResString(22676) + QStringLiteral("\r\n    ") +
                          model::nomDansAssemblage(nom, QStringLiteral("Stylet D6"));
    EXPECT_TRUE(boite.contains(ligne)) << boite.toStdString();
    importer(dir + QStringLiteral("/palpeur"));
    const Tool* lu = assemblageLu(nom);
    ASSERT_NE(lu, nullptr);
    ASSERT_TRUE(Librairie().Cutters.valid(lu->CutterIndex));
    EXPECT_NE(Librairie().Cutters[lu->CutterIndex].NumType, 16);
}

// Twelve cutters of one name in one folder: twelve tool files, each read
// back as an element of its own; the box names the eleven numbered ones.
TEST_F(ExportStableWorkNC, CuttersSharingANameGetAFileEach)
{
    for (const int version : {7, 0}) {
        SCOPED_TRACE(version);
        model::reset();
        ToolListe& l = Librairie();
        for (int i = 1; i <= 12; ++i) {
            Cutter c = richlib::cutter(2, "ENDCUTTER", QStringLiteral("Fraise D10"), 10, 50 + i);
            c.Remark.clear();
            l.addListedCutter(c);
        }
        const QString d = dir + QStringLiteral("/v") + QString::number(version);
        const QString boite = exporterWorkNC(d, version, false);
        QStringList wkz;
        for (QDirIterator it(d + QStringLiteral("/Tools"), {QStringLiteral("*.wkz")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            wkz << QFileInfo(it.next()).completeBaseName();
        EXPECT_EQ(wkz.size(), 12) << wkz.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(boite.contains(QStringLiteral("\r\n11 ") + MyLoadResString(22672))) << boite.toStdString();
        EXPECT_TRUE(boite.contains(QStringLiteral("    Fraise D10 -> Fraise D10_12"))) << boite.toStdString();

        importer(d);
        QStringList noms;
        for (const Tool& t : Librairie().Tools)
            noms << t.Ident;
        noms.sort();
        EXPECT_EQ(noms.size(), 12) << noms.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(noms.removeDuplicates(), 0) << noms.join(QLatin1Char(',')).toStdString();
        // Each at its own length.
        QList<float> longueurs;
        for (const Tool& t : Librairie().Tools)
            longueurs << t.LengthOutPut;
        std::sort(longueurs.begin(), longueurs.end());
        for (int i = 0; i < longueurs.size(); ++i)
            EXPECT_NEAR(longueurs[i], 51 + i, 1e-3);
    }
}

// Inch cutters: the library holds them in millimetres, the files too, and
// they come back as cutters in millimetres; the box says so, not that they
// are written as they stand. The holders of a stack written as one outline
// come back named after their assembly: the box lists them.
TEST_F(ExportStableWorkNC, TheBoxTellsTheUnitAndTheHoldersNamedAfterTheirAssembly)
{
    bibliothequeTaraudsFusion();
    const QString boite = exporterWorkNC(dir, 7, false);
    EXPECT_TRUE(boite.contains(QStringLiteral("\r\n1 ") + MyLoadResString(22670) +
                               QStringLiteral("\r\n    Taraud #4-40 UNC")))
        << boite.toStdString();
    EXPECT_TRUE(MyLoadResString(22670).contains(QStringLiteral("IN → MM")));
    EXPECT_FALSE(boite.contains(MyLoadResString(22362))) << boite.toStdString();
    // A holder outline's name keeps no "#": the name read back is listed.
    for (const char* ligne : {"    ER16 court -> Taraud M2", "    ER11 court -> Taraud n°4-40 UNC"})
        EXPECT_TRUE(boite.contains(QString::fromUtf8(ligne))) << ligne << "\n" << boite.toStdString();

    importer(dir);
    const Tool* t = assemblageLu(QStringLiteral("Taraud #4-40 UNC"));
    ASSERT_NE(t, nullptr);
    const Cutter& c = Librairie().Cutters[t->CutterIndex];
    EXPECT_EQ(c.Unit, QStringLiteral("MM"));
    EXPECT_NEAR(c.Diameter, 0.112 * 25.4, 1e-4);
    EXPECT_NEAR(t->LengthOutPut, 1.1 * 25.4, 1e-3);
    ASSERT_GE(t->HolderList.count(), 1);
    EXPECT_EQ(Librairie().Holders[t->HolderList[1]].Ident, QStringLiteral("Taraud n°4-40 UNC"));
}

const Cutter* fraiseLue(const QString& nom) { return parNom(Librairie().Cutters, nom); }

// Cutters whose WorkNC files once gave another diameter back: an untyped
// boring bar (written as a holder alone, Ø0.002), tapered ball and bull-nose
// mills (their tip or shank taken for their diameter), a drill without point
// angle nor shank diameter (a nose of 10^16 and a shank of 0). Each comes
// back at its diameter, with its taper and tip; the box names the boring bar
// written as its nearest shape and the drill given a 118° point.
TEST_F(ExportStableWorkNC, EveryCutterComesBackAtItsDiameter)
{
    struct Cas {
        const char* nom;
        int numType;
        const char* type;
        float diametre, pointe, coin, angle, coupe;
        float angleLu, pointeLue;
    };
    // A tapered mill's diameter is the one at the top of its cut: from the
    // bottom (ball or flat) widened by its taper over the cut above the corner.
    const float boule = float(2 * std::tan(3.0 * M_PI / 180) * 19 + 2);
    const float torique = float(2 * std::tan(5.0 * M_PI / 180) * 14 + 4);
    const Cas cas[] = {
        {"Barre", 0, "", 1.5f, 0, 0, 0, 6, 0, 0},
        {"Conique boule", 26, "CONICBULLNOSECUTTER", boule, 0, 1, 6, 20, 6, 0},
        {"Conique torique", 26, "CONICBULLNOSECUTTER", torique, 4, 1, 10, 15, 10, 4},
        {"Foret D8", 7, "TWISTCUTTER", 8, 0, 0, 0, 0, 118, 0},
        // Heads wider than their shanks (the shank below): the files give
        // the cutting diameter back, not the shank's.
        {"Fraise V D22", 3, "CONECUTTER", 22, 0.2f, 0, 90, 12, 90, 0.2f},
        {"Foret a pointer D9.5", 6, "SPOTCUTTER", 9.5f, 0, 0, 90, 4.75f, 90, 0},
        {"Lamage D6", 21, "COUNTERBORECUTTER", 6, 0, 0, 0, 10, 0, 0},
    };
    const QHash<QString, float> queues = {{QStringLiteral("Fraise V D22"), 6},
                                          {QStringLiteral("Foret a pointer D9.5"), 8},
                                          {QStringLiteral("Lamage D6"), 4.8f}};
    for (const int version : {7, 0}) {
        for (const bool hlx : {false, true}) {
            SCOPED_TRACE(std::to_string(version) + (hlx ? " hlx" : ""));
            model::reset();
            ToolListe& l = Librairie();
            for (const Cas& c : cas) {
                Cutter f = richlib::cutter(c.numType, c.type, QString::fromLatin1(c.nom), c.diametre, 60);
                f.PointDiam = c.pointe;
                f.CornerRad = c.coin;
                f.PointAng = c.angle;
                f.CutEdgeLen = f.UseableLen = c.coupe;
                // Without cutter file (version 0) the tool file's description
                // names it.
                f.Remark = f.Ident;
                if (queues.contains(f.Ident))
                    f.ShankDiam = queues.value(f.Ident);
                if (c.numType == 7) {
                    // As a DIN 4000 drill comes: its diameter alone.
                    f.ShankDiam = 0;
                    f.Length = f.SettingLen = f.TotalLen = 0;
                }
                l.addListedCutter(f);
            }
            const QString d = dir + QStringLiteral("/v%1%2").arg(version).arg(hlx ? "h" : "");
            const QString boite = exporterWorkNC(d, version, hlx);
            EXPECT_TRUE(boite.contains(QStringLiteral("\r\n1 ") + MyLoadResString(22651) +
                                       QStringLiteral("\r\n    Barre (? -> ENDCUTTER)")))
                << boite.toStdString();
            EXPECT_TRUE(boite.contains(QStringLiteral("\r\n1 ") + MyLoadResString(22673) +
                                       QStringLiteral("\r\n    Foret D8")))
                << boite.toStdString();
            importer(d);
            for (const Cas& c : cas) {
                SCOPED_TRACE(c.nom);
                const Cutter* lu = fraiseLue(QString::fromLatin1(c.nom));
                ASSERT_NE(lu, nullptr);
                EXPECT_NEAR(lu->Diameter, c.diametre, 1e-3);
                EXPECT_NEAR(lu->PointAng, c.angleLu, 1e-3);
                EXPECT_NEAR(lu->PointDiam, c.pointeLue, 1e-3);
            }
            // A drill the files give no length keeps none: no cutting
            // length is made up for it, which the next export would write
            // as its length.
            const Cutter* foret = fraiseLue(QStringLiteral("Foret D8"));
            ASSERT_NE(foret, nullptr);
            EXPECT_EQ(foret->Length, 0);
            EXPECT_EQ(foret->CutEdgeLen, 0);
        }
    }
}

// A holder drawn up to its flange only, its gauge length reaching the
// spindle face (as VERICUT draws one under its gauge point): 25 of flutes
// standing 40 out of a holder of gauge length 40 drawn 20 high. The stack
// outline is closed on the axis up to the gauge: the holder's foot stays at
// 40, not at the cutter's length.
TEST_F(ExportStableWorkNC, AHolderDrawnShortOfItsGaugeKeepsTheOutLength)
{
    int n = 0;
    for (const bool hlx : {false, true}) {
        for (const int version : {7, 0}) {
            SCOPED_TRACE(std::to_string(version) + (hlx ? " hlx" : ""));
            model::reset();
            Cutter f = richlib::cutter(2, "ENDCUTTER", QStringLiteral("Fraise D10"), 10, 60);
            f.CutEdgeLen = f.UseableLen = 25;
            f.AssemblyOnly = 1;
            Holder mandrin = richlib::component(1, "BASICHOLDER", QStringLiteral("Mandrin"), 40, 32, 32);
            mandrin.Profil.clear();
            for (const ProfilPoint& p : {richlib::point(0, 0, "C"), richlib::point(16, 0, "C"),
                                         richlib::point(16, 20, "C"), richlib::point(0, 20, "C")})
                mandrin.Profil.append(p);
            mandrin.NbProfil = 4;
            unPorte(QStringLiteral("T1"), f, mandrin, 40);
            const QString d = dir + QLatin1Char('/') + QString::number(++n);
            ASSERT_TRUE(exporterWorkNC(d, version, hlx).startsWith(MyLoadResString(1113)));
            importer(d);
            const Tool* lu = assemblageLu(QStringLiteral("T1"));
            ASSERT_NE(lu, nullptr);
            EXPECT_NEAR(model::Longueur_Jauge(Librairie(), *lu, model::Longueur_Pile(Librairie(), *lu)), 80, 1e-3);
            EXPECT_NEAR(model::Longueur_Pile(Librairie(), *lu), 40, 1e-3);
            ASSERT_GE(lu->HolderList.count(), 1);
            // Its drawn part where it was: 16 round from the stack's foot
            // up 20, nothing round above.
            VBArray<ProfilPoint> contour;
            model::Contour_Pile(Librairie(), *lu, contour, 0);
            bool bord = false;
            for (const ProfilPoint& p : contour) {
                if (std::fabs(p.X - 16) < 1e-3 && std::fabs(p.Y - 20) < 1e-3)
                    bord = true;
                EXPECT_FALSE(p.X > 1e-3 && p.Y > 20 + 1e-3) << p.X << " " << p.Y;
            }
            EXPECT_TRUE(bord);
        }
    }
}

// A one-piece cutter alone, as VERICUT draws a solid ball mill (its neck,
// then its shank up to its length, the part a holder grips marked), and a
// cutter that has a total length only (as a DIN 4000 file gives one): each
// comes back at its length, in every layout. At V20 the tool file stands on
// the body's outline: the box says the cutter comes back on a holder made
// of it, not without holder.
TEST_F(ExportStableWorkNC, ACutterAloneComesBackAtItsLength)
{
    int n = 0;
    for (const int version : {0, 7}) {
        for (const bool hlx : {false, true}) {
            SCOPED_TRACE(std::to_string(version) + (hlx ? " hlx" : ""));
            model::reset();
            ToolListe& l = Librairie();
            Cutter boule = richlib::cutter(1, "SPHERECUTTER", QStringLiteral("AM2MBR0050A040"), 1, 40);
            boule.ShankDiam = 2;
            boule.CornerRad = 0.5f;
            boule.CutEdgeLen = boule.UseableLen = 2.5f;
            boule.TotalLen = 40;
            boule.Remark = boule.Ident;
            for (ProfilPoint p : {richlib::point(0, 0, "C"), richlib::point(0.5f, 0, "C"), richlib::point(1, 5.6f, "C"),
                                  richlib::point(1, 37.5f, "C"), richlib::point(0, 37.5f, "C")}) {
                if (p.Y > 37)
                    p.Mark = QStringLiteral("C");
                boule.Profil.append(p);
            }
            boule.NbProfil = boule.Profil.count();
            l.addListedCutter(boule);
            // A name with doubled blanks (as VERICUT names "BXD-025  (XDGT)"):
            // its outline is written where its tool file names it.
            boule.Ident = boule.Remark = QStringLiteral("BXD-025  (XDGT) D1");
            l.addListedCutter(boule);
            // A name beyond Windows-1252 (as a shop names a "проточка"):
            // the tool file can name its outline only without those letters.
            boule.Ident = boule.Remark = QStringLiteral("Z-Carb проточка 19");
            l.addListedCutter(boule);
            Cutter din = richlib::cutter(2, "ENDCUTTER", QStringLiteral("DIN D8"), 8, 0);
            din.Length = din.SettingLen = 0;
            din.TotalLen = 75;
            din.CutEdgeLen = din.UseableLen = 20;
            din.Remark = din.Ident;
            l.addListedCutter(din);

            const QString d = dir + QStringLiteral("/seul") + QString::number(++n);
            const QString boite = exporterWorkNC(d, version, hlx);
            if (version == 0) {
                EXPECT_TRUE(boite.contains(QStringLiteral("\r\n3 ") + MyLoadResString(22675))) << boite.toStdString();
                EXPECT_TRUE(boite.contains(QStringLiteral("\r\n1 ") + MyLoadResString(21156))) << boite.toStdString();
            } else {
                EXPECT_FALSE(boite.contains(MyLoadResString(22675))) << boite.toStdString();
                EXPECT_TRUE(boite.contains(QStringLiteral("\r\n4 ") + MyLoadResString(21156))) << boite.toStdString();
            }
            importer(d);
            for (const auto& [nom, longueur, porte] :
                 {std::tuple{QStringLiteral("AM2MBR0050A040"), 40.0f, version == 0 ? 1 : 0},
                  std::tuple{QStringLiteral("BXD-025 (XDGT) D1"), 40.0f, version == 0 ? 1 : 0},
                  std::tuple{QStringLiteral("Z-Carb проточка 19"), 40.0f, version == 0 ? 1 : 0},
                  std::tuple{QStringLiteral("DIN D8"), 75.0f, 0}}) {
                SCOPED_TRACE(nom.toStdString());
                const Tool* t = nullptr;
                for (const Tool& a : Librairie().Tools)
                    if (a.Ident.simplified() == nom)
                        t = &a;
                ASSERT_NE(t, nullptr);
                const float pile = model::Longueur_Pile(Librairie(), *t);
                EXPECT_NEAR(model::Longueur_Jauge(Librairie(), *t, pile), longueur, 1e-3);
                EXPECT_EQ(t->NbHolder, porte);
                ASSERT_TRUE(Librairie().Cutters.valid(t->CutterIndex));
                EXPECT_NEAR(Librairie().Cutters[t->CutterIndex].CutEdgeLen, nom == QLatin1String("DIN D8") ? 20 : 2.5,
                            1e-3);
            }
        }
    }
}

// Two assemblies of one name whose cutters, named like them, have a body
// (an outline of its own below WorkNC 2017): neither body outline takes the
// file of the first assembly's stack, and both come back at their gauge.
TEST_F(ExportStableWorkNC, AssembliesOfOneNameKeepTheirStacks)
{
    int n = 0;
    for (const int version : {0, 3}) {
        for (const bool hlx : {false, true}) {
            SCOPED_TRACE(std::to_string(version) + (hlx ? " hlx" : ""));
            model::reset();
            const QString nom = QStringLiteral("1654156454");
            Cutter f = richlib::torique();
            f.Ident = nom;
            f.OrigineFolder.clear();
            unPorte(nom, f, richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin 120"), 120, 20, 63), 60);
            unPorte(nom, f, richlib::component(3, "TOOLHOLDER", QStringLiteral("Mandrin 80"), 80, 20, 63), 50);
            const QString d = dir + QStringLiteral("/homonymes") + QString::number(++n);
            exporterWorkNC(d, version, hlx);
            importer(d);
            for (const auto& [lu, jauge] : {std::pair{nom, 180.0f}, std::pair{nom + QStringLiteral("_2"), 130.0f}}) {
                SCOPED_TRACE(lu.toStdString());
                const Tool* t = assemblageLu(lu);
                ASSERT_NE(t, nullptr);
                const float pile = model::Longueur_Pile(Librairie(), *t);
                EXPECT_NEAR(model::Longueur_Jauge(Librairie(), *t, pile), jauge, 1e-3);
            }
        }
    }
}

} // namespace
