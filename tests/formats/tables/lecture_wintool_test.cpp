// WinTool exports: the connection table, the record builders on a given
// contour, and hand-made exports read with their DXF drawings through a
// profile editor without window (load, presets, "Détection Profil"): the
// elements, their profiles, the detail-tree nodes, and what stops a read.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/editeurprofil.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/tables/lecture_wintool.h"
#include "model/compte_rendu_lecture.h"
#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/library.h"
#include "profile_editor/moddrafting.h"
#include "profile_editor/modulecommunediteur.h"
#include "profile_editor/sessionediteur.h"
#include "profile_editor/sessionediteur_fichiers.h"
#include "support/library_find.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

using namespace LECTURE_WINTOOL;

namespace {

// Sets the Esc flag, as the key does, once the library holds that many
// cutters (0: never).
class EscUi : public ScriptedUi {
public:
    int escApres = 0;
    void letEventsRun() override
    {
        ScriptedUi::letEventsRun();
        if (escApres > 0 && model::library().NB_Tool >= escApres)
            ui::requestAbort();
    }
};

// What the editor held when a detection ran.
struct Detection {
    QString dessin;
    int type = 0;
    QString decalage;
    QString coin;
    bool couperCoin = false;
};

struct Noeud {
    QString cle, texte, image;
};

VBArray<ContourPoint> contour(std::initializer_list<ContourPoint> points)
{
    VBArray<ContourPoint> c;
    for (const ContourPoint& p : points)
        c.append(p);
    return c;
}

QStringList champs(std::initializer_list<std::pair<int, const char*>> valeurs)
{
    QStringList f;
    for (const auto& [i, v] : valeurs) {
        while (f.size() <= i)
            f << QString();
        f[i] = QString::fromUtf8(v);
    }
    return f;
}

class WinTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        model::reset();
        modDrafting::reset();
        EditeurProfil::reset();
        ModuleCommunEditeur::servicesParDefaut();
        CommandesEditeur::Form_Load(session);
        // The window's rotation box starts at 90: the drawings lie along X.
        session.txtRot = "90";
        CommandesEditeur::Installer_Services(session, [this] { ++montre; }, [this] { ++ferme; }, [this] { ++cache; });
        // Each detection is recorded with the editor's state at that moment.
        EditeurProfil::Services& e = EditeurProfil::services();
        e.CmdFull_Click = [this] {
            detections.push_back({EditeurProfil::valeurs().FichierDXF, session.OptionType, session.txtMY,
                                  session.TextRCorner, modDrafting::editor().RemoveCuttingPart});
            session.CmdFull_Click();
        };
        ModuleCommunEditeur::Services& s = ModuleCommunEditeur::services();
        s.ViderArbreDetail = [this] {
            noeuds.clear();
            ++vidages;
        };
        s.AjouterNoeudDetail = [this](const QString& c, const QString& t, const QString& i) {
            noeuds.push_back({c, t, i});
        };
    }
    void TearDown() override
    {
        EditeurProfil::reset();
        ModuleCommunEditeur::servicesParDefaut();
        modDrafting::reset();
        model::reset();
    }
    static ToolListe& lib() { return model::library(); }
    static QString fixture(const char* nom) { return testenv::fixture(QStringLiteral("wintool/") + nom); }
    static const Cutter& outil(const char* ident)
    {
        const int i = testenv::cutterNamed(QString::fromUtf8(ident));
        EXPECT_NE(i, 0) << ident;
        return lib().Cutters.get(i);
    }
    static const Holder& composant(const char* ident)
    {
        const int i = testenv::holderNamed(QString::fromUtf8(ident));
        EXPECT_NE(i, 0) << ident;
        return lib().Holders.get(i);
    }
    QStringList textesBoites() const
    {
        QStringList l;
        for (const ScriptedUi::Box& b : ui.boxes)
            l << b.text;
        return l;
    }
    bool statut(const QString& texte) const { return ui.status2.contains(texte); }

    EscUi ui;
    SessionEditeur session;
    int montre = 0, ferme = 0, cache = 0, vidages = 0;
    std::vector<Detection> detections;
    std::vector<Noeud> noeuds;
};

// ---- The connection table and the builders --------------------------------------------

TEST_F(WinTool, ConnectionTable)
{
    struct Cas {
        const char* nom;
        const char* genre;
        float diametre, mini, maxi;
    };
    // From a FORM coupling of diameter 7, range 1 to 9, contour point 2 at X = 5.
    const Cas cas[] = {
        {"VKT", "FORM", 7, 1, 9},
        {"WE-1", "FORM", 13, 1, 9},
        {"WE-4", "FORM", 48, 1, 9},
        {"SK40-2080", "FORM", 63, 1, 9},
        {"SK50-MAS-BT", "FORM", 100, 1, 9},
        {"SK50-CAT", "FORM", 98, 1, 9},
        {"HSK-C-032", "FORM", 32, 1, 9},
        {"SA Varilock 40", "FORM", 40, 1, 9},
        {"EPB SA-50", "FORM", 50, 1, 9},
        {"SA CAPTO C6", "FORM", 63, 1, 9},
        {"HSK-B-080", "FORM", 80, 1, 9},
        {"HSK-A-100", "FORM", 100, 1, 9},
        {"MKB-5", "FORM", 10, 1, 9},
        {"SO COMBI-M12", "FORM", 10, 1, 9},
        {"BK-12", "FORM", 10, 1, 9},
        {"ZYL-E", "CLAMP", 7, 1, 9},
        {"SPZ-OR-40", "CLAMP", 7, 2, 16},
        {"SPZ-OR-52", "CLAMP", 7, 2, 25},
        {"SPZ-HSC-10", "CLAMP", 12, 0, 10},
        {"SPZ-HSC-16", "CLAMP", 20, 0, 16},
        {"SPZ ESX/ER-25", "CLAMP", 30, 0, 25},
        {"SPZ ESX/ER-32", "CLAMP", 40, 1, 32},
        {"SPZ-HSC-29", "CLAMP", 50, 1, 40},
        {"SK30-CAT-I", "FORM", 7, 1, 9},
        // Names are compared exactly: anything else is a COMBI of 0.8 × 2 × X2.
        {"MKA-6", "COMBI", 8, 1, 9},
        {"hsk-a-063", "COMBI", 8, 1, 9},
        {"", "COMBI", 8, 1, 9},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Coupling k;
        k.Type = "FORM";
        k.Name = QString::fromUtf8(c.nom);
        k.Diam = 7;
        k.MinDiam = 1;
        k.MaxDiam = 9;
        const Coupling r = Connexion_WinTool(k, 5, true);
        EXPECT_EQ(r.Name, k.Name);
        EXPECT_EQ(r.Type, c.genre);
        EXPECT_FLOAT_EQ(r.Diam, c.diametre);
        EXPECT_EQ(r.MinDiam, c.mini);
        EXPECT_EQ(r.MaxDiam, c.maxi);
    }
    // Without a point 2 the diameters that depend on it stay.
    Coupling k;
    k.Name = "MKC-0";
    k.Diam = 7;
    EXPECT_EQ(Connexion_WinTool(k, 0, false).Diam, 7);
    k.Name = "other";
    EXPECT_EQ(Connexion_WinTool(k, 0, false).Diam, 7);
    EXPECT_EQ(Connexion_WinTool(k, 0, false).Type, "COMBI");
}

TEST_F(WinTool, BuildersOnAGivenContour)
{
    const auto c = contour({{0, 20, "C"}, {6, 20, "C"}, {6, 23, "M"}, {9, 23, "C"}, {9, 60, "C"}});

    // A cutter's body starts at height 0; its kind and X are kept.
    const Cutter fsn = Outil_FSN(champs({{2, "12"}, {3, "6"}, {4, "12"}, {6, "25"}, {7, "80"}, {8, "HSK-A-063"},
                                         {13, "R"}, {14, "2.5"}, {22, "a/b:c"}, {23, "note"}, {26, "12.5"}}),
                                 "/d/x.dxf", c);
    EXPECT_EQ(fsn.Type, "SPHERECUTTER");
    EXPECT_EQ(fsn.NumType, AA_Module_Conversion::Code_Type_Outil("SPHERECUTTER"));
    EXPECT_EQ(fsn.Ident, AA_Module_Conversion::Nettoie_Nom("a/b:c"));
    EXPECT_EQ(fsn.Remark, "note");
    EXPECT_EQ(fsn.Unit, "MM");
    EXPECT_EQ(fsn.AssemblyOnly, 0);
    EXPECT_EQ(fsn.Diameter, 12);
    EXPECT_EQ(fsn.CornerRad, 6);
    EXPECT_EQ(fsn.ShankDiam, 12);
    EXPECT_EQ(fsn.CutEdgeLen, 25);
    EXPECT_EQ(fsn.UseableLen, 25);
    EXPECT_EQ(fsn.Length, 80);
    EXPECT_EQ(fsn.TotalLen, 80);
    EXPECT_EQ(fsn.RotDir, "R");
    EXPECT_EQ(fsn.EdgeNr, 2); // 2.5 to the even neighbour
    // The table gives the kind; the record's own diameter comes last.
    EXPECT_EQ(fsn.CpUp.Name, "HSK-A-063");
    EXPECT_EQ(fsn.CpUp.Type, "FORM");
    EXPECT_EQ(fsn.CpUp.Diam, 12.5f);
    EXPECT_EQ(fsn.OriginalFile, "/d/x.dxf");
    ASSERT_EQ(fsn.NbProfil, 5);
    EXPECT_EQ(fsn.Profil[1].Y, 0);
    EXPECT_EQ(fsn.Profil[3].Kind, "M");
    EXPECT_EQ(fsn.Profil[3].X, 6);
    EXPECT_EQ(fsn.Profil[3].Y, 3);
    EXPECT_EQ(fsn.Profil[5].Y, 40);

    // FSJ: its own columns, no connection table, no profile without a contour.
    const Cutter fsj = Outil_FSJ(champs({{3, "8"}, {4, "10"}, {5, "15"}, {6, "0.5"}, {7, "60"}, {8, "XYZ"}, {14, "3"},
                                         {20, "fsj"}, {21, "r"}, {27, "10"}}),
                                 "x.dxf", {});
    EXPECT_EQ(fsj.Type, "ENDCUTTER");
    EXPECT_EQ(fsj.Diameter, 8);
    EXPECT_EQ(fsj.CornerRad, 0.5f);
    EXPECT_EQ(fsj.CutEdgeLen, 15);
    EXPECT_EQ(fsj.CpUp.Type, "FORM");
    EXPECT_EQ(fsj.CpUp.Diam, 10);
    EXPECT_EQ(fsj.NbProfil, 0);
    EXPECT_TRUE(Outil_FSJ(champs({{8, "ZYL-B"}}), "x.dxf", {}).CpUp.isAbsent());

    // An inch basic holder: X2 is taken in millimetres too.
    const Holder mhx = Composant_MHX(
        champs({{2, "1"}, {5, "4"}, {7, "MKA-3"}, {9, "ZYL-A"}, {10, "0.25"}, {11, "0.75"}, {13, "m"}}), "x.dxf", c);
    EXPECT_EQ(mhx.Unit, "IN");
    EXPECT_EQ(mhx.Type, "BASICHOLDER");
    EXPECT_FLOAT_EQ(mhx.Length, 4 * 25.4f);
    EXPECT_FLOAT_EQ(mhx.CpUp.Diam, 2 * 6 * 25.4f);
    EXPECT_EQ(mhx.CpDn.Type, "CLAMP");
    EXPECT_FLOAT_EQ(mhx.CpDn.Diam, 25.4f);
    EXPECT_FLOAT_EQ(mhx.CpDn.MinDiam, 0.25f * 25.4f);
    EXPECT_FLOAT_EQ(mhx.CpDn.MaxDiam, 0.75f * 25.4f);
    ASSERT_EQ(mhx.NbProfil, 5);
    EXPECT_FLOAT_EQ(mhx.Profil[5].Y, 60 * 25.4f);
    // Millimetres from a length of 20 on.
    EXPECT_EQ(Composant_MHX(champs({{5, "20"}}), "x.dxf", c).Unit, "MM");
    EXPECT_EQ(Composant_MWX(champs({{9, "19.9"}}), "x.dxf", c).Unit, "IN");
    EXPECT_EQ(Composant_MMX(champs({{10, "20"}}), "x.dxf", c).Unit, "MM");
    // BNJ is always in millimetres.
    const Holder bnj = Composant_BNJ(champs({{2, "25"}, {8, "5"}, {11, "SK40-CAT"}, {24, "ZYL-A"}}), "x.dxf", c);
    EXPECT_EQ(bnj.Unit, "MM");
    EXPECT_EQ(bnj.Length, 5);
    EXPECT_EQ(bnj.CpUp.Diam, 25);
    EXPECT_EQ(bnj.Profil[5].Y, 60);

    // A teeth count beyond an integer's range is a fault of the record.
    EXPECT_THROW(Outil_FSN(champs({{14, "40000"}}), "x.dxf", c), vb::RuntimeError);
}

// ---- Whole exports -------------------------------------------------------------------------

TEST_F(WinTool, ReadsAnExportWithItsDrawings)
{
    const QString chemin = fixture("export.txt");
    ASSERT_EQ(Lecture_WinTool_Export(chemin, false), 0);
    // The one box names what the export does not give: each cutter's reach
    // and out length are taken from its two lengths.
    ASSERT_EQ(ui.boxes.size(), 1) << textesBoites().join('|').toStdString();
    EXPECT_TRUE(ui.boxes[0].text.contains(Ressource::Lire_Texte(22253) + " (4)")) << ui.boxes[0].text.toStdString();
    EXPECT_FLOAT_EQ(lib().Version, 3.5f);
    EXPECT_EQ(lib().Ident, chemin);
    EXPECT_EQ(lib().NB_Tool, 4);
    EXPECT_EQ(lib().NB_Tool_Ind, 4);
    EXPECT_EQ(lib().NB_Comp, 5);
    EXPECT_EQ(lib().NB_Comp_Ind, 5);
    // Shown once for the read, hidden at its end, never closed.
    EXPECT_EQ(montre, 1);
    EXPECT_EQ(cache, 1);
    EXPECT_EQ(ferme, 0);

    // The detail tree lists every element read, in order.
    EXPECT_EQ(vidages, 1);
    const std::vector<std::array<const char*, 3>> attendus = {
        {"TOOL@1", "kugel10.dxf", "FileFound"},  {"TOOL@2", "schaft.dxf", "FileFound"},
        {"TOOL@3", "fraise10.dxf", "FileFound"}, {"TOOL_COMP@1", "verl.dxf", "File"},
        {"TOOL_COMP@2", "mhx.dxf", "File"},      {"TOOL_COMP@3", "mhx.dxf", "File"},
        {"TOOL_COMP@4", "mwx.dxf", "File"},      {"TOOL_COMP@5", "mwx.dxf", "File"},
        {"TOOL@4", "fehlt.dxf", "FileFound"},
    };
    ASSERT_EQ(noeuds.size(), attendus.size());
    for (size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(noeuds[i].cle, attendus[i][0]);
        EXPECT_EQ(noeuds[i].texte, attendus[i][1]);
        EXPECT_EQ(noeuds[i].image, attendus[i][2]);
    }

    // What the editor was set to for each drawing: the element type, the
    // record's Y offset, and the corner cut for the FSJ record only.
    ASSERT_EQ(detections.size(), 8u);
    const struct {
        const char* dessin;
        int type;
        const char* decalage;
        const char* coin;
        bool couper;
    } presets[] = {
        {"kugel10.dxf", 3, "10", "0", false}, {"schaft.dxf", 4, "50", "12", true},
        {"FRAISE10.DXF", 4, "10", "0", false}, {"verl.dxf", 1, "15", "0", false},
        {"mhx.dxf", 0, "80", "0", false},      {"mhx.dxf", 0, "80", "0", false},
        {"mwx.dxf", 2, "60", "0", false},      {"mwx.dxf", 2, "60", "0", false},
    };
    for (size_t i = 0; i < detections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QFileInfo(detections[i].dessin).fileName(), presets[i].dessin);
        EXPECT_EQ(detections[i].type, presets[i].type);
        EXPECT_EQ(detections[i].decalage, presets[i].decalage);
        EXPECT_EQ(detections[i].coin, presets[i].coin);
        EXPECT_EQ(detections[i].couperCoin, presets[i].couper);
    }
    EXPECT_FALSE(modDrafting::editor().RemoveCuttingPart);

    // FSN 10 / 5: a ball mill, its body moved down to start at height 0.
    const Cutter& boule = outil("Kugel D10");
    EXPECT_EQ(boule.Type, "SPHERECUTTER");
    EXPECT_EQ(boule.Remark, "Ball nose");
    EXPECT_EQ(boule.EdgeNr, 2);
    EXPECT_EQ(boule.OriginalFile, fixture("kugel10.dxf"));
    EXPECT_EQ(boule.CpUp.Name, "SPZ ESX/ER-25");
    EXPECT_EQ(boule.CpUp.Type, "CLAMP");
    EXPECT_EQ(boule.CpUp.Diam, 10);
    EXPECT_EQ(boule.CpUp.MaxDiam, 25);
    ASSERT_GE(boule.NbProfil, 4);
    EXPECT_EQ(boule.NbProfil, boule.Profil.count());
    EXPECT_EQ(boule.Profil[1].Y, 0);
    EXPECT_EQ(boule.Profil[2].Kind, "M");
    EXPECT_NEAR(boule.Profil[2].Y, 5, 1e-4);
    EXPECT_NEAR(boule.Profil[3].X, 5, 1e-4);
    EXPECT_NEAR(boule.Profil[boule.NbProfil].Y, 60, 1e-4);

    // FSJ: the cutting part (12 high) cut away, the body from its first point.
    const Cutter& fsj = outil("Schaftfraeser D8");
    EXPECT_EQ(fsj.Type, "ENDCUTTER");
    EXPECT_EQ(fsj.Diameter, 8);
    EXPECT_EQ(fsj.CornerRad, 0.5f);
    EXPECT_EQ(fsj.CutEdgeLen, 12);
    EXPECT_EQ(fsj.Length, 50);
    EXPECT_EQ(fsj.CpUp.Name, "ZYL-A");
    EXPECT_EQ(fsj.CpUp.Type, "FORM");
    EXPECT_EQ(fsj.CpUp.Diam, 12);
    ASSERT_GE(fsj.NbProfil, 2);
    EXPECT_EQ(fsj.Profil[1].Y, 0);
    for (const ProfilPoint& p : fsj.Profil)
        EXPECT_FALSE(p.X > 3 && p.X < 5) << "the cutting part is cut away";
    EXPECT_NEAR(fsj.Profil[fsj.NbProfil].Y, 27.5, 1e-4);

    // The FSN after it keeps its cutting part (the corner arc), has no upper
    // coupling ("ZYL-B"), and its drawing was found whatever the case.
    const Cutter& tore = outil("Fraise D10 R1");
    EXPECT_EQ(tore.Type, "ENDCUTTER");
    EXPECT_EQ(tore.NumType, AA_Module_Conversion::Code_Type_Outil("ENDCUTTER"));
    EXPECT_EQ(tore.RotDir, "L");
    EXPECT_TRUE(tore.CpUp.isAbsent());
    EXPECT_EQ(tore.OriginalFile, fixture("FRAISE10.DXF"));
    bool arc = false;
    for (const ProfilPoint& p : tore.Profil)
        arc = arc || p.Kind == "M";
    EXPECT_TRUE(arc);
    EXPECT_EQ(tore.Profil[1].Y, 0);

    // MMX of length 15: inches.
    const Holder& rallonge = composant("Verlaengerung");
    EXPECT_EQ(rallonge.Type, "INTERHOLDER");
    EXPECT_EQ(rallonge.NumTyp, AA_Module_Conversion::Code_Type_Composant("INTERHOLDER"));
    EXPECT_EQ(rallonge.Unit, "IN");
    EXPECT_FLOAT_EQ(rallonge.Length, 381);
    EXPECT_EQ(rallonge.CpUp.Name, "WE-2");
    EXPECT_EQ(rallonge.CpUp.Type, "FORM");
    EXPECT_FLOAT_EQ(rallonge.CpUp.Diam, 0.75f);
    EXPECT_EQ(rallonge.CpDn.Type, "FORM");
    EXPECT_FLOAT_EQ(rallonge.CpDn.Diam, 12.7f);
    ASSERT_GE(rallonge.NbProfil, 2);
    float haut = 0, large = 0;
    for (const ProfilPoint& p : rallonge.Profil) {
        haut = std::max(haut, p.Y);
        large = std::max(large, p.X);
    }
    EXPECT_NEAR(haut, 381, 0.01);
    EXPECT_NEAR(large, 0.8 * 25.4, 0.01);

    // MHX: the connection table over the record's values.
    const Holder& mandrin = composant("Spannfutter ER25");
    EXPECT_EQ(mandrin.Type, "BASICHOLDER");
    EXPECT_EQ(mandrin.Unit, "MM");
    EXPECT_EQ(mandrin.Length, 80);
    EXPECT_EQ(mandrin.Remark, "Collet chuck");
    EXPECT_EQ(mandrin.CpUp.Type, "FORM");
    EXPECT_EQ(mandrin.CpUp.Diam, 63);
    EXPECT_EQ(mandrin.CpDn.Name, "SPZ ESX/ER-25");
    EXPECT_EQ(mandrin.CpDn.Type, "CLAMP");
    EXPECT_EQ(mandrin.CpDn.Diam, 30);
    EXPECT_EQ(mandrin.CpDn.MinDiam, 0);
    EXPECT_EQ(mandrin.CpDn.MaxDiam, 25);
    EXPECT_EQ(mandrin.OriginalFile, fixture("mhx.dxf"));

    // Cylindrical at both ends: a tool holder.
    const Holder& hydro = composant("Hydro");
    EXPECT_EQ(hydro.Type, "TOOLHOLDER");
    EXPECT_EQ(hydro.NumTyp, AA_Module_Conversion::Code_Type_Composant("TOOLHOLDER"));
    EXPECT_EQ(hydro.CpUp.Type, "CLAMP");

    // MWX with a connection of no known name: COMBI of 0.8 × twice contour
    // point 2's radius.
    const Holder& aufnahme = composant("Aufnahme");
    EXPECT_EQ(aufnahme.Type, "TOOLHOLDER");
    ASSERT_GE(aufnahme.NbProfil, 2);
    EXPECT_GT(aufnahme.Profil[2].X, 0);
    EXPECT_EQ(aufnahme.CpUp.Type, "COMBI");
    EXPECT_NEAR(aufnahme.CpUp.Diam, 0.8 * 2 * aufnahme.Profil[2].X, 1e-4);
    EXPECT_EQ(aufnahme.CpDn.Name, "ZYL-C");
    EXPECT_EQ(aufnahme.CpDn.Type, "CLAMP");
    EXPECT_EQ(aufnahme.CpDn.Diam, 20);
    EXPECT_EQ(aufnahme.CpDn.MinDiam, 6);
    EXPECT_EQ(aufnahme.CpDn.MaxDiam, 20);

    // BNJ: its record's values, no table.
    const Holder& buchse = composant("Buchse");
    EXPECT_EQ(buchse.Length, 60);
    EXPECT_EQ(buchse.CpUp.Name, "HSK-A-063");
    EXPECT_EQ(buchse.CpUp.Diam, 25);
    EXPECT_EQ(buchse.CpDn.Name, "SPZ-HSC-16");
    EXPECT_EQ(buchse.CpDn.Type, "CLAMP");
    EXPECT_EQ(buchse.CpDn.Diam, 25);
    EXPECT_EQ(buchse.CpDn.MinDiam, 3);
    EXPECT_EQ(buchse.CpDn.MaxDiam, 16);

    // A missing drawing: the element from its record, without another's
    // profile, and the status line names the drawing.
    const Cutter& sans = outil("Ohne Zeichnung");
    EXPECT_EQ(sans.NbProfil, 0);
    EXPECT_EQ(sans.Diameter, 6);
    EXPECT_EQ(sans.CpUp.Type, "FORM");
    EXPECT_EQ(sans.CpUp.Diam, 6);
    const QString manque = QFileInfo(chemin).absolutePath() + "/fehlt.dxf";
    EXPECT_EQ(sans.OriginalFile, manque);
    EXPECT_TRUE(statut(Ressource::Lire_Texte(20801).arg(manque)));
}

TEST_F(WinTool, AppendsToTheLibraryOrReplacesIt)
{
    Cutter c;
    c.Ident = "before";
    lib().addListedCutter(c);
    lib().addListedCutter(c);
    const QString chemin = fixture("export.txt");
    ASSERT_EQ(Lecture_WinTool_Export(chemin, false), 0);
    EXPECT_EQ(lib().NB_Tool, 6);
    EXPECT_EQ(lib().Cutters[1].Ident, "before");
    EXPECT_EQ(noeuds.front().cle, "TOOL@3");

    ASSERT_EQ(Lecture_WinTool_Export(chemin, true), 0);
    EXPECT_EQ(lib().NB_Tool, 4);
    EXPECT_EQ(lib().NB_Comp, 5);
    EXPECT_EQ(lib().Cutters[1].Ident, "Kugel D10");
}

// The editor may have been open on a library element: once it has worked
// for the read, closing it must not write the last drawing's contour there.
TEST_F(WinTool, TheEditorIsNoLongerEditingAnElement)
{
    Cutter c;
    c.Ident = "edited";
    lib().addListedCutter(c);
    EditeurProfil::Valeurs& v = EditeurProfil::valeurs();
    v.ProfilImport = true;
    v.IdOutilEdite = 1;
    v.IdComposantEdite = 1;
    v.IdOutilContourEdite = 1;
    v.IndexEntreeEnCours = 2;
    v.ImportTDMEnCours = 1;
    ASSERT_EQ(Lecture_WinTool_Export(fixture("export.txt"), false), 0);
    EXPECT_FALSE(v.ProfilImport);
    EXPECT_EQ(v.IdOutilEdite, 0);
    EXPECT_EQ(v.IdComposantEdite, 0);
    EXPECT_EQ(v.IdOutilContourEdite, 0);
    EXPECT_EQ(v.IndexEntreeEnCours, 0);
    EXPECT_EQ(v.ImportTDMEnCours, 0);
    EXPECT_EQ(lib().Cutters[1].NbProfil, 0);
}

TEST_F(WinTool, WhatIsRefusedChangesNothing)
{
    Cutter c;
    c.Ident = "kept";
    lib().addListedCutter(c);
    lib().Ident = "mine";
    const QString dir = testenv::freshDir("wintool_refused");
    // Line 1 is checked before the library is emptied.
    const QString autre = testenv::writeCrLf(dir, "other.txt", "WinTool Export 3.5\n\"kugel10\";\"FSN\";10;5\n");
    const QString vide = testenv::writeCrLf(dir, "empty.txt", "");
    for (const QString& f : {autre, vide}) {
        SCOPED_TRACE(f.toStdString());
        ui.boxes.clear();
        EXPECT_EQ(Lecture_WinTool_Export(f, true), 0);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, Ressource::MyLoadResString(1504) + "\r\n" + f);
    }
    EXPECT_EQ(lib().NB_Tool, 1);
    EXPECT_EQ(lib().Ident, "mine");
    EXPECT_EQ(montre, 0);
    EXPECT_EQ(vidages, 0);

    // No file: 1, and the editor is put away.
    EXPECT_EQ(Lecture_WinTool_Export(dir + "/none.txt", true), 1);
    EXPECT_EQ(Lecture_WinTool_Export(QString(), true), 1);
    EXPECT_EQ(Lecture_WinTool_Export(dir, true), 1);
    EXPECT_EQ(cache, 3);
    EXPECT_EQ(lib().NB_Tool, 1);

    // A header, whatever its quotes, with no element after it gives
    // nothing: told to the caller, and the library keeps its version.
    const QString guillemets = testenv::writeCrLf(dir, "quoted.txt", "\"WinTool-Export 2.25\"\n");
    const float version = lib().Version;
    CompteRendu::Effacer();
    EXPECT_EQ(Lecture_WinTool_Export(guillemets, false), 0);
    EXPECT_TRUE(CompteRendu::Signale());
    EXPECT_EQ(CompteRendu::Fichier(), guillemets);
    EXPECT_FLOAT_EQ(lib().Version, version);
    EXPECT_EQ(lib().NB_Tool, 1);
}

TEST_F(WinTool, AnUnknownKindStopsTheRead)
{
    ASSERT_EQ(Lecture_WinTool_Export(fixture("unknown_kind.txt"), false), 0);
    EXPECT_EQ(textesBoites(), QStringList{Ressource::MyLoadResString(1506)});
    // The cutter before it stays, the record after it is not read, and the
    // editor stays open on the unknown record's drawing.
    EXPECT_EQ(lib().NB_Tool, 1);
    EXPECT_EQ(lib().NB_Comp, 0);
    EXPECT_EQ(noeuds.size(), 1u);
    EXPECT_EQ(cache, 0);
    EXPECT_EQ(EditeurProfil::valeurs().FichierDXF, fixture("mhx.dxf"));
}

TEST_F(WinTool, AFaultIsNotedAndTheElementsReadStay)
{
    const QString chemin = fixture("fault.txt");
    ASSERT_EQ(Lecture_WinTool_Export(chemin, false), 0);
    EXPECT_EQ(lib().NB_Tool, 1);
    EXPECT_EQ(lib().NB_Comp, 0);
    EXPECT_EQ(noeuds.size(), 1u);
    EXPECT_EQ(cache, 1);
    // The fault's line, file and cause on the status line and in the log,
    // and the closing box.
    EXPECT_TRUE(statut(Ressource::Lire_Texte(20800).arg(chemin, "3", vb::ErrorDescription(vb::Overflow))))
        << ui.status2.join('|').toStdString();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_TRUE(ui.boxes[0].text.contains(chemin));
}

// A version too large for its field on line 1 stops the read before the
// library is emptied: the fault is told with its file and line, and the
// library, replaced or appended to, is as it was.
TEST_F(WinTool, AVersionThatDoesNotFitLeavesTheLibraryAsItWas)
{
    Cutter c;
    c.Ident = "kept";
    lib().addListedCutter(c);
    lib().Ident = "mine";
    lib().Version = 7;
    const QString chemin = fixture("version_1e308.txt");
    for (const bool nouvelle : {true, false}) {
        SCOPED_TRACE(nouvelle);
        ui.boxes.clear();
        ui.status2.clear();
        EXPECT_EQ(Lecture_WinTool_Export(chemin, nouvelle), 0);
        EXPECT_EQ(lib().NB_Tool, 1);
        EXPECT_EQ(lib().Cutters[1].Ident, "kept");
        EXPECT_EQ(lib().Ident, "mine");
        EXPECT_FLOAT_EQ(lib().Version, 7);
        EXPECT_EQ(vidages, 0);
        EXPECT_TRUE(statut(Ressource::Lire_Texte(20800).arg(chemin, "1", vb::ErrorDescription(vb::Overflow))))
            << ui.status2.join('|').toStdString();
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(chemin));
    }
}

TEST_F(WinTool, EscStopsAfterTheCurrentRecord)
{
    ui::requestAbort(); // an Esc of an earlier command does not count
    ui.escApres = 1;
    ASSERT_EQ(Lecture_WinTool_Export(fixture("export.txt"), false), 0);
    EXPECT_EQ(lib().NB_Tool, 1);
    EXPECT_EQ(lib().NB_Comp, 0);
    EXPECT_EQ(noeuds.size(), 1u);
    EXPECT_EQ(cache, 1);
    ui::clearAbort();
}

TEST_F(WinTool, ReadsWithoutEditor)
{
    // No editor in the program: the elements come from their records alone.
    EditeurProfil::reset();
    ASSERT_EQ(Lecture_WinTool_Export(fixture("export.txt"), false), 0);
    EXPECT_EQ(lib().NB_Tool, 4);
    EXPECT_EQ(lib().NB_Comp, 5);
    EXPECT_EQ(outil("Kugel D10").NbProfil, 0);
    EXPECT_EQ(composant("Spannfutter ER25").CpDn.Diam, 30);
}

TEST_F(WinTool, Tltool)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const testenv::TltoolTextRun r = testenv::runTltoolText({"read", "wintool", fixture("export.txt")});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("result 0")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("Kugel D10"));
    EXPECT_TRUE(r.out.contains("Spannfutter ER25"));
    EXPECT_TRUE(r.out.contains("SPHERECUTTER"));
}

} // namespace
