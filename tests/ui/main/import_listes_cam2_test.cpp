// The hyperMILL and SolidCAM entries of the Import menu, run as the user runs
// them: a tool file in inches whose values are not all held by a Single once
// in millimetres, and a SolidCAM export whose drawings hold numbers that are
// not whole. What reads whole comes in, each other value (a diameter, the
// points of a contour, a feed, a point or an arc of a drawing) is left out
// and named in the read's one box, and the library holds no infinite value.

#include <gtest/gtest.h>

#include <QDir>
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

class ImportListesCam2 : public testenv::ImportMenuTest {
protected:
    static const Holder* composant(const char* nom)
    {
        const ToolListe& lib = Librairie();
        for (int i = 1; i <= lib.Holders.count(); ++i)
            if (lib.Holders[i].Ident == QLatin1String(nom))
                return &lib.Holders[i];
        return nullptr;
    }
};

TEST_F(ImportListesCam2, HyperMillEntryNamesTheInchValuesLeftOutInOneBox)
{
    const QString chemin = dossier + "/pouces.xml";
    ASSERT_TRUE(QFile::copy(testenv::fixture("omtdx/pouces.xml"), chemin));
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(35);
    QStringList textes;
    for (const ScriptedUi::Box& b : ui.boxes)
        textes << b.text;

    for (const char* nom : {"POUCE_ENTIER", "POUCE_DIAMETRE", "POUCE_CONTOUR", "POUCE_AVANCE"})
        ASSERT_NE(outil(nom), nullptr) << nom;
    EXPECT_FLOAT_EQ(outil("POUCE_ENTIER")->Diameter, 12.7f);
    EXPECT_EQ(outil("POUCE_DIAMETRE")->Diameter, 0.0f);
    // The contour keeps its points that convert; none stands at a made-up 0.
    const Cutter& contour = *outil("POUCE_CONTOUR");
    ASSERT_EQ(contour.ProfilFF.count(), 2);
    EXPECT_FLOAT_EQ(contour.ProfilFF[2].X, 6.35f);
    EXPECT_FLOAT_EQ(contour.ProfilFF[2].Y, 25.4f);
    ASSERT_GE(outil("POUCE_AVANCE")->Param.count(), 1);
    EXPECT_EQ(outil("POUCE_AVANCE")->Param[1].F1, 0);
    const ToolListe& lib = Librairie();
    for (int i = 1; i <= lib.Cutters.count(); ++i) {
        const Cutter& c = lib.Cutters[i];
        for (float v : {c.Diameter, c.ShankDiam, c.Length, c.TotalLen, c.CutEdgeLen})
            EXPECT_TRUE(std::isfinite(v)) << c.Ident.toStdString();
        for (int k = 1; k <= c.ProfilFF.count(); ++k)
            EXPECT_TRUE(std::isfinite(c.ProfilFF[k].X) && std::isfinite(c.ProfilFF[k].Y)) << c.Ident.toStdString();
    }
    const QStringList boites = textes.filter(QStringLiteral("en pouces"));
    ASSERT_EQ(boites.size(), 1) << textes.join("\n---\n").toStdString();
    const QString& b = boites[0];
    EXPECT_TRUE(b.contains(chemin)) << b.toStdString();
    for (const char* refus : {"ligne 45 : Diameter en pouces = « 2e+37 » ne tient pas dans son champ",
                              "ligne 66 : ProfilFF 2 X en pouces = « 2e+37 »",
                              "ligne 85 : F1 en pouces = « 1e+08 »"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(refus))) << refus << "\n" << b.toStdString();
}

TEST_F(ImportListesCam2, SolidCamEntryLeavesOutThePointsOfDrawingsNamedInOneBox)
{
    const QString chemin = dossier + "/traces.xml";
    ASSERT_TRUE(QFile::copy(testenv::fixture("solidcam/nombres_traces.xml"), chemin));
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(65);
    QStringList textes;
    for (const ScriptedUi::Box& b : ui.boxes)
        textes << b.text;

    // A whole arc gives its start, centre and end after the line's two points.
    ASSERT_NE(composant("ARC_POINT"), nullptr);
    EXPECT_EQ(composant("ARC_POINT")->Profil.count(), 5);
    // A refused arc is left out whole, a refused end of a line alone.
    for (const char* nom : {"ARC_UNITE", "ARC_SIMPLE", "ARC_NAN", "ARC_INF", "ARC_CENTRE"}) {
        ASSERT_NE(composant(nom), nullptr) << nom;
        EXPECT_EQ(composant(nom)->Profil.count(), 2) << nom;
    }
    const Holder& ligne = *composant("LIGNE_UNITE");
    ASSERT_EQ(ligne.Profil.count(), 3);
    EXPECT_EQ(ligne.Profil[3].Y, 30.0f); // the second line's start, not a point at 0
    EXPECT_EQ(ligne.Profil[3].X, 20.0f);
    const QStringList boites = textes.filter(QStringLiteral("d = "));
    ASSERT_EQ(boites.size(), 1) << textes.join("\n---\n").toStdString();
    const QString& b = boites[0];
    EXPECT_TRUE(b.contains(chemin)) << b.toStdString();
    for (const char* refus : {"ligne 41 : d = « 1e39 » ne tient pas dans son champ",
                              "ligne 49 : d = « NaN » n'est pas un nombre",
                              "ligne 81 : x2 = « 40mm » n'est pas un nombre"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(refus))) << refus << "\n" << b.toStdString();
}

// A SolidCAM export cut short replaces nothing: the entry asks no question,
// the library keeps every element it held, and the one box names the file
// cut with its line.
TEST_F(ImportListesCam2, SolidCamEntryTellsACutFileAndKeepsTheLibrary)
{
    ToolListe& lib = Librairie();
    for (const char* nom : {"A1", "A2", "A3"}) {
        Cutter c;
        c.Ident = QString::fromLatin1(nom);
        lib.addListedCutter(c);
    }
    const QByteArray entier = testenv::readAll(testenv::fixture("solidcam/export.xml"));
    const QString chemin = dossier + "/coupe.xml";
    ASSERT_TRUE(testenv::writeAll(chemin, entier.left(entier.size() / 2)));
    ScriptedUi ui;
    ui.captionText = MyLoadResString(3);
    ui.fileNames << chemin;
    MenuImport::Mnu_Import_Click(65);
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& b = ui.boxes[0].text;
    EXPECT_TRUE(b.contains(QDir::toNativeSeparators(chemin))) << b.toStdString();
    EXPECT_TRUE(b.startsWith(MyLoadResString(21611).section(QStringLiteral("%1"), 0, 0))) << b.toStdString();
    EXPECT_FALSE(b.contains(MyLoadResString(3139)));
    ASSERT_EQ(lib.Cutters.count(), 3);
    EXPECT_EQ(lib.Cutters[3].Ident, "A3");
    EXPECT_EQ(lib.Holders.count() + lib.Tools.count(), 0);
}

} // namespace
