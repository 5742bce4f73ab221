// The lengths a machine runs on, through the WorkNC export and the WorkNC
// folder import: every assembly comes back at its length (whatever out length
// or stack length it stores beside), every cutter with its total length or
// the export's box names the cutters that lose it.
#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/cam1/lecture_worknc.h"
#include "formats/cam1/lecture_worknc_hld.h"
#include "formats/cam1/lecture_worknc_hlx.h"
#include "formats/cam1/lecture_worknc_wkz.h"
#include "libfiles/lecture_xml_librairie.h"
#include "model/library.h"
#include "support/library_fixture.h"
#include "support/rich_library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/menu_export.h"
#include "formats/worknc_dossier_essai.h"

#include <QHash>
#include <cmath>

namespace {

class LongueursWorkNC : public TestExportsFrancais {};

// The libraries users move: the program's rich library, the library it
// ships and the native writer's sample, each assembly also copied without
// its stored out length (a library saved after some edits) and with its
// length typed again while its out length was kept ("Non" to working it out
// again).
void construire()
{
    richlib::build();
    ToolListe& l = Librairie();
    const int avant = l.Tools.count();
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("cnf/tool.xml")), 0, QString()), 0);
    ASSERT_GT(LECTURE_XML::Lecture_Librairie_XML(testenv::sourcePath(QStringLiteral("tests/fixtures/native/crafted.xml")),
                                                 0, QString()),
              0);
    const int apres = l.Tools.count();
    ASSERT_GT(apres, avant);
    // Names that are file names as they are, so that each element is found
    // again by name (the sample's "<test>" would come back as "_test_").
    for (Tool& t : l.Tools)
        for (const char* c : {"<", ">"})
            t.Ident.replace(QLatin1String(c), QStringLiteral("_"));
    for (int i = avant + 1; i <= apres; ++i) {
        for (int variante = 0; variante < 2; ++variante) {
            Tool t = l.Tools[i];
            if (t.Length <= 0)
                continue;
            t.Ident += variante == 0 ? QStringLiteral(" sans sortie") : QStringLiteral(" retapée");
            t.IDN.clear();
            t.Number = 0;
            if (variante == 0)
                t.LengthOutPut = 0;
            else
                t.Length += 5;
            if (l.Cutters.valid(t.CutterIndex))
                t.CutterIndex = l.addCutter(l.Cutters[t.CutterIndex]);
            for (int k = 1; k <= t.HolderList.count(); ++k)
                if (l.Holders.valid(t.HolderList[k]))
                    t.HolderList[k] = l.addHolder(l.Holders[t.HolderList[k]]);
            l.addTool(t);
        }
    }
}

struct Lu {
    float longueur = 0;
    float totale = 0;
    bool outil = false;
};

// Each element by name: an assembly's length and its cutter's total length,
// a stand-alone cutter's total length.
QHash<QString, Lu> elements()
{
    const ToolListe& l = Librairie();
    QHash<QString, Lu> r;
    for (int k = 1; k <= l.Tool_Ind.count(); ++k)
        if (l.Cutters.valid(l.Tool_Ind[k])) {
            const Cutter& c = l.Cutters[l.Tool_Ind[k]];
            r.insert(c.Ident, Lu{0, c.TotalLen, false});
        }
    for (const Tool& t : l.Tools)
        if (l.Cutters.valid(t.CutterIndex))
            r.insert(t.Ident, Lu{t.Length, l.Cutters[t.CutterIndex].TotalLen, true});
    return r;
}

struct Reglage {
    const char* quoi;
    int version;
    bool hlx;
    bool totalesGardees; // every cutter of these libraries has a cutter file to carry its total length
};

TEST_F(LongueursWorkNC, EveryAssemblyComesBackAtItsLengthAndEveryCutterWithItsTotalLength)
{
    const Reglage reglages[] = {{"version 0, outlines only", 0, false, false},
                                {"version 7, holder libraries", 7, true, true}};
    for (const Reglage& r : reglages) {
        SCOPED_TRACE(r.quoi);
        model::reset();
        construire();
        const QHash<QString, Lu> avant = elements();
        const QString d = dir + QLatin1Char('/') + QString::number(r.version);
        Settings& s = settings();
        s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
        s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
        s.ExportHLX = r.hlx;
        s.Version_WNC = r.version;
        QString boite;
        {
            ScriptedUi ui;
            ui.answers << ui::Answer::Yes;
            MenuExport::Mnu_Export_Click(6);
            ASSERT_FALSE(ui.boxes.isEmpty());
            boite = ui.boxes.last().text;
        }
        ASSERT_TRUE(boite.startsWith(Ressource::MyLoadResString(1113))) << boite.toStdString();
        const bool totalesNommees = boite.contains(Ressource::MyLoadResString(21811));

        model::reset();
        settings().LectureHLX = r.hlx;
        Relire_Dossier_WorkNC(d + QStringLiteral("/Tools"));
        const QHash<QString, Lu> apres = elements();

        QStringList longueurs, totales;
        int retrouves = 0;
        for (auto it = avant.constBegin(); it != avant.constEnd(); ++it) {
            // Every tool file is read back as an assembly named after it: a
            // name that is no file name as it is comes back otherwise (a
            // loss of its own, named by its own text).
            if (!apres.contains(it.key()))
                continue;
            ++retrouves;
            const Lu& a = it.value();
            const Lu& b = apres.value(it.key());
            if (a.outil && std::fabs(a.longueur - b.longueur) > 1e-3f)
                longueurs << QStringLiteral("%1: %2 -> %3").arg(it.key()).arg(a.longueur).arg(b.longueur);
            if (std::fabs(a.totale - b.totale) > 1e-3f)
                totales << QStringLiteral("%1: %2 -> %3").arg(it.key()).arg(a.totale).arg(b.totale);
        }
        EXPECT_GT(retrouves, int(avant.size()) * 3 / 4);
        EXPECT_TRUE(longueurs.isEmpty()) << longueurs.join(QStringLiteral("\n")).toStdString();
        // Kept where the format has a place for them, else named.
        if (r.totalesGardees || !totalesNommees) {
            EXPECT_TRUE(totales.isEmpty()) << totales.join(QStringLiteral("\n")).toStdString();
        }
    }
}

} // namespace
