// Completion of cutting-parameter sets.

#include <gtest/gtest.h>

#include <cmath>

#include "core/ressource.h"
#include "core/settings.h"
#include "cutting/basematiere.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_gestion_parametres.h"
#include "model/library.h"
#include "model/library_dump.h"
#include "support/test_env.h"

using namespace Gestion_Conditions_usinage;

namespace {

// Builds a mill: with TypeTool 0 the feed counts each tooth, so F1 = Fz x Z x S. For D 10, Z 4, Vc
// 100 and Fz 0.05, S = 1000 x 100 / (pi x 10) = 3183 and F1 = 0.05 x 4 x 3183 = 637, the numbers
// that recur in the tests below.
Cutter fraise(float d, int z)
{
    Cutter c;
    c.Diameter = d;
    c.EdgeNr = z;
    c.TypeTool = 0;
    return c;
}

// Builds a drill: with TypeTool 1, Fz is a feed per revolution and the teeth do not multiply it,
// so 0.15 at S 3183 gives F1 477. A nonzero fzParDent marks the given Fz as per tooth; completion
// then multiplies it by the teeth first, 0.075 x 2 = 0.15, and ends at the same feed.
Cutter foret(float d, int dents, int fzParDent = 0)
{
    Cutter c;
    c.Diameter = d;
    c.EdgeNr = dents;
    c.TypeTool = 1;
    c.FzPerTooth = fzParDent;
    return c;
}

// Settings, material dictionary and library are global objects that the tests write to directly.
// They are reset before and after each test so that neither a CorrectionVcFz left on nor a
// leftover cutter changes the next result.
class Calculator : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        resetDataBaseMat();
        model::reset();
    }
    void TearDown() override
    {
        resetSettings();
        resetDataBaseMat();
        model::reset();
    }
};

// The table fills this by position, so the order of the fields must match the rows. A zero input
// means the value is not given; the names ending in an underscore hold what completion must
// produce.
struct Case {
    const char* name;
    Cutter outil;
    bool correction;
    float Vc, Fz;
    int S, F1;
    // expected
    int S_, F1_;
    float Vc_, Fz_;
};

} // namespace

TEST_F(Calculator, SpeedsAndFeedsAgreeAfterCompletion)
{
    // Vc is expected to one decimal and Fz to three. In the row rounded to hundreds, S 3183
    // becomes 3200 and F1 640 becomes 600, then both are read back: Vc = pi x 10 x 3200 / 1000 =
    // 100.5 and Fz = 600 / (4 x 3200) = 0.047. The small feeds 12, 14 and 50 stay as they are
    // under the same setting; at hundreds, 12 would turn into 0.
    const Case cases[] = {
        {"Vc and Fz", fraise(10, 4), false, 100, 0.05f, 0, 0, 3183, 637, 100.0f, 0.05f},
        {"rounded to hundreds", fraise(10, 4), true, 100, 0.05f, 0, 0, 3200, 600, 100.5f, 0.047f},
        {"S and F1", fraise(10, 4), false, 0, 0, 3000, 600, 3000, 600, 94.2f, 0.05f},
        {"drill: feed per revolution", foret(8, 2), false, 80, 0.15f, 0, 0, 3183, 477, 80.0f, 0.15f},
        {"drill read per tooth", foret(8, 2, 1), false, 80, 0.075f, 0, 0, 3183, 477, 80.0f, 0.15f},
        // Fz wins over a given F1, S over a given Vc.
        {"Fz over F1", fraise(10, 4), false, 0, 0.1f, 1000, 50, 1000, 400, 31.4f, 0.1f},
        // Vc and F1 only: the speed comes first, then the feed per tooth.
        {"Vc and F1", fraise(10, 4), false, 100, 0, 0, 637, 3183, 637, 100.0f, 0.05f},
        // S at 100 is not rounded; 1250 goes to 1200 and 1350 to 1400.
        {"S 100 kept", fraise(10, 1), true, 0, 0.5f, 100, 0, 100, 50, 3.1f, 0.5f},
        {"S 1250", fraise(10, 1), true, 0, 0.01f, 1250, 0, 1200, 12, 37.7f, 0.01f},
        {"S 1350", fraise(10, 1), true, 0, 0.01f, 1350, 0, 1400, 14, 44.0f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is global and outlives the iteration, so each row has to write it, including
        // the rows that want it off.
        settings().CorrectionVcFz = c.correction;
        CutParam p;
        p.Vc = c.Vc;
        p.Fz = c.Fz;
        p.S = c.S;
        p.F1 = c.F1;
        // The first -1 makes the secondary feeds follow their ratios, the second asks for the
        // finishing step that brings Vc and S into agreement. Later tests pass 0 to switch one or
        // the other off.
        Calcul_Conditions_Coupe(c.outil, p, -1, -1);
        EXPECT_EQ(p.S, c.S_);
        EXPECT_EQ(p.F1, c.F1_);
        EXPECT_FLOAT_EQ(p.Vc, c.Vc_);
        EXPECT_FLOAT_EQ(p.Fz, c.Fz_);
        // The set came in without materials, so completion fills in these default names.
        EXPECT_EQ(p.WorkMat, QStringLiteral("GENERAL"));
        EXPECT_EQ(p.ToolMat, QStringLiteral("HSS"));

        // Completing a completed set again changes nothing (the per-tooth
        // conversion is not done by the direct call twice here: see the
        // library-wide case below).
        if (c.outil.FzPerTooth == 0) {
            CutParam again = p;
            Calcul_Conditions_Coupe(c.outil, again, -1, -1);
            EXPECT_EQ(again.S, p.S);
            EXPECT_EQ(again.F1, p.F1);
            EXPECT_FLOAT_EQ(again.Vc, p.Vc);
            EXPECT_FLOAT_EQ(again.Fz, p.Fz);
            // Fn(k) and Pc_Fn(k) reach the numbered feeds and their ratios by index. F1 is
            // compared above, so the loop starts at 2.
            for (int k = 2; k <= 9; ++k) {
                EXPECT_EQ(again.Fn(k), p.Fn(k));
                EXPECT_FLOAT_EQ(again.Pc_Fn(k), p.Pc_Fn(k));
            }
        }
    }
}

// A completed set is a fixed point: completing it again (as every read of a
// saved library does) changes no value, whatever rounding the feed per tooth
// went through. S = 3000, F1 = 485 on four teeth gave Fz 0.040 and then F1 480
// at the next read.
TEST_F(Calculator, CompletedSetIsAFixedPoint)
{
    for (bool correction : {false, true}) {
        settings().CorrectionVcFz = correction;
        // The 6.35 diameter with three teeth gives divisions that do not come out even, and the
        // drill covers the branch where the teeth do not count. The round 10 mm cutter alone would
        // hide many rounding steps.
        for (const Cutter& outil : {fraise(10, 4), fraise(6.35f, 3), foret(8, 2)}) {
            for (int s : {800, 2387, 3000, 11937}) {
                for (int f1 : {37, 485, 487, 1013, 2950}) {
                    SCOPED_TRACE(testing::Message() << "correction " << correction << " D " << outil.Diameter
                                                    << " S " << s << " F1 " << f1);
                    CutParam p;
                    p.S = s;
                    p.F1 = f1;
                    // Integer halving, so 485 gives 242: the set then carries a secondary feed
                    // that is not an exact ratio of F1, and its ratio must also survive the second
                    // completion.
                    p.F3 = f1 / 2;
                    Calcul_Conditions_Coupe(outil, p, -1, -1);
                    CutParam again = p;
                    Calcul_Conditions_Coupe(outil, again, -1, -1);
                    EXPECT_EQ(again.S, p.S);
                    EXPECT_EQ(again.F1, p.F1);
                    // Exact comparison is meant here, unlike the tolerance of EXPECT_FLOAT_EQ: a
                    // difference in the last bit could grow with repeated reads.
                    EXPECT_EQ(again.Vc, p.Vc);
                    EXPECT_EQ(again.Fz, p.Fz);
                    for (int k = 2; k <= 9; ++k) {
                        EXPECT_EQ(again.Fn(k), p.Fn(k)) << k;
                        EXPECT_EQ(again.Pc_Fn(k), p.Pc_Fn(k)) << k;
                    }
                }
            }
        }
    }
    // The given feed is kept on the first completion too when it agrees.
    settings().CorrectionVcFz = false;
    CutParam p;
    p.S = 3000;
    p.F1 = 485;
    // 485 / (4 x 3000) = 0.0404, stored as 0.040. Computing back from the stored value would give
    // 480, but 485 rounds to that same Fz, so the two agree and the given feed stays.
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    EXPECT_EQ(p.F1, 485);
    EXPECT_FLOAT_EQ(p.Fz, 0.04f);
    // A feed that disagrees with a given Fz still gives way to it.
    p.F1 = 700;
    // 700 / (4 x 3000) would be an Fz of 0.058, not the 0.040 already in the set, so F1 is
    // recomputed as 0.04 x 4 x 3000 = 480.
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    EXPECT_EQ(p.F1, 480);
}

TEST_F(Calculator, SecondaryFeedsFollowTheirRatios)
{
    CutParam p;
    p.Vc = 100;
    p.Fz = 0.05f;
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    // With neither feed nor ratio given, feeds 2 to 6 take F1 and a ratio of 1. F7 gets no such
    // default.
    for (int k = 2; k <= 6; ++k) {
        EXPECT_EQ(p.Fn(k), 637);
        EXPECT_FLOAT_EQ(p.Pc_Fn(k), 1.0f);
    }
    EXPECT_EQ(p.F7, 0); // no ratio: no feed

    // 318.5 rounds to the even 318.
    p.Pc_F3 = 0.5f;
    // 0.25 x 637 = 159.25, so F7 becomes 159 once it has a ratio. This pass also shows that a
    // ratio overrides the feed already stored: F3 held 637 from the first completion.
    p.Pc_F7 = 0.25f;
    p.Pc_S2 = 0.5f;
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    EXPECT_EQ(p.F3, 318);
    EXPECT_EQ(p.F7, 159);
    EXPECT_EQ(p.S2, 1592); // 1591.5 to even

    // Without the flag the ratios follow the feeds.
    p.F2 = 300;
    // The third argument is 0 here. With -1, the ratio of 1 left by the earlier passes would put
    // F2 back to 637 instead of keeping 300.
    Calcul_Conditions_Coupe(fraise(10, 4), p, 0, -1);
    EXPECT_EQ(p.F2, 300);
    EXPECT_NEAR(p.Pc_F2, 300.0 / 637.0, 1e-6);
}

TEST_F(Calculator, RatioOfAHundredRoundedFeed)
{
    CutParam p;
    p.S = 3000;
    p.F1 = 600;
    p.Pc_F3 = 0.53f;
    // 0.53 x 600 = 318, which needs no rounding, so the ratio comes back unchanged.
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    EXPECT_EQ(p.F3, 318);
    EXPECT_FLOAT_EQ(p.Pc_F3, 0.53f);

    settings().CorrectionVcFz = true;
    CutParam q;
    q.S = 3000;
    q.F1 = 600;
    q.Pc_F3 = 0.53f;
    // With the correction on, 318 goes to 300 and the ratio is then rewritten from the rounded
    // feed: 300 / 600 = 0.5. Left at 0.53, it would no longer describe the stored feed.
    Calcul_Conditions_Coupe(fraise(10, 4), q, -1, -1);
    EXPECT_EQ(q.F3, 300);
    EXPECT_FLOAT_EQ(q.Pc_F3, 0.5f);
}

TEST_F(Calculator, StopsWhereTheSetLacksData)
{
    // No speed: only the default materials.
    CutParam p;
    p.Fz = 0.05f;
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    EXPECT_EQ(p.WorkMat, QStringLiteral("GENERAL"));
    EXPECT_EQ(p.S, 0);
    EXPECT_EQ(p.F1, 0);

    // No diameter (or no teeth on a mill): nothing at all.
    for (const Cutter& c : {fraise(0, 4), fraise(10, 0)}) {
        CutParam q;
        q.Vc = 100;
        q.Fz = 0.05f;
        Calcul_Conditions_Coupe(c, q, -1, -1);
        // The empty material shows that the check on the cutter's geometry comes before the
        // default names are filled in, while the check on the speed above comes after.
        EXPECT_TRUE(q.WorkMat.isEmpty());
        EXPECT_EQ(q.S, 0);
    }

    // No feed: speed defaults only, S stays unset.
    CutParam r;
    r.Vc = 100;
    Calcul_Conditions_Coupe(fraise(10, 4), r, -1, -1);
    EXPECT_EQ(r.S, 0);
    EXPECT_FLOAT_EQ(r.Vc, 100.0f);

    // Without Finaliser Vc and S stay as given, even when they disagree.
    CutParam s;
    s.Vc = 50;
    s.S = 3000;
    s.Fz = 0.05f;
    Calcul_Conditions_Coupe(fraise(10, 4), s, -1, 0);
    EXPECT_FLOAT_EQ(s.Vc, 50.0f);
    EXPECT_EQ(s.S, 3000);
    // Finishing settles the conflict in favour of S: Vc 50 is replaced by pi x 10 x 3000 / 1000 =
    // 94.2.
    Calcul_Conditions_Coupe(fraise(10, 4), s, -1, -1);
    EXPECT_FLOAT_EQ(s.Vc, 94.2f);
}

TEST_F(Calculator, ValuesOutOfRangeAreNotWritten)
{
    // A huge Vc on a tiny diameter: no spindle speed fits a 32-bit integer.
    CutParam p;
    // This is close to the largest float, and dividing by pi x 0.001 takes the speed far past both
    // int and float. S must stay 0, and without a speed F1 cannot yield an Fz either.
    p.Vc = 3e38f;
    p.F1 = 500;
    p.Fz = 0;
    Calcul_Conditions_Coupe(fraise(0.001f, 2), p, -1, -1);
    EXPECT_EQ(p.S, 0);
    EXPECT_EQ(p.F1, 500);
    EXPECT_FLOAT_EQ(p.Fz, 0.0f);

    // A feed that overflows: F1 keeps its value, nothing is divided by zero.
    CutParam q;
    // S itself still fits an int, whose largest value is 2147483647, but 1000 x 4 x 2000000000 =
    // 8e12 does not. The old F1 must be left in place rather than a wrapped number.
    q.S = 2000000000;
    q.Fz = 1000;
    q.F1 = 10;
    Calcul_Conditions_Coupe(fraise(10, 4), q, -1, -1);
    EXPECT_EQ(q.F1, 10);
    EXPECT_TRUE(std::isfinite(q.Vc));
    EXPECT_TRUE(std::isfinite(q.Fz));
}

TEST_F(Calculator, DepthsAndCutWidths)
{
    CutParam p;
    p.Vc = 100;
    p.Fz = 0.05f;
    p.Depth1 = 7;      // no ratio: becomes 0
    p.Pc_D2 = 1.5f;
    p.AP = 5;
    p.AE_P = 0.3f;
    // Depths are multiples of the diameter, so Pc_D2 1.5 on D 10 gives 15. They are computed even
    // without finishing, which is why the 7 in Depth1 is already gone after this pass.
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, 0);
    EXPECT_FLOAT_EQ(p.Depth1, 0.0f);
    EXPECT_FLOAT_EQ(p.Depth2, 15.0f);
    EXPECT_FLOAT_EQ(p.AP_P, 0.0f); // only when finishing
    EXPECT_FLOAT_EQ(p.AE, 0.0f);
    Calcul_Conditions_Coupe(fraise(10, 4), p, -1, -1);
    // The two widths work in opposite directions: AP is given and yields its ratio, 5 / 10 = 0.5,
    // while AE_P is given and yields the length, 0.3 x 10 = 3.
    EXPECT_FLOAT_EQ(p.AP_P, 0.5f);
    EXPECT_FLOAT_EQ(p.AE, 3.0f);
    EXPECT_FLOAT_EQ(p.AE_Max, 0.0f);
}

TEST_F(Calculator, RoundingsHalvesToEven)
{
    // Each row expects x rounded to a whole number and then to hundreds, with ties going to the
    // even neighbour on both scales: 150 and 250 are 1.5 and 2.5 hundreds, and both give 200.
    const struct {
        double x;
        int r, h;
    } cases[] = {{2.5, 2, 0}, {3.5, 4, 0}, {318.5, 318, 300}, {1250, 1250, 1200}, {1350, 1350, 1400},
                 {150, 150, 200}, {250, 250, 200}, {-2.5, -2, 0}};
    for (const auto& c : cases) {
        int r = 0, h = 0;
        EXPECT_TRUE(Arrondi_Entier(c.x, r));
        EXPECT_EQ(r, c.r) << c.x;
        EXPECT_TRUE(Arrondi_Centaine(c.x, h));
        EXPECT_EQ(h, c.h) << c.x;
    }
    // The 7 is a marker. A refused value, past the int range or NaN, must return false and leave
    // the output alone, which is what lets completion keep the old field.
    int r = 7;
    EXPECT_FALSE(Arrondi_Entier(3e9, r));
    EXPECT_FALSE(Arrondi_Entier(std::nan(""), r));
    EXPECT_EQ(r, 7);
}

// A drill read per tooth is converted once: completing the library again
// (after a second read, or from an editor) leaves its feed alone.
TEST_F(Calculator, PerToothFeedIsConvertedOncePerSet)
{
    ToolListe& lib = Librairie();
    Cutter d = foret(8, 2, 1);
    CutParam p;
    p.Vc = 80;
    p.Fz = 0.075f;
    // Param counts from 1, so this set is Param[1]. NbCutPara is a separate counter that has to be
    // raised by hand along with the array.
    d.Param.append(p);
    d.NbCutPara = 1;
    const int ci = lib.addListedCutter(d);
    Tool t;
    t.CutterIndex = ci;
    // The assembly gets the same raw per-tooth set. The flag that says so sits on its cutter, so
    // the assembly's set must be converted before that flag is cleared.
    t.Param.append(p);
    t.NbCutPara = 1;
    lib.addTool(t);

    Completer_Conditions_Librairie(lib);
    EXPECT_FLOAT_EQ(lib.Cutters[ci].Param[1].Fz, 0.15f);
    EXPECT_EQ(lib.Cutters[ci].Param[1].F1, 477);
    EXPECT_FLOAT_EQ(lib.Tools[1].Param[1].Fz, 0.15f);
    EXPECT_EQ(lib.Cutters[ci].FzPerTooth, 0);

    Completer_Conditions_Librairie(lib);
    // The cutter's flag is 0 by now, so an editor's direct call takes 0.15 as per revolution; with
    // the flag still up it would double to 0.30.
    Calcul_Conditions_Coupe(lib.Cutters[ci], lib.Tools[1].Param[1], 0, -1);
    EXPECT_FLOAT_EQ(lib.Cutters[ci].Param[1].Fz, 0.15f);
    EXPECT_FLOAT_EQ(lib.Tools[1].Param[1].Fz, 0.15f);
    EXPECT_EQ(lib.Tools[1].Param[1].F1, 477);
}

// A big library's sets are completed on several threads: each set comes out
// as a completion of the sets one after the other gives it.
TEST_F(Calculator, ABigLibraryIsCompletedAsSetAfterSet)
{
    ToolListe& lib = Librairie();
    for (int i = 0; i < 1500; ++i) {
        // Every third cutter is a drill, and every second drill is flagged per tooth. The other
        // thousand are mills of 6 to 16 mm with 2 to 5 teeth, so neighbouring cutters take
        // different branches.
        Cutter c = i % 3 == 0 ? foret(4 + i % 9, 2, i % 2) : fraise(6 + i % 11, 2 + i % 4);
        for (int k = 0; k < 2; ++k) {
            CutParam p;
            p.Vc = float(60 + i % 90);
            // The first set gives Vc and Fz, the second Vc and F1, so both ways of deriving the
            // feed run side by side.
            p.Fz = k == 0 ? 0.01f * float(1 + i % 7) : 0;
            p.F1 = k == 1 ? 300 + i % 500 : 0;
            p.Pc_F2 = 0.5f;
            p.AP = float(1 + i % 3);
            c.Param.append(p);
        }
        c.NbCutPara = 2;
        const int ci = lib.addListedCutter(c);
        if (i % 3 == 1) {
            Tool t;
            t.CutterIndex = ci;
            CutParam p;
            p.S = 2000 + i;
            p.Fz = 0.02f;
            t.Param.append(p);
            t.NbCutPara = 1;
            lib.addTool(t);
        }
    }
    // The copy is taken before completion so that both libraries start from the same raw sets. It
    // is then completed in a plain loop and serves as the reference.
    ToolListe attendue = lib;
    for (Tool& t : attendue.Tools)
        Calcul_Conditions_Coupe(attendue.Cutters.get(t.CutterIndex), t.Param[1], -1, -1);
    for (Cutter& c : attendue.Cutters) {
        for (CutParam& p : c.Param)
            Calcul_Conditions_Coupe(c, p, -1, -1);
        // The library-wide completion leaves this flag at 0, so the reference does the same, but
        // only after both of the cutter's sets: cleared between them, the second would miss its
        // conversion.
        c.FzPerTooth = 0;
    }

    Completer_Conditions_Librairie(lib);
    ASSERT_EQ(lib.Cutters.count(), attendue.Cutters.count());
    for (int i = 1; i <= lib.Cutters.count(); ++i)
        ASSERT_EQ(model::dumpCutter(lib.Cutters[i]).toStdString(), model::dumpCutter(attendue.Cutters[i]).toStdString());
    for (int i = 1; i <= lib.Tools.count(); ++i)
        ASSERT_EQ(model::dumpTool(lib.Tools[i]).toStdString(), model::dumpTool(attendue.Tools[i]).toStdString());
}

TEST_F(Calculator, OperationLookUpsAreExact)
{
    BaseMatiere& b = DataBaseMat();
    b.Operations.add({QStringLiteral("EBAUCHE"), 1, 2, {}, {}});
    b.Operations.add({QStringLiteral("FINITION"), 0, 6, {}, {}});
    // Mode_Operation gives 0 for the entry added with 1 and 1 for the entry added with 0, so its
    // result is not a copy of that flag. An unknown name gives -1 here but 0 from
    // Numero_Operation, and both distinguish upper from lower case.
    EXPECT_EQ(Mode_Operation(QStringLiteral("EBAUCHE")), 0);
    EXPECT_EQ(Mode_Operation(QStringLiteral("FINITION")), 1);
    EXPECT_EQ(Mode_Operation(QStringLiteral("ebauche")), -1);
    EXPECT_EQ(Numero_Operation(QStringLiteral("FINITION")), 6);
    EXPECT_EQ(Numero_Operation(QStringLiteral("finition")), 0);
}

TEST_F(Calculator, SameKeyAndPresenceOfCuttingData)
{
    VBArray<CutParam> sets;
    CutParam a;
    a.WorkMat = QStringLiteral("C45");
    a.ToolMat = QStringLiteral("HM");
    CutParam b = a;
    b.TypeOfApplication = QStringLiteral("EBAUCHE");
    sets.append(a);
    sets.append(b);
    // The two sets share both materials, so stopping at those would return 1. The result is a
    // position counted from 1, and 0 means no set has the same key; WorkGroup belongs to the key
    // too.
    EXPECT_EQ(Recherche_Condition_Identique(b, sets), 2);
    b.WorkGroup = QStringLiteral("x");
    EXPECT_EQ(Recherche_Condition_Identique(b, sets), 0);

    ToolListe& lib = Librairie();
    Cutter avec = fraise(10, 4);
    avec.Param.append(a);
    avec.NbCutPara = 1;
    const int c1 = lib.addListedCutter(fraise(6, 2));
    const int c2 = lib.addListedCutter(avec);
    Tool sans;
    sans.CutterIndex = c2;
    lib.addTool(sans);
    Tool propre;
    propre.CutterIndex = c1;
    propre.Param.append(a);
    propre.NbCutPara = 1;
    lib.addTool(propre);
    Tool rien;
    rien.CutterIndex = c1;
    lib.addTool(rien);

    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Outil_1")), 0);
    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Outil_2")), 1);
    // -1 means the assembly has no set of its own but its cutter has one; 1 means the element
    // itself holds sets. An index past the list, an unknown prefix and an empty key all give 0.
    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Assm_1")), -1);
    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Assm_2")), 1);
    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Assm_3")), 0);
    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Assm_9")), 0);
    EXPECT_EQ(Presence_Conditions_Usinage(QStringLiteral("Comp_1")), 0);
    EXPECT_EQ(Presence_Conditions_Usinage(QString()), 0);
}

TEST_F(Calculator, SearchByCuttingConditions)
{
    Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    int filtre = 0, arbre = 0;
    // Both lambdas capture locals of this test by reference, which is why the hooks are emptied on
    // its last line.
    hooks().filtreActif = [&] { filtre = -1; };
    hooks().remplirArbrePlat = [&] { ++arbre; };

    ToolListe& lib = Librairie();
    CutParam c45;
    c45.WorkMat = QStringLiteral("C45");
    c45.ToolMat = QStringLiteral("HM");
    c45.TypeOfApplication = QStringLiteral("EBAUCHE");
    CutParam valide = c45;
    valide.WorkMat = QStringLiteral("INOX");
    valide.Valide = 1;

    Cutter a = fraise(10, 4);
    a.Param.append(c45);
    a.NbCutPara = 1;
    Cutter b = fraise(8, 2);
    b.Param.append(valide);
    b.NbCutPara = 1;
    const int ia = lib.addListedCutter(a);
    const int ib = lib.addListedCutter(b);
    const int ic = lib.addListedCutter(fraise(12, 3));
    lib.addHolder(Holder{});
    Tool surA;
    surA.CutterIndex = ia;
    lib.addTool(surA);
    Tool propre;
    propre.CutterIndex = ic;
    propre.Param.append(c45);
    propre.NbCutPara = 1;
    lib.addTool(propre);

    // A diameter or tooth count of 0 does not filter. An assembly without sets follows its cutter,
    // so surA still shows when assemblages is 0, while propre, found by its own set, does not.
    // Asking for D 10 Z 4 drops propre as well, since its cutter is D 12 Z 3.
    struct {
        int outils, assemblages, valideSeul;
        float d;
        int z;
        const char *mat, *op, *outil;
        QList<int> cuttersShown, toolsShown;
        const char* legende;
    } cases[] = {
        {1, 1, 0, 0, 0, "", "", "", {}, {}, "0 Outil(s) 0 Assemblé(s)"},
        {1, 1, 0, 0, 0, "C45", "", "", {ia}, {1, 2}, "1 Outil(s) 2 Assemblé(s)"},
        {1, 0, 0, 0, 0, "C45", "", "", {ia}, {1}, "1 Outil(s) 1 Assemblé(s)"},
        {1, 1, 0, 0, 0, "C45", "FINITION", "", {}, {}, "0 Outil(s) 0 Assemblé(s)"},
        {1, 1, 0, 0, 0, "C45", "EBAUCHE", "HSS", {}, {}, "0 Outil(s) 0 Assemblé(s)"},
        {1, 1, 0, 10, 4, "C45", "", "HM", {ia}, {1}, "1 Outil(s) 1 Assemblé(s)"},
        {1, 1, 0, 0, 0, "c45", "", "", {}, {}, "0 Outil(s) 0 Assemblé(s)"},
        {1, 1, 1, 0, 0, "C45", "", "", {}, {}, "0 Outil(s) 0 Assemblé(s)"},
        {1, 1, 1, 0, 0, "INOX", "", "", {ib}, {}, "1 Outil(s) 0 Assemblé(s)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legende);
        QString legende;
        EXPECT_EQ(RechercheOutilConditions(c.outils, c.assemblages, c.valideSeul, c.d, c.z,
                                           QString::fromUtf8(c.mat), QString::fromUtf8(c.op),
                                           QString::fromUtf8(c.outil), &legende),
                  1);
        EXPECT_EQ(legende, QString::fromUtf8(c.legende));
        // Hidden is checked on every element after each row: a search must set it both ways, or
        // the results of the row before would stay visible.
        for (int i = 1; i <= lib.Cutters.count(); ++i)
            EXPECT_EQ(lib.Cutters[i].Hidden, c.cuttersShown.contains(i) ? 0 : 1) << "cutter " << i;
        for (int i = 1; i <= lib.Tools.count(); ++i)
            EXPECT_EQ(lib.Tools[i].Hidden, c.toolsShown.contains(i) ? 0 : 1) << "assembly " << i;
        EXPECT_EQ(lib.Holders[1].Hidden, 1);
    }
    EXPECT_EQ(filtre, -1);
    EXPECT_EQ(arbre, int(std::size(cases)));
    hooks() = {};
}
