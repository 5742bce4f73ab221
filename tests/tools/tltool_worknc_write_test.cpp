// tltool write ctx / write wkz and tltool read material-ini, run as a
// reviewer runs them: the settings come from the registry store.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/basregistry.h"
#include "core/places.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

// A native library whose first stand-alone cutter is the ENDCUTTER of the
// golden files.
QString bibliotheque(const QString& dir)
{
    // The library is a global model, emptied first so the file holds this cutter alone, and
    // emptied again once it is written.
    model::reset();
    Cutter c;
    c.Type = "ENDCUTTER";
    c.NumType = 2;
    c.Ident = "T10R1";
    c.Remark = "Fraise torique D10 R1";
    c.UID = "e-1";
    c.Unit = "MM";
    c.Diameter = c.ShankDiam = 10;
    c.CornerRad = 1;
    c.CutEdgeLen = 20;
    c.Length = c.SettingLen = c.TotalLen = 60;
    c.EdgeNr = 4;
    // Half profile from the axis out to 5, then up to 20, in agreement with Diameter 10 and
    // CutEdgeLen 20. NbProfilFF is set by hand below and must equal the number of points.
    for (const ProfilPoint& p : {ProfilPoint{0, 0, "C", {}, {}}, ProfilPoint{5, 0, "C", {}, {}},
                                 ProfilPoint{5, 20, "C", {}, {}}})
        c.ProfilFF.append(p);
    c.NbProfilFF = 3;
    Librairie().addListedCutter(c);
    const QString f = dir + "/lib.xml";
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(f, 1), 0);
    model::reset();
    return f;
}

// Runs tltool with a registry store holding these settings.
testenv::TltoolTextRun avecReglages(const QString& dir, const QList<QPair<const char*, QString>>& reglages,
                                    const QStringList& args)
{
    const QByteArray ancien = qgetenv("TALLEMO_REGISTRY");
    // The variable is switched before the resets and the saves, so that the settings go to
    // registry.ini in dir. It has to stay switched until the run is over.
    qputenv("TALLEMO_REGISTRY", QFile::encodeName(dir + "/registry.ini"));
    places::reset();
    basRegistry::resetStore();
    // The file is not removed between calls, so a second call with the same dir adds to or
    // overwrites the settings of the first.
    for (const auto& r : reglages)
        basRegistry::SaveRegString("TALLEMO V2.00", "Tallemo", r.first, r.second, basRegistry::HKEY_CURRENT_USER,
                                   "SOFTWARE");
    const testenv::TltoolTextRun run = testenv::runTltoolText(args);
    qputenv("TALLEMO_REGISTRY", ancien);
    places::reset();
    basRegistry::resetStore();
    return run;
}

TEST(TltoolWorkNCWrite, WriteWkzAndCtxAsTheProgramWritesThem)
{
    const QString dir = testenv::freshDir("tltool_wnc_write");
    const QString in = bibliotheque(dir);
    QDir().mkpath(dir + "/lib");
    const QList<QPair<const char*, QString>> reglages{
        {"Version_WNC", "3"}, {"Chemin_HolderWnc", dir + "/holders"}, {"Chemin_ToolLibWnc", dir + "/lib"}};

    // Only the wkz path is given; t.ctx is expected beside it under the same base name.
    testenv::TltoolTextRun r = avecReglages(dir, reglages, {"write", "wkz", in, dir + "/t.wkz"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(testenv::readAll(dir + "/t.wkz"), testenv::readAll(testenv::fixture("worknc_write/endcutter_v3.wkz")));
    EXPECT_EQ(testenv::readAll(dir + "/t.ctx"), testenv::readAll(testenv::fixture("worknc_write/endcutter.ctx")));

    r = avecReglages(dir, reglages, {"write", "ctx", in, dir + "/seul.ctx"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(testenv::readAll(dir + "/seul.ctx"), testenv::readAll(testenv::fixture("worknc_write/endcutter.ctx")));

    // What was written reads back.
    r = testenv::runTltoolText({"read", "ctx", dir + "/seul.ctx"});
    EXPECT_TRUE(r.out.contains("Type=ENDCUTTER\n")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Ident=T10R1\n"));

    // A library without a stand-alone cutter writes nothing.
    model::reset();
    // Saving an empty library still succeeds; it is the wkz command that must fail, with code 1
    // and no file.
    ASSERT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(dir + "/vide.xml", 1), 0);
    r = avecReglages(dir, reglages, {"write", "wkz", dir + "/vide.xml", dir + "/rien.wkz"});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFileInfo::exists(dir + "/rien.wkz"));
}

// An assembly's length in a dump: the Length line of the block that starts
// at its Ident and holds a LengthToolHolder line (a cutter of the same name
// has none); -1 when the dump has no such assembly.
double longueurDansDump(const QString& dump, const QString& ident)
{
    const QStringList lignes = dump.split('\n');
    for (int i = 0; i < lignes.size(); ++i) {
        const QString l = lignes[i];
        if (l.trimmed() != "Ident=" + ident)
            continue;
        // The depth of the block, as a number of leading blanks: "  Ident=X" gives 9 - 7 = 2.
        // Trailing blanks would be counted as well.
        const qsizetype retrait = l.size() - l.trimmed().size();
        double longueur = -1;
        bool assemblage = false;
        for (int j = i + 1; j < lignes.size(); ++j) {
            const QString m = lignes[j];
            const qsizetype r = m.size() - m.trimmed().size();
            // The block ends at a shallower line or at the next Ident of the same depth. A blank
            // line has depth 0, so it also ends an indented block.
            if (r < retrait || (r == retrait && m.trimmed().startsWith("Ident=")))
                break;
            // Deeper lines belong to nested items, whose own Length must not replace this one.
            if (r != retrait)
                continue;
            // The equals sign keeps LengthToolHolder= from matching; "Length=120.5" cut after 7
            // characters gives 120.5.
            if (m.trimmed().startsWith("Length="))
                longueur = m.trimmed().mid(7).toDouble();
            if (m.trimmed().startsWith("LengthToolHolder="))
                assemblage = true;
        }
        // Without a LengthToolHolder line this was another item of that name, so the search goes
        // on from the line after its Ident.
        if (assemblage)
            return longueur;
    }
    return -1;
}

// The library the program ships, saved without its assemblies' out lengths,
// written as WorkNC files and read back as the WorkNC folder import reads
// them: every assembly comes back at its length.
TEST(TltoolWorkNCWrite, AFolderWrittenWithoutOutLengthsReadsBackEveryAssemblyAtItsLength)
{
    const QString dir = testenv::freshDir("tltool_wnc_sortie");
    QFile source(testenv::sourcePath("cnf/tool.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character and back, so the rest of the file is rewritten
    // unchanged whatever its encoding.
    QString texte = QString::fromLatin1(source.readAll());
    // If the source had no such element, the removal would do nothing and the test would prove
    // nothing.
    ASSERT_TRUE(texte.contains("<LengthOutPut>"));
    texte.remove(QRegularExpression("[ \\t]*<LengthOutPut>[^<]*</LengthOutPut>\\r?\\n"));
    ASSERT_TRUE(testenv::writeAll(dir + "/lib.xml", texte.toLatin1()));

    const testenv::TltoolTextRun avant = testenv::runTltoolText({"dump", dir + "/lib.xml"});
    ASSERT_EQ(avant.code, 0) << avant.err.toStdString();
    EXPECT_FALSE(avant.out.contains("LengthOutPut=3")) << "out lengths left in the library";
    // This run is given the version only; the next one also gets the Holder and Tools folders,
    // which exist once the files are written.
    const testenv::TltoolTextRun ecrit = avecReglages(dir, {{"Version_WNC", "7"}}, {"write", "worknc", dir + "/lib.xml", dir + "/wnc"});
    ASSERT_EQ(ecrit.code, 0) << ecrit.err.toStdString();
    const testenv::TltoolTextRun relu = avecReglages(
        dir, {{"Version_WNC", "7"}, {"Chemin_HolderWnc", dir + "/wnc/Holder"}, {"Chemin_ToolLibWnc", dir + "/wnc/Tools"}},
        {"read-worknc-folder", dir + "/wnc"});
    ASSERT_EQ(relu.code, 0) << relu.err.toStdString();

    model::reset();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(dir + "/lib.xml", 1, QString()), 0);
    int assemblages = 0;
    for (const Tool& t : Librairie().Tools) {
        if (t.CutterIndex == 0 || t.HolderList.isEmpty())
            continue;
        SCOPED_TRACE(t.Ident.toStdString());
        ++assemblages;
        // The dump of the stripped library is checked first, at 0.001; the lengths read back from
        // the WorkNC files get a wider 0.01.
        EXPECT_NEAR(longueurDansDump(avant.out, t.Ident), t.Length, 0.001);
        EXPECT_NEAR(longueurDansDump(relu.out, t.Ident), t.Length, 0.01) << relu.out.toStdString();
    }
    EXPECT_GT(assemblages, 0);
    model::reset();
}

TEST(TltoolWorkNCWrite, ReadMaterialIni)
{
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "material-ini", testenv::fixture("material_ini/indented.ini")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // Description and Uuid keep their lines in the output even when they are empty.
    EXPECT_TRUE(r.out.contains("Materials=2\n[1]\nSection=ONE\nName=ONE\nDescription=\nUuid=\nColor=1 2 3\n"))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QString::fromUtf8("Section=Acier trempé\n")));
    EXPECT_TRUE(r.out.endsWith("result 0\n"));
}

} // namespace
