// The Tebis NC-job reader: folders to phases, CAM functions to operations,
// the Ap/Ae table, the job's magazine, the refused kinds and the lines left out.

#include "gammes_env.h"

#include "gammes/lecture_ncjob.h"
#include "gammes/lecture_ncjob_tables.h"
#include "model/library.h"
#include "model/magasin.h"

#include <QSet>
#include <map>

using namespace LECTURE_TEBIS;

namespace {

class NCJob : public GammesTest {
protected:
    // The base fixture comes first, then the model reset; TearDown undoes them in the opposite
    // order, so the model is reset while the base environment is still up. The reader fills
    // objects reached through GammeCourante, MagasinCourant and Librairie, and what one test read
    // would otherwise show up in the next.
    void SetUp() override
    {
        GammesTest::SetUp();
        model::reset();
    }
    void TearDown() override
    {
        model::reset();
        GammesTest::TearDown();
    }

    // Reads a job given as UTF-8 lines separated by "\n" (written CR LF, cp1252).
    qint16 lire(const char* utf8)
    {
        QString s = QString::fromUtf8(utf8);
        // Lines must be given with a bare "\n": a "\r\n" already in the text would become "\r\r\n"
        // here.
        s.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        // Cleared before the read, so that a value left by an earlier read in the same test can't
        // pass for the result of this one.
        toolset = 0;
        // The bytes are parsed from memory and no file is opened. The name still matters, as the
        // run-time error line in the log quotes it.
        return Lecture_NCJob_TXF_Octets(Cp1252::encode(s), toolset, QStringLiteral("job.txf"));
    }

    // A reference to the live gamme, which shows the latest read. A test that needs an earlier
    // state has to copy it first, as RefusedKindsChangeNothing does.
    static Gamme& g() { return GammeCourante(); }
    // Phases and operations are numbered from 1, so op(1, 2) is the second operation of the first
    // phase. Nothing checks the range here; assert the counts before using it on a new job.
    static const OperationGamme& op(int phase, int n) { return g().Phases[phase].Operations[n]; }

    // An assembly "D10 R5" in Fraises and a cutter "Foret 8" in Forets.
    static void elements()
    {
        // The order of insertion matters: the magazine tests expect Correspondance 1 for the
        // cutter, added first, and 2 for the assembly, added second. Call this before reading,
        // since pockets are matched during the read.
        ToolListe& lib = Librairie();
        Cutter c;
        c.Ident = QStringLiteral("Foret 8");
        c.OrigineFolder = QStringLiteral("Forets");
        lib.addListedCutter(c);
        Tool t;
        t.Ident = QStringLiteral("D10 R5");
        t.OrigineFolder = QStringLiteral("Fraises");
        lib.addTool(t);
    }

    // Filled by the reader through its reference argument. ToolTableAndToolset expects -1 here for
    // a job with a ToolSet.
    qint16 toolset = 0;
};

TEST(NCJobTables, CountsKeysAndDescriptionsAsListed)
{
    using namespace TablesNCJob;
    std::map<Regle, int> parRegle;
    QSet<QString> cles;
    for (const LigneApAe& l : LignesApAe) {
        // Rows are counted one by one here, while the set below drops repeated keys. Comparing the
        // two totals is what reveals a duplicate.
        ++parRegle[l.regle];
        cles.insert(QString::fromUtf8(l.cle));
    }
    // The nine rule counts below add up to the same 128 (40 + 12 + 1 + 37 + 8 + 17 + 5 + 3 + 5),
    // so a key entered twice would break one of these checks. Adding a row means changing both
    // this number and the count of its rule.
    EXPECT_EQ(cles.size(), 128);
    EXPECT_EQ(parRegle[Regle::ApStepzAeStep], 40);
    EXPECT_EQ(parRegle[Regle::ApStepz], 12);
    EXPECT_EQ(parRegle[Regle::ApAeZero], 1);
    EXPECT_EQ(parRegle[Regle::AeStep], 37);
    EXPECT_EQ(parRegle[Regle::ApStep], 8);
    EXPECT_EQ(parRegle[Regle::Aucune], 17);
    EXPECT_EQ(parRegle[Regle::ApStroke], 5);
    EXPECT_EQ(parRegle[Regle::ApStepAeLateral], 3);
    EXPECT_EQ(parRegle[Regle::ApStepzAeLateral], 5);

    // Counts distinct words, so a repeated entry lowers the result. The length is passed along
    // because the array arrives as a bare pointer.
    auto unique = [](const char* const* mots, int n) {
        QSet<QString> s;
        for (int i = 0; i < n; ++i)
            s.insert(QString::fromUtf8(mots[i]));
        return int(s.size());
    };
    EXPECT_EQ(unique(FonctionsFAO, NbFonctionsFAO), 58);
    EXPECT_EQ(unique(MotsBibliotheque, NbMotsBibliotheque), 38);
    EXPECT_EQ(unique(MotsIgnores, NbMotsIgnores), 457);
    std::map<QString, int> parPrefixe;
    for (const char* m : MotsIgnores) {
        const QString k = QString::fromUtf8(m);
        // "/PARA/HEAD" splits at the slashes into "", "PARA" and "HEAD", and field 1 gives "PARA".
        // Words without a leading slash are gathered under the empty string.
        parPrefixe[k.startsWith(QLatin1Char('/')) ? k.section(QLatin1Char('/'), 1, 1) : QString()]++;
    }
    // These counts add up to 457, the number of distinct ignored words checked above, which leaves
    // no room for a duplicate. A new ignored word changes its prefix count and that total.
    const std::map<QString, int> attendu = {{"", 23},      {"WORK", 1},   {"TOOL", 2},  {"TOOLDEF", 19},
                                            {"ELEM", 120}, {"STRAT", 199}, {"PARA", 21}, {"MACRO", 55},
                                            {"FEAT", 7},   {"FUNC", 1},    {"AGGR", 9}};
    // Comparing whole maps also catches a prefix that is not in the expected list, which looking
    // up the known ones would miss.
    EXPECT_EQ(parPrefixe, attendu);

    // Descriptions stay as written, double blanks and odd spellings included.
    std::map<QString, QString> description;
    for (const LigneApAe& l : LignesApAe)
        description[QString::fromUtf8(l.cle)] = QString::fromUtf8(l.description);
    // A key is the function, an underscore, the strategy number, a dot and the sub-strategy
    // number. A key missing from the table gives an empty string through operator[], so the
    // comparison fails instead of crashing.
    EXPECT_EQ(description["M2AXCIRC_12.17"], QString::fromUtf8("M2AXCIRC Ebauche Contour parallèle"));
    EXPECT_EQ(description["M2AXCONT_12.21"], QStringLiteral("M2AXCONT Ebauche  ZVariable"));
    EXPECT_EQ(description["M2AXHOLE_112.25"], QString::fromUtf8("M2AXHOLE Hélicöidale"));
    EXPECT_EQ(description["M5AXSURF_4.0"], QString::fromUtf8("M5AXSURF  Isoparamétrique"));
    EXPECT_EQ(description["M2AXPLAN_12.16"],
              QString::fromUtf8("M2AXPLAN Ebauche Axe prallèle ' MPlan Ebauche Axe prallèle ap ae"));
}

// A ProgFolder inside an open TechFolder adds no phase: the operations of P1 and P2 both land in
// "Ebauche". Once that folder is closed, P3 and P4 become phases of their own, and P3 is kept
// although it is empty.
TEST_F(NCJob, FoldersBecomePhases)
{
    const qint16 r = lire("Version : 4.1\n"
                          "TechFolder : 'Ebauche'\n"
                          "ProgFolder : 'P1'\n"
                          "M2AXCIRC : 'Op1', 'premier'\n"
                          "End : 'Op1'\n"
                          "End : 'P1'\n"
                          "ProgFolder : 'P2'\n"
                          "M2AXCIRC : 'Op2', 'second'\n"
                          "End : 'Op2'\n"
                          "End : 'P2'\n"
                          "End : 'Ebauche'\n"
                          "ProgFolder : 'P3'\n"
                          "End : 'P3'\n"
                          "ProgFolder : 'P4'\n"
                          "M3AXSET : 'Op3', ''\n"
                          "End : 'P4'\n");
    EXPECT_EQ(r, 0);
    // The counter and the container must agree. Both are asserted because the lines below index up
    // to 3 and would run out of range on a shorter result.
    ASSERT_EQ(g().NbPhase, 3);
    ASSERT_EQ(g().Phases.count(), 3);
    EXPECT_EQ(g().Phases[1].Name, "Ebauche");
    EXPECT_EQ(g().Phases[2].Name, "P3");
    EXPECT_EQ(g().Phases[3].Name, "P4");
    EXPECT_EQ(g().Phases[3].Id, 3);
    ASSERT_EQ(g().Phases[1].NbOperation, 2);
    EXPECT_EQ(op(1, 1).Id, 1);
    EXPECT_EQ(op(1, 2).Id, 2);
    EXPECT_EQ(op(1, 2).Name, "Op2");
    EXPECT_EQ(op(1, 2).Comment, "second");
    EXPECT_EQ(g().Phases[2].NbOperation, 0);
    ASSERT_EQ(g().Phases[3].NbOperation, 1);
    // Operation Ids run on through the whole job and don't restart with a phase: Op3 is the first
    // operation of phase 3 but has Id 3, after Op1 and Op2.
    EXPECT_EQ(op(3, 1).Id, 3);
    // With no /PARA/METHOD line, the strategy falls back to the function keyword.
    EXPECT_EQ(op(3, 1).Strategy, "M3AXSET");
    EXPECT_EQ(g().Version, "4.1");
    // The version is stored in the magazine too, even though this job describes none.
    EXPECT_EQ(MagasinCourant().Version, "4.1");
}

// The first operation carries values that compete with one another, and the second leaves most of
// them out. This shows both which value wins and that nothing leaks from one operation into the
// next.
TEST_F(NCJob, OperationValuesAndTheApAeTable)
{
    const qint16 r = lire("TechFolder : 'Usinage'\n"
                          "M2AXCIRC : 'Poche', 'cercle'\n"
                          "/PARA/HEAD : 'DMU 50'\n"
                          "/PARA/WORKGRP : 'Autre'\n"
                          "/PARA/MATERIAL : 'C45'\n"
                          "/TOOL/NAME : '/Lib/Fraises/D10 R5'\n"
                          "/PARA/METHOD : 'Ebauche poche'\n"
                          "/STRAT/STRAT : 12\n"
                          "/STRAT/SUBSTRAT : 17\n"
                          "/STRAT/STEP : 3\n"
                          "/STRAT/STEPZ : 0.5\n"
                          "/STRAT/STEPZ : -1\n"
                          "/STRAT/LINETOL : 0.01\n"
                          "/ELEM/PARTTHICK : 0.2\n"
                          "/ELEM/PARTALLOW : 0.1\n"
                          "/PARA/SPEED : 8000\n"
                          "/PARA/FEED[0] : 1200\n"
                          "/PARA/FEED[2] : 300\n"
                          "/PARA/FEED[1] : 999\n"
                          "/ELEM/PART : 'x'\n"
                          "End : 'Poche'\n"
                          "M2AXCIRC : 'Finition', ''\n"
                          "/PARA/MATERIAL : '42CrMo4'\n"
                          "/TOOL/NAME : 'D6'\n"
                          "/STRAT/TOOLMETHSEQ : '+Fin,+Bord'\n"
                          "/STRAT/STRAT : 14\n"
                          "/STRAT/SUBSTRAT : 17\n"
                          "End : 'Finition'\n"
                          "End : 'Usinage'\n");
    EXPECT_EQ(r, 0);
    ASSERT_EQ(g().NbPhase, 1);
    // HEAD comes first, and the WORKGRP 'Autre' after it does not replace it.
    // FunctionBeforeAnyFolderOpensAPhase has the two in the other order, and there the work group
    // stays: the first to name the machine wins.
    EXPECT_EQ(g().Phases[1].Machine, "DMU 50");
    EXPECT_EQ(g().Material, "C45");
    ASSERT_EQ(g().Phases[1].NbOperation, 2);
    const OperationGamme& a = op(1, 1);
    EXPECT_EQ(a.CamFunction, QString::fromUtf8("M2AXCIRC Ebauche Contour parallèle"));
    EXPECT_EQ(a.IdSubFunctionCAM, 12);
    EXPECT_EQ(a.IDSubStratFunctionCAM, 17);
    // Strategy 12 and sub-strategy 17 give the key M2AXCIRC_12.17, whose rule takes Ae from STEP
    // (3) and Ap from STEPZ (0.5).
    EXPECT_FLOAT_EQ(a.Ae, 3.f);
    // STEPZ is given twice, as 0.5 and then -1. The negative value must not replace the one
    // already read.
    EXPECT_FLOAT_EQ(a.Ap, 0.5f);
    // PARTTHICK and PARTALLOW are added: 0.2 + 0.1 = 0.3. The comparison has to allow for
    // rounding, as these decimals have no exact float form.
    EXPECT_FLOAT_EQ(a.Thickness, 0.3f);
    EXPECT_FLOAT_EQ(a.Tol, 0.01f);
    EXPECT_FLOAT_EQ(a.N, 8000.f);
    // FEED[0] goes to Vf and FEED[2] to Vp. The 999 of FEED[1], read last, must end up in neither.
    EXPECT_FLOAT_EQ(a.Vf, 1200.f);
    EXPECT_FLOAT_EQ(a.Vp, 300.f);
    // The tool name is the part after the last slash, while FullPathTool keeps the text whole. A
    // name without a slash, such as 'D6' in the second operation, is taken as it is.
    EXPECT_EQ(a.Tool, "D10 R5");
    EXPECT_EQ(a.FullPathTool, "/Lib/Fraises/D10 R5");
    EXPECT_EQ(a.Strategy, "Ebauche poche");
    EXPECT_EQ(a.MatiereOp, "C45");

    // The second operation reads no step: the first one's do not reach it.
    const OperationGamme& b = op(1, 2);
    EXPECT_EQ(b.CamFunction, QString::fromUtf8("M2AXCIRC Finition Fond Contour parallèle"));
    EXPECT_FLOAT_EQ(b.Ae, 0.f);
    EXPECT_FLOAT_EQ(b.Ap, 0.f);
    EXPECT_EQ(b.Tool, "D6");
    // This operation has no METHOD line, so its strategy comes from TOOLMETHSEQ: '+Fin,+Bord' is
    // cut at the comma, the plus signs go, and the parts are joined by CR LF.
    EXPECT_EQ(b.Strategy, "Fin\r\nBord");
    EXPECT_EQ(b.MatiereOp, "42CrMo4");
    // The gamme keeps the material of the first operation, and the 42CrMo4 read later belongs to
    // the second operation alone.
    EXPECT_EQ(g().Material, "C45");
    // The job contains /ELEM/PART, whose value is used nowhere. Such a line has to be passed over
    // without an unknown-keyword message.
    EXPECT_FALSE(logged(QStringLiteral("inconnu")));
}

TEST_F(NCJob, DefApAeRules)
{
    // Nine cases, one for each rule counted in the table test. Ap and Ae start at -1, so a -1
    // expected here means the rule must leave that value alone, as for M2AXDEEP, whereas M3AXFILL
    // must really write 0 to both.
    struct Cas {
        const char* fonction;
        int strat, sub;
        float ap, ae;
    } cas[] = {
        {"R3AXPLAN", 1, 0, 2, 1},   {"M3AXCURV", 6, 0, 2, -1},  {"M3AXFILL", 0, 0, 0, 0},
        {"M3AXSURF", 1, 0, -1, 1},  {"M5AXCURV", 9, 0, 1, -1},  {"M2AXDEEP", 10, 117, -1, -1},
        {"M2AXHOLE", 10, 24, 4, -1}, {"M3AXSLOT", 31, 0, 1, 3}, {"M5AXSIDE", 2, 0, 2, 3},
    };
    for (const Cas& c : cas) {
        OperationGamme o;
        o.CamFunction = QString::fromLatin1(c.fonction);
        o.IdSubFunctionCAM = qint16(c.strat);
        o.IDSubStratFunctionCAM = qint16(c.sub);
        o.Ap = -1;
        o.Ae = -1;
        // The four numbers differ so that the result tells which argument was used: step 1, step
        // in Z 2, lateral step 3, stroke 4. For example M5AXSIDE expects Ap 2 and Ae 3, and
        // M2AXHOLE expects Ap 4 with Ae untouched.
        DefApAe(o, 1, 2, 3, 4);
        EXPECT_FLOAT_EQ(o.Ap, c.ap) << c.fonction;
        EXPECT_FLOAT_EQ(o.Ae, c.ae) << c.fonction;
        // DefApAe may replace the function by its description from the table, which must still
        // begin with the function itself.
        EXPECT_TRUE(o.CamFunction.startsWith(QLatin1String(c.fonction))) << c.fonction;
    }
}

TEST_F(NCJob, UnknownKeysAndKeywordsAreLoggedAndReadingGoesOn)
{
    // Op2 and the folder are never closed. The end of the text closes them, and the read still
    // returns 0 with both operations kept.
    const qint16 r = lire("TechFolder : 'T'\n"
                          "M2AXCIRC : 'Op1', ''\n"
                          "/STRAT/STRAT : 99\n"
                          "/STRAT/STEP : 3\n"
                          "Bizarre : 12\n"
                          "End : 'Op1'\n"
                          "M2AXCIRC : 'Op2', ''\n");
    EXPECT_EQ(r, 0);
    // The job has no SUBSTRAT line, so the sub-strategy counts as 0 and the key searched for is
    // M2AXCIRC_99.0.
    EXPECT_TRUE(logged(QStringLiteral("DefApAe fonction FAO inconnue : M2AXCIRC_99.0 Op1")));
    // Keywords are logged in upper case, whatever their case in the job.
    EXPECT_TRUE(logged(QStringLiteral("Mot clé lecture fichier NCJob  inconnu : BIZARRE")));
    ASSERT_EQ(g().Phases[1].NbOperation, 2);
    // A key missing from the table leaves the bare function name, and the STEP of 3 is not carried
    // into Ae because no rule says where it goes.
    EXPECT_EQ(op(1, 1).CamFunction, "M2AXCIRC");
    EXPECT_FLOAT_EQ(op(1, 1).Ae, 0.f);
}

// An operation needs a phase to hold it. When none is open, one is created with an empty name and
// takes Id 1, so the first real folder becomes phase 2.
TEST_F(NCJob, FunctionBeforeAnyFolderOpensAPhase)
{
    const qint16 r = lire("Version : 4.1\n"
                          "M2AXCIRC : 'Op1', ''\n"
                          "/PARA/WORKGRP : 'Groupe'\n"
                          "/PARA/HEAD : 'Tete'\n"
                          "End : 'Op1'\n"
                          "ProgFolder : 'P1'\n"
                          "M2AXCIRC : 'Op2', ''\n"
                          "End : 'P1'\n");
    EXPECT_EQ(r, 0);
    ASSERT_EQ(g().NbPhase, 2);
    EXPECT_EQ(g().Phases[1].Name, "");
    EXPECT_EQ(g().Phases[1].Id, 1);
    EXPECT_EQ(g().Phases[1].NbOperation, 1);
    // The work group names the machine as the head would.
    EXPECT_EQ(g().Phases[1].Machine, "Groupe");
    EXPECT_EQ(g().Phases[2].Name, "P1");
    EXPECT_EQ(g().Phases[2].Id, 2);
    // P1 is the second phase, and the operation numbering continues into it from the unnamed one.
    EXPECT_EQ(op(2, 1).Id, 2);
}

TEST_F(NCJob, HeadUrlNamesTheMachine)
{
    // The machine is the fourth parameter of the address, with its percent codes decoded:
    // "DMU%2050%2fB" gives "DMU 50/B". The position counts here, as the parameter is simply called
    // d.
    const qint16 r = lire("ProgFolder : 'P1'\n"
                          "Head-Url : a=tebis&b=x%2fy&c=3&d=DMU%2050%2fB&e=f=g&h=i\n");
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g().Phases[1].Machine, "DMU 50/B");
    const auto v = Decode_Head_Url(QStringLiteral("Head-Url : a=tebis&b=x%2fy&c=3&d=DMU%2050&e=f=g&h=i"));
    EXPECT_EQ(v[0], "tebis");
    EXPECT_EQ(v[1], "x/y");
    EXPECT_EQ(v[2], "3");
    EXPECT_EQ(v[3], "DMU 50");
    // The fifth and last slot takes the rest of the line as it stands. "e=f=g&h=i" loses only its
    // "e=", and the following & and = signs no longer separate anything.
    EXPECT_EQ(v[4], "f=g&h=i");
    const auto court = Decode_Head_Url(QStringLiteral("Head-Url : a=1&b"));
    EXPECT_EQ(court[0], "1");
    // A parameter without an equals sign is kept whole. Slots with no parameter are empty strings,
    // so callers can read any of the five on a short address.
    EXPECT_EQ(court[1], "b");
    EXPECT_EQ(court[2], "");
    EXPECT_EQ(court[4], "");
}

TEST_F(NCJob, DatesAndTime)
{
    // Dates are read as day, month, year: 12/03/2024 is 12 March. The magazine keeps date and time
    // as the text written in the job.
    EXPECT_EQ(lire("Date : 12/03/2024\nTime : 10:15:30\n"), 0);
    EXPECT_EQ(g().CreationDate, QDate(2024, 3, 12));
    EXPECT_EQ(MagasinCourant().Date, "12/03/2024");
    EXPECT_EQ(MagasinCourant().Time, "10:15:30");

    // A date that is not one is logged, the creation date stays empty and
    // the rest of the job is read.
    EXPECT_EQ(lire("Date : le 12 mars\nProgFolder : 'P1'\n"), 0);
    // The model is not reset between the two reads, so an invalid date here also proves that the
    // second read dropped the 12 March of the first.
    EXPECT_FALSE(g().CreationDate.isValid());
    EXPECT_EQ(MagasinCourant().Date, "le 12 mars");
    EXPECT_EQ(g().NbPhase, 1);
    EXPECT_TRUE(logged(QStringLiteral("Date illisible")));
}

TEST_F(NCJob, MagazinePocketsMatchTheLibrary)
{
    elements();
    const qint16 r = lire("TechFolder : 'T'\n"
                          "ToolMagazine : 'DMU/50', 'Magasin 20 places'\n"
                          "Magazine : 1, 20\n"
                          "AddressMode : 0\n"
                          "Tool : '', 7, 'Forets', 'Foret 8', '/Lib/Forets/Foret 8', ''\n"
                          "Tool : 'F', 9, '', '', '', ''\n"
                          "Tool : '', 3, 'Fraises', 'D10 R5', '/Lib/Fraises/D10 R5', ''\n"
                          "Tool : '', 0, 'Autres', 'Inconnu', '/Lib/Autres/Inconnu', ''\n"
                          "End : 'DMU/50'\n"
                          "M2AXCIRC : 'Op1', ''\n");
    // The result is the number of pockets stored in the magazine. The reserved one, marked 'F'
    // with no name, is not counted, which makes 3 for four Tool lines.
    EXPECT_EQ(r, 3);
    const Magasin& m = MagasinCourant();
    // The slash in the name becomes an underscore, yet the End line still has to match the name as
    // written, 'DMU/50'.
    EXPECT_EQ(m.Nom, "DMU_50");
    EXPECT_EQ(m.Description, "Magasin 20 places");
    EXPECT_EQ(m.Numero, 1);
    EXPECT_EQ(m.NbPlace, 20);
    ASSERT_EQ(m.NbPoche, 3);
    // Poches is filled in reading order, while Tsets is indexed by pocket number: "Foret 8" is
    // Poches[1] here and Tsets[7] below.
    EXPECT_EQ(m.Poches[1].Name, "Foret 8");
    EXPECT_EQ(m.Poches[1].Correspondance, 1);

    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.Tset_Name, "DMU_50");
    // The cutter-only pocket takes its own number; the unnumbered one the
    // place after the last.
    ASSERT_EQ(lib.NB_Tset, 10);
    ASSERT_EQ(lib.Tsets.count(), 10);
    EXPECT_EQ(lib.Tsets[7].Name, "Foret 8");
    EXPECT_EQ(lib.Tsets[7].Number, 7);
    EXPECT_EQ(lib.Tsets[7].Correspondance, 1);
    // TypeAssembly says what kind of element matched: 0 for the lone cutter, 1 for the assembly.
    EXPECT_EQ(lib.Tsets[7].TypeAssembly, 0);
    EXPECT_EQ(lib.Tsets[7].Adresse, 1);
    EXPECT_EQ(lib.Tsets[7].FullPath, "/Lib/Forets/Foret 8");
    EXPECT_EQ(lib.Tsets[3].Correspondance, 2);
    EXPECT_EQ(lib.Tsets[3].TypeAssembly, 1);
    // A reserved pocket keeps its place and property in the library table, though the magazine
    // does not count it.
    EXPECT_EQ(lib.Tsets[9].Property, "F");
    EXPECT_EQ(lib.Tsets[9].Name, "");
    EXPECT_EQ(lib.Tsets[10].Name, "Inconnu");
    EXPECT_EQ(lib.Tsets[10].Number, 10);
    // Correspondance 0 means that no library element matched. The pocket is kept all the same, and
    // no message box appears.
    EXPECT_EQ(lib.Tsets[10].Correspondance, 0);
    // Reading went on after the magazine.
    EXPECT_EQ(g().Phases[1].NbOperation, 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(NCJob, MagazineEndNamingAnotherStopsWithThePocketsReadSoFar)
{
    elements();
    const qint16 r = lire("ToolMagazine : 'DMU', ''\n"
                          "Tool : '', 1, 'Forets', 'Foret 8', '', ''\n"
                          "Tool : '', 2, 'Fraises', 'D10 R5', '', ''\n"
                          "End : 'Autre'\n"
                          "Tool : '', 3, 'Fraises', 'D10 R5', '', ''\n"
                          "ProgFolder : 'P1'\n");
    // The two pockets read before the mismatch are kept and counted. The third Tool line and the
    // folder after it are never reached, which is why no phase exists at the end.
    EXPECT_EQ(r, 2);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(6000) + QStringLiteral("DMU > Autre"));
    EXPECT_TRUE(ui.boxes[0].text.startsWith(QString::fromUtf8("Erreur Folder Origine avec ref différente :")));
    EXPECT_EQ(MagasinCourant().NbPoche, 2);
    EXPECT_EQ(Librairie().NB_Tset, 2);
    EXPECT_EQ(g().NbPhase, 0);
}

TEST_F(NCJob, PocketsOutsideTheMagazineAreSkipped)
{
    elements();
    const qint16 r = lire("ToolMagazine : 'DMU', ''\n"
                          "Tool : '', 2000000000, 'Forets', 'Foret 8', '', ''\n"
                          "Tool : 'F', -4, '', '', '', ''\n"
                          "Tool : 'F', 0, '', '', '', ''\n"
                          "Tool : '', 5, 'Fraises', 'D10 R5', '', ''\n"
                          "End : 'DMU'\n");
    EXPECT_EQ(r, 1);
    // The table grows to the highest pocket number, here 5. The upper limit therefore matters:
    // accepting 2000000000 would ask for as many entries.
    EXPECT_EQ(Librairie().NB_Tset, 5);
    EXPECT_EQ(Librairie().Tsets.count(), 5);
    EXPECT_EQ(MagasinCourant().NbPoche, 1);
    EXPECT_TRUE(logged(QStringLiteral("Numéro de poche hors de 0 à 9999 (ligne ignorée) : Tool : '', 2000000000")));
    // Number 0 is accepted for a pocket with a tool, which then gets the place after the last, but
    // a reserved pocket has nothing else to identify it and is left out.
    EXPECT_TRUE(logged(QStringLiteral("Poche réservée sans numéro")));
    // One closing message tells the user lines were left out.
    ASSERT_EQ(ui.boxes.size(), 1);
}

TEST_F(NCJob, ToolTableAndToolset)
{
    elements();
    const qint16 r = lire("ToolSet : 'Jeu'\n"
                          "ToolTable : 'Table', 'description'\n"
                          "AddressMode : 3\n"
                          "Tool : '', 'ID1', 'Forets', 'Foret 8', '/p', ''\n"
                          "Tool : '', 'ID2', 'Fraises', 'D10 R5', '/q', ''\n"
                          "End : 'Table'\n"
                          "End : 'ToolSet'\n");
    // Unlike a ToolMagazine, a ToolTable does not put its pocket count in the result: 0 is
    // returned although two pockets were stored.
    EXPECT_EQ(r, 0);
    EXPECT_EQ(toolset, -1);
    EXPECT_EQ(MagasinCourant().NbPoche, 2);
    ASSERT_EQ(Librairie().NB_Tset, 2);
    EXPECT_EQ(Librairie().Tset_AddressMode, 3);
    // Tool identifiers here are text, not pocket numbers, so the entries are placed in reading
    // order from 1. FullPath also receives the identifier, not the '/p' of the line.
    EXPECT_EQ(Librairie().Tsets[1].Ident, "ID1");
    EXPECT_EQ(Librairie().Tsets[1].FullPath, "ID1");
    EXPECT_EQ(Librairie().Tsets[2].Correspondance, 2);
}

// A refused job must leave everything from the previous read in place, even when valid lines come
// before the refused one. Negative codes tell the kinds apart, and some kinds share a code.
TEST_F(NCJob, RefusedKindsChangeNothing)
{
    struct Cas {
        const char* ligne;
        int code;
    } cas[] = {{"EndCutter : 'D10', 'fraise'", -1}, {"Length : 50", -1},    {"Macro : 'm'", -3},
               {"Feat : 'f'", -4},                  {"NCSet : 'n'", -6},     {"Cube : 'c'", -7},
               {"Cylinder : 'c'", -7}};
    for (const Cas& c : cas) {
        // A gamme, library pockets and a machine table from an earlier read.
        elements();
        ASSERT_EQ(lire("TechFolder : 'Avant'\n"
                       "M2AXCIRC : 'Op', ''\n"
                       "ToolMagazine : 'M', ''\n"
                       "Tool : '', 4, 'Forets', 'Foret 8', '', ''\n"
                       "End : 'M'\n"),
                  1);
        // A copy, not a reference: g() returns the live object, and comparing that with itself
        // would prove nothing.
        const Gamme avant = g();
        const int poches = Librairie().NB_Tset;
        // Folder, operation and pocket come before the refused line, so a reader that stored them
        // as it went would already have changed the model when it met the refusal.
        const QString job = QStringLiteral("ProgFolder : 'P'\nM2AXCIRC : 'X', ''\nToolMagazine : 'N', ''\n"
                                           "Tool : '', 1, 'Forets', 'Foret 8', '', ''\n") +
                            QString::fromLatin1(c.ligne) + QStringLiteral("\nEnd : 'N'\n");
        EXPECT_EQ(lire(job.toUtf8().constData()), c.code) << c.ligne;
        EXPECT_EQ(g(), avant) << c.ligne;
        EXPECT_EQ(Librairie().NB_Tset, poches) << c.ligne;
        EXPECT_EQ(Librairie().Tsets[4].Name, "Foret 8") << c.ligne;
        EXPECT_EQ(MagasinCourant().NbPoche, 1) << c.ligne;
        // The loop adds the library elements again on each turn, so the model has to be emptied
        // first or they would pile up.
        model::reset();
    }
}

TEST_F(NCJob, RunTimeErrorsStopWithWhatWasRead)
{
    // A value out of range.
    EXPECT_EQ(lire("ProgFolder : 'P1'\n"
                   "M2AXCIRC : 'Op1', ''\n"
                   "/STRAT/STRAT : 100000\n"
                   "ProgFolder : 'P2'\n"),
              4);
    EXPECT_EQ(g().NbPhase, 1);
    EXPECT_EQ(g().Phases[1].NbOperation, 1);
    EXPECT_TRUE(logged(QStringLiteral("Erreur lecture fichier NCJob job.txf ligne 3")));

    // A value line with no operation to take it.
    EXPECT_EQ(lire("ProgFolder : 'P1'\n/PARA/SPEED : 1000\n"), 4);
    // The phase opened before the error is kept, and no operation is made up to hold the stray
    // value.
    EXPECT_EQ(g().NbPhase, 1);
    EXPECT_EQ(g().Phases[1].NbOperation, 0);
}

TEST_F(NCJob, FilesAndLineEnds)
{
    qint16 t = 0;
    // A marker to show that a file that can't be opened leaves the current gamme alone. The three
    // calls cover an empty path, an absent file and a folder.
    GammeCourante().Part = QStringLiteral("garde");
    EXPECT_EQ(Lecture_NCJob_TXF(QString(), t), 1);
    EXPECT_EQ(Lecture_NCJob_TXF(dir + QStringLiteral("/absent.txf"), t), 1);
    EXPECT_EQ(Lecture_NCJob_TXF(dir, t), 1);
    EXPECT_EQ(GammeCourante().Part, "garde");

    // LF, CR LF and lone CR read alike.
    for (const char* fin : {"\n", "\r\n", "\r"}) {
        // \xea is ê in cp1252. The escape ends there because t is not a hexadecimal digit; a
        // letter from a to f would be taken into it. The last line has no line end and must still
        // be read.
        QByteArray b = QByteArray("TechFolder : 'T\xeate'") + fin + "M2AXCIRC : 'Op', ''" + fin + "End : 'Op'";
        const QString p = writeBytes(QStringLiteral("job.txf"), b);
        EXPECT_EQ(Lecture_NCJob_TXF(p, t), 0);
        ASSERT_EQ(g().NbPhase, 1);
        EXPECT_EQ(g().Phases[1].Name, QString::fromUtf8("Tête"));
        EXPECT_EQ(g().Phases[1].NbOperation, 1);
        // Reading leaves the file as it was.
        EXPECT_EQ(testenv::readAll(p), b);
    }
}

} // namespace
