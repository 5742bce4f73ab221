// The assembly search view drawn on the recording back end: where the cutter
// and the candidates' columns stand, how wide pieces widen the spacing, the
// colours of existing and picked components, the names of the pieces and the
// zoom fit.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/fonction_texte.h"
#include "core/settings.h"
#include "geometry/view/dessin_enregistre.h"
#include "geometry/view/opengl.h"
#include "geometry/view/openglassemblage.h"
#include "model/assemblagedetection.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "view_fixtures.h"

#include <map>

using namespace viewtest;
using OpenGlAssemblage::PieceNommee;

namespace {

// The recording back end that also notes the name each piece was drawn under.
class EnregistreurNomme : public OpenGL::DessinEnregistre, public OpenGlAssemblage::Nommage {
public:
    std::vector<int> noms; // parallel to pieces
    void nommer(int nom) override
    {
        marquer();
        courant_ = nom;
    }
    void marquer() { noms.resize(pieces.size(), courant_); }

    // The pieces drawn under a name.
    std::vector<OpenGL::PieceDessinee> sous(int nom)
    {
        marquer();
        std::vector<OpenGL::PieceDessinee> r;
        for (size_t i = 0; i < pieces.size(); ++i)
            if (noms[i] == nom)
                r.push_back(pieces[i]);
        return r;
    }

private:
    int courant_ = 0;
};

// A component with a revolved contour 100 mm across at its widest.
Holder large()
{
    Holder h = holder("LARGE", 40, 40, 70);
    for (const ProfilPoint& p : {pt(0, 0), pt(20, 0), pt(50, 40), pt(20, 80), pt(0, 80)})
        h.Profil.append(p);
    h.NbProfil = h.Profil.count();
    return h;
}

// An assembly of the library with the cutter 1 and these components.
Tool assemblage(const QList<int>& composants)
{
    Tool t;
    t.CutterIndex = 1;
    t.Ident = QStringLiteral("ASM");
    for (int k : composants)
        t.HolderList.append(k);
    t.NbHolder = t.HolderList.count();
    return t;
}

class VueAssemblages : public ::testing::Test {
protected:
    void SetUp() override
    {
        model::reset();
        resetSettings();
        OpenGL::resetVue();
        OpenGlAssemblage::reset();
        AssemblageDetection::reset();
        ToolListe& lib = Librairie();
        lib.addListedCutter(cutter(2));                          // total length 80
        lib.addListedHolder(holder("PINCE", 20, 40, 60));        // 1
        lib.addListedHolder(holder("CONE", 40, 60, 100));        // 2
        lib.addListedHolder(large());                            // 3: profile reaches 80, 100 across
        lib.Sel_Tool = 1;
        ajouter({1, 2}, true);
        ajouter({3}, false);
        ajouter({1}, false);
    }
    void TearDown() override
    {
        AssemblageDetection::reset();
        OpenGlAssemblage::reset();
        OpenGL::resetVue();
        model::reset();
    }
    // A candidate of the current cutter, as the search appends it.
    static void ajouter(const std::vector<int>& chaine, bool existe)
    {
        AssemblageDetection::Ajouter_Assemblage_Detecte(Librairie().Cutters[1], chaine);
        auto& l = AssemblageDetection::AssemblagesDetectes();
        if (existe)
            l.Existe[l.NbAssemblage] = 1;
    }

    ScriptedUi ui;
};

TEST_F(VueAssemblages, CutterBelowAndOneColumnPerCandidate)
{
    EnregistreurNomme d;
    OpenGlAssemblage::Dessine_Assemblages_Detectes(d);
    const auto& e = OpenGlAssemblage::etat();

    // The cutter under the name 1 at the origin, the columns from y = W/2 - S
    // down by S, each starting TotalLen + 30 above the tip.
    const auto outil = d.sous(OpenGlAssemblage::NomOutil);
    ASSERT_FALSE(outil.empty());
    EXPECT_NEAR(outil.front().origin().y(), 0, 1e-4);
    EXPECT_NEAR(outil.front().z(), 0, 1e-4);

    struct Attendu {
        int candidat, position;
        double y, z;
    };
    // W = 80 x 4 = 320: the first column at 160 - 80; the wide piece of the
    // second widens S to 2.05 x 50 = 102.5, which moves the third column.
    const Attendu attendus[] = {
        {1, 1, 80, 110},   // PINCE: 60 high, next at 110 + 60 + 30
        {1, 2, 80, 200},   // CONE
        {2, 1, 0, 110},    // LARGE
        {3, 1, -102.5, 110},
    };
    for (const Attendu& a : attendus) {
        const int nom = OpenGlAssemblage::Nom_Composant_Candidat(a.candidat, a.position);
        ASSERT_GT(nom, OpenGlAssemblage::NomOutil) << a.candidat;
        EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(nom), a.candidat);
        const auto p = d.sous(nom);
        ASSERT_FALSE(p.empty()) << a.candidat << "/" << a.position;
        EXPECT_NEAR(p.front().origin().y(), a.y, 1e-3) << a.candidat << "/" << a.position;
        EXPECT_NEAR(p.front().z(), a.z, 1e-3) << a.candidat << "/" << a.position;
    }
    // Back where it started: every column returned by its height H.
    EXPECT_NEAR(d.z(), 0, 1e-3);
    EXPECT_EQ(d.depth(), 0);

    // Extents: H of the tallest column, the first (110 + 60 + 30 + 100 + 30),
    // not of the last one drawn, which would let the first reach past the
    // top of the view; W = 320 + S.
    EXPECT_DOUBLE_EQ(e.EcartAssemblages, 102.5);
    EXPECT_DOUBLE_EQ(e.HauteurAssemblages, 330);
    EXPECT_DOUBLE_EQ(e.LargeurAssemblages, 422.5);

    // The fit: H / 300 and W / 300 are both above 1.
    OpenGL::vue().Echelle = 0.001f;
    OpenGlAssemblage::Ajuste_Zoom_Assemblage();
    EXPECT_FLOAT_EQ(OpenGL::vue().Echelle, float(float(0.001f / (330.0 / 300.0)) / (422.5 / 300.0)));
    // A tall drawing divides by both.
    OpenGlAssemblage::etat().HauteurAssemblages = 600;
    OpenGL::vue().Echelle = 0.001f;
    OpenGlAssemblage::Ajuste_Zoom_Assemblage();
    EXPECT_FLOAT_EQ(OpenGL::vue().Echelle, float(float(0.001f / 2.0) / (422.5 / 300.0)));

    // Given the picture, whatever the divisions left reaching past its edges
    // is fitted too: the row of candidates up the picture, the columns across.
    const double champ = 20.0 * std::tan(0.5 * std::numbers::pi / 180.0);
    struct Picture {
        double W, H;
        int largeur, hauteur;
    } pictures[] = {{422.5, 330, 1400, 940}, {1500, 330, 1400, 940}, {422.5, 900, 300, 900}, {200, 100, 800, 600}};
    for (const Picture& p : pictures) {
        OpenGlAssemblage::etat().LargeurAssemblages = p.W;
        OpenGlAssemblage::etat().HauteurAssemblages = p.H;
        OpenGL::vue().Echelle = 0.001f;
        OpenGlAssemblage::Ajuste_Zoom_Assemblage();
        const float parLesExtents = OpenGL::vue().Echelle;
        OpenGL::vue().Echelle = 0.001f;
        OpenGlAssemblage::Ajuste_Zoom_Assemblage(p.largeur, p.hauteur);
        const double e = OpenGL::vue().Echelle;
        EXPECT_LE(e, parLesExtents) << p.W;
        EXPECT_LT(p.W * e, champ) << p.W << " up the picture";
        EXPECT_LT(p.H * e, champ * p.largeur / p.hauteur) << p.H << " across the picture";
        if (e < parLesExtents) { // lowered no more than needed: one extent fills nine tenths
            EXPECT_NEAR(std::max(p.W * e / champ, p.H * e / (champ * p.largeur / p.hauteur)), 0.9, 1e-5) << p.W;
        }
    }
    OpenGlAssemblage::etat().LargeurAssemblages = 422.5;

    // The next drawing is centred by the last H and spaced by the wider S.
    OpenGlAssemblage::etat().HauteurAssemblages = 200;
    EnregistreurNomme d2;
    OpenGlAssemblage::Dessine_Assemblages_Detectes(d2);
    EXPECT_NEAR(d2.sous(OpenGlAssemblage::NomOutil).front().z(), -100, 1e-3);
    const auto premier = d2.sous(OpenGlAssemblage::Nom_Composant_Candidat(1, 1));
    EXPECT_NEAR(premier.front().origin().y(), 102.5 * 4 / 2 - 102.5, 1e-3);
    EXPECT_DOUBLE_EQ(OpenGlAssemblage::etat().LargeurAssemblages, 102.5 * 5);
}

TEST_F(VueAssemblages, GreenWhenExistingRedUnderTheMouseAndTheToolTip)
{
    auto couleurDe = [](EnregistreurNomme& d, int nom) { return d.sous(nom).front().colour; };
    const Couleur porte = Fonction::Couleur_OLE_Vers_RGB(settings().Couleur_Porte_Outil);
    const QVector3D vert(OpenGlAssemblage::VertExistant[0], OpenGlAssemblage::VertExistant[1],
                         OpenGlAssemblage::VertExistant[2]);
    const QVector3D rouge(OpenGlAssemblage::RougeSelection[0], OpenGlAssemblage::RougeSelection[1],
                          OpenGlAssemblage::RougeSelection[2]);

    EnregistreurNomme d;
    OpenGlAssemblage::Dessine_Vue_Assemblages(d);
    EXPECT_EQ(couleurDe(d, OpenGlAssemblage::Nom_Composant_Candidat(1, 1)), vert);
    EXPECT_EQ(couleurDe(d, OpenGlAssemblage::Nom_Composant_Candidat(1, 2)), vert);
    EXPECT_EQ(couleurDe(d, OpenGlAssemblage::Nom_Composant_Candidat(3, 1)), QVector3D(porte.R, porte.G, porte.B));
    EXPECT_TRUE(OpenGlAssemblage::etat().InfoBulle.isEmpty());

    // The component under the mouse in red, even in an existing candidate;
    // its name becomes the tool tip.
    OpenGlAssemblage::etat().NomSelectionne = OpenGlAssemblage::Nom_Composant_Candidat(1, 2);
    EnregistreurNomme d2;
    OpenGlAssemblage::Dessine_Vue_Assemblages(d2);
    EXPECT_EQ(couleurDe(d2, OpenGlAssemblage::Nom_Composant_Candidat(1, 2)), rouge);
    EXPECT_EQ(couleurDe(d2, OpenGlAssemblage::Nom_Composant_Candidat(1, 1)), vert);
    EXPECT_EQ(OpenGlAssemblage::etat().InfoBulle, "CONE");

    // Over the cutter: its name.
    OpenGlAssemblage::etat().NomSelectionne = OpenGlAssemblage::NomOutil;
    EnregistreurNomme d3;
    OpenGlAssemblage::Dessine_Vue_Assemblages(d3);
    EXPECT_EQ(OpenGlAssemblage::etat().InfoBulle, "T2");
}

TEST_F(VueAssemblages, TheCurrentSelectionDecidesWhatIsDrawn)
{
    ToolListe& lib = Librairie();
    // No cutter current: no candidate, whatever the list holds.
    lib.Sel_Tool = 0;
    EnregistreurNomme vide;
    OpenGlAssemblage::Dessine_Vue_Assemblages(vide);
    EXPECT_TRUE(vide.of(OpenGL::PieceDessinee::Band).empty());
    EXPECT_EQ(OpenGlAssemblage::TableNoms().size(), 2u); // none and the cutter

    // A cutter current without candidates: the cutter alone, with its labels.
    lib.Sel_Tool = 1;
    AssemblageDetection::reset();
    EnregistreurNomme seul;
    OpenGlAssemblage::Dessine_Vue_Assemblages(seul);
    EXPECT_FALSE(seul.of(OpenGL::PieceDessinee::Band).empty());
    EXPECT_FALSE(seul.of(OpenGL::PieceDessinee::Label).empty());
    EXPECT_TRUE(seul.sous(OpenGlAssemblage::NomOutil).empty()); // not pickable

    // A library assembly current: exploded, each component named with its
    // position and the assembly, none of them a candidate.
    const Tool a = assemblage({1, 2});
    lib.Sel_Tool = 0;
    lib.Sel_Assm = lib.addTool(a);
    EnregistreurNomme eclate;
    OpenGlAssemblage::Dessine_Vue_Assemblages(eclate);
    const auto& table = OpenGlAssemblage::TableNoms();
    ASSERT_EQ(table.size(), 4u);
    EXPECT_EQ(table[3].genre, PieceNommee::ComposantAssemblage);
    EXPECT_EQ(table[3].assemblage, lib.Sel_Assm);
    EXPECT_EQ(table[3].position, 2);
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(2), 0);
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(3), 0);
    // Scaled and turned by the camera: the second component stands the
    // first one's height + 30 above it.
    EXPECT_FALSE(eclate.sous(OpenGlAssemblage::NomOutil).empty());
    const QVector3D pince = eclate.sous(2).front().origin();
    const QVector3D cone = eclate.sous(3).front().origin();
    EXPECT_NEAR((cone - pince).length() / OpenGL::vue().Echelle, 90, 0.01);
    EXPECT_DOUBLE_EQ(OpenGlAssemblage::etat().HauteurAssemblages, 330);
}

TEST_F(VueAssemblages, ManyCandidatesKeepNamesOfTheirOwn)
{
    for (int i = 4; i <= 150; ++i)
        ajouter({1}, false);
    EnregistreurNomme d;
    OpenGlAssemblage::Dessine_Vue_Assemblages(d);
    std::map<int, int> parNom;
    for (int i = 1; i <= 150; ++i) {
        const int nom = OpenGlAssemblage::Nom_Composant_Candidat(i, 1);
        ASSERT_GT(nom, 1);
        EXPECT_TRUE(parNom.emplace(nom, i).second) << "candidates " << parNom[nom] << " and " << i;
        EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(nom), i);
    }
    EXPECT_NE(OpenGlAssemblage::Nom_Composant_Candidat(120, 1), OpenGlAssemblage::Nom_Composant_Candidat(20, 1));
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(0), 0);
    EXPECT_EQ(OpenGlAssemblage::Candidat_Du_Nom(100000), 0);
}

TEST_F(VueAssemblages, MouseKeysAndDoubleClick)
{
    using OpenGlAssemblage::Souris;
    auto& e = OpenGlAssemblage::etat();
    auto& v = OpenGL::vue();
    // No button: pick; the position is not kept.
    EXPECT_TRUE(Souris(0, false, 50, 50));
    EXPECT_FALSE(Souris(0, true, 50, 50));
    EXPECT_FLOAT_EQ(v.SourisX, 0);
    // Left drag: 60 mm along the larger move.
    EXPECT_FALSE(Souris(1, true, 10, 10));
    EXPECT_FLOAT_EQ(e.DecalageVueY, 0);
    Souris(1, false, 30, 15);
    EXPECT_FLOAT_EQ(e.DecalageVueZ, 60);
    Souris(1, false, 20, 18);
    EXPECT_FLOAT_EQ(e.DecalageVueZ, 0);
    Souris(1, false, 21, 30);
    EXPECT_FLOAT_EQ(e.DecalageVueY, -60);
    Souris(1, false, 21, 20);
    EXPECT_FLOAT_EQ(e.DecalageVueY, 0);
    Souris(1, true, 100, 20); // with Shift: the position only
    EXPECT_FLOAT_EQ(e.DecalageVueZ, 0);
    EXPECT_FLOAT_EQ(v.SourisX, 100);
    // Right drag zooms, never below 0.
    v.Echelle = 0.001f;
    Souris(2, false, 100, 10);
    EXPECT_FLOAT_EQ(v.Echelle, 0.001f - 0.00002f);
    Souris(2, false, 100, 40);
    EXPECT_FLOAT_EQ(v.Echelle, 0.001f);
    v.Echelle = 0.00001f;
    Souris(2, false, 100, 0);
    EXPECT_FLOAT_EQ(v.Echelle, 0.00001f);

    // "I" does nothing, "i" sets the iso view (and keeps it).
    EXPECT_FALSE(OpenGlAssemblage::Touche('I'));
    EXPECT_FALSE(OpenGL::VueIso());
    EXPECT_TRUE(OpenGlAssemblage::Touche('i'));
    EXPECT_TRUE(OpenGL::VueIso());
    EXPECT_TRUE(OpenGlAssemblage::Touche('i'));
    EXPECT_TRUE(OpenGL::VueIso());

    // Double click: 0.001, no pan, no iso, then the fit.
    e.DecalageVueY = 120;
    e.DecalageVueZ = -60;
    e.HauteurAssemblages = 600;
    e.LargeurAssemblages = 0;
    OpenGlAssemblage::Reinitialise_Vue();
    EXPECT_FLOAT_EQ(v.Echelle, 0.0005f);
    EXPECT_FLOAT_EQ(v.EchelleReference, 0.001f);
    EXPECT_FLOAT_EQ(e.DecalageVueY, 0);
    EXPECT_FLOAT_EQ(e.DecalageVueZ, 0);
    EXPECT_FALSE(OpenGL::VueIso());
}

} // namespace
