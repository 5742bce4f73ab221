#include <gtest/gtest.h>

#include "../../tools/tltool/txf_writer_sample.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/aa_module_conversion_txf.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include "core/places.h"
#include "core/vb.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

using namespace ECRITURE_TEBIS_TXF;
using namespace AA_Module_Conversion;


namespace {

// Every case starts from an empty library, the French texts and the writer
// settings off, in dialect 2.3 unless a case says otherwise.
class TxfWriter : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        settings().Version_Tebis = 2.3f;
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
        editeurProfil() = EditeurProfil();
    }

    QString path(const char* name)
    {
        return testenv::freshDir(QString::fromLatin1(name)) + QStringLiteral("/out.txf");
    }

    // The lines of a written file (CR LF removed); fails the test when a line
    // does not end with CR LF.
    static QStringList lines(const QByteArray& bytes)
    {
        QStringList out;
        const QList<QByteArray> parts = bytes.split('\n');
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i == parts.size() - 1) {
                EXPECT_TRUE(parts[i].isEmpty()) << "last line without CR LF";
                break;
            }
            EXPECT_TRUE(parts[i].endsWith('\r')) << "line " << i + 1 << " without CR";
            out << QString::fromLatin1(parts[i].chopped(1));
        }
        return out;
    }

    template <typename Fn>
    static QStringList write(Fn fn)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            Sortie f(&buffer);
            fn(f);
        }
        return lines(buffer.data());
    }

    ScriptedUi ui_;
};

void expectSameFile(const QByteArray& actual, const QByteArray& expected)
{
    if (actual == expected)
        return;
    const QList<QByteArray> a = actual.split('\n'), e = expected.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QByteArray x = i < a.size() ? a[i] : QByteArray("<none>");
        const QByteArray y = i < e.size() ? e[i] : QByteArray("<none>");
        if (x != y) {
            ADD_FAILURE() << "first difference at line " << i + 1 << "\n  written:  " << x.toStdString()
                          << "\n  expected: " << y.toStdString();
            return;
        }
    }
}

Cutter cutterOfType(const char* type, int code)
{
    Cutter c;
    c.Type = QString::fromLatin1(type);
    c.NumType = code;
    c.Ident = QStringLiteral("T");
    c.Unit = QStringLiteral("MM");
    c.RotDir = QStringLiteral("R");
    return c;
}

// ---- Line formatters --------------------------------------------------------------------

TEST_F(TxfWriter, KeywordLinesKeepTheColonInColumn19UnlessTheKeywordIsLonger)
{
    struct Case {
        QString line;
        QString expected;
    };
    ProfilPoint sansType;
    sansType.X = 5;
    sansType.Y = -0.25f;
    Coupling vide;
    Coupling enumC;
    enumC.Type = QStringLiteral("ENUM");
    enumC.Name = QStringLiteral("ER32");
    enumC.Diam = 20;
    enumC.MinDiam = 2;
    enumC.MaxDiam = 20;
    Coupling form;
    form.Type = QStringLiteral("FORM");
    form.Name = QStringLiteral("HSK63");
    form.Diam = 63;
    form.MinDiam = 9; // not written for FORM
    Coupling pouce;
    pouce.Type = QStringLiteral("CLAMP");
    pouce.Name = QStringLiteral("1-3/4");
    pouce.Diam = 44.45f;
    pouce.MinDiam = 6.35f;
    pouce.MaxDiam = 44.45f;
    const Case cases[] = {
        {Ligne_TXF_Valeur(QStringLiteral("Length"), 25.0f, QStringLiteral("####0.000"), 16),
         QStringLiteral(" Length           : 25.000")},
        {Ligne_TXF_Valeur(QStringLiteral("ConsiderClampDown"), QStringLiteral("1"), QString(), 16),
         QStringLiteral(" ConsiderClampDown: 1")},
        {Ligne_TXF_Valeur(QStringLiteral("BarrelProfileRadius"), 2.5f, QStringLiteral("####0.000"), 16),
         QStringLiteral(" BarrelProfileRadius: 2.500")},
        {Ligne_TXF_Valeur(QStringLiteral("X"), 12.5f, QStringLiteral("####0.000"), 16),
         QStringLiteral(" X                : 12.500")},
        {Ligne_TXF_Valeur(QStringLiteral("X"), 0.25f, QStringLiteral("####0.000"), 16),
         QStringLiteral(" X                : 0.250")},
        {Ligne_TXF_Valeur(QStringLiteral("X"), -3.14159f, QStringLiteral("####0.000000"), 16),
         QStringLiteral(" X                : -3.141590")},
        {Ligne_TXF_Valeur(QStringLiteral("X"), 123456.5f, QStringLiteral("####0.00"), 16),
         QStringLiteral(" X                : 123456.50")},
        {Ligne_TXF_Valeur(QStringLiteral("X"), QStringLiteral("abc"), QStringLiteral("####0.0"), 16),
         QStringLiteral(" X                : 0.0")},
        {Ligne_TXF_Valeur(QStringLiteral("X"), QStringLiteral(" 7.5xyz"), QStringLiteral("0"), 16),
         QStringLiteral(" X                : 8")},
        {Ligne_TXF_Texte(QStringLiteral("Code"), QStringLiteral("it's, ok"), 1, 16),
         QStringLiteral(" Code             : 'it's, ok'")},
        {Ligne_TXF_Deux_Textes(QStringLiteral("SphereMill"), QStringLiteral("D10 R5"), QStringLiteral("ball mill"), 16),
         QStringLiteral("SphereMill        : 'D10 R5', 'ball mill'")},
        {Ligne_TXF_Deux_Textes(QStringLiteral("Tool"), QStringLiteral("x"), QStringLiteral("a\r\nb"), 16),
         QStringLiteral("Tool              : 'x', 'a\\n b'")},
        {Ligne_TXF_Point(QStringLiteral("Contour"), sansType, 16), QStringLiteral(" Contour          : C,5.000,-0.250")},
        {Ligne_TXF_Fin(QStringLiteral("D10"), 16), QStringLiteral(" End              : 'D10'")},
        {Ligne_Couplage_TXF(QStringLiteral("CouplingDn"), vide, 16), QStringLiteral(" CouplingDn       : '',,0.0")},
        {Ligne_Couplage_TXF(QStringLiteral("CouplingDn"), enumC, 16),
         QStringLiteral(" CouplingDn       : 'ER32',CLAMP,20.0,2.0,20.0")},
        {Ligne_Couplage_TXF(QStringLiteral("CouplingUp"), form, 16),
         QStringLiteral(" CouplingUp       : 'HSK63',FORM,63.0")},
        // A diameter of more than one decimal (an inch size) is written whole.
        {Ligne_Couplage_TXF(QStringLiteral("CouplingUp"), pouce, 16),
         QStringLiteral(" CouplingUp       : '1-3/4',CLAMP,44.45,6.35,44.45")},
        {Ligne_TXF_Egal(QStringLiteral("K"), {QStringLiteral("1"), QStringLiteral("t"), 0, 0}, 16),
         QStringLiteral(" K                = 1, t")},
        {Ligne_TXF_Egal(QStringLiteral("K"), {QStringLiteral("2"), QString(), 2.5f, 0.1f}, 16),
         QStringLiteral(" K                = 2, 2.5, 0.1")},
        {Ligne_TXF_Egal(QStringLiteral("K"), {QStringLiteral("3"), QStringLiteral("t"), 1, 1}, 16),
         QStringLiteral(" K                = ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected);
    EXPECT_EQ(sansType.Kind, QStringLiteral("C")) << "the point keeps the kind it was written with";
    EXPECT_EQ(cases[0].line.indexOf(QLatin1Char(':')), 18);
    EXPECT_EQ(cases[1].line.indexOf(QLatin1Char(':')), 18);
    EXPECT_EQ(cases[2].line.indexOf(QLatin1Char(':')), 20);
}

TEST_F(TxfWriter, ReferenceListAndCuttingDataLinesFollowTheDialect)
{
    float ref[21] = {};
    for (int i = 1; i <= 20; ++i)
        ref[i] = float(i) / 4;
    settings().Version_Tebis = 1.1f;
    EXPECT_EQ(Ligne_Liste_TXF(QStringLiteral("CutRef"), ref, 20, 16),
              QStringLiteral(" CutRef           : 0.25,0.50,0.75,1.00,1.25,1.50,1.75,2.00"));
    settings().Version_Tebis = 2.0f;
    EXPECT_EQ(Ligne_Liste_TXF(QStringLiteral("CutRef"), ref, 20, 16).count(QLatin1Char(',')), 19);

    CutParam p;
    p.ToolMat = QStringLiteral("HM");
    p.WorkMat = QStringLiteral("Steel");
    p.Fz = 0.05f;
    p.Vc = 180;
    p.Pc_F2 = 1;
    p.Pc_F3 = 0.5f;
    p.Pc_F4 = 0.5f;
    p.Pc_F5 = 1;
    p.Pc_F6 = 1;
    p.AE_P = 0.1f;
    p.AP_P = 0.05f;
    p.Lub = 2;
    settings().Version_Tebis = 1.1f;
    CutParam a = p;
    EXPECT_EQ(Ligne_MillCutPara(QStringLiteral("CutPara"), a, 16),
              QStringLiteral(" CutPara          : 'HM','Steel',0.050000,180.000000,1.000000,0.500000,0.500000,2"));
    EXPECT_TRUE(a.WorkGroup.isEmpty()) << "no STANDARD below 2.0";
    settings().Version_Tebis = 2.3f;
    CutParam b = p;
    EXPECT_EQ(Ligne_MillCutPara(QStringLiteral("MillCutPara"), b, 16),
              QStringLiteral(" MillCutPara      : 'HM','STANDARD','STANDARD','Steel',0.050000,180.000000,1.000000,"
                             "0.500000,0.500000,1.000000,1.000000,0.100000,0.000000,0.050000,2"));
    EXPECT_EQ(b.WorkGroup, QStringLiteral("STANDARD"));
    settings().Version_Tebis = 2.0f;
    CutParam c = p;
    EXPECT_EQ(Ligne_MillCutPara(QStringLiteral("MillCutPara"), c, 16).count(QLatin1Char(',')), 13);
    CutParam d = p;
    EXPECT_EQ(Ligne_DrillCutPara(QStringLiteral("DrillCutPara"), d, 16),
              QStringLiteral(" DrillCutPara     : 'HM','STANDARD','STANDARD','Steel',0.050000,180.000000,1.000000,"
                             "0.500000,0.500000,2"));
    CutParam e = p;
    e.Lub5 = 3;
    e.Pc_D2 = 0.25f;
    const QString deep = Ligne_DeepCutPara(QStringLiteral("DeepCutPara"), e, 16);
    const QStringList champs = deep.mid(20).split(QLatin1Char(','));
    ASSERT_EQ(champs.size(), 36);
    EXPECT_EQ(champs[6], QStringLiteral("2"));
    EXPECT_EQ(champs[26], QStringLiteral("3")) << "Lub5";
    EXPECT_EQ(champs[32], QStringLiteral("0.250000")) << "Pc_D2";

    CutParam r;
    r.AE = 2;
    r.AP = 5;
    r.AE_Max = 4;
    r.AP_P = 0.3f;
    Complete_Rapports_Coupe(r, 10);
    EXPECT_FLOAT_EQ(r.AE_P, 0.2f);
    EXPECT_FLOAT_EQ(r.AE_Max_P, 0.4f);
    EXPECT_FLOAT_EQ(r.AP_P, 0.3f) << "a ratio already set stays";
    CutParam z;
    z.AE = 2;
    Complete_Rapports_Coupe(z, 0);
    EXPECT_EQ(z.AE_P, 0.0f);
}

// A secondary feed faster than twice F1 (a Fusion preset's plunge at 4 x F1)
// must not read back as a percentage of it, in any dialect of the line.
TEST_F(TxfWriter, FeedRatiosAboveTwoReadBackAsThemselves)
{
    CutParam p;
    p.ToolMat = QStringLiteral("HM");
    p.WorkMat = QStringLiteral("Steel");
    p.Fz = 0.05f;
    p.Vc = 180;
    p.Pc_F2 = 0.5f;
    p.Pc_F3 = 4;
    p.Pc_F4 = 2;
    p.Pc_F5 = 2.5f;
    p.Pc_F6 = 0.015f;
    for (float version : {1.1f, 2.0f, 2.3f, 4.1f}) {
        SCOPED_TRACE(version);
        settings().Version_Tebis = version;
        CutParam a = p;
        const CutParam r = LECTURE_TEBIS::Lecture_MillCutPara(Ligne_MillCutPara(QStringLiteral("MillCutPara"), a, 16), version);
        EXPECT_FLOAT_EQ(r.Pc_F2, 0.5f);
        EXPECT_FLOAT_EQ(r.Pc_F3, 4);
        EXPECT_FLOAT_EQ(r.Pc_F4, 2);
        if (version >= 2.0f) {
            EXPECT_FLOAT_EQ(r.Pc_F5, 2.5f);
            EXPECT_FLOAT_EQ(r.Pc_F6, 0.015f);
        }
    }
}

// ---- Golden files ----------------------------------------------------------------------------

class TxfGolden : public TxfWriter, public ::testing::WithParamInterface<const char*> {};

TEST_P(TxfGolden, SampleLibraryIsWrittenAsTheGoldenFileAndLeftUnchanged)
{
    txfsample::build();
    settings().Version_Tebis = float(vb::Val(QString::fromLatin1(GetParam())));
    const QString before = model::dumpLibrary();
    const QString out = path("golden");
    ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
    expectSameFile(testenv::readAll(out),
                   testenv::readAll(testenv::fixture(QStringLiteral("txf/library_%1.txf").arg(GetParam()))));
    EXPECT_EQ(model::dumpLibrary(), before) << "writing changed the library";
}

INSTANTIATE_TEST_SUITE_P(Dialects, TxfGolden, ::testing::Values("1.1", "2.0", "2.3", "4.1"));

// ---- Cutter heads ------------------------------------------------------------------------------

TEST_F(TxfWriter, HeadKeywordOfEachTypeInTheSevenDialects)
{
    struct Row {
        const char* type;
        int code;
        int usage;
        int technology;
        float cornerRad;
        const char* heads[7]; // 1.1 1.2 2.0 2.1 2.2 2.3 4.1
    };
    const Row rows[] = {
        {"SPOTCUTTER", 6, 0, 1, 0, {"SpotCutter", "SpotCutter", "SpotDrill", "SpotDrill", "SpotDrill", "SpotDrill", "SpotDrill"}},
        {"CENTERCUTTER", 5, 0, 1, 0, {"CenterCutter", "CenterCutter", "CenterDrill", "CenterDrill", "CenterDrill", "CenterDrill", "CenterDrill"}},
        {"TWISTCUTTER", 7, 0, 1, 0, {"TwistCutter", "TwistCutter", "TwistDrill", "TwistDrill", "TwistDrill", "TwistDrill", "TwistDrill"}},
        {"BURRCUTTER", 8, 0, 1, 0, {"BurrCutter", "BurrCutter", "SinkDrill", "SinkDrill", "SinkDrill", "SinkDrill", "SinkDrill"}},
        {"TAPCUTTER", 9, 0, 1, 0, {"TapCutter", "TapCutter", "TapDrill", "TapDrill", "TapDrill", "TapDrill", "TapDrill"}},
        {"REAMERCUTTER", 10, 0, 1, 0, {"ReamerCutter", "ReamerCutter", "ReamerDrill", "ReamerDrill", "ReamerDrill", "ReamerDrill", "ReamerDrill"}},
        {"BORINGCUTTER", 11, 0, 1, 0, {"BoringCutter", "BoringCutter", "BoringDrill", "BoringDrill", "BoringDrill", "BoringDrill", "BoringDrill"}},
        {"ENDCUTTER", 2, 0, 0, 0, {"EndCutter", "EndCutter", "TorusMill", "TorusMill", "TorusMill", "TorusMill", "TorusMill"}},
        {"SPHERECUTTER", 1, 0, 0, 0, {"SphereCutter", "SphereCutter", "SphereMill", "SphereMill", "SphereMill", "SphereMill", "SphereMill"}},
        {"CONECUTTER", 3, 0, 0, 0, {"ConeCutter", "ConeCutter", "ConeMill", "ConeMill", "ConeMill", "ConeMill", "ConeMill"}},
        {"THREADCUTTER", 4, 0, 0, 0, {"ThreadCutter", "ThreadCutter", "ThreadMill", "ThreadMill", "ThreadMill", "ThreadMill", "ThreadMill"}},
        {"SIDECUTTER", 14, 0, 0, 0, {"SideCutter", "SideCutter", "SideMill", "SideMill", "SideMill", "SideMill", "SideMill"}},
        {"STEPCUTTER", 13, 0, 1, 0, {"StepCutter", "StepCutter", "StepDrill", "StepDrill", "StepDrill", "StepDrill", "StepDrill"}},
        {"SPECIALCUTTER", 12, 0, 1, 0, {"EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter", "SpecialCutter", "SpecialCutter"}},
        {"HIGHSPEEDCUTTER", 20, 0, 0, 0, {"EndCutter", "EndCutter", "EndCutter", "EndCutter", "ContourMill", "ContourMill", "ContourMill"}},
        {"COUNTERBORECUTTER", 21, 0, 1, 2, {"EndCutter", "EndCutter", "RadiusMill", "RadiusMill", "RadiusMill", "RadiusMill", "RadiusMill"}},
        {"COUNTERBORECUTTER", 21, 0, 1, 0, {"EndCutter", "EndCutter", "FacingDrill", "FacingDrill", "FacingDrill", "FacingDrill", "FacingDrill"}},
        {"FACEMILL", 22, 0, 0, 0, {"EndCutter", "EndCutter", "FaceMill", "FaceMill", "FaceMill", "FaceMill", "FaceMill"}},
        {"FLATMILL", 23, 0, 0, 0, {"EndCutter", "EndCutter", "EndMill", "EndMill", "EndMill", "EndMill", "EndMill"}},
        {"INSERTDRILL", 24, 0, 1, 0, {"TwistCutter", "TwistCutter", "InsertDrill", "InsertDrill", "InsertDrill", "InsertDrill", "InsertDrill"}},
        {"GUNDRILL", 25, 0, 1, 0, {"TwistCutter", "TwistCutter", "GunDrill", "GunDrill", "GunDrill", "GunDrill", "GunDrill"}},
        {"GUNDRILL", 25, 0, -1, 0, {"TwistCutter", "TwistCutter", "GunDrill", "GunDrill", "GunDrill", "DeepDrill", "DeepDrill"}},
        {"CONICBULLNOSECUTTER", 26, 0, 0, 0, {"ConeCutter", "ConeCutter", "ConeMill", "ConeMill", "ConeMill", "ConeMill", "ConeMill"}},
        {"TSLOTCUTTER", 27, 0, 0, 0, {"EndCutter", "EndCutter", "SideMill", "SideMill", "SideMill", "SideMill", "SideMill"}},
        {"REVDRILLCUTTER", 28, -2, 1, 0, {"EndCutter", "EndCutter", "RevTwistDrill", "RevTwistDrill", "RevTwistDrill", "RevTwistDrill", "RevTwistDrill"}},
        {"REVDRILLCUTTER", 28, -3, 1, 0, {"EndCutter", "EndCutter", "RevBoringDrill", "RevBoringDrill", "RevBoringDrill", "RevBoringDrill", "RevBoringDrill"}},
        {"REVDRILLCUTTER", 28, -6, 1, 0, {"EndCutter", "EndCutter", "RevSinkDrill", "RevSinkDrill", "RevSinkDrill", "RevSinkDrill", "RevSinkDrill"}},
        {"3DCUTTER", 15, 0, 0, 0, {"EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter"}},
        {"DOVETAILCUTTER", 29, 0, 0, 0, {"EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter", "EndCutter"}},
        {"TOUCHPROBE", 16, 0, 1, 0, {"SphereCutter", "SphereCutter", "SideMill", "SideMill", "BallProbe", "BallProbe", "BallProbe"}},
        {"FREEFORMCUTTER", 19, 0, 0, 0, {"EndCutter", "EndCutter", "EndCutter", "EndCutter", "ContourMill", "ContourMill", "ContourMill"}},
        {"BARRELCUTTER", 30, 0, 0, 0, {"EndCutter", "EndCutter", "EndCutter", "EndCutter", "ContourMill", "ContourMill", "BarrelMill"}},
        {"LASERBEAM", 37, 9, 4, 0, {"", "", "", "", "", "LaserBeam", "LaserBeam"}},
        {"LASERBEAM3D", 38, 9, 4, 0, {"", "", "", "", "", "LaserBeam3D", "LaserBeam3D"}},
        // Neither a type nor a diameter: no shape to write (never a Ø0.1 ball named "Null").
        {"", 0, 0, 0, 0, {"", "", "", "", "", "", ""}},
        {"ISOTURNING", 32, 0, 2, 0, {"ISOTURNING", "ISOTURNING", "ISOTURNING", "ISOTURNING", "ISOTURNING", "ISOTURNING", "ISOTURNING"}},
    };
    const float dialects[7] = {1.1f, 1.2f, 2.0f, 2.1f, 2.2f, 2.3f, 4.1f};
    for (const Row& r : rows) {
        Cutter c = cutterOfType(r.type, r.code);
        c.Usage = r.usage;
        c.TypeTool = r.technology;
        c.CornerRad = r.cornerRad;
        for (int d = 0; d < 7; ++d) {
            settings().Version_Tebis = dialects[d];
            const QStringList l = write([&](Sortie& f) { Ecriture_Outil_TXF(c, f, Coupling()); });
            const QString head = QString::fromLatin1(r.heads[d]);
            SCOPED_TRACE(std::string(r.type) + " at " + std::to_string(dialects[d]));
            if (head.isEmpty()) {
                EXPECT_TRUE(l.isEmpty()) << "a laser cutter below 2.3, an untyped one without size, is left out";
                continue;
            }
            ASSERT_GE(l.size(), 2);
            EXPECT_EQ(l[1].left(l[1].indexOf(QLatin1Char(':'))).trimmed(), head);
        }
    }
    EXPECT_TRUE(ui_.status2.contains(QStringLiteral("Type LASER non géré dans Tebis avant la version 2.3 :T")));
}

TEST_F(TxfWriter, CutterWithoutTypeIsWrittenAsItsNearestShape)
{
    Cutter c = cutterOfType("", 0);
    c.Ident = QStringLiteral("sans type");
    c.Remark = QStringLiteral("note");
    c.Diameter = 6;
    c.TotalLen = 57;
    const QStringList l = write([&](Sortie& f) { Ecriture_Outil_TXF(c, f, Coupling()); });
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("TorusMill         : 'sans type', 'note'"))) << l[1].toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral(" Diameter         : 6.000")));
    EXPECT_TRUE(l.contains(QStringLiteral(" Length           : 57.000"))) << "no out length: its overall length";
    EXPECT_EQ(l.last(), QStringLiteral(" End              : 'sans type'"));
    EXPECT_EQ(c.Ident, QStringLiteral("sans type")) << "the record is not changed";
}

TEST_F(TxfWriter, ThreadCutterTeethAreCompletedInTheFileOnly)
{
    Librairie().addListedCutter(cutterOfType("THREADCUTTER", 4));
    Cutter& c = Librairie().Cutters[1];
    c.Pitch = 1.5f;
    c.CutEdgeLen = 20;
    c.ChamferLen = 2;
    const QString before = model::dumpLibrary();
    for (float v : {2.0f, 2.3f}) {
        settings().Version_Tebis = v;
        const QStringList l = write([&](Sortie& f) { Ecriture_Outil_TXF(c, f, Coupling()); });
        const int first = int(l.indexOf(QStringLiteral(" TeethNr          : 0")));
        const int second = int(l.indexOf(QStringLiteral(" TeethNr          : 12")));
        EXPECT_EQ(l[first - 1], QStringLiteral(" EdgeNr           : 0"));
        EXPECT_GT(second, first);
    }
    settings().Version_Tebis = 1.1f;
    EXPECT_FALSE(write([&](Sortie& f) { Ecriture_Outil_TXF(c, f, Coupling()); }).join("|").contains("TeethNr"));
    EXPECT_EQ(model::dumpLibrary(), before);
}

TEST_F(TxfWriter, CompletedValuesOfBoringHighSpeedAndBarrelCuttersStayInTheFile)
{
    ToolListe& lib = Librairie();
    Cutter b = cutterOfType("BORINGCUTTER", 11);
    b.Diameter = 20;
    b.DiamL = 16;
    b.DiamH = 18;
    b.CutEdgeLen = 5;
    b.Length = 100;
    lib.addListedCutter(b);
    Cutter h = cutterOfType("HIGHSPEEDCUTTER", 20);
    h.Diameter = 10;
    h.PointDiam = 6;
    h.CornerRad = 20;
    h.APT_R2 = 1;
    h.CutEdgeLen = 15;
    h.TotalLen = 60;
    h.ShankDiam = 10;
    lib.addListedCutter(h);
    Cutter r = cutterOfType("BARRELCUTTER", 30);
    r.Diameter = 10;
    r.CutEdgeLen = 12;
    r.SubType = 2;
    r.APT_R2 = 250;
    r.UsageBarrelAngle = {1, 2, 3};
    r.ProfilFF.append(txfsample::point(0, 0));
    r.ProfilFF.append(txfsample::point(5, 6));
    r.NbProfilFF = 2;
    lib.addListedCutter(r);
    const QString before = model::dumpLibrary();

    settings().Version_Tebis = 2.2f;
    QStringList l = write([&](Sortie& f) { Ecriture_Outil_TXF(lib.Cutters[1], f, Coupling()); });
    // d = DiamH - DiamL = 2: eccentric diameter and width D - d, offset and direction d / 2.
    const QStringList boring = {" DiamL            : 16.000", " DiamH            : 18.000", " DiamMode         : 1",
                                " MandrelLen       : 90.000", " PointLen         : 10.000", " ExcentMode       : 0",
                                " ExcentDiam       : 18.000", " ExcentWidth      : 18.000", " ExcentOffs       : 1.000",
                                " ExcentDir        : 1.000"};
    EXPECT_EQ(l.mid(l.size() - 11, 10), boring);

    l = write([&](Sortie& f) { Ecriture_Outil_TXF(lib.Cutters[2], f, Coupling()); });
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("ContourMill")));
    EXPECT_GT(l.filter(QStringLiteral(" CutterContour    : ")).size(), 2) << "a cutting profile built for the file";
    settings().Version_Tebis = 2.1f;
    l = write([&](Sortie& f) { Ecriture_Outil_TXF(lib.Cutters[2], f, Coupling()); });
    EXPECT_TRUE(l.filter(QStringLiteral("CutterContour")).isEmpty()) << "no profile is built below 2.2";

    settings().Version_Tebis = 4.1f;
    l = write([&](Sortie& f) { Ecriture_Outil_TXF(lib.Cutters[3], f, Coupling()); });
    const QStringList barrel = {" CutterContour    : C,0.000,0.000", " CutterContour    : C,5.000,6.000",
                                " CoreDiam         : 0.000", " CoreDepth        : 0.000", " BarrelType       : 2",
                                " BarrelProfileRadius: 250.000", " BarrelRadiusHeight: 0.000", " CornerRad        : 0.000",
                                " BarrelOvalAngle  : 0.000", " BarrelTopTiltAng : 3.000", " BarrelFixTiltAng : 2.000",
                                " BarrelBottomTiltAng: 1.000"};
    EXPECT_EQ(l.mid(l.size() - 13, 12), barrel);
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("BarrelMill")));
    EXPECT_EQ(model::dumpLibrary(), before) << "the completions stay in the file";
}

// ---- Assemblies ------------------------------------------------------------------------------

// An assembly of a cutter with one set and a holder; two sets of its own.
void buildAssembly(const char* cutterCoupling = "D10")
{
    ToolListe& lib = Librairie();
    Cutter c = cutterOfType("FLATMILL", 23);
    c.Ident = QStringLiteral("F10");
    c.Diameter = 10;
    c.CpUp = txfsample::coupling("FORM", QString::fromLatin1(cutterCoupling), 63);
    c.Param.append(txfsample::set("HM", "G", "A", "Propre", 0.05f, 100, 1));
    c.NbCutPara = 1;
    const int ic = lib.addListedCutter(c);
    Holder h = txfsample::holder(3, "TOOLHOLDER", "Porte", "", 80);
    h.CpDn = txfsample::coupling("FORM", QStringLiteral("HSK63"), 50);
    const int ih = lib.addListedHolder(h);
    Tool a;
    a.Ident = QStringLiteral("ASM");
    a.CutterIndex = ic;
    a.HolderList.append(ih);
    a.NbHolder = 1;
    CutParam p1 = txfsample::set("HM", "G", "A", "Acier", 0.04f, 180, 1);
    p1.AE = 5;
    a.Param.append(p1);
    a.Param.append(txfsample::set("HM", "G", "A", "Alu", 0.03f, 400, 0));
    a.NbCutPara = 2;
    lib.addTool(a);
}

TEST_F(TxfWriter, MergedSetsGoToTheAssemblysCutterOnly)
{
    buildAssembly();
    settings().MergeCuttingCondition = true;
    const QString out = path("merge");
    ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
    const QStringList l = lines(testenv::readAll(out));
    // The listed cutter is written before the assembly; the assembly's
    // cutter follows the assembly's head; a set of the assembly appears once.
    const int tool = int(l.indexOf(QStringLiteral("Tool              : 'ASM', ''")));
    ASSERT_GT(tool, 0);
    QStringList assemblyLines;
    for (int i = tool; i < l.size() && !l[i].startsWith(QStringLiteral("*-Cutter")); ++i)
        assemblyLines << l[i];
    EXPECT_FALSE(assemblyLines.join("|").contains("CutPara")) << "no cutting data in the assembly block";
    const int own = int(l.indexOf(QRegularExpression(QStringLiteral(".*'Propre'.*")), tool));
    const int acier = int(l.indexOf(QRegularExpression(QStringLiteral(".*'Acier'.*")), tool));
    const int alu = int(l.indexOf(QRegularExpression(QStringLiteral(".*'Alu'.*")), tool));
    EXPECT_TRUE(own > tool && acier > own && alu > acier);
    EXPECT_TRUE(l[acier].endsWith(QStringLiteral(",0.500000,0.000000,0.000000,1"))) << "ratios completed";
    EXPECT_EQ(l.filter(QStringLiteral("'Acier'")).size(), 1);
    EXPECT_EQ(ListeCoupeFusion().count(), 1) << "emptied after the assembly's cutter";

    // A cutter written alone after the assembly does not carry its sets.
    QList<NoeudArbre> arbre = {{QStringLiteral("LIB"), QStringLiteral("Lib"), 0},
                               {QStringLiteral("Assm_1"), QStringLiteral("ASM"), 1},
                               {QStringLiteral("Outil_1"), QStringLiteral("F10"), 1}};
    ASSERT_EQ(Ecriture_Librairie_TXF_Repertoires(out, arbre), 0);
    const QStringList t = lines(testenv::readAll(out));
    EXPECT_EQ(t.filter(QStringLiteral("'Acier'")).size(), 1);

    settings().MergeCuttingCondition = false;
    ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
    const QStringList sans = lines(testenv::readAll(out));
    const int tool2 = int(sans.indexOf(QStringLiteral("Tool              : 'ASM', ''")));
    EXPECT_TRUE(sans[tool2 + 2].startsWith(QStringLiteral(" MillCutPara      : 'HM','G','A','Acier'")));
}

TEST_F(TxfWriter, ForcedPairingWritesTheHoldersFormCouplingOnTheCutter)
{
    buildAssembly("HSK63A");
    Librairie().Holders[1].CpDn = txfsample::coupling("FORM", QStringLiteral("HSK63"), 50);
    for (bool force : {true, false}) {
        settings().ForceAppairageTebis = force;
        const QStringList l = write([&](Sortie& f) { Ecriture_Assemblage_TXF(Librairie().Tools[1], f); });
        const QStringList up = l.filter(QStringLiteral("CouplingUp"));
        ASSERT_FALSE(up.isEmpty());
        EXPECT_EQ(up.first(), force ? QStringLiteral(" CouplingUp       : 'HSK63',FORM,50.0")
                                    : QStringLiteral(" CouplingUp       : 'HSK63A',FORM,63.0"));
    }
    // Same name: no replacement even when forced.
    Librairie().Cutters[1].CpUp.Name = QStringLiteral("HSK63");
    settings().ForceAppairageTebis = true;
    const QStringList l = write([&](Sortie& f) { Ecriture_Assemblage_TXF(Librairie().Tools[1], f); });
    EXPECT_EQ(l.filter(QStringLiteral("CouplingUp")).first(), QStringLiteral(" CouplingUp       : 'HSK63',FORM,63.0"));
}

// An assembly's block stands its cutter out of its stack by the one
// out-length rule, and each component carries the shape every stack writer
// gives it: read back, stack and out length add up to the gauge length and
// each component has that shape.
TEST_F(TxfWriter, AnAssemblyStandsAtItsGaugeLengthOverComponentsWithTheirShapes)
{
    using txfsample::point;
    Holder cone = txfsample::holder(1, "BASICHOLDER", "Mandrin", "", 60);
    cone.CpDn = txfsample::coupling("CLAMP", QStringLiteral("ER32"), 20, 2, 20);
    cone.CpUp = txfsample::coupling("FORM", QStringLiteral("HSK63"), 63);
    // Its edge alone, from the tool side up, as a WorkNC holder file gives it.
    Holder bord = txfsample::holder(2, "INTERHOLDER", "Rallonge", "", 50);
    txfsample::profil(bord.Profil, bord.NbProfil, point(8, 0), point(10, 0), point(10, 50));
    Holder broche = txfsample::holder(6, "SPINDLE", "Broche", "", 200);
    struct Cas {
        const char* nom;
        float longueur, sortie;
        bool avecBroche;
        float jauge; // the Length line
    } cas[] = {
        {"length above the stack", 150, 30, false, 150},
        {"no length, stored out length", 0, 35, false, 145},
        {"length within the stack, cutter length", 90, 0, false, 150},
        // The spindle is not written: it is no part of the stack.
        {"with a spindle", 200, 0, true, 200},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        ToolListe& lib = Librairie();
        Cutter f = txfsample::cutter(23, "FLATMILL", 0, "F10", 10, 40, 22, 72, 4);
        f.AssemblyOnly = 1;
        Tool a;
        a.Ident = QStringLiteral("ASM");
        a.Length = c.longueur;
        a.LengthOutPut = c.sortie;
        a.CutterIndex = lib.addCutter(f);
        a.HolderList.append(lib.addHolder(bord));
        a.HolderList.append(lib.addHolder(cone));
        if (c.avecBroche)
            a.HolderList.append(lib.addHolder(broche));
        a.NbHolder = a.HolderList.count();
        lib.addTool(a);
        const QStringList l = write([&](Sortie& s) { Ecriture_Assemblage_TXF(Librairie().Tools[1], s); });
        ASSERT_GT(l.size(), 2);
        EXPECT_EQ(l[2], QStringLiteral(" Length           : %1").arg(double(c.jauge), 0, 'f', 3));
        const QString texte = l.join(QLatin1Char('|'));
        EXPECT_TRUE(texte.contains(QStringLiteral(" Contour          : C,0.000,0.000| Contour          : C,8.000,0.000| "
                                                  "Contour          : C,10.000,0.000| Contour          : "
                                                  "C,10.000,50.000| Contour          : C,0.000,50.000|")))
            << "the edge closed on the axis";
        EXPECT_TRUE(texte.contains(QStringLiteral(" Contour          : C,0.000,0.000| Contour          : C,10.000,0.000| "
                                                  "Contour          : C,31.500,60.000| Contour          : "
                                                  "C,0.000,60.000|")))
            << "the cone of its length and couplings";

        const QString out = path("assemblage");
        ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
        model::reset();
        ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(out, -1, QString()), 0);
        const ToolListe& lu = Librairie();
        ASSERT_EQ(lu.NB_Assm, 1);
        const Tool& t = lu.Tools[1];
        EXPECT_FLOAT_EQ(t.LengthToolHolder, 110);
        EXPECT_FLOAT_EQ(t.LengthOutPut + t.LengthToolHolder, c.jauge);
        ASSERT_EQ(t.NbHolder, 2);
        EXPECT_EQ(lu.Holders[t.HolderList[1]].NbProfil, 5);
        EXPECT_EQ(lu.Holders[t.HolderList[2]].NbProfil, 4);
    }
}

TEST_F(TxfWriter, SpindleIsLeftOutAndCounted)
{
    Holder h = txfsample::holder(6, "SPINDLE", "Broche", "", 100);
    Pertes_Ecriture() = Pertes();
    EXPECT_TRUE(write([&](Sortie& f) { Ecriture_Composant_TXF(h, f); }).isEmpty());
    EXPECT_EQ(Pertes_Ecriture().broches, 1);
    // Counted for the result box, not said on the status line.
    EXPECT_TRUE(ui_.status2.isEmpty()) << ui_.status2.join('|').toStdString();
}

// ---- Whole files ------------------------------------------------------------------------------

TEST_F(TxfWriter, FlatFileOfComponentsOnlyClosesItsFolderByDialect)
{
    Librairie().addListedHolder(txfsample::holder(1, "BASICHOLDER", "B", "", 10));
    const QString out = path("flat");
    for (float v : {2.3f, 2.2f}) {
        settings().Version_Tebis = v;
        ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
        const QStringList l = lines(testenv::readAll(out));
        EXPECT_EQ(l.filter(QStringLiteral("Folder")), QStringList{QStringLiteral("Folder : 'Composant(s)'")});
        EXPECT_EQ(l.last(), v >= 2.3f ? QStringLiteral("End : 'Composant(s)'") : QStringLiteral("End 'Composant(s)'"));
    }
    model::reset();
    QFile::remove(out);
    EXPECT_EQ(Ecriture_Librairie_TXF(out), 1);
    EXPECT_FALSE(QFileInfo::exists(out)) << "nothing to write creates no file";
}

TEST_F(TxfWriter, TreeWalkWritesTheFoldersTheTreeShows)
{
    ToolListe& lib = Librairie();
    lib.addListedHolder(txfsample::holder(1, "BASICHOLDER", "Base", "", 10));
    Cutter c = cutterOfType("FLATMILL", 23);
    c.Ident = QStringLiteral("Fraise");
    lib.addListedCutter(c);
    const QString out = path("tree");

    // A holds B; an element in B, then an element in A; no magazine node.
    const QList<NoeudArbre> nested = {{QStringLiteral("LIB"), QStringLiteral("Lib"), 0},
                                      {QStringLiteral("LIB/A"), QStringLiteral("A"), 1},
                                      {QStringLiteral("LIB/A/B"), QStringLiteral("B"), 2},
                                      {QStringLiteral("Outil_1"), QStringLiteral("Fraise"), 3},
                                      {QStringLiteral("Comp_1"), QStringLiteral("Base"), 2}};
    ASSERT_EQ(Ecriture_Librairie_TXF_Repertoires(out, nested), 0);
    QStringList l = lines(testenv::readAll(out));
    QStringList structure;
    for (const QString& x : l)
        if (x.startsWith(QStringLiteral("Folder")) || x.startsWith(QStringLiteral("End")) ||
            x.startsWith(QStringLiteral("EndMill")) || x.startsWith(QStringLiteral("BasicHolder")))
            structure << x.section(QLatin1Char(','), 0, 0);
    EXPECT_EQ(structure, (QStringList{"Folder : 'A'", "Folder : 'B'", "EndMill           : 'Fraise'",
                                      "End : 'B'", "BasicHolder       : 'Base'", "End : 'Base'", "End : 'A'"}));

    // The tree by category: its groups become the folders of texts 2011 .. 2013.
    QList<NoeudArbre> category = {{QStringLiteral("LIB"), QStringLiteral("Lib"), 0},
                                  {QStringLiteral("LIB_CMP"), QStringLiteral("Composants"), 1},
                                  {QStringLiteral("Comp_1"), QStringLiteral("Base"), 2},
                                  {QStringLiteral("LIB_TOOL"), QStringLiteral("Outils"), 1},
                                  {QStringLiteral("Outil_1"), QStringLiteral("Fraise"), 2},
                                  {QStringLiteral("LIB_TSET"), QStringLiteral("Magasin"), 1},
                                  {QStringLiteral("Tset_1"), QStringLiteral("T1"), 2}};
    for (NoeudArbre& n : category)
        n.Cle = Cle_Noeud(n.Cle);
    ASSERT_EQ(Ecriture_Librairie_TXF_Repertoires(out, category), 0);
    l = lines(testenv::readAll(out));
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^(Folder|End :)"))),
              (QStringList{"Folder : 'Composant(s)'", "End : 'Base'", "End : 'Composant(s)'", "Folder : 'Outil(s)'",
                           "End : 'Outil(s)'"}));
    EXPECT_EQ(Cle_Noeud(QStringLiteral("LIB_ASSEMBLY_TOOL")), QStringLiteral("LIB/Assemblé(s)"));

    // Everything filtered out: 1, and a file with the header and folder lines.
    const QList<NoeudArbre> empty = {{QStringLiteral("LIB"), QStringLiteral("Lib"), 0},
                                     {QStringLiteral("LIB/A"), QStringLiteral("A"), 1}};
    EXPECT_EQ(Ecriture_Librairie_TXF_Repertoires(out, empty), 1);
    l = lines(testenv::readAll(out));
    EXPECT_EQ(l.mid(l.size() - 2), (QStringList{"Folder : 'A'", "End : 'A'"}));
}

TEST_F(TxfWriter, ElementEntryPoint)
{
    txfsample::build();
    const QString out = path("element");
    EXPECT_EQ(Ecriture_Element_TXF(out, 0, 2, 0), 1);
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(Ecriture_Element_TXF(out, 1, 4, 0), 0);
    QStringList l = lines(testenv::readAll(out));
    EXPECT_EQ(l.size(), 15) << "the header alone";
    EXPECT_EQ(Ecriture_Element_TXF(out, 99, 2, 0), 9);
    EXPECT_EQ(lines(testenv::readAll(out)).size(), 15) << "a failed write keeps the previous file";
    QString tempo;
    EXPECT_EQ(Ecriture_Element_TXF_Tempo(1, 3, &tempo), 0);
    EXPECT_EQ(QFileInfo(tempo).fileName(), QStringLiteral("tallemo_tempo.txf"));
    l = lines(testenv::readAll(tempo));
    EXPECT_EQ(l.first(), QStringLiteral("*-Tool--------------------------------------------------"));
    EXPECT_EQ(l.first().size(), 56);
    EXPECT_EQ(Ecriture_Librairie_TXF(testenv::home() + QStringLiteral("/missing/dir/x.txf")), 4);
}

TEST_F(TxfWriter, ExportFileNameLineCopiesTheToolFileBesideTheExport)
{
    txfsample::build();
    settings().TebisExportFileName = true;
    const QString dir = testenv::freshDir(QStringLiteral("export"));
    const QString out = dir + QStringLiteral("/lib.v2.txf");
    QFile::remove(places::cnfPath(QStringLiteral("dummy.tool")));
    testenv::writeAll(places::cnfPath(QStringLiteral("dummy.tool")), "dummy");
    testenv::writeAll(dir + QStringLiteral("/lib.v2.tool"), "old");
    ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
    const QStringList l = lines(testenv::readAll(out));
    EXPECT_EQ(l[14], QStringLiteral("ExportFileName : '") + dir + QStringLiteral("/lib.v2.tool'"));
    EXPECT_EQ(testenv::readAll(dir + QStringLiteral("/lib.v2.tool")), QByteArray("dummy"));
    settings().Version_Tebis = 2.2f;
    ASSERT_EQ(Ecriture_Librairie_TXF(out), 0);
    EXPECT_FALSE(lines(testenv::readAll(out)).join("|").contains("ExportFileName"));
}

// ---- Contour file -------------------------------------------------------------------------------

class TxfContour : public TxfWriter, public ::testing::WithParamInterface<bool> {};

TEST_P(TxfContour, TorusMillWithCuttingPoints)
{
    const bool analysis = GetParam();
    settings().Action_Analyse_Cut = analysis;
    editeurProfil().FichierDXF = QStringLiteral("/dessins/torique.dxf");
    editeurProfil().Hauteur = QStringLiteral("50");
    editeurProfil().Analyse_Coupe = [] { return AnalyseCoupe{6, 12, 2}; };
    HorodatageFixe stamp({QStringLiteral("13/12/2026"), QStringLiteral("10:15:30")});
    auto pt = [](float x, float y, const char* k) { return ContourPoint{x, y, QString::fromLatin1(k)}; };
    VBArray<ContourPoint> contour;
    for (const ContourPoint& p : {pt(0, 2, "C"), pt(5, 2, "C"), pt(5, 4, "M"), pt(7, 4, "C"), pt(7, 62, "C"),
                                  pt(0, 62, "C")})
        contour.append(p);
    VBArray<ContourPoint> cut;
    for (const ContourPoint& p : {pt(0, 0, "C"), pt(6, 0, "C"), pt(6, 10, "C")})
        cut.append(p);
    const QString out = path("contour");
    EXPECT_EQ(Ecriture_Contour_TXF(6, contour, 3, cut, out, QStringLiteral("Torique D12"), 4), 0);
    expectSameFile(testenv::readAll(out),
                   testenv::readAll(testenv::fixture(analysis ? QStringLiteral("txf/contour_analyse.txf")
                                                              : QStringLiteral("txf/contour.txf"))));
    EXPECT_FLOAT_EQ(contour[1].Y, -8) << "the editor's points are lowered by the cutting length";

    VBArray<ContourPoint> none;
    EXPECT_EQ(Ecriture_Contour_TXF(0, none, 0, cut, out, QStringLiteral("x"), 4), 1);
    EXPECT_EQ(Ecriture_Contour_TXF(6, contour, 3, cut, testenv::home() + QStringLiteral("/no/dir/x.txf"),
                                   QStringLiteral("x"), 4),
              4);
}

INSTANTIATE_TEST_SUITE_P(Analysis, TxfContour, ::testing::Bool());

TEST_F(TxfWriter, ContourFileOfAHolder)
{
    HorodatageFixe stamp({QStringLiteral("13/12/2026"), QStringLiteral("10:15:30")});
    VBArray<ContourPoint> contour;
    for (const ContourPoint& p : {ContourPoint{0, 0, "C"}, ContourPoint{0, 0, "C"}, ContourPoint{10, 0, "C"},
                                  ContourPoint{16, 40, "C"}, ContourPoint{0, 40, "C"}})
        contour.append(p);
    const QString out = path("holder");
    ASSERT_EQ(Ecriture_Contour_TXF(5, contour, 0, VBArray<ContourPoint>(), out, QStringLiteral("Porte"), 2), 0);
    const QStringList l = lines(testenv::readAll(out));
    EXPECT_TRUE(l.contains(QStringLiteral("ToolHolder     : 'Porte', ''")));
    EXPECT_TRUE(l.contains(QStringLiteral(" CouplingUp       : 'FORMDXF',FORM,32.00")));
    EXPECT_TRUE(l.contains(QStringLiteral(" CouplingDn       : 'DXF-Recup',CLAMP,20.00,0.00,0.00")));
    EXPECT_EQ(l.last(), QStringLiteral("End 'Porte'"));
}

} // namespace

namespace {

// The basic holder and the end mill, in millimetres, that the loss tests
// below start from.
Holder mandrinMM()
{
    Holder h;
    h.Ident = "Mandrin";
    h.Type = "BASICHOLDER";
    h.NumTyp = 1;
    h.Unit = "MM";
    return h;
}

Cutter fraiseMM(const char* ident, float diametre)
{
    Cutter c;
    c.Ident = ident;
    c.Type = "ENDCUTTER";
    c.NumType = 2;
    c.Unit = "MM";
    c.Diameter = diametre;
    c.Length = 60;
    return c;
}

// What the dialect cannot carry is counted (and logged) by each whole-file
// write: spindles in every dialect, ENUM lists written as CLAMP ranges, and
// below 2.0 the components' codes and the flat mills' corner radius.
TEST_F(TxfWriter, WhatTheDialectCannotCarryIsCounted)
{
    Holder broche;
    broche.Ident = "Broche";
    broche.Type = "SPINDLE";
    broche.NumTyp = 6;
    Librairie().addListedHolder(broche);
    Holder mandrin = mandrinMM();
    mandrin.IDN = "M-12";
    mandrin.CpDn.Type = "ENUM";
    mandrin.CpDn.Name = "Pinces";
    mandrin.CpDn.NbDiam = 2;
    mandrin.CpDn.ListDiam.append(6);
    mandrin.CpDn.ListDiam.append(8);
    Librairie().addListedHolder(mandrin);
    Cutter fraise;
    fraise.Ident = "Fraise plate";
    fraise.Type = "FLATMILL";
    fraise.Unit = "MM";
    fraise.Diameter = 50;
    fraise.CornerRad = 2;
    Librairie().addListedCutter(fraise);

    struct Cas {
        float version;
        Pertes attendu;
    };
    const Cas cas[] = {{1.1f, {1, 1, 1, 1}}, {2.3f, {1, 0, 1, 0}}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version);
        VersionForcee v(c.version);
        ASSERT_EQ(Ecriture_Librairie_TXF(path("pertes")), 0);
        const Pertes& p = Pertes_Ecriture();
        EXPECT_EQ(p.broches, c.attendu.broches);
        EXPECT_EQ(p.idn, c.attendu.idn);
        EXPECT_EQ(p.enums, c.attendu.enums);
        EXPECT_EQ(p.rayons, c.attendu.rayons);
    }

    // A library the dialect carries whole: nothing counted.
    model::reset();
    fraise.CornerRad = 0;
    fraise.Length = 60; // a cutter of unknown length is named too
    Librairie().addListedCutter(fraise);
    VersionForcee v(1.1f);
    ASSERT_EQ(Ecriture_Librairie_TXF(path("pertes")), 0);
    EXPECT_TRUE(Pertes_Ecriture().vide());
}

// The folders of the flat file, the setting lengths that are not the length
// and the assemblies' numbers and type codes have no place in any dialect:
// each is counted (and logged); a library without them counts nothing.
TEST_F(TxfWriter, FoldersSettingLengthsAndAssemblyNumbersAreCounted)
{
    ToolListe& lib = Librairie();
    Holder mandrin = mandrinMM();
    mandrin.OrigineFolder = "LIB/Mandrins";
    lib.addListedHolder(mandrin);
    Cutter fraise = fraiseMM("F10", 10);
    fraise.SettingLen = 80;
    fraise.OrigineFolder = "Fraises/Carbure";
    lib.addListedCutter(fraise);
    Cutter pareille = fraise;
    pareille.Ident = "F10 bis";
    pareille.SettingLen = pareille.Length; // what readers make of none: not a loss
    lib.addListedCutter(pareille);
    Tool t;
    t.Ident = "T5";
    t.Unit = "MM";
    t.Number = 5;
    t.NumType = 2;
    t.Length = 100;
    t.SettingLen = 120;
    t.OrigineFolder = "Fraises/Carbure";
    Cutter dedans = fraise;
    dedans.AssemblyOnly = 1;
    dedans.SettingLen = 0;
    t.CutterIndex = lib.addCutter(dedans);
    lib.addTool(t);

    // Each case is named once in the error log (when it is on), never on
    // the status line: a library of thousands would wait on the window.
    const QString journal = places::programPath(QStringLiteral("error.log"));
    QFile::remove(journal);
    settings().CreateLogFile = true;
    VersionForcee v(2.3f);
    ASSERT_EQ(Ecriture_Librairie_TXF(path("pertes_dossiers")), 0);
    settings().CreateLogFile = false;
    const Pertes& p = Pertes_Ecriture();
    EXPECT_EQ(p.dossiers, 2);
    EXPECT_EQ(p.reglages, 2);
    EXPECT_EQ(p.numeros, 1);
    EXPECT_EQ(p.types, 1);
    EXPECT_EQ(QString::fromLatin1(testenv::readAll(journal)).count(QStringLiteral("Fraises/Carbure")), 1);
    EXPECT_TRUE(ui_.status2.filter("Fraises/Carbure").isEmpty()) << ui_.status2.join('|').toStdString();

    model::reset();
    fraise.OrigineFolder.clear();
    fraise.SettingLen = 0;
    lib.addListedCutter(fraise);
    ASSERT_EQ(Ecriture_Librairie_TXF(path("pertes_dossiers")), 0);
    EXPECT_TRUE(Pertes_Ecriture().vide());
}

// A tool file has no magazine: each occupied pocket is counted (the
// magazine's own export writes them), by both the flat and the tree writer.
TEST_F(TxfWriter, TheMagazineIsNamedAsLeftOut)
{
    ToolListe& lib = Librairie();
    lib.addListedCutter(fraiseMM("F10", 10));
    lib.Tsets.resize(3);
    lib.NB_Tset = 3;
    lib.Tsets[1].Name = "F10";
    lib.Tsets[1].Number = 1;
    lib.Tsets[3].Name = "F10";
    lib.Tsets[3].Number = 3;
    ASSERT_EQ(Ecriture_Librairie_TXF(path("magasin")), 0);
    EXPECT_EQ(Pertes_Ecriture().poches, 2);
    QList<NoeudArbre> noeuds(2);
    noeuds[1].Cle = QStringLiteral("Outil_1");
    noeuds[1].Niveau = 1;
    ASSERT_EQ(Ecriture_Librairie_TXF_Repertoires(path("magasin_arbre"), noeuds), 0);
    EXPECT_EQ(Pertes_Ecriture().poches, 2);
    lib.Tsets[1].Name.clear();
    lib.Tsets[3].Name.clear();
    ASSERT_EQ(Ecriture_Librairie_TXF(path("magasin")), 0);
    EXPECT_TRUE(Pertes_Ecriture().vide());
}

// No dialect holds a cutter's number nor a set's comment and cut material;
// the old dialects hold neither a component's overall length nor a set's
// depths of cut, work group and application, 2.0 to 2.2 not the largest
// width; the depths written are ratios with six decimals. Each is counted
// per element or set that had it.
TEST_F(TxfWriter, CutterNumbersLengthsAndSetFieldsAreCountedByDialect)
{
    ToolListe& lib = Librairie();
    Holder mandrin = mandrinMM();
    mandrin.Length = 40;
    mandrin.TotalLen = 45;
    lib.addListedHolder(mandrin);
    Cutter fraise = fraiseMM("F12", 12);
    fraise.Number = 12;
    CutParam passe;
    passe.ToolMat = "HM";
    passe.WorkMat = "ACIER";
    passe.Comment = "essai";
    passe.AP = 2; // 1/6 of the diameter
    passe.AE = 6;
    CutParam large;
    large.ToolMat = "HM";
    large.WorkMat = "ALU";
    large.AE_Max = 4;
    fraise.Param.append(passe);
    fraise.Param.append(large);
    fraise.NbCutPara = 2;
    lib.addListedCutter(fraise);

    struct Cas {
        float version;
        int longueurs, passes, arrondis;
    };
    const Cas cas[] = {{1.1f, 1, 2, 0}, {2.0f, 0, 1, 1}, {2.3f, 0, 0, 2}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.version);
        VersionForcee v(c.version);
        ASSERT_EQ(Ecriture_Librairie_TXF(path("pertes_jeux")), 0);
        const Pertes& p = Pertes_Ecriture();
        EXPECT_EQ(p.numerosFraises, 1);
        EXPECT_EQ(p.commentaires, 1);
        EXPECT_EQ(p.longueurs, c.longueurs);
        EXPECT_EQ(p.passes, c.passes);
        EXPECT_EQ(p.arrondis, c.arrondis);
    }
}

} // namespace

namespace {

// Each type's block has its own keys: a point or plunge angle its type lines
// have no key for, and a kind whose head the dialect shares with another,
// do not come back; the box names each of them, and only them.
TEST_F(TxfWriter, AnglesAndKindsTheBlockHasNoKeyForAreNamedAndOnlyThose)
{
    struct Fraise {
        const char* type;
        int code;
        float pointe, plongee;
    };
    const Fraise fraises[] = {
        {"THREADCUTTER", 4, 0, 15},       {"7PARAMETERCUTTER", 17, 15, 15}, {"TSLOTCUTTER", 27, 0, 0},
        {"INSERTDRILL", 24, 140, 0},      {"ENDCUTTER", 2, 0, 15},          {"COUNTERBORECUTTER", 21, 90, 0},
        {"CONECUTTER", 3, 30, 10},        {"THREADCUTTER", 4, 0, 90},
    };
    for (const float version : {1.1f, 2.3f}) {
        SCOPED_TRACE(version);
        model::reset();
        ToolListe& lib = Librairie();
        for (const Fraise& f : fraises) {
            Cutter c = fraiseMM(f.type, 10);
            c.Ident = QStringLiteral("%1 %2").arg(QLatin1String(f.type)).arg(f.plongee);
            c.Type = QLatin1String(f.type);
            c.NumType = f.code;
            c.TypeTool = Calcul_TypeTool(f.code);
            c.PointAng = f.pointe;
            c.PlungeAng = f.plongee;
            lib.addListedCutter(c);
        }
        const QList<Cutter> avant = [&] {
            QList<Cutter> r;
            for (int i = 1; i <= lib.NB_Tool_Ind; ++i)
                r << lib.Cutters[lib.Tool_Ind[i]];
            return r;
        }();
        const QString chemin = path("angles");
        VersionForcee v(version);
        Pertes_Ecriture() = Pertes();
        ASSERT_EQ(Ecriture_Librairie_TXF(chemin), 0);
        const Pertes p = Pertes_Ecriture();
        const auto nomme = [&p](const QString& nom, int texte) {
            const QString mot = Ressource::MyLoadResString(texte);
            return std::any_of(p.valeurs.cbegin(), p.valeurs.cend(),
                               [&](const QString& l) { return l.startsWith(nom + QStringLiteral(" : ")) && l.contains(mot); });
        };
        model::reset();
        ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(chemin, -1, QString()), 0);
        const ToolListe& relu = Librairie();
        ASSERT_EQ(relu.NB_Tool_Ind, int(avant.size()));
        for (const Cutter& a : avant) {
            SCOPED_TRACE(a.Ident.toStdString());
            const Cutter* b = nullptr;
            for (int i = 1; i <= relu.NB_Tool_Ind; ++i)
                if (relu.Cutters[relu.Tool_Ind[i]].Ident == a.Ident)
                    b = &relu.Cutters[relu.Tool_Ind[i]];
            ASSERT_NE(b, nullptr);
            // A counterbore below 2.0 is written as its nearest shape, which
            // names its type; the others by the list of cutters read back as
            // another type.
            if (a.NumType != 21) {
                EXPECT_EQ(b->NumType != a.NumType, p.nomsRelus.contains(a.Ident)) << b->Type.toStdString();
            }
            EXPECT_EQ(b->PointAng != a.PointAng, nomme(a.Ident, 23200)) << b->PointAng;
            const auto droite = [](float x) { return x == 0 ? 90.0f : x; };
            EXPECT_EQ(droite(b->PlungeAng) != droite(a.PlungeAng), nomme(a.Ident, 23201)) << b->PlungeAng;
        }
    }
}

} // namespace
