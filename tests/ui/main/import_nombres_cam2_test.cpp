// The hyperMILL and Pokolm entries of the Import menu, run as the user runs
// them, on tool files whose numbers are not all whole: what reads whole comes
// in (a decimal comma where the value uses one), each other value is left out
// and named (file, line, field, text) in the read's one box, and the library
// holds no infinite value.

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/library.h"
#include "support/import_menu_fixture.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"

namespace {

using Ressource::MyLoadResString;

class ImportNombresCam2 : public testenv::ImportMenuTest {
protected:
    // The fixture copied into the test's folder (an import may repair line ends).
    QString copier(const char* fixture, const QString& nom)
    {
        const QString c = dossier + "/" + nom;
        EXPECT_TRUE(QFile::copy(testenv::fixture(fixture), c));
        return c;
    }
    // The entry run on that file; the texts of the boxes shown.
    static QStringList importer(int entree, const QString& chemin, ScriptedUi& ui)
    {
        ui.captionText = MyLoadResString(3);
        ui.fileNames << chemin;
        MenuImport::Mnu_Import_Click(entree);
        QStringList textes;
        for (const ScriptedUi::Box& b : ui.boxes)
            textes << b.text;
        return textes;
    }
};

TEST_F(ImportNombresCam2, HyperMillEntryNamesEachValueLeftOutInOneBox)
{
    const QString chemin = copier("omtdx/nombres.xml", "nombres.xml");
    ScriptedUi ui;
    const QStringList textes = importer(35, chemin, ui);
    ASSERT_NE(outil("VIRGULE"), nullptr);
    EXPECT_EQ(outil("VIRGULE")->Diameter, 12.5f);
    EXPECT_EQ(outil("POINT")->Diameter, 8.5f);
    for (const char* nom : {"UNITE", "SIMPLE", "INF", "NAN", "DEUX_VIRGULES"}) {
        ASSERT_NE(outil(nom), nullptr) << nom;
        EXPECT_EQ(outil(nom)->Diameter, 0.0f) << nom;
    }
    testenv::expectNoInfiniteCutter();
    // One box for the values left out, naming each with its line and text.
    const QStringList boites = textes.filter(QStringLiteral("toolDiameter"));
    ASSERT_EQ(boites.size(), 1) << textes.join("\n---\n").toStdString();
    const QString& b = boites[0];
    EXPECT_TRUE(b.contains(chemin)) << b.toStdString();
    for (const char* refus : {"ligne 21 : toolDiameter = « 12mm » n'est pas un nombre",
                              "ligne 26 : toolDiameter = « 1,5e308 » ne tient pas dans son champ",
                              "ligne 31 : toolDiameter = « 1.#INF » n'est pas un nombre",
                              "ligne 36 : toolDiameter = « NaN » n'est pas un nombre",
                              "ligne 41 : toolDiameter = « 1,2,3 » n'est pas un nombre"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(refus))) << refus << "\n" << b.toStdString();
}

// A fraction in a count and in a spindle speed keeps the whole number the
// fields have always been given (halves to even) and is named, with the
// number taken, in the read's one box; a whole number spelt "4.0" or "1e4"
// is not named, and nothing is counted as left out.
TEST_F(ImportNombresCam2, HyperMillEntryNamesAFractionRoundedInAWholeNumberField)
{
    const QString chemin = copier("omtdx/fraction.xml", "fraction.xml");
    ScriptedUi ui;
    const QStringList textes = importer(35, chemin, ui);
    const Cutter* demi = outil("DEMI");
    const Cutter* entier = outil("ENTIER");
    ASSERT_NE(demi, nullptr);
    ASSERT_NE(entier, nullptr);
    EXPECT_EQ(demi->EdgeNr, 2);
    ASSERT_GE(demi->Param.count(), 1);
    EXPECT_EQ(demi->Param[1].S, 6000);
    EXPECT_EQ(demi->Param[1].F1, 1000);
    EXPECT_EQ(entier->EdgeNr, 4);
    ASSERT_GE(entier->Param.count(), 1);
    EXPECT_EQ(entier->Param[1].S, 10000);

    const QStringList boites = textes.filter(QStringLiteral("cuttingEdges"));
    ASSERT_EQ(boites.size(), 1) << textes.join("\n---\n").toStdString();
    EXPECT_EQ(boites[0], MyLoadResString(21851).arg(chemin, "2") + "\r\n\r\n" +
                             MyLoadResString(21849).arg(chemin, "7", "cuttingEdges", "2.5", "2") + "\r\n" +
                             MyLoadResString(21849).arg(chemin, "11", "spindleSpeed", "6000.4", "6000"));
    EXPECT_FALSE(textes.join("\n").contains(QStringLiteral("4.0"))) << textes.join("\n---\n").toStdString();
}

TEST_F(ImportNombresCam2, PokolmEntryNamesEachValueLeftOutInOneBox)
{
    const QString chemin = copier("pokolm/nombres.txt", "nombres.txt");
    ScriptedUi ui;
    const QStringList textes = importer(36, chemin, ui);
    ASSERT_NE(outil("VIRGULE"), nullptr);
    EXPECT_EQ(outil("VIRGULE")->Diameter, 12.5f);
    testenv::expectNoInfiniteCutter();
    const QStringList boites = textes.filter(QStringLiteral("d1 = "));
    ASSERT_EQ(boites.size(), 1) << textes.join("\n---\n").toStdString();
    EXPECT_TRUE(boites[0].contains(QString::fromUtf8("d1 = « 1,5e308 » ne tient pas dans son champ")))
        << boites[0].toStdString();
    EXPECT_TRUE(boites[0].contains(chemin)) << boites[0].toStdString();
}

} // namespace
