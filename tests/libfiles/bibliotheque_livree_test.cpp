// The sample library shipped in cnf/ agrees with the connection list shipped
// beside it: the library checks find nothing, and the automatic assembly
// search offers assemblies for every one of its cutters.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/assemblage.h"
#include "model/assemblage_controles.h"
#include "model/assemblagedetection.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

namespace {

// Loads the shipped plug lists, connections and sample library into the program's global model,
// then runs the library checks and the assembly detection on it. The checks return nothing: they
// leave their findings in the Hidden and Error_Msg fields of the elements, which montres() gathers
// into a list that should be empty. Detection works on one selected cutter at a time and leaves
// its candidates in a shared list. Because all this state is global, the fixture resets it both
// before and after the test.
class BibliothequeLivree : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        Assemblage::reset();
        AssemblageDetection::reset();
        LECTURE_PLUGLIST_V33::reset();
        const QString cnf = testenv::sourcePath(QStringLiteral("cnf"));
        // A fatal assertion in SetUp keeps the test body from running, so the checks are not tried
        // on a library that failed to load. Success is 0 here, but a positive result for the
        // library read below.
        ASSERT_EQ(LECTURE_PLUGLIST_V33::Lecture_PlugList(cnf + QStringLiteral("/pluglist.txt")), 0);
        LECTURE_PLUGLIST_V33::Lecture_ValidPlug(cnf + QStringLiteral("/validPlug.txt"));
        LECTURE_PLUGLIST_V33::Lecture_Connexion(cnf + QStringLiteral("/connexion.txt"));
        ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(cnf + QStringLiteral("/tool.xml"), 1, QString()), 0);
    }
    void TearDown() override
    {
        model::reset();
        Assemblage::reset();
        AssemblageDetection::reset();
        LECTURE_PLUGLIST_V33::reset();
    }
    // The elements a check left shown, with the diagnostic it gave them.
    static QStringList montres()
    {
        QStringList l;
        const ToolListe& lib = Librairie();
        // These collections are indexed from 1, so the loops run up to and including count().
        for (int i = 1; i <= lib.Cutters.count(); ++i)
            if (lib.Cutters[i].Hidden == 0)
                l << lib.Cutters[i].Ident + QStringLiteral(" : ") + lib.Cutters[i].Error_Msg;
        for (int i = 1; i <= lib.Holders.count(); ++i)
            if (lib.Holders[i].Hidden == 0)
                l << lib.Holders[i].Ident + QStringLiteral(" : ") + lib.Holders[i].Error_Msg;
        for (int i = 1; i <= lib.Tools.count(); ++i)
            if (lib.Tools[i].Hidden == 0)
                l << lib.Tools[i].Ident + QStringLiteral(" : ") + lib.Tools[i].Error_Msg;
        return l;
    }
    ScriptedUi ui;
};

TEST_F(BibliothequeLivree, ChecksFindNothingAndEveryCutterGetsAssemblies)
{
    const ToolListe& lib = Librairie();
    // Minimum sizes keep the loops below from passing simply because there was nothing to go
    // through.
    ASSERT_GE(lib.NB_Tool_Ind, 10);
    ASSERT_GE(lib.NB_Assm, 6);

    const std::pair<const char*, void (*)()> checks[] = {
        {"invalid", Assemblage::ListerElementInvalide},
        {"connections", Assemblage::ListerConnexionInvalide},
        {"duplicates", Assemblage::ListerElementDouble},
        {"own-parts", Assemblage::ListerAseemblageAvecComposantSpecific},
        {"errors", Assemblage::ListerElementMessageErreur},
    };
    for (const auto& [nom, check] : checks) {
        check();
        // Comparing whole lists instead of counts makes a failure print the identifiers and
        // diagnostics. It has to happen before the next check runs, since the checks report
        // through the same fields.
        EXPECT_EQ(montres(), QStringList()) << nom;
    }

    // Each cutter of the library fits at least one chain of its components.
    for (int n = 1; n <= lib.NB_Tool_Ind; ++n) {
        // Tool_Ind turns a position in the cutter list, counted from 1, into an index in Cutters.
        const int i = lib.Tool_Ind[n];
        // The selection is written through Librairie() because lib is a const reference. It is
        // set, and the default conditions applied, before each detection.
        Librairie().Sel_Tool = i;
        AssemblageDetection::Conditions_Par_Defaut();
        AssemblageDetection::Detecte_Assemblages(lib.Cutters[i]);
        EXPECT_GT(AssemblageDetection::AssemblagesDetectes().NbAssemblage, 0) << lib.Cutters[i].Ident.toStdString();
    }
    // And the assemblies of the sample are among the candidates of their cutters.
    for (int a = 1; a <= lib.NB_Assm; ++a) {
        const Tool& t = lib.Tools[a];
        // The cutter an assembly refers to is matched by Ident to an entry of Tool_Ind, because
        // detection is run on listed cutters. 0 means no match, which the assertion below turns
        // into a failure.
        const int i = [&] {
            for (int n = 1; n <= lib.NB_Tool_Ind; ++n)
                if (lib.Cutters[lib.Tool_Ind[n]].Ident == lib.Cutters[t.CutterIndex].Ident)
                    return lib.Tool_Ind[n];
            return 0;
        }();
        ASSERT_GT(i, 0) << t.Ident.toStdString();
        Librairie().Sel_Tool = i;
        AssemblageDetection::Conditions_Par_Defaut();
        AssemblageDetection::Detecte_Assemblages(lib.Cutters[i]);
        // Runs after the detection because it sets the Existe flags on the candidates just found.
        AssemblageDetection::Marque_Assemblages_Existants();
        const auto& liste = AssemblageDetection::AssemblagesDetectes();
        bool trouve = false;
        // One candidate with a nonzero flag is enough; an empty candidate list leaves trouve false
        // and fails the test.
        for (int k = 1; k <= liste.NbAssemblage; ++k)
            trouve = trouve || liste.Existe[k] != 0;
        EXPECT_TRUE(trouve) << t.Ident.toStdString();
    }
}

} // namespace
