// The assembly search window on a real display (a virtual X server): a
// picture of a cutter with its candidates, one existing in green and one
// under the mouse in red, written to the build's screenshots folder; and the
// picking of components by moving the mouse and clicking, on a list of 150
// candidates, adding exactly the candidate under the mouse to the library
// and its tree.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "geometry/view/dessin_enregistre.h"
#include "geometry/view/opengl.h"
#include "geometry/view/openglassemblage.h"
#include "model/assemblagedetection.h"
#include "support/assemblagedetection_demo.h"
#include "model/library.h"
#include "ui/assemblage/frmassemblage.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMatrix4x4>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <optional>

using namespace AssemblageDetection;

namespace {

// Lets the window system show the window and draw a few frames (bounded).
void laisserDessiner(QWidget& w)
{
    for (int i = 0; i < 300; ++i) {
        QCoreApplication::processEvents();
        if (w.windowHandle() && w.windowHandle()->isExposed() && i > 20)
            break;
        QThread::msleep(10);
    }
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// The recording back end that notes each piece's name.
class Enregistreur : public OpenGL::DessinEnregistre, public OpenGlAssemblage::Nommage {
public:
    std::vector<int> noms;
    void nommer(int nom) override
    {
        noms.resize(pieces.size(), courant_);
        courant_ = nom;
    }

private:
    int courant_ = 0;
};

// Where on the picture the middle of the first band drawn under a name
// stands: the drawing recorded, then projected as the view projects it.
std::optional<QPoint> ouEst(const QWidget& vue, int nom)
{
    Enregistreur d;
    OpenGlAssemblage::Dessine_Vue_Assemblages(d);
    d.noms.resize(d.pieces.size(), 0);
    for (size_t i = 0; i < d.pieces.size(); ++i) {
        const OpenGL::PieceDessinee& p = d.pieces[i];
        if (d.noms[i] != nom || p.genre != OpenGL::PieceDessinee::Band)
            continue;
        QMatrix4x4 projection;
        projection.perspective(1.0f, float(vue.width()) / float(vue.height()), 1.0f, 100.0f);
        QMatrix4x4 camera;
        camera.lookAt(QVector3D(10, 0, 0), QVector3D(0, 0, 0), QVector3D(0, 0, 1));
        const QVector3D ndc = (projection * camera * p.matrix).map(QVector3D(0, 0, float(p.c / 2)));
        return QPoint(int(std::lround((ndc.x() + 1) / 2 * vue.width())),
                      int(std::lround((1 - ndc.y()) / 2 * vue.height())));
    }
    return std::nullopt;
}

// The point near where a name should be whose pick gives that name.
std::optional<QPoint> pointDuNom(PictureAssemblage& vue, int nom)
{
    const std::optional<QPoint> centre = ouEst(vue, nom);
    if (!centre)
        return std::nullopt;
    for (int r = 0; r <= 6; ++r)
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const QPoint p = *centre + QPoint(dx, dy);
                if (vue.nomSous(p.x(), p.y()) == nom)
                    return p;
            }
    return std::nullopt;
}

void souris(QWidget& w, QEvent::Type type, const QPoint& p, Qt::MouseButton bouton, Qt::MouseButtons boutons)
{
    QMouseEvent e(type, QPointF(p), w.mapToGlobal(QPointF(p)), bouton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void survoler(QWidget& w, const QPoint& p) { souris(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }

void cliquer(QWidget& w, const QPoint& p)
{
    souris(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    souris(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
}

// Pixels of a dominant red, of a dominant green.
int pixelsRouges(const QImage& im)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            n += c.redF() > 0.4 && c.greenF() < 0.35 * c.redF() && c.blueF() < 0.45 * c.redF();
        }
    return n;
}

int pixelsVerts(const QImage& im)
{
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QColor c = im.pixelColor(x, y);
            n += c.greenF() > 0.25 && c.redF() < 0.4 * c.greenF() && c.blueF() < 0.4 * c.greenF();
        }
    return n;
}

class FenetreAssemblageGl : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        Ressource::Charger_Lexique();
        AssemblageDetection::reset();
        OpenGL::resetVue();
        OpenGlAssemblage::reset();
    }
    void TearDown() override
    {
        delete FrmAssemblage::existante();
        AssemblageDetection::reset();
        OpenGlAssemblage::reset();
        OpenGL::resetVue();
        model::reset();
        resetSettings();
    }

    // The small search library with components given sizes to be seen.
    static void bibliotheque(int frettages)
    {
        Demo::Bibliotheque_Essai();
        Demo::Ajouter_Frettages(frettages);
        ToolListe& lib = model::library();
        for (int i = 1; i <= lib.Holders.count(); ++i) {
            Holder& h = lib.Holders[i];
            h.CpDn.Diam = 32 + 4 * (i % 3);
            h.CpUp.Diam = 50;
        }
        lib.Sel_Tool = 1;
    }

    // Opens the window from the Edit menu and searches at a level.
    static FrmAssemblage* ouvrir(TALLEMO_FRM& fenetre, const char* niveau)
    {
        fenetre.action("mnuAssemblage")->trigger();
        FrmAssemblage* f = FrmAssemblage::existante();
        if (!f)
            return nullptr;
        // Without a window manager "maximised" gives no size: one of a screen.
        f->setWindowState(Qt::WindowNoState);
        f->resize(1200, 900);
        laisserDessiner(*f);
        f->ComboNiveauAssemblage->setEditText(QString::fromLatin1(niveau));
        f->Assemblage->click();
        laisserDessiner(*f);
        return f;
    }
};

TEST_F(FenetreAssemblageGl, PictureOfACutterAndItsCandidates)
{
    bibliotheque(1);
    TALLEMO_FRM fenetre;
    FrmAssemblage* f = ouvrir(fenetre, "2");
    ASSERT_TRUE(f);
    auto* vue = qobject_cast<PictureAssemblage*>(f->PictureAssemblage);
    ASSERT_TRUE(vue) << "no OpenGL view";
    ASSERT_EQ(AssemblagesDetectes().NbAssemblage, 6);

    // One existing: the second is added.
    ASSERT_GT(Ajouter_Assemblage_Librairie(2), 0);
    f->PictureAssemblage_Paint();
    laisserDessiner(*f);
    const QImage avant = f->grab().toImage();
    EXPECT_GT(pixelsVerts(avant), 50);
    const int rougesAvant = pixelsRouges(avant);

    // The mouse over the basic holder of the fourth.
    const int nom = OpenGlAssemblage::Nom_Composant_Candidat(4, 2);
    ASSERT_GT(nom, 0);
    const std::optional<QPoint> p = pointDuNom(*vue, nom);
    ASSERT_TRUE(p) << "candidate 4 not found on the picture";
    survoler(*vue, *p);
    EXPECT_EQ(OpenGlAssemblage::etat().NomSelectionne, nom);
    const int composant = AssemblagesDetectes().Assemblage[4].HolderList[2];
    EXPECT_EQ(vue->toolTip(), model::library().Holders[composant].Ident);
    laisserDessiner(*f);

    const QImage image = f->grab().toImage();
    const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
    QDir().mkpath(dossier);
    EXPECT_TRUE(image.save(dossier + QStringLiteral("assembly_search.png")));
    EXPECT_GT(pixelsRouges(image), rougesAvant + 50);
    EXPECT_GT(pixelsVerts(image), 50);

    // Over the cutter: its name.
    const std::optional<QPoint> outil = pointDuNom(*vue, OpenGlAssemblage::NomOutil);
    ASSERT_TRUE(outil);
    survoler(*vue, *outil);
    EXPECT_EQ(vue->toolTip(), "FRAISE D12");
    // Over nothing: the hint again.
    survoler(*vue, QPoint(2, 2));
    EXPECT_EQ(OpenGlAssemblage::etat().NomSelectionne, 0);
    EXPECT_EQ(vue->toolTip(), Ressource::MyLoadResString(7006));
}

// No window manager maximises the window here: it takes the available
// screen itself. Pictures at that size in French and English.
TEST_F(FenetreAssemblageGl, OpensOnTheWholeAvailableScreen)
{
    bibliotheque(1);
    for (int langue : {1036, 1033}) {
        settings().MYLangId = langue;
        Ressource::Charger_Lexique();
        TALLEMO_FRM fenetre;
        fenetre.action("mnuAssemblage")->trigger();
        FrmAssemblage* f = FrmAssemblage::existante();
        ASSERT_TRUE(f);
        laisserDessiner(*f);
        const QRect ecran = f->screen()->availableGeometry();
        EXPECT_EQ(f->frameGeometry().size().expandedTo(f->size()), ecran.size())
            << f->width() << "x" << f->height() << " on " << ecran.width() << "x" << ecran.height();
        const QString dossier = QStringLiteral(TALLEMO_BINARY_DIR "/screenshots/");
        QDir().mkpath(dossier);
        EXPECT_TRUE(f->grab().toImage().save(
            dossier + QStringLiteral("assembly_window_%1.png").arg(langue == 1036 ? "fr" : "en")));
        delete f;
    }
}

TEST_F(FenetreAssemblageGl, PickingTellsApartCandidatesBeyondNinetyNine)
{
    settings().Limite_Affichage = 1000;
    bibliotheque(149);
    TALLEMO_FRM fenetre;
    FrmAssemblage* f = ouvrir(fenetre, "1");
    ASSERT_TRUE(f);
    auto* vue = qobject_cast<PictureAssemblage*>(f->PictureAssemblage);
    ASSERT_TRUE(vue) << "no OpenGL view";
    ASSERT_EQ(AssemblagesDetectes().NbAssemblage, 150);
    ToolListe& lib = model::library();
    ASSERT_EQ(lib.NB_Assm, 0);
    EXPECT_EQ(fenetre.TreeViewTOOL->noeud("Assm_1"), nullptr);

    for (int candidat : {1, 120}) {
        // Close enough to see the column, panned onto it.
        auto& e = OpenGlAssemblage::etat();
        OpenGL::vue().Echelle = 0.0002f;
        e.DecalageVueY = float(candidat * e.EcartAssemblages - e.EcartAssemblages * 151 / 2.0);
        f->PictureAssemblage_Paint();
        laisserDessiner(*f);

        const int nom = OpenGlAssemblage::Nom_Composant_Candidat(candidat, 1);
        ASSERT_GT(nom, 1);
        const std::optional<QPoint> p = pointDuNom(*vue, nom);
        ASSERT_TRUE(p) << "candidate " << candidat << " not found on the picture";
        survoler(*vue, *p);
        ASSERT_EQ(OpenGlAssemblage::etat().NomSelectionne, nom);

        const int avant = lib.NB_Assm;
        cliquer(*vue, *p);
        ASSERT_EQ(lib.NB_Assm, avant + 1) << candidat;
        EXPECT_EQ(lib.Tools[lib.NB_Assm].Ident, AssemblagesDetectes().Assemblage[candidat].Ident);
        EXPECT_NE(fenetre.TreeViewTOOL->noeud(QStringLiteral("Assm_%1").arg(lib.NB_Assm)), nullptr);
        EXPECT_EQ(fenetre.TreeViewTOOL->noeud(QStringLiteral("Assm_%1").arg(lib.NB_Assm + 1)), nullptr);

        // A second click adds nothing.
        survoler(*vue, *p);
        cliquer(*vue, *p);
        EXPECT_EQ(lib.NB_Assm, avant + 1) << candidat;
        EXPECT_EQ(fenetre.TreeViewTOOL->noeud(QStringLiteral("Assm_%1").arg(lib.NB_Assm + 1)), nullptr);
    }
    // Exactly those two.
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(AssemblagesDetectes().Existe[i] != 0, i == 1 || i == 120) << i;

    // A drag that pans the view adds nothing on release, though a candidate
    // not yet added was under the mouse when it started.
    const int nb = lib.NB_Assm;
    OpenGlAssemblage::etat().NomSelectionne = OpenGlAssemblage::Nom_Composant_Candidat(121, 1);
    const QPoint depart(vue->width() / 2, vue->height() / 2);
    souris(*vue, QEvent::MouseButtonPress, depart, Qt::LeftButton, Qt::LeftButton);
    souris(*vue, QEvent::MouseMove, depart + QPoint(0, 40), Qt::NoButton, Qt::LeftButton);
    souris(*vue, QEvent::MouseButtonRelease, depart + QPoint(0, 40), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(lib.NB_Assm, nb);
}

} // namespace
