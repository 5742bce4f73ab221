// Import menu entries given a file cut in the middle, with the program's own
// readers: the read keeps what it gave and one box says that the file stops
// before its end, names the file and the line, and says what was kept (the
// entry's usual result box is not shown); the library is then marked
// modified, as after any read that changed it. A cut that leaves nothing
// says so and leaves the library and its mark as they were.

#include <gtest/gtest.h>

#include <QDir>

#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_xml_librairie.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

// The first `n` lines of a file, with their line ends.
QByteArray premieresLignes(const QByteArray& contenu, int n)
{
    qsizetype fin = 0;
    for (int i = 0; i < n; ++i) {
        fin = contenu.indexOf('\n', fin);
        if (fin < 0)
            return contenu;
        ++fin;
    }
    return contenu.left(fin);
}

class ImportCoupe : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        settings().CreateLogFile = false;
        settings().MYLangId = GetParam();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(GetParam());
        DispatchFormats::lecteursParDefaut();
        DocumentBibliotheque::servicesParDefaut();
        MenuImport::servicesParDefaut();
        dossier = testenv::freshDir(QStringLiteral("import_coupe_%1").arg(GetParam()));
    }
    void TearDown() override
    {
        DispatchFormats::lecteursParDefaut();
        model::reset();
        resetSettings();
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
    }
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    // A library the user already has: one cutter, named and stamped.
    static void bibliothequeExistante()
    {
        model::reset();
        Cutter c;
        c.Ident = QStringLiteral("Fraise D8");
        Librairie().addListedCutter(c);
        Librairie().Ident = QStringLiteral("Atelier");
        Librairie().Date = QStringLiteral("01/02/2026");
    }
    QString dossier;
};

// A native library written by the program, to be cut.
QByteArray bibliothequeNative(const QString& chemin)
{
    model::reset();
    for (int i = 1; i <= 6; ++i) {
        Cutter c;
        c.NumType = 2;
        c.Type = QStringLiteral("ENDCUTTER");
        c.Ident = QStringLiteral("Fraise D%1").arg(i * 2);
        c.Unit = QStringLiteral("MM");
        c.Diameter = float(i * 2);
        c.CutEdgeLen = 20;
        c.Length = c.TotalLen = 60;
        Librairie().addListedCutter(c);
    }
    EXPECT_EQ(ECRITURE_XML::Ecriture_Librairie_XML(chemin, 1), 0);
    model::reset();
    return testenv::readAll(chemin);
}

TEST_P(ImportCoupe, ACutFileIsToldWithItsLineAndWhatWasKept)
{
    const QByteArray vericut = testenv::readAll(testenv::fixture("vericut/bibliotheque.tls"));
    const QByteArray txf = testenv::readAll(testenv::fixture("txf/library_2.3.txf"));
    const QByteArray ncsimul = testenv::readAll(testenv::fixture("ncsimul/bibliotheque.lib"));
    const QByteArray natif = bibliothequeNative(dossier + "/entiere.xml");
    struct Cas {
        int entree;
        const char* nom;
        QByteArray contenu;
        int lignes; // the file is cut after this line, inside an element
    };
    const Cas cas[] = {
        {38, "coupe.tls", vericut, 130},   // inside tool T3
        {21, "coupe.txf", txf, 100},       // inside the ball mill's block
        {37, "coupe.lib", ncsimul, 80},    // inside an extension's section
        {1, "coupe.xml", natif, 60},       // inside a cutter
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QByteArray coupe = premieresLignes(c.contenu, c.lignes);
        ASSERT_LT(coupe.size(), c.contenu.size());
        const QString chemin = fichier(QString::fromLatin1(c.nom), coupe);

        // The whole file, for what it gives.
        bibliothequeExistante();
        {
            ScriptedUi ui;
            ui.fileNames << fichier(QStringLiteral("entier_") + c.nom, c.contenu);
            MenuImport::Mnu_Import_Click(c.entree);
        }
        const int entierOutils = Librairie().NB_Tool_Ind, entierComposants = Librairie().NB_Comp_Ind,
                  entierAssemblages = Librairie().NB_Assm;

        bibliothequeExistante();
        ScriptedUi ui;
        ui.captionText = MyLoadResString(3);
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(c.entree);

        const ToolListe& lib = Librairie();
        const int outils = lib.NB_Tool_Ind - 1, composants = lib.NB_Comp_Ind, assemblages = lib.NB_Assm;
        // Part of the file came in, and less than the whole file gives.
        EXPECT_GT(outils + composants + assemblages, 0);
        EXPECT_LT(outils + composants + assemblages, entierOutils - 1 + entierComposants + entierAssemblages);
        EXPECT_EQ(lib.Cutters[1].Ident, "Fraise D8");
        QStringList textes;
        for (const ScriptedUi::Box& b : ui.boxes)
            textes << b.text;
        const QString attendu = MyLoadResString(21610).arg(QDir::toNativeSeparators(chemin), QString::number(c.lignes),
                                                           QString::number(outils), QString::number(composants),
                                                           QString::number(assemblages));
        // That box alone: no success box, and for the native file nothing
        // said of saving (the file read is not the library's own).
        EXPECT_EQ(textes, QStringList{attendu});
        EXPECT_EQ(ui.treeRebuilds, 1);
        EXPECT_EQ(ui.captionText, MyLoadResString(3) + " *");
    }
}

// A VERICUT file cut inside an element that runs over several lines gives
// nothing: told as a cut that kept nothing, the library as it was.
TEST_P(ImportCoupe, ACutThatKeepsNothingLeavesTheLibraryAndItsMark)
{
    const QByteArray entier = testenv::readAll(testenv::fixture("vericut/bibliotheque.tls"));
    const qsizetype coupe = entier.indexOf("<Tool ID=\"T4\"");
    ASSERT_GT(coupe, 0);
    const QByteArray contenu = entier.left(coupe + 15);
    const QString chemin = fichier("coupe_ligne.tls", contenu);
    bibliothequeExistante();
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(38);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(21611).arg(QDir::toNativeSeparators(chemin),
                                                           QString::number(contenu.count('\n') + 1)));
    EXPECT_EQ(Librairie().NB_Tool, 1);
    EXPECT_EQ(Librairie().NB_Assm, 0);
    EXPECT_EQ(Librairie().Ident, "Atelier");
    EXPECT_EQ(Librairie().Date, "01/02/2026");
    EXPECT_EQ(ui.treeRebuilds, 0);
    EXPECT_EQ(ui.captionText, MyLoadResString(3));
}

INSTANTIATE_TEST_SUITE_P(Langues, ImportCoupe, ::testing::Values(1036, 1033));

} // namespace
