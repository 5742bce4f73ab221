// The Import menu's NX entry with the program's own reader, run from the
// menu action as the user runs it, in French and English: a holder database
// copied out of its folder under NX's own name takes the unit of the tool
// database read after it, and the box says which unit it was read in; a
// class that lost its FORMAT line is named with its row count in the read's
// box, not passed over with a bare "read"; a tool's holder offset is its
// length out of the holder; a holder section's negative taper narrows it.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>

#include <cmath>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/import_essai.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/menu_import.h"
#include "ui/main/tallemo_frm.h"

namespace {

class ImportNx : public ImportEssai {
protected:
    ImportNx() : ImportEssai("import_nx") {}
    // The NX entry run on one file: the boxes it showed.
    static QStringList lire(TALLEMO_FRM& f, const QString& chemin)
    {
        QMenu* m = f.menu("MnuImport");
        EXPECT_TRUE(m);
        if (!m)
            return {};
        emit m->aboutToShow();
        QAction* entree = f.action("Mnu_Import(62)");
        EXPECT_TRUE(entree);
        if (!entree)
            return {};
        ScriptedUi ui;
        ui.fileNames << chemin;
        entree->trigger();
        QStringList textes;
        for (const ScriptedUi::Box& b : ui.boxes)
            textes << b.text;
        return textes;
    }
    static int holder(const QString& ident)
    {
        for (int i = 1; i <= Librairie().NB_Comp; ++i)
            if (Librairie().Holders[i].Ident == ident)
                return i;
        return 0;
    }
};

const QByteArray Holders = "# HOLDER_ASCII.DAT\n"
                           "FORMAT LIBRF RTYPE HTYPE STYPE SNUM MAXOFF MINDIA MAXDIA DESCR\n"
                           "DATA | HA | 1 | 1 | 0 | 2 | 0 | 0 | 0 | Weldon\n"
                           "#END_DATA\n"
                           "#CLASS MILLING_DRILLING\n"
                           "FORMAT LIBRF RTYPE SEQ DIAM LENGTH TAPER CRAD\n"
                           "DATA | HA | 2 | 1 | 1.5 | 2 | 0 | 0\n"
                           "DATA | HA | 2 | 2 | 2.5 | 1 | 0 | 0\n"
                           "#END_DATA\n";

const QByteArray Outils = "#\n"
                          "#   ASCII Database File   : tool_database.dat\n"
                          "#   Unit                  : English\n"
                          "#\n"
                          "#CLASS END_MILL_NON_INDEXABLE\n"
                          "FORMAT LIBRF DIA HEI HOFF HLDREF\n"
                          "DATA | E12 | 0.5 | 2 | 0 | HA\n"
                          "DATA | E12H | 0.5 | 2 | 1.25 | HA\n"
                          "#END_DATA\n"
                          "#CLASS SPIRAL_DRILL\n"
                          "DATA | SP1 | 3 | 1 | 0.25\n"
                          "DATA | SP2 | 3 | 1 | 0.3125\n"
                          "#END_DATA\n";

TEST_F(ImportNx, HoldersTakeTheUnitOfTheirToolDatabaseAndLostRowsAreNamed)
{
    QDir().mkpath(dossier + "/copie");
    QDir().mkpath(dossier + "/seul");
    const QString aCote = testenv::writeCrLf(dossier + "/copie", "holder_database.dat", Holders);
    testenv::writeCrLf(dossier + "/copie", "outils_atelier.dat", Outils);
    const QString seul = testenv::writeCrLf(dossier + "/seul", "holder_database.dat", Holders);
    const QString outils = testenv::writeCrLf(dossier, "tools.dat", Outils);
    const QByteArray avant = testenv::readAll(seul);
    const QString hsk = testenv::writeCrLf(dossier, "hsk.dat",
                                           "# HOLDER_ASCII.DAT\n"
                                           "# Unit : Metric\n"
                                           "FORMAT LIBRF HTYPE\n"
                                           "DATA | HSK | 1\n"
                                           "#END_DATA\n"
                                           "#CLASS MILLING_DRILLING\n"
                                           "FORMAT LIBRF RTYPE SEQ DIAM LENGTH TAPER CRAD\n"
                                           "DATA | HSK | 2 | 1 | 63 | 1.5 | -60 | 0\n"
                                           "DATA | HSK | 2 | 2 | 57.80385 | 1.5 | 60 | 0\n"
                                           "#END_DATA\n");

    for (const int langue : {1036, 1033}) {
        SCOPED_TRACE(langue);
        settings().MYLangId = langue;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(langue);
        const QString pouces = Ressource::MyLoadResString(22974);
        TALLEMO_FRM f;

        // Beside its tool database: inches, nothing to say about the unit.
        model::reset();
        QStringList boites = lire(f, aCote);
        ASSERT_GE(boites.size(), 2);
        EXPECT_EQ(boites.filter(Ressource::MyLoadResString(22973)).size(), 0) << boites.join('\n').toStdString();
        ASSERT_GT(holder("HA"), 0);
        EXPECT_EQ(Librairie().Holders[holder("HA")].Unit, "IN");
        EXPECT_FLOAT_EQ(Librairie().Holders[holder("HA")].Length, 76.2f);

        // Alone: read in millimetres, and the box says so.
        model::reset();
        boites = lire(f, seul);
        const QString dit = Ressource::MyLoadResString(22971)
                                .arg(QDir::toNativeSeparators(seul))
                                .arg(1)
                                .arg(Ressource::MyLoadResString(22973));
        EXPECT_TRUE(boites.contains(dit)) << boites.join('\n').toStdString();
        EXPECT_EQ(Librairie().Holders[holder("HA")].Unit, "MM");
        EXPECT_FLOAT_EQ(Librairie().Holders[holder("HA")].Length, 3.0f);

        // The inch tool database read next: the holder in inches, the tools
        // on it; the SPIRAL_DRILL rows, whose FORMAT line is lost, named
        // with their count in the read's box.
        boites = lire(f, outils);
        const QString converti = Ressource::MyLoadResString(22972).arg(1).arg(
            QDir::toNativeSeparators(seul), Ressource::MyLoadResString(22973), pouces);
        EXPECT_TRUE(boites.contains(converti)) << boites.join('\n').toStdString();
        const Holder& h = Librairie().Holders[holder("HA")];
        EXPECT_EQ(h.Unit, "IN");
        EXPECT_FLOAT_EQ(h.Length, 76.2f);
        EXPECT_EQ(h.CpDn.Name, "D0-38.1");
        ASSERT_EQ(Librairie().NB_Assm, 2);
        EXPECT_FLOAT_EQ(Librairie().Tools[1].Length, 127.0f);
        // E12H: the holder offset, 1.25", is its length out of the holder.
        EXPECT_FLOAT_EQ(Librairie().Tools[2].LengthOutPut, 31.75f);
        EXPECT_FLOAT_EQ(Librairie().Tools[2].Length, 107.95f);
        const QString laisse = Ressource::MyLoadResString(22976).arg("SPIRAL_DRILL") + " (2)";
        ASSERT_FALSE(boites.isEmpty());
        EXPECT_TRUE(boites.last().contains(laisse)) << boites.last().toStdString();
        EXPECT_EQ(testenv::readAll(seul), avant);

        // An HSK-A63 shrink chuck's flange narrowing at -60° before its
        // groove, widening back at +60°.
        model::reset();
        lire(f, hsk);
        ASSERT_GT(holder("HSK"), 0);
        const Holder& c = Librairie().Holders[holder("HSK")];
        ASSERT_EQ(c.Profil.count(), 7);
        EXPECT_FLOAT_EQ(c.Profil[2].X, 31.5f);
        EXPECT_NEAR(c.Profil[3].X, 31.5 - 1.5 * std::sqrt(3.0), 1e-4);
        EXPECT_NEAR(c.Profil[6].X, 31.5, 1e-4);
    }
}

} // namespace
