// One physical cutter written in each peer format the program reads, as that
// peer writes it: every reader gives it the same fields. A programmer takes
// the cutter to the machine whichever file it came from.
//
// The cutter: a torus end mill Ø12, corner radius 0.5, cutting edge 26, reach
// (usable length) 38, overall length 83, shank Ø12, 3 edges.

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "formats/cam2/powermill_base_fixture.h"
#include "formats/cam2/source_tables.h"
#include "support/fichier_jet4.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

namespace {

struct Champ {
    const char* nom;
    double valeur;
};

const Champ Attendu[] = {
    {"Diameter", 12}, {"CornerRad", 0.5}, {"CutEdgeLen", 26}, {"UseableLen", 38},
    {"TotalLen", 83}, {"ShankDiam", 12},  {"EdgeNr", 3},
};

// The fields of the first cutter of a library dump.
QMap<QString, QString> Premier_Outil(const QString& dump)
{
    QMap<QString, QString> champs;
    bool dedans = false;
    for (const QString& brute : dump.split(QLatin1Char('\n'))) {
        const QString l = brute.trimmed();
        if (l.startsWith(QLatin1String("Cutter "))) {
            if (dedans)
                break;
            dedans = l == QLatin1String("Cutter 1") || l.startsWith(QLatin1String("Cutter 1 "));
            continue;
        }
        if (!dedans)
            continue;
        const qsizetype egal = l.indexOf(QLatin1Char('='));
        if (egal > 0 && !champs.contains(l.left(egal)))
            champs.insert(l.left(egal), l.mid(egal + 1));
    }
    return champs;
}

struct Format {
    const char* lecteur;  // tltool's name of the reader
    const char* fichier;  // in fixtures/un_outil (a folder for BDCI)
    // The fields the format has no place for: the reader cannot give them.
    QStringList sansPlace;
};

// The fields of the first cutter tltool reads from the file, checked against
// the cutter but for the fields the format has no place for.
void Verifier(const char* lecteur, const QString& fichier, const QStringList& sansPlace)
{
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", lecteur, fichier});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QMap<QString, QString> c = Premier_Outil(r.out);
    ASSERT_FALSE(c.isEmpty()) << r.out.toStdString();
    for (const Champ& a : Attendu) {
        if (sansPlace.contains(QLatin1String(a.nom)))
            continue;
        bool ok = false;
        const double v = c.value(QLatin1String(a.nom)).toDouble(&ok);
        EXPECT_TRUE(ok) << a.nom;
        EXPECT_NEAR(v, a.valeur, 1e-4) << a.nom;
    }
}

TEST(UnOutil, EveryReaderGivesTheSameCutter)
{
    const Format formats[] = {
        {"fusion", "fusion.json", {}},
        {"hsm", "hsm.hsmlib", {}},
        {"omtdx", "omtdx.xml", {}},
        {"din4000", "din4000.xml", {}},
        {"machiningcloud", "machiningcloud.xml", {}},
        {"solidcam-xml", "solidcam.xml", {}},
        {"solidcam-tlv", "solidcam.tlv", {}},
        // The tool table has no column for the reach.
        {"solidcam-csv", "solidcam.csv", {"UseableLen"}},
        {"csv", "generique.csv", {}},
        {"txf", "txf.txf", {}},
        // A WorkNC cutter file describes the cutter's shape and shank, not
        // how deep it may reach.
        {"ctx", "worknc.ctx", {"UseableLen"}},
        // A VERICUT cutter is its APT profile (height, flute length, shank
        // diameter) and its teeth: the reach and the overall length belong
        // to the assembly's parts, which the reader places elsewhere.
        {"vericut", "vericut.tls", {"UseableLen", "TotalLen"}},
        {"vericut-tls", "vericut_ascii.tls", {"UseableLen", "TotalLen"}},
        {"p21", "iso13399.p21", {}},
        {"topsolid", "topsolid.xml", {}},
        {"zoller", "zoller.xml", {}},
        // A class of the NX database gives the flute length and the overall
        // length (HEI), no reach; its Z offset is the gauge, no length of
        // the cutter.
        {"nx", "nx.dat", {"UseableLen"}},
        {"catia", "catia.csv", {}},
        // FeatureCAM gives the length out of the holder (exposed length), not
        // the reach.
        {"featurecam-tdb", "featurecam.tdb", {"UseableLen"}},
        {"featurecam-xml", "featurecam.xml", {"UseableLen"}},
        {"pokolm", "pokolm.txt", {}},
        {"etl", "esprit.etl", {}},
        // The element has one useful length, read as both the cutting edge
        // and the reach.
        {"missler", "missler.txt", {"UseableLen"}},
        // The export's one cutting length is read as both the cutting edge
        // and the reach.
        {"wintool", "wintool.txt", {"UseableLen"}},
        // The tool record gives the shoulder length: the reach.
        {"mastercam", "mastercam.txt", {}},
        // A tool table row: L is the length of the whole tool from the
        // spindle's gauge line (the assembly's); the cutter's overall length
        // is only estimated from it and the table has no reach column read.
        {"toolt-create", "toolt.T", {"UseableLen", "TotalLen"}},
        // An NCSIMUL library cutter has neither a reach nor a flute count.
        {"ncsimul", "ncsimul.lib", {"UseableLen", "EdgeNr"}},
        // An exchange file gives the flute count, no reach; in millimetres
        // or in inches.
        {"nxf", "ncsimul.nxf", {"UseableLen"}},
        {"nxf", "ncsimul_pouce.nxf", {"UseableLen"}},
        // A WorkNC list line has no shank, no flute count and one useful
        // length (-mp), read as the cutting edge and the reach.
        {"ftt", "worknc.ftt", {"UseableLen", "EdgeNr"}},
        // The tool file gives the length out of the holder and the cutting
        // height; the cutter file beside it (worknc.ctx) its shank.
        {"wkz", "worknc.wkz", {"UseableLen"}},
        // A WorkNC tool: the cutter file's cutter in its holder; the reach is
        // taken from the length out of the holder.
        {"tlx", "worknc.tlx", {"UseableLen"}},
        // BDCI tables hold the cutting height without the corner radius (as
        // the program's own export writes it), the length out of the holder
        // in the cutting data, and neither the reach nor the overall length.
        {"bdci", "bdci", {"UseableLen", "TotalLen"}},
    };
    // Not here: the Siemens archive, TOOL.T without assembly creation, the
    // TSet magazine, the gamme file, PowerMill and Mastercam holder files,
    // WorkNC .hld and .hlx (holder libraries; a .tlx, read by the same
    // reader, is above) read pockets, sequences or holders, no cutter; the TDM
    // import has the user draw each item's contour in the profile editor.
    for (const Format& f : formats) {
        SCOPED_TRACE(f.lecteur);
        Verifier(f.lecteur, testenv::fixture(QStringLiteral("un_outil/") + f.fichier), f.sansPlace);
    }
}

// The PowerMill tool database is an Access file: the cutter's row is written
// as one here, in the EndMills table with PowerMill's own column names.
TEST(UnOutil, PowerMillDatabaseGivesTheSameCutter)
{
    if (!source_tables::accesDisponible())
        GTEST_SKIP() << "no libmdb";
    using namespace powermill_fixture;
    SourceMemoire s = base();
    s.ajouterLigne("EndMills", outil("TORE12", 12,
                                     {{"EndRadius", 0.5}, {"CutterLength", 26}, {"OverallLength", 83}, {"Flutes", 3},
                                      {"ExposedLength", 45}, {"ShankDiameter", 12}}));
    QList<jet4::Table> tables;
    for (const QString& n : tablesBase) {
        const source_tables::Table t = s.lire(n);
        tables.append(jet4::Table{t.nom, t.colonnes, t.lignes});
    }
    const QString chemin = testenv::freshDir("un_outil_powermill") + "/Tools.mdb";
    ASSERT_TRUE(testenv::writeAll(chemin, jet4::base(tables)));
    // An end mill row has no column for the reach.
    Verifier("pm-mdb", chemin, {"UseableLen"});
}

// A 60° spot drill and a thread mill of 3 flutes with one row of teeth, as
// Autodesk (HSM, Fusion 360) and a maker's DIN 4000 file write them: the
// whole point angle and the flutes reach the cutter. A VERICUT end mill whose
// Morse taper stands within Holders that each carry their Origin is read with
// its parts where they stand (the taper's outline from 15 below its Origin).
TEST(UnOutil, SpotDrillThreadMillAndNestedVericutHolder)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const struct {
        const char* lecteur;
        const char* fichier;
        QMap<QString, double> champs;
    } cas[] = {
        {"hsm", "foret_pointer.hsmlib", {{"Diameter", 6}, {"PointAng", 60}, {"EdgeNr", 2}}},
        {"fusion", "foret_pointer.json", {{"Diameter", 6}, {"PointAng", 60}, {"EdgeNr", 2}}},
        {"hsm", "fraise_filet.hsmlib", {{"Diameter", 7.6}, {"CutEdgeLen", 1.95}, {"EdgeNr", 3}}},
        {"fusion", "fraise_filet.json", {{"Diameter", 7.6}, {"CutEdgeLen", 1.95}, {"EdgeNr", 3}}},
        {"din4000", "fraise_filet_din4000.xml", {{"Diameter", 7.6}, {"CutEdgeLen", 1.95}, {"EdgeNr", 3}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.lecteur) + " " + c.fichier);
        const testenv::TltoolTextRun r =
            testenv::runTltoolText({"read", c.lecteur, testenv::fixture(QStringLiteral("un_outil/") + c.fichier)});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        const QMap<QString, QString> lu = Premier_Outil(r.out);
        for (auto it = c.champs.cbegin(); it != c.champs.cend(); ++it)
            EXPECT_NEAR(lu.value(it.key()).toDouble(), it.value(), 1e-4) << it.key().toStdString();
    }
    const testenv::TltoolTextRun r =
        testenv::runTltoolText({"read", "vericut", testenv::fixture("vericut/placement_holder_imbrique.tls")});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    for (const char* ligne : {"  LengthOutPut=51\n", "  LengthToolHolder=84\n"})
        EXPECT_TRUE(r.out.contains(QLatin1String(ligne))) << ligne << r.out.toStdString();
}

} // namespace
