// The editor's result handed to the library when it closes (write-back into
// the edited element, or the temporary TXF read back as a new element), the
// openers, and the file commands that need no window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/editeurprofil.h"
#include "core/places.h"
#include "core/question_non.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "model/library.h"
#include "profile_editor/modulecommunediteur.h"
#include "profile_editor/sessionediteur_fichiers.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace modDrafting;
using Ressource::MyLoadResString;

namespace {

ContourPoint cp(float x, float y, const char* kind = "C")
{
    ContourPoint p;
    p.X = x;
    p.Y = y;
    p.Kind = QString::fromLatin1(kind);
    return p;
}

// The contour the ordering would leave: points 1..n.
void contour(std::initializer_list<ContourPoint> pts)
{
    EditorState& st = editor();
    st.Contour.clear();
    for (const ContourPoint& p : pts)
        st.Contour.append(p);
    st.ContourReady = -1;
}

class Handover : public ::testing::Test {
protected:
    void SetUp() override
    {
        modDrafting::reset();
        resetSettings();
        model::reset();
        EditeurProfil::reset();
        ModuleCommunEditeur::servicesParDefaut();
        ModuleCommunEditeur::Installer();
        CommandesEditeur::rappels() = CommandesEditeur::Rappels();
        auto& m = ModuleCommunEditeur::services();
        m.ViderArbreDetail = [this] {
            arbre.clear();
            ++vidages;
        };
        m.AjouterNoeudDetail = [this](const QString& cle, const QString& texte, const QString& image) {
            arbre << cle + "|" + texte + "|" + image;
        };
        m.ImageNoeudDetail = [this](int n, const QString& image) { images << QString::number(n) + "|" + image; };
        m.Redessiner = [this] { ++redessins; };
        auto& s = EditeurProfil::services();
        s.Afficher = [this] { journal << "Afficher"; };
        s.Charger_dxf = [this](const QString& c) { journal << "dxf " + QFileInfo(c).fileName(); };
        s.Charger_GEO = [this](const QString& c) {
            journal << "geo " + QFileInfo(c).fileName() + (QFile::exists(c) ? "" : " (missing)");
        };
        s.Charger_SVG = [this](const QString& c) { journal << "svg " + QFileInfo(c).fileName(); };
        s.Charger_HLD = [this](const QString& c) { journal << "hld " + QFileInfo(c).fileName(); };
        s.GetSnap = [this] { journal << "GetSnap"; };
    }
    void TearDown() override
    {
        EditeurProfil::reset();
        ModuleCommunEditeur::servicesParDefaut();
        modDrafting::reset();
        model::reset();
        resetSettings();
    }

    int cutter(const QString& ident, const QString& uid)
    {
        Cutter c;
        c.Ident = ident;
        c.UID = uid;
        c.Profil.append(ProfilPoint{1, 2, "C", "", ""});
        c.NbProfil = 1;
        return Librairie().addListedCutter(c);
    }
    int holder(const QString& ident, const QString& uid, float length)
    {
        Holder h;
        h.Ident = ident;
        h.UID = uid;
        h.Length = length;
        return Librairie().addListedHolder(h);
    }
    // The editor opened on an element's contour, as the contour commands do.
    void editer(int comp, int outil, int outilContour)
    {
        EditeurProfil::Ouverture o;
        o.IdComposantEdite = comp;
        o.IdOutilEdite = outil;
        o.IdOutilContourEdite = outilContour;
        ASSERT_TRUE(EditeurProfil::Ouvrir(o));
    }
    bool aucunIndex() const
    {
        const auto& v = EditeurProfil::valeurs();
        return v.IdComposantEdite == 0 && v.IdOutilEdite == 0 && v.IdOutilContourEdite == 0;
    }

    ScriptedUi ui;
    SessionEditeur session;
    QStringList journal, arbre, images;
    int vidages = 0, redessins = 0;
};

// ---- Closing ---------------------------------------------------------------------

TEST_F(Handover, ClosingWithoutAContourWritesAndAsksNothing)
{
    const int t = cutter("Fraise", "u-1");
    editer(0, t, 0);
    editor().EditorOpen = true;
    EditeurProfil::valeurs().EditeurProfilCharge = true;
    contour({cp(0, 12), cp(5, 40)});
    editor().ContourReady = 0; // loaded, never ordered
    CommandesEditeur::Form_QueryUnload(session);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_EQ(Librairie().Cutters[t].NbProfil, 1);
    EXPECT_TRUE(aucunIndex());
    EXPECT_FALSE(editor().EditorOpen);
    EXPECT_FALSE(EditeurProfil::valeurs().EditeurProfilCharge);
    EXPECT_FALSE(ui.captionText.endsWith(" *"));
}

// A contour built outside any library work is offered for export instead.
TEST_F(Handover, ClosingOutsideLibraryWorkOffersTheExport)
{
    contour({cp(0, 0), cp(5, 0), cp(5, 30)});
    EditeurProfil::valeurs().FichierDXF = "/d/porte.dxf";
    CommandesEditeur::Form_QueryUnload(session);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].fileName, "porte.txf");
    EXPECT_EQ(Librairie().NB_Comp, 0);
}

// No leaves the element as it was and no index set: the drawing imported
// next becomes a new element, not the contour of the element edited before.
TEST_F(Handover, NoKeepsTheElementAndTheNextImportIsANewElement)
{
    const int t = cutter("Fraise", "u-1");
    editer(0, t, 0);
    contour({cp(0, 12), cp(5, 12), cp(5, 40)});
    ui.answers = {ui::Answer::No};
    CommandesEditeur::Form_QueryUnload(session);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(9019));
    EXPECT_EQ(ui.boxes[0].title, MyLoadResString(9020));
    EXPECT_EQ(ui.boxes[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Question);
    EXPECT_EQ(Librairie().Cutters[t].NbProfil, 1);
    EXPECT_FLOAT_EQ(Librairie().Cutters[t].Profil[1].Y, 2);
    EXPECT_TRUE(aucunIndex());

    // A drawing dropped on the tree afterwards, with "Pince" chosen.
    EditeurProfil::Ouvrir_Dessin(testenv::freshDir("no") + "/pince.dxf");
    contour({cp(0, 0), cp(8, 0), cp(8, 30), cp(0, 30)});
    session.OptionType = 2;
    CommandesEditeur::Form_QueryUnload(session);
    EXPECT_EQ(ui.boxes.size(), 1); // nothing more asked
    EXPECT_EQ(Librairie().Cutters[t].NbProfil, 1);
    EXPECT_EQ(Librairie().NB_Comp, 1);
}

// Yes: a cutter's contour starts at height 0, a component's stays as drawn
// with its part above the gauge length marked as the coupling cone. Either
// marks the library modified and redraws the element.
TEST_F(Handover, YesWritesTheContourIntoTheEditedElement)
{
    const int t = cutter("Fraise", "u-1");
    const int c = holder("Pince", "u-2", 30);
    for (const int cas : {0, 1, 2}) {
        SCOPED_TRACE(cas);
        editer(cas == 2 ? c : 0, cas == 0 ? t : 0, cas == 1 ? t : 0);
        contour({cp(0, 12), cp(6, 12), cp(6, 28, "M"), cp(8, 30), cp(8, 40)});
        ui.captionText.clear();
        ui.answers = {ui::Answer::Yes};
        redessins = 0;
        CommandesEditeur::Form_QueryUnload(session);
        EXPECT_TRUE(aucunIndex());
        EXPECT_FALSE(EditeurProfil::valeurs().ProfilImport);
        EXPECT_TRUE(ui.captionText.endsWith(" *"));
        EXPECT_EQ(redessins, 1);
        const Cutter& o = Librairie().Cutters[t];
        const Holder& h = Librairie().Holders[c];
        const int nb = cas == 0 ? o.NbProfil : cas == 1 ? o.NbProfilFF : h.NbProfil;
        const VBArray<ProfilPoint>& p = cas == 0 ? o.Profil : cas == 1 ? o.ProfilFF : h.Profil;
        ASSERT_EQ(nb, 5);
        ASSERT_EQ(p.count(), 5);
        const float dy = cas == 2 ? 0 : 12;
        const float ys[] = {12, 12, 28, 30, 40};
        for (int i = 1; i <= 5; ++i) {
            EXPECT_FLOAT_EQ(p[i].Y, ys[i - 1] - dy) << i;
            EXPECT_FLOAT_EQ(p[i].X, editor().Contour[i].X) << i;
            EXPECT_EQ(p[i].Kind, i == 3 ? "M" : "C") << i;
            EXPECT_EQ(p[i].Mark, cas == 2 && ys[i - 1] > 30 ? "C" : "") << i;
        }
    }
    // The body contour was not touched by the cutting-contour write.
    EXPECT_FLOAT_EQ(Librairie().Cutters[t].Profil[5].Y, 28);
}

// The editor knows only segment ends ("C") and arc centres ("M"): a point
// that stands where the element's own point stood gets back that point's
// kind ("NC", "NM"), mark and arc direction, so an edit that moves nothing
// gives the same contour, and a moved point takes the editor's kind.
TEST_F(Handover, AnEditThatMovesNothingGivesTheSameContour)
{
    const int c = holder("Mandrin", "u-3", 22);
    Holder& h = Librairie().Holders[c];
    h.Profil.clear();
    h.Profil.append(ProfilPoint{0, 0, "C", "", ""});
    h.Profil.append(ProfilPoint{10, 0, "NC", "", ""});
    h.Profil.append(ProfilPoint{10, 20, "C", "", ""});
    h.Profil.append(ProfilPoint{10, 25, "NM", "", "CW"});
    h.Profil.append(ProfilPoint{12, 27, "C", "C", ""});
    h.NbProfil = 5;
    const VBArray<ProfilPoint> avant = h.Profil;
    editer(c, 0, 0);
    contour({cp(0, 0), cp(10, 0), cp(10, 20), cp(10, 25, "M"), cp(12, 27)});
    ui.answers = {ui::Answer::Yes};
    CommandesEditeur::Form_QueryUnload(session);
    const Holder& apres = Librairie().Holders[c];
    ASSERT_EQ(apres.NbProfil, 5);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(apres.Profil[i].X, avant[i].X);
        EXPECT_FLOAT_EQ(apres.Profil[i].Y, avant[i].Y);
        EXPECT_EQ(apres.Profil[i].Kind, avant[i].Kind);
        EXPECT_EQ(apres.Profil[i].Mark, avant[i].Mark);
        EXPECT_EQ(apres.Profil[i].ArcDir, avant[i].ArcDir);
    }

    // A moved point is the editor's: "C", and the cone mark by its height.
    editer(c, 0, 0);
    contour({cp(0, 0), cp(11, 0), cp(10, 20), cp(10, 25, "M"), cp(12, 27)});
    ui.answers = {ui::Answer::Yes};
    CommandesEditeur::Form_QueryUnload(session);
    EXPECT_EQ(Librairie().Holders[c].Profil[2].Kind, "C");
    EXPECT_EQ(Librairie().Holders[c].Profil[4].Kind, "NM");
}

// The editor is modeless: an element deleted or replaced while it is open
// is never written into; the user is told and nothing changes.
TEST_F(Handover, TheLibraryChangedWhileTheEditorWasOpen)
{
    struct Cas {
        const char* nom;
        std::function<void(int)> changer;
    };
    const Cas cas[] = {
        {"deleted", [](int) { Librairie().Holders.resize(Librairie().Holders.count() - 1); }},
        {"replaced", [](int c) { Librairie().Holders[c].UID = "u-autre"; }},
        {"library reloaded without it", [](int) { Librairie().viderElements(); }},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        model::reset();
        const int c = holder("Pince", "u-2", 30);
        editer(c, 0, 0);
        k.changer(c);
        Librairie().syncCounts();
        const int nb = Librairie().NB_Comp;
        contour({cp(0, 12), cp(8, 40)});
        ui.boxes.clear();
        ui.captionText.clear();
        ui.answers = {ui::Answer::Yes};
        CommandesEditeur::Form_QueryUnload(session);
        ASSERT_EQ(ui.boxes.size(), 2);
        EXPECT_EQ(ui.boxes[1].text, MyLoadResString(19943));
        EXPECT_EQ(Librairie().NB_Comp, nb);
        if (Librairie().Holders.valid(c)) {
            EXPECT_EQ(Librairie().Holders[c].NbProfil, 0);
        }
        EXPECT_FALSE(ui.captionText.endsWith(" *"));
        EXPECT_TRUE(aucunIndex());
    }
    // A renamed element is still the same one.
    model::reset();
    const int c = holder("Pince", "u-2", 30);
    editer(c, 0, 0);
    Librairie().Holders[c].Ident = "Pince ER32";
    contour({cp(0, 12), cp(8, 40)});
    ui.boxes.clear();
    ui.answers = {ui::Answer::Yes};
    CommandesEditeur::Form_QueryUnload(session);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(Librairie().Holders[c].NbProfil, 2);
}

// Import mode: the contour goes through the temporary TXF and comes back as
// one new element, named in the detail tree after the drawing.
TEST_F(Handover, ImportAddsOneElementAndItsDetailNode)
{
    holder("Déjà là", "u-0", 10);
    cutter("Fraise", "u-1");
    struct Cas {
        int type;
        int composants, outils;
        QString cle;
    };
    const Cas cas[] = {{2, 2, 1, "TOOL_COMP@2"}, {4, 2, 2, "TOOL@2"}};
    const QString dessin = testenv::freshDir("import") + "/pince_er32.dxf";
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.type);
        EditeurProfil::Ouvrir_Dessin(dessin);
        EXPECT_EQ(journal.mid(journal.size() - 3), (QStringList{"Afficher", "dxf pince_er32.dxf", "GetSnap"}));
        contour({cp(0, 0), cp(8, 0), cp(8, 30), cp(4, 30), cp(4, 45), cp(0, 45)});
        session.OptionType = k.type;
        session.txtMY = "45";
        ui.treeRebuilds = 0;
        CommandesEditeur::Form_QueryUnload(session);
        EXPECT_TRUE(ui.boxes.isEmpty());
        EXPECT_EQ(Librairie().NB_Comp, k.composants);
        EXPECT_EQ(Librairie().NB_Tool, k.outils);
        EXPECT_EQ(arbre, QStringList{k.cle + "|" + dessin + "|File"});
        EXPECT_EQ(ui.treeRebuilds, 1);
        EXPECT_TRUE(ui.captionText.endsWith(" *"));
        EXPECT_TRUE(aucunIndex());
        EXPECT_FALSE(EditeurProfil::valeurs().ProfilImport);
        EXPECT_TRUE(QFile::exists(EditeurProfil::Chemin_Tempo_TXF()));
    }
    const Holder& h = Librairie().Holders[2];
    EXPECT_EQ(h.Ident, "pince_er32");
    EXPECT_EQ(h.OriginalFile, dessin);
    EXPECT_EQ(h.NbProfil, 6);
    EXPECT_EQ(Librairie().Cutters[2].OriginalFile, dessin);
}

// A mill entered from a drawing is written with its body above the cutting
// length: a shoulder drawn at that length (in to a thinner shank, or out to
// a wider one) is the body's bottom, one line from the axis; a cone from
// the cutting radius is the body's own shape and stays.
TEST_F(Handover, AMillsBodyStartsOnTheAxisWithoutASpike)
{
    struct Cas {
        const char* nom;
        std::initializer_list<ContourPoint> contour;
        QStringList corps;
    };
    const Cas cas[] = {
        {"shoulder in", {cp(0, 0), cp(6, 0), cp(6, 25), cp(5, 25), cp(5, 80), cp(0, 80)},
         {"C,0.000,0.000", "C,5.000,0.000", "C,5.000,55.000", "C,0.000,55.000"}},
        {"shoulder out", {cp(0, 0), cp(5, 0), cp(5, 25), cp(8, 25), cp(8, 80), cp(0, 80)},
         {"C,0.000,0.000", "C,8.000,0.000", "C,8.000,55.000", "C,0.000,55.000"}},
        {"cone", {cp(0, 0), cp(6, 0), cp(6, 25), cp(5, 27), cp(5, 80), cp(0, 80)},
         {"C,0.000,0.000", "C,6.000,0.000", "C,5.000,2.000", "C,5.000,55.000", "C,0.000,55.000"}},
    };
    const QString dessin = testenv::freshDir("corps") + "/fraise.dxf";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        EditeurProfil::Ouvrir_Dessin(dessin);
        contour(c.contour);
        editor().HauteurCoupe = 25;
        session.OptionType = 4;
        CommandesEditeur::Preparer_Ecriture_TXF(session);
        CommandesEditeur::Form_QueryUnload(session);
        const QString txf = QString::fromLatin1(testenv::readAll(EditeurProfil::Chemin_Tempo_TXF()));
        QStringList corps;
        for (const QString& l : txf.split(QRegularExpression("\r?\n")))
            if (l.trimmed().startsWith("Contour"))
                corps << l.section(':', 1).trimmed();
        EXPECT_EQ(corps, c.corps) << txf.toStdString();
    }
}

// A holder drawn in the editor enters the library with its lengths from the
// contour and the height box; only what lies above the gauge plane is the
// cone. A height box that names no height of the contour (0 after a drawing
// without dimension) leaves no cone.
TEST_F(Handover, HolderFromTheEditorGetsItsLengthsAndOnlyItsCone)
{
    struct Cas {
        const char* hauteur;
        float length;
        int cone; // points marked "C"
    };
    const Cas cas[] = {{"30", 30, 2}, {"0", 45, 0}, {"80", 45, 0}};
    const QString dessin = testenv::freshDir("holder") + "/mandrin.dxf";
    int n = 0;
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.hauteur);
        EditeurProfil::Ouvrir_Dessin(dessin);
        contour({cp(0, 0), cp(8, 0), cp(8, 30), cp(4, 30), cp(4, 45), cp(0, 45)});
        session.OptionType = 0;
        session.txtMY = k.hauteur;
        CommandesEditeur::Form_QueryUnload(session);
        ASSERT_EQ(Librairie().NB_Comp, ++n);
        const Holder& h = Librairie().Holders[n];
        EXPECT_EQ(h.Length, k.length);
        EXPECT_EQ(h.TotalLen, 45);
        EXPECT_EQ(h.CpDn.Diam, 16);
        EXPECT_EQ(h.CpUp.Diam, 8);
        int cone = 0;
        for (int i = 1; i <= h.NbProfil; ++i)
            if (h.Profil[i].Mark == "C") {
                ++cone;
                EXPECT_GT(h.Profil[i].Y, k.length);
            }
        EXPECT_EQ(cone, k.cone);
    }
}

// A batch entry changes its node's image; no node is added. A TDM item goes
// through the catalogue's writer when there is one.
TEST_F(Handover, BatchEntryReimagesItsNodeAndTdmUsesItsWriter)
{
    QString tdm;
    ModuleCommunEditeur::services().Ecriture_TXF_TDM = [&tdm](int n, const VBArray<ContourPoint>&, const QString& c) {
        tdm = QString::number(n) + " " + QFileInfo(c).fileName();
        return 0;
    };
    EditeurProfil::Ouverture o;
    o.Dessin = testenv::freshDir("lot") + "/item.dxf";
    o.IndexNoeudLot = 3;
    o.ModeTDM = 1;
    ASSERT_TRUE(EditeurProfil::Ouvrir(o));
    contour({cp(0, 0), cp(8, 0), cp(8, 30)});
    CommandesEditeur::Form_QueryUnload(session);
    EXPECT_EQ(tdm, "3 tallemo_tempo.txf");
    EXPECT_EQ(images, QStringList{"3|File"});
    EXPECT_TRUE(arbre.isEmpty());
    EXPECT_EQ(vidages, 0);
    EXPECT_EQ(EditeurProfil::valeurs().IndexEntreeEnCours, 0);
    EXPECT_EQ(EditeurProfil::valeurs().ImportTDMEnCours, 0);

    // Without the catalogue writer, the contour writer makes a holder of it.
    ModuleCommunEditeur::services().Ecriture_TXF_TDM = nullptr;
    o.IndexNoeudLot = 4;
    ASSERT_TRUE(EditeurProfil::Ouvrir(o));
    contour({cp(0, 0), cp(8, 0), cp(8, 30)});
    CommandesEditeur::Form_QueryUnload(session);
    EXPECT_EQ(Librairie().NB_Comp, 1);
    EXPECT_EQ(images, (QStringList{"3|File", "4|File"}));
}

// A read-back that brings nothing names no element in the detail tree.
TEST_F(Handover, AFailedReadBackNamesNoElement)
{
    holder("Déjà là", "u-0", 10);
    auto& v = EditeurProfil::valeurs();
    v.FichierTempoTXF = testenv::freshDir("vide") + "/absent.txf";
    v.FichierDXF = "/d/x.dxf";
    v.IdComposantEdite = 1;
    ModuleCommunEditeur::Relecture_TXF_Tempo();
    EXPECT_EQ(vidages, 1);
    EXPECT_TRUE(arbre.isEmpty());
    EXPECT_EQ(Librairie().NB_Comp, 1);
    EXPECT_FALSE(ui.captionText.endsWith(" *"));
}

// What a drawn mill measures, heights from its tip wherever the drawing put
// it: the flank gives the diameter and the cutting length, the arc before it
// the ball or corner radius, the widest straight part above the cutting
// length the shank; a cutting edge drawn apart is the cutting part.
TEST(DimensionsFraise, FromTheContour)
{
    const auto liste = [](std::initializer_list<ContourPoint> pts) {
        VBArray<ContourPoint> v;
        for (const ContourPoint& p : pts)
            v.append(p);
        return v;
    };
    struct Cas {
        const char* nom;
        VBArray<ContourPoint> contour, arete;
        float d, r, coupe, queue, longueur;
        QString corps;
    };
    const Cas cas[] = {
        {"ball, neck to a wider shank, drawn 10 up",
         liste({cp(0, 10), cp(0, 15, "M"), cp(5, 15), cp(5, 35), cp(6, 37), cp(6, 85), cp(0, 85)}),
         {}, 10, 5, 25, 12, 75, "0,0 5,0 6,2 6,50 0,50"},
        {"torus",
         liste({cp(0, 0), cp(3, 0), cp(3, 2, "M"), cp(5, 2), cp(5, 20), cp(4, 21), cp(4, 60), cp(0, 60)}),
         {}, 10, 2, 20, 8, 60, "0,0 5,0 4,1 4,40 0,40"},
        {"flat, straight to the top",
         liste({cp(0, 0), cp(4, 0), cp(4, 50), cp(0, 50)}), {}, 8, 0, 50, 8, 50, ""},
        {"shank with a chamfer at its end",
         liste({cp(0, 0), cp(6, 0), cp(6, 25), cp(5, 26), cp(5, 69.5f), cp(4.5f, 70), cp(0, 70)}), {}, 12, 0, 25, 10,
         70, "0,0 6,0 5,1 5,44.5 4.5,45 0,45"},
        {"cutting edge drawn apart",
         liste({cp(0, 22), cp(4, 22), cp(4, 60), cp(0, 60)}),
         liste({cp(0, 0), cp(0, 5, "M"), cp(5, 5), cp(5, 22), cp(0, 22)}), 10, 5, 22, 8, 60,
         "0,0 4,0 4,38 0,38"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const ModuleCommunEditeur::Dimensions_Fraise d = ModuleCommunEditeur::Dimensions_Contour_Fraise(k.contour, k.arete);
        EXPECT_FLOAT_EQ(d.Diametre, k.d);
        EXPECT_FLOAT_EQ(d.RayonCoin, k.r);
        EXPECT_FLOAT_EQ(d.LongueurCoupe, k.coupe);
        EXPECT_FLOAT_EQ(d.DiametreQueue, k.queue);
        EXPECT_FLOAT_EQ(d.Longueur, k.longueur);
        QStringList corps;
        for (int i = 1; i <= d.Corps.count(); ++i)
            corps << QStringLiteral("%1,%2").arg(d.Corps[i].X).arg(d.Corps[i].Y);
        EXPECT_EQ(corps.join(' ').toStdString(), k.corps.toStdString());
    }
}

// Closing in import mode never ends in silence: a contour of fewer than two
// points, or one whose file cannot be written and read back, adds nothing
// and says so.
TEST_F(Handover, ClosingThatAddsNothingSaysSo)
{
    const QString dessin = testenv::freshDir("rien") + "/mandrin.dxf";
    struct Cas {
        const char* nom;
        std::initializer_list<ContourPoint> points;
        bool tempoIllisible;
        QString texte;
    };
    const Cas cas[] = {
        {"one point", {cp(0, 0)}, false, MyLoadResString(10907) + "\n" + MyLoadResString(21402)},
        {"unwritable temporary file", {cp(0, 0), cp(8, 0), cp(8, 30), cp(0, 30)}, true, MyLoadResString(21402)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        ui.boxes.clear();
        EditeurProfil::Ouvrir_Dessin(dessin);
        if (k.tempoIllisible)
            EditeurProfil::valeurs().FichierTempoTXF = testenv::freshDir("rien") + "/absent/dossier/t.txf";
        contour(k.points);
        session.OptionType = 0;
        CommandesEditeur::Form_QueryUnload(session);
        EXPECT_EQ(Librairie().NB_Comp, 0);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, k.texte);
        EXPECT_TRUE(aucunIndex());
    }
}

// ---- Openers ---------------------------------------------------------------------

TEST_F(Handover, OpenersSetTheFlagsAndLoadByExtension)
{
    const QString tempo = EditeurProfil::Chemin_Tempo_TXF();
    struct Cas {
        QString dessin;
        bool listes;
        QString charge;
    };
    const Cas cas[] = {
        {"/d/a.DXF", false, "dxf a.DXF"}, {"/d/a.Svg", false, "svg a.Svg"}, {"/d/a.hld", true, "hld a.hld"},
        {"/d/a.WKZ", true, "hld a.WKZ"},  {"/d/a.rgh", true, "hld a.rgh"},  {"/d/a.hld", false, "dxf a.hld"},
        {"/d/sans", false, "dxf sans"},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.dessin.toStdString());
        ASSERT_TRUE(testenv::writeAll(tempo, "ancien"));
        auto& v = EditeurProfil::valeurs();
        v.IdOutilEdite = 7; // left from an earlier edit
        journal.clear();
        EditeurProfil::Ouverture o;
        o.Dessin = k.dessin;
        o.ListesPoints = k.listes;
        ASSERT_TRUE(EditeurProfil::Ouvrir(o));
        EXPECT_EQ(journal, (QStringList{"Afficher", k.charge, "GetSnap"}));
        EXPECT_TRUE(v.ProfilImport);
        EXPECT_EQ(v.FichierTempoTXF, tempo);
        EXPECT_FALSE(QFile::exists(tempo));
        EXPECT_EQ(v.FichierDXF, k.dessin);
        EXPECT_EQ(v.IdOutilEdite, 0);
    }

    // The contour commands' temporary drawing: loaded, then deleted.
    const int c = holder("Pince", "u-2", 30);
    const QString geo = places::programPath("Tempo.geo");
    ASSERT_TRUE(testenv::writeAll(geo, "x"));
    EditeurProfil::valeurs().FichierDXF = "/d/avant.dxf";
    journal.clear();
    EditeurProfil::Ouverture o;
    o.Dessin = geo;
    o.IdComposantEdite = c;
    o.SupprimerDessin = true;
    ASSERT_TRUE(EditeurProfil::Ouvrir(o));
    EXPECT_EQ(journal, (QStringList{"Afficher", "geo Tempo.geo", "GetSnap"}));
    EXPECT_FALSE(QFile::exists(geo));
    EXPECT_EQ(EditeurProfil::valeurs().FichierDXF, "/d/avant.dxf");
    EXPECT_TRUE(EditeurProfil::valeurs().IdentiteComposant.Notee);
    EXPECT_EQ(EditeurProfil::valeurs().IdentiteComposant.UID, "u-2");

    // Without the window nothing changes.
    EditeurProfil::services().Afficher = nullptr;
    EditeurProfil::valeurs() = EditeurProfil::Valeurs();
    EXPECT_FALSE(EditeurProfil::Ouvrir(o));
    EXPECT_FALSE(EditeurProfil::valeurs().ProfilImport);
    EXPECT_EQ(EditeurProfil::valeurs().IdComposantEdite, 0);
}

// ---- File commands -------------------------------------------------------------------

// The import dialog compares the extension in lower case: "SVG" is an SVG
// outline, ".hld" a point list named after its path, not centred.
TEST_F(Handover, ImportLoadsByTheExtensionInLowerCase)
{
    const QString dossier = testenv::freshDir("importer");
    const QString svg = dossier + "/PORTE.SVG";
    const QString hld = dossier + "/porte.hld";
    ASSERT_TRUE(QFile::copy(testenv::fixture("svg/holder_and_cut.svg"), svg));
    ASSERT_TRUE(QFile::copy(testenv::fixture("hld/chain.hld"), hld));
    // A picture twice as wide as the drawing's box at the current scale.
    CommandesEditeur::rappels().TailleVue = [] { return QSizeF(100, 100); };
    int snaps = 0;
    session.rappels.GetSnap = [&snaps] { ++snaps; };

    ui.fileNames = {svg};
    CommandesEditeur::cmdImport_Click(session);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(5200));
    EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(5201));
    EXPECT_EQ(ui.fileRequests[0].fileName, "");
    EXPECT_EQ(session.Caption, MyLoadResString(10914) + svg);
    ASSERT_EQ(DraftLayers().size(), 2u);
    EXPECT_EQ(DraftLayers()[0].Name, "NOCUT");
    EXPECT_EQ(DraftLayers()[1].Name, "CUT");
    EXPECT_GT(Drawings()[0].Lines.size(), 0u);
    EXPECT_DOUBLE_EQ(editor().DTol, 0.25);
    EXPECT_EQ(EditeurProfil::valeurs().FichierDXF, svg);
    EXPECT_EQ(snaps, 1);
    // Centred: a 100 x 100 window around the middle of the drawing.
    const DraftLine e = GetDrawingExtents(Drawings(), 0);
    EXPECT_FLOAT_EQ(session.ViewWindow.P2.X - session.ViewWindow.P1.X, 100);
    EXPECT_NEAR((session.ViewWindow.P1.X + session.ViewWindow.P2.X) / 2, (e.P1.X + e.P2.X) / 2, 1e-3);

    ui.fileNames = {hld};
    CommandesEditeur::cmdImport_Click(session);
    EXPECT_EQ(session.Caption, MyLoadResString(10911) + hld);
    EXPECT_EQ(Drawings()[0].Name, hld);
    ASSERT_EQ(DraftLayers().size(), 1u);
    EXPECT_EQ(DraftLayers()[0].Name, "1");
    EXPECT_EQ(session.txtMY, "40");
    // Not centred: the view is the drawing's extents.
    const DraftLine h = GetDrawingExtents(Drawings(), 0);
    EXPECT_FLOAT_EQ(session.ViewWindow.P1.X, h.P1.X);
    EXPECT_FLOAT_EQ(session.ViewWindow.P2.Y, h.P2.Y);
    EXPECT_EQ(editor().ContourReady, 0);

    // Editing an element, the dialog proposes the drawing it came from;
    // cancelling changes nothing.
    EditeurProfil::valeurs().ProfilImport = true;
    EditeurProfil::valeurs().IdComposantEdite = 1;
    CommandesEditeur::cmdImport_Click(session);
    EXPECT_EQ(ui.fileRequests.last().fileName, hld);
    EXPECT_EQ(session.Caption, MyLoadResString(10911) + hld);
    EXPECT_EQ(snaps, 2);
}

TEST_F(Handover, ExportNeedsTwoPointsThenWritesTheTxf)
{
    EditeurProfil::valeurs().FichierDXF = "/plans/porte outil.dxf";
    contour({cp(0, 0)});
    CommandesEditeur::CmdExport_Click(session);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, MyLoadResString(10907));
    EXPECT_TRUE(ui.fileRequests.isEmpty());
    EXPECT_EQ(editor().ContourReady, -1);

    // Without an export folder in the options the dialog opens in the
    // drawing's folder.
    contour({cp(0, 0), cp(8, 0), cp(8, 30)});
    CommandesEditeur::CmdExport_Click(session);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].directory, "/plans");
    ui.fileRequests.clear();

    settings().Chemin_Export_Tebis = "/exports";
    const QString sortie = testenv::freshDir("export") + "/porte.txf";
    contour({cp(0, 0), cp(8, 0), cp(8, 30)});
    ui.fileNames = {sortie};
    CommandesEditeur::CmdExport_Click(session);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(10908));
    EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(10909));
    EXPECT_EQ(ui.fileRequests[0].fileName, "porte outil.txf");
    EXPECT_EQ(ui.fileRequests[0].directory, "/exports");
    const QByteArray txf = testenv::readAll(sortie);
    EXPECT_TRUE(txf.contains("'porte outil', '/plans/porte outil.dxf'")) << txf.toStdString();
    EXPECT_EQ(editor().ContourReady, 0);
}

// The questions whose Yes replaces something (a file on disk, the contour
// of the element being edited) make No their default button.
TEST_F(Handover, QuestionsThatReplaceDefaultToNo)
{
    struct Interface : ScriptedUi {
        QList<bool> nonParDefaut;
        ui::Answer messageBox(const QString& t, ui::Buttons b, ui::Icon i, const QString& titre) override
        {
            nonParDefaut << ui::nonParDefaut();
            return ScriptedUi::messageBox(t, b, i, titre);
        }
    } questions;

    const QString sortie = testenv::freshDir("remplacer") + "/porte.txf";
    QFile existant(sortie);
    ASSERT_TRUE(existant.open(QIODevice::WriteOnly));
    existant.close();
    contour({cp(0, 0), cp(8, 0), cp(8, 30)});
    questions.fileNames = {sortie};
    questions.answers = {ui::Answer::No};
    CommandesEditeur::CmdExport_Click(session);
    ASSERT_EQ(questions.boxes.size(), 1);
    EXPECT_EQ(questions.boxes[0].text, MyLoadResString(1133));

    const int t = cutter("Fraise", "u-1");
    editer(0, t, 0);
    contour({cp(0, 12), cp(6, 12), cp(8, 40)});
    questions.answers = {ui::Answer::No};
    CommandesEditeur::Form_QueryUnload(session);
    ASSERT_EQ(questions.boxes.size(), 2);
    EXPECT_EQ(questions.boxes[1].text, MyLoadResString(9019));
    EXPECT_EQ(questions.nonParDefaut, (QList<bool>{true, true}));
    EXPECT_FALSE(ui::nonParDefaut()); // only while the question is asked

    ui::msgBox("information");
    EXPECT_FALSE(questions.nonParDefaut.last());
}

TEST_F(Handover, SaveWritesGeoOrIgesAndClearEmptiesTheDrawing)
{
    Drawings().resize(1);
    Drawings()[0].Name = "0";
    Drawings()[0].Lines = {LineFromCoords(0, 0, 10, 0), LineFromCoords(10, 0, 10, 20)};
    const QString dossier = testenv::freshDir("save");
    ui.fileNames = {dossier + "/a.geo", dossier + "/a.igs", ""};
    ui.filterIndexes = {1, 2};
    CommandesEditeur::cmdSave_Click(session);
    CommandesEditeur::cmdSave_Click(session);
    CommandesEditeur::cmdSave_Click(session); // cancelled
    EXPECT_EQ(ui.fileRequests[0].title, MyLoadResString(1121));
    EXPECT_EQ(ui.fileRequests[0].filter, MyLoadResString(1166));
    EXPECT_EQ(testenv::readAll(dossier + "/a.geo"),
              GeoBytes(GetDrawingExtents(Drawings(), 0), Drawings(), DraftLayers()));
    const QByteArray iges = testenv::readAll(dossier + "/a.igs");
    ASSERT_GE(iges.size(), 80);
    EXPECT_EQ(iges.at(72), 'S');
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files).size(), 2);
    // A name typed without extension gets the chosen format's.
    ui.fileNames = {dossier + "/b", dossier + "/c"};
    ui.filterIndexes = {1, 2};
    CommandesEditeur::cmdSave_Click(session);
    CommandesEditeur::cmdSave_Click(session);
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), (QStringList{"a.geo", "a.igs", "b.geo", "c.igs"}));

    // The drawing file read back through the load button.
    session.SelectedRefs = {ElementRef{"Line", 0}};
    editor().ContourReady = -1;
    CommandesEditeur::cmdClear_Click(session);
    ASSERT_EQ(Drawings().size(), 1u);
    EXPECT_TRUE(Drawings()[0].Lines.empty());
    EXPECT_TRUE(session.SelectedRefs.empty());
    EXPECT_EQ(editor().ContourReady, 0);
    ui.fileNames = {dossier + "/a.geo"};
    CommandesEditeur::cmdLoad_Click(session);
    EXPECT_EQ(Drawings()[0].Lines.size(), 2u);
    EXPECT_EQ(EditeurProfil::valeurs().FichierDXF, dossier + "/a.geo");
}

// What other parts of the program reach through the editor's services.
TEST_F(Handover, ServicesDriveTheSession)
{
    int montre = 0;
    CommandesEditeur::Installer_Services(session, [&montre] { ++montre; }, nullptr);
    auto& e = EditeurProfil::services();
    e.Definir("txtRot", "90");
    e.Definir("TextRCorner", "12");
    e.Definir("OptionType", "4");
    e.Definir("txtMY", "-3.5");
    EXPECT_EQ(session.txtRot, "90");
    EXPECT_EQ(session.TextRCorner, "12");
    EXPECT_EQ(session.OptionType, 4);
    e.Preparer_Ecriture_TXF();
    EXPECT_EQ(ECRITURE_TEBIS_TXF::editeurProfil().Hauteur, "-3.5");
    editor().CutMaxY = 7;
    EXPECT_FLOAT_EQ(ECRITURE_TEBIS_TXF::editeurProfil().Analyse_Coupe().HauteurMax, 7);

    EditeurProfil::Ouverture o;
    o.Dessin = testenv::fixture("hld/chain.hld");
    o.ListesPoints = true;
    ASSERT_TRUE(EditeurProfil::Ouvrir(o));
    EXPECT_EQ(montre, 1);
    EXPECT_EQ(session.Caption, MyLoadResString(10911) + o.Dessin);
    EXPECT_EQ(session.txtMY, "40");
}

TEST_F(Handover, HelpShowsTheSixSteps)
{
    CommandesEditeur::cmdHelp_Click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].title, MyLoadResString(10900));
    EXPECT_EQ(ui.boxes[0].icon, ui::Icon::Information);
    EXPECT_EQ(ui.boxes[0].text.count('\n'), 6);
    EXPECT_TRUE(ui.boxes[0].text.startsWith(MyLoadResString(10901) + "\n"));
    EXPECT_TRUE(ui.boxes[0].text.endsWith(MyLoadResString(10906) + "\n"));
}

} // namespace
