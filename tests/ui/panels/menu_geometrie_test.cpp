// The geometry entries of the element pop-up menu: cone, contours through the
// profile editor, meshes; each change marks the library modified.

#include <gtest/gtest.h>

#include "core/editeurprofil.h"
#include "core/places.h"
#include "core/ressource.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/panels/menu_geometrie.h"

#include <QFile>

using namespace MenuGeometrie;

namespace {

QString T(int n) { return Ressource::MyLoadResString(n); }

ProfilPoint pt(float x, float y, const char* mark = "")
{
    ProfilPoint p;
    p.X = x;
    p.Y = y;
    p.Mark = mark;
    p.Kind = "NC";
    return p;
}

class MenuGeo : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        EditeurProfil::reset();
        LECTURE_PLUGLIST_V33::reset();
        Holder h;
        h.Ident = "Mandrin";
        h.NumTyp = 3;
        h.Length = 50;
        h.CpUp.Name = "HSK63";
        h.CpUp.Diam = 40;
        h.CpDn.Name = "ER32";
        h.CpDn.Diam = 20;
        comp = model::library().addListedHolder(h);
        Cutter c;
        c.Ident = "Fraise";
        c.NumType = 2;
        c.Diameter = 10;
        c.ShankDiam = 10;
        c.CutEdgeLen = 20;
        c.Length = 70;
        c.TotalLen = 70;
        outil = model::library().addListedCutter(c);
    }
    void TearDown() override
    {
        EditeurProfil::reset();
        LECTURE_PLUGLIST_V33::reset();
        model::reset();
    }
    // An editor that records what it was asked and whether the drawing existed then.
    void installerEditeur()
    {
        auto& s = EditeurProfil::services();
        s.Afficher = [this] { ++affichages; };
        s.Charger_GEO = [this](const QString& chemin) {
            charges << chemin;
            existait = QFile::exists(chemin);
        };
    }
    Holder& h() { return model::library().Holders[comp]; }
    Cutter& c() { return model::library().Cutters[outil]; }
    void selection(int sc, int so)
    {
        model::library().Sel_Comp = sc;
        model::library().Sel_Tool = so;
        model::library().Sel_Assm = 0;
        ui.captionText.clear();
    }
    bool marque() const { return ui.captionText.endsWith(" *"); }

    ScriptedUi ui;
    int comp = 0, outil = 0, affichages = 0;
    QStringList charges;
    bool existait = false;
};

TEST_F(MenuGeo, ContourOfAComponentWithoutProfileGetsFourPointsThenTheEditor)
{
    installerEditeur();
    selection(comp, 0);
    ui.answers = {ui::Answer::Yes};
    mnuEditContour_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, T(9034));
    EXPECT_EQ(ui.boxes[0].title, T(9033));
    ASSERT_EQ(h().NbProfil, 4);
    const float attendu[4][2] = {{0, 0}, {10, 0}, {20, 50}, {0, 50}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FLOAT_EQ(h().Profil[i].X, attendu[i - 1][0]) << i;
        EXPECT_FLOAT_EQ(h().Profil[i].Y, attendu[i - 1][1]) << i;
        EXPECT_EQ(h().Profil[i].Kind, "C");
    }
    EXPECT_TRUE(marque());
    EXPECT_EQ(EditeurProfil::valeurs().IdComposantEdite, comp);
    EXPECT_TRUE(EditeurProfil::valeurs().ProfilImport);
    EXPECT_EQ(affichages, 1);
    const QString chemin = places::programPath("Tempo.geo");
    EXPECT_EQ(charges, QStringList{chemin});
    EXPECT_TRUE(existait);
    EXPECT_FALSE(QFile::exists(chemin));
}

TEST_F(MenuGeo, ContourCommandsNeedTheEditorAndAYes)
{
    // Without the editor nothing is asked nor changed.
    selection(comp, 0);
    EXPECT_FALSE(Editeur_Disponible());
    mnuEditContour_Click();
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(h().NbProfil, 0);
    EXPECT_FALSE(ui.lastStatus().isEmpty());

    installerEditeur();
    EXPECT_TRUE(Editeur_Disponible());
    ui.answers = {ui::Answer::No};
    mnuEditContour_Click();
    EXPECT_EQ(h().NbProfil, 0);
    EXPECT_EQ(affichages, 0);

    // The cutter's cutting contour is built before the editor opens.
    selection(0, outil);
    ui.answers = {ui::Answer::Yes};
    mnuEditContourOutil_Click();
    EXPECT_GT(c().NbProfilFF, 0);
    EXPECT_EQ(EditeurProfil::valeurs().IdOutilContourEdite, outil);
    EXPECT_EQ(affichages, 1);
    EXPECT_TRUE(marque());
}

TEST_F(MenuGeo, DeletingContoursAsksFirst)
{
    for (const ProfilPoint& p : {pt(0, 0), pt(10, 0), pt(10, 50)}) h().Profil.append(p);
    h().NbProfil = 3;
    selection(comp, 0);
    ui.answers = {ui::Answer::No};
    mnuSupContour_Click();
    EXPECT_EQ(h().NbProfil, 3);
    EXPECT_EQ(ui.boxes[0].text, T(1133));
    EXPECT_EQ(ui.boxes[0].title, T(1157));
    EXPECT_FALSE(marque());
    // Nothing selected, or a selected cutter without body contour: nothing
    // is asked and nothing changes.
    for (const auto& [sc, so] : {std::pair{0, 0}, std::pair{0, outil}}) {
        c().NbProfil = 0;
        c().Profil.clear();
        selection(sc, so);
        ui.answers = {ui::Answer::Yes};
        mnuSupContour_Click();
        EXPECT_EQ(ui.boxes.size(), 1) << so;
        EXPECT_EQ(h().NbProfil, 3);
        EXPECT_FALSE(marque());
    }
    selection(comp, 0);
    ui.answers = {ui::Answer::Yes};
    mnuSupContour_Click();
    EXPECT_EQ(h().NbProfil, 0);
    EXPECT_EQ(h().Profil.count(), 0);
    EXPECT_TRUE(marque());

    c().ProfilFF.append(pt(0, 0));
    c().ProfilFF.append(pt(5, 0));
    c().NbProfilFF = 2;
    selection(0, outil);
    ui.answers = {ui::Answer::Yes};
    mnuSupprimerContourOutil_Click();
    EXPECT_EQ(ui.boxes.last().text, T(9057));
    EXPECT_EQ(c().NbProfilFF, 0);
    EXPECT_TRUE(marque());
}

TEST_F(MenuGeo, ConeEntriesAndMeshes)
{
    for (const ProfilPoint& p : {pt(0, 0), pt(10, 0), pt(10, 50.04f), pt(12, 60), pt(0, 60)}) h().Profil.append(p);
    h().NbProfil = 5;
    selection(comp, 0);
    mnuResetCone_Click();
    EXPECT_EQ(h().Profil[3].Mark, "");
    EXPECT_EQ(h().Profil[4].Mark, "C");
    EXPECT_TRUE(marque());

    // A connection the outlines do not hold: text 1440 and the name, profile kept.
    selection(comp, 0);
    mnuAddReplaceCone_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, T(1440) + " HSK63");
    EXPECT_EQ(h().NbProfil, 5);
    EXPECT_FALSE(marque());

    Connexion k;
    k.Name = "HSK63";
    k.Point.append(pt(24, 0, "C"));
    k.NbPoint = 1;
    Connexions().append(k);
    mnuAddReplaceCone_Click();
    // Cut after point 4 (the first marked), the cone raised by its height.
    ASSERT_EQ(h().NbProfil, 5);
    EXPECT_FLOAT_EQ(h().Profil[5].X, 24);
    EXPECT_FLOAT_EQ(h().Profil[5].Y, 60);
    EXPECT_TRUE(marque());

    h().Solid.NbFacet = 1;
    h().Solid.NbVertex = 3;
    h().Solid.Vertex.assign(4, Point3D{0, 0, 5});
    h().Solid.Normal.assign(2, Point3D{0, 0, 1});
    selection(comp, 0);
    mnuDecalerMesh_Click();
    EXPECT_DOUBLE_EQ(h().Solid.Vertex[0].Z, 0);
    EXPECT_TRUE(marque());
    selection(comp, 0);
    mnuResetMesh_Click();
    EXPECT_EQ(h().Solid.NbVertex, 0);
    EXPECT_EQ(h().Solid.Vertex.size(), 1u);
    EXPECT_TRUE(marque());
    selection(comp, 0);
    mnuResetMesh_Click();
    EXPECT_FALSE(marque());
}

} // namespace
