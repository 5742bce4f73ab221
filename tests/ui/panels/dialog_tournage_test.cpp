// The turning tool window, offscreen: filling from a turning tool and the
// handlers writing into the edited cutter only while it is still that tool.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "model/lecture_pluglist_v33.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "ui/main/chargement_outil.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/chargement_outil_tournage.h"
#include "ui/panels/dialogtournage.h"
#include "ui/panels/dialogtournage_images.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSet>

namespace {

class Tournage : public ::testing::Test {
protected:
    void SetUp() override
    {
        sauve = Librairie();
        ToolListe& lib = Librairie();
        lib.NB_Tool = 1;
        lib.Cutters.resize(1);
        Cutter& c = lib.Cutters[1];
        c.TypeTool = 2;
        c.UID = "t1";
        c.NbInsert = 1;
        c.Insert.resize(1);
        c.Insert[1].Type = "C";
        c.Insert[1].ICDiameter = 12.7f;
        c.LatheHolder.A = 25;
        c.LatheHolder.B = 25;
        c.LatheHolder.L = 125;
        Chargement_outil::OutilTournageCourant() = 0;
        LECTURE_PLUGLIST_V33::reset();
    }
    void TearDown() override
    {
        Librairie() = sauve;
        Chargement_outil::OutilTournageCourant() = 0;
        LECTURE_PLUGLIST_V33::reset();
    }
    Cutter& outil() { return Librairie().Cutters[1]; }
    static void valider(QComboBox* c, const QString& cle, DialogTournage& d, void (DialogTournage::*h)())
    {
        c->setCurrentIndex(c->findData(cle));
        (d.*h)();
    }
    static void taper(QLineEdit* e, const QString& texte, DialogTournage& d, void (DialogTournage::*h)())
    {
        e->setText(texte);
        (d.*h)();
    }
    ScriptedUi ui;
    ToolListe sauve;
};

} // namespace

TEST_F(Tournage, FillsWithDefaultsAndEditsTheTool)
{
    DialogTournage d;
    d.Remplir(1);
    Cutter& c = outil();
    EXPECT_EQ(c.LatheHolder.Type, 1);
    EXPECT_EQ(d.ImageComboTypeBarre->currentIndex(), 0);
    EXPECT_EQ(d.ImageComboTypeSupport->currentData().toString(), "L");
    EXPECT_EQ(d.IsoSupport[9]->text(), "K");
    // ISO 1832: the size is the cutting edge (12.9 mm for C of IC 12.7), not the circle.
    EXPECT_EQ(d.IsoPlaquette[4]->text(), "12");

    d.ImageComboTypeSupport->setCurrentIndex(d.ImageComboTypeSupport->findData("F"));
    d.ImageComboTypeSupport_Validate();
    EXPECT_FLOAT_EQ(c.LatheHolder.LeadAngle, -1.f);
    EXPECT_EQ(d.TextAngleMontage->text(), "91");

    d.TextDimensionL->setText("12,5");
    d.TextDimensionL_Validate();
    EXPECT_FLOAT_EQ(c.LatheHolder.L, 12.f);
    EXPECT_FLOAT_EQ(c.TotalLen, 12.f);
}

TEST_F(Tournage, UnknownShapeKeepsTheLetterAndFillsTheRest)
{
    Librairie().Cutters[1].Insert[1].Type = "Q";
    DialogTournage d;
    d.Remplir(1);
    EXPECT_EQ(d.ImageComboTypePlaquette->currentIndex(), -1);
    EXPECT_EQ(Librairie().Cutters[1].Insert[1].Type, "Q");
    EXPECT_EQ(d.IsoSupport[6]->text(), "25");
}

TEST_F(Tournage, NoEditedToolChangesNothing)
{
    DialogTournage d;
    d.Remplir(0);
    d.TextDimensionL->setText("99");
    d.TextDimensionL_Validate();
    EXPECT_FLOAT_EQ(Librairie().Cutters[1].LatheHolder.L, 125.f);
    // After a renumbering the index names another tool: nothing is edited.
    d.Remplir(1);
    Librairie().Cutters[1].UID = "other";
    d.TextDimensionL_Validate();
    EXPECT_FLOAT_EQ(Librairie().Cutters[1].LatheHolder.L, 125.f);
    d.IsoPlaquette[0]->setText("c");
    d.CommandUpRef_Click();
    // The boxes still hold the tool filled before; the button only updates its box.
    EXPECT_EQ(d.TextIDPlaquette->text(), QStringLiteral("CNUN-12-0000-F"));
    EXPECT_EQ(Librairie().Cutters[1].Insert[1].ID, "");
}

TEST_F(Tournage, FillingShowsDefaultsAndLengthsInTheToolsUnit)
{
    Cutter& c = outil();
    c.Unit = "IN";
    c.LatheHolder.L = 127;
    c.LatheHolder.Type = 2;
    c.Insert[1].CornerRadius = 0.8f;
    c.Insert[1].Comment = "";
    c.PtDec = {25.4, -12.7, 0};
    DialogTournage d;
    d.TextCommentairePlaquette->setText("earlier");
    d.Remplir(1);
    // Missing letters written back and selected.
    EXPECT_EQ(QStringList({c.Insert[1].Tolerance, c.Insert[1].SectionType, c.Insert[1].EdgeType,
                           c.Insert[1].CuttingDirection})
                  .join(","),
              "U,N,F,N");
    EXPECT_EQ(d.ImageComboTolerance->currentData().toString(), "U");
    EXPECT_EQ(d.ImageComboSectionPlaquette->currentData().toString(), "N");
    EXPECT_EQ(d.ImageComboAreteCoupe->currentData().toString(), "F");
    EXPECT_EQ(d.ImageComboSensCoupe->currentData().toString(), "N");
    EXPECT_EQ(d.ImageComboFixationPlaquette->currentData().toString(), "C");
    EXPECT_EQ(d.ImageComboTypeBarre->currentData().toString(), "R");
    // Filling is no change: no modified mark.
    EXPECT_EQ(ui.captionText, "");
    // Inch lengths shown divided by 25.4; the box 7 code stays in millimetres.
    EXPECT_EQ(d.TextDimensionL->text(), "5");
    EXPECT_EQ(d.TextDecHolder[0]->text(), "1");
    EXPECT_EQ(d.TextDecHolder[1]->text(), "-0.5");
    EXPECT_EQ(d.IsoPlaquette[6]->text(), "08");
    // An empty comment leaves the box as it was.
    EXPECT_EQ(d.TextCommentairePlaquette->text(), "earlier");
    // Round bar: the picture of style L and bar 2.
    EXPECT_EQ(d.imageOutil, "L2");
    EXPECT_FALSE(d.PictureOutil->pixmap().isNull());

    // Typed inches are stored in millimetres.
    taper(d.TextDimensionA, "1", d, &DialogTournage::TextDimensionA_Validate);
    EXPECT_FLOAT_EQ(c.LatheHolder.A, 25.4f);
    taper(d.TextDecHolder[2], "2", d, &DialogTournage::TextDecHolder_Validate);
    EXPECT_DOUBLE_EQ(c.PtDec.Z, 50.8);
    EXPECT_DOUBLE_EQ(c.PtDec.X, 25.4);
    // Each change marks the library modified.
    EXPECT_TRUE(ui.captionText.endsWith(" *"));
}

TEST_F(Tournage, InsertFieldsOnAToolWithoutInsert)
{
    Cutter& c = outil();
    c.NbInsert = 0;
    c.Insert.resize(0);
    DialogTournage d;
    d.TextRayonBec->setText("left");
    d.Remplir(1);
    // Without insert the insert boxes keep what they showed.
    EXPECT_EQ(d.TextRayonBec->text(), "left");
    EXPECT_EQ(d.ImageComboTypePlaquette->currentIndex(), -1);

    taper(d.TextRayonBec, "0.4", d, &DialogTournage::TextRayonBec_Validate);
    ASSERT_EQ(c.NbInsert, 1);
    EXPECT_FLOAT_EQ(c.Insert[1].CornerRadius, 0.4f);
    EXPECT_EQ(d.IsoPlaquette[6]->text(), "04");

    // The shape builds the geometry and the meshes; both code rows follow.
    valider(d.ImageComboTypePlaquette, "S", d, &DialogTournage::ImageComboTypePlaquette_Validate);
    EXPECT_EQ(c.Insert[1].Type, "S");
    EXPECT_FLOAT_EQ(c.Insert[1].Angle, 90.f);
    EXPECT_EQ(d.IsoPlaquette[0]->text(), "S");
    EXPECT_EQ(d.IsoSupport[2]->text(), "S");
    EXPECT_GT(c.SolidCut.NbFacet, 0);
    // The shape's corner angle and edge length show at once.
    EXPECT_EQ(d.TextAnglePlaquette->text(), "90");
    taper(d.TextCercleInscrit, "12.7", d, &DialogTournage::TextCercleInscrit_Validate);
    EXPECT_EQ(d.TextLgArete->text(), "12.7");
    EXPECT_EQ(d.IsoPlaquette[4]->text(), "12");
    valider(d.ImageComboTypePlaquette, "T", d, &DialogTournage::ImageComboTypePlaquette_Validate);
    EXPECT_EQ(d.TextAnglePlaquette->text(), "60");
    EXPECT_TRUE(d.TextLgArete->text().startsWith("21.99")) << d.TextLgArete->text().toStdString();
    EXPECT_EQ(d.IsoPlaquette[4]->text(), "22");
    valider(d.ImageComboTypePlaquette, "S", d, &DialogTournage::ImageComboTypePlaquette_Validate);

    // The two clearance lists write letter and angle.
    valider(d.ImageComboDepouillePlaquette, "C", d, &DialogTournage::ImageComboDepouillePlaquette_Validate);
    EXPECT_FLOAT_EQ(c.Insert[1].SideAngle, 7.f);
    EXPECT_EQ(d.IsoPlaquette[1]->text(), "C");
    valider(d.ImageComboDepouilleHolder, "P", d, &DialogTournage::ImageComboDepouilleHolder_Validate);
    EXPECT_EQ(c.LatheHolder.SideAngleSymbole, "P");
    EXPECT_FLOAT_EQ(c.LatheHolder.SideAngle, 11.f);
    EXPECT_EQ(d.IsoSupport[4]->text(), "P");

    // Relief angle: resulting angle 90 - (lead + relief).
    valider(d.ImageComboTypeSupport, "F", d, &DialogTournage::ImageComboTypeSupport_Validate);
    taper(d.TextRA, "6", d, &DialogTournage::TextRA_Validate);
    EXPECT_FLOAT_EQ(c.LatheHolder.ReliefAngle, 6.f);
    EXPECT_EQ(d.TextAngleMontage->text(), "85");
    // A style without picture shows none.
    valider(d.ImageComboTypeSupport, "V", d, &DialogTournage::ImageComboTypeSupport_Validate);
    EXPECT_EQ(d.imageOutil, "");
    EXPECT_TRUE(d.PictureOutil->pixmap().isNull());
}

TEST_F(Tournage, ZeroEditedToolChangesNoToolButTheButtonsFillTheirBoxes)
{
    DialogTournage d;
    d.Remplir(1);
    // Another element displayed: the element display sets the index to 0.
    Chargement_outil::OutilTournageCourant() = 0;
    ui.captionText.clear();
    taper(d.TextDimensionA, "40", d, &DialogTournage::TextDimensionA_Validate);
    taper(d.TextIDHolder, "X", d, &DialogTournage::TextIDHolder_Validate);
    valider(d.ImageComboFixationPlaquette, "S", d, &DialogTournage::ImageComboFixationPlaquette_Validate);
    taper(d.TextRayonBec, "2", d, &DialogTournage::TextRayonBec_Validate);
    const Cutter& c = outil();
    EXPECT_FLOAT_EQ(c.LatheHolder.A, 25.f);
    EXPECT_EQ(c.LatheHolder.ID, "");
    EXPECT_EQ(c.LatheHolder.ClampStyle, "C");
    EXPECT_FLOAT_EQ(c.Insert[1].CornerRadius, 0.f);
    EXPECT_EQ(ui.captionText, "");
    d.CommandUpRefHolder_Click();
    // The seat size is the insert's size code (a C insert of IC 12.7: 12).
    EXPECT_EQ(d.TextIDHolder->text(), "CCLNN252500K12");
    EXPECT_EQ(c.LatheHolder.ID, "");
}

TEST_F(Tournage, TreeRebuildDropsAToolThatWasRenumbered)
{
    DialogTournage d;
    d.Remplir(1);
    // A paste renumbers: index 1 now holds another tool.
    Librairie().Cutters[1].UID = "pasted";
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_EQ(d.edite.index, 0);
    EXPECT_EQ(Chargement_outil::OutilTournageCourant(), 0);
    // Even once the index names the first tool again, nothing is edited.
    Librairie().Cutters[1].UID = "t1";
    Chargement_outil::OutilTournageCourant() = 1;
    taper(d.TextDimensionB, "32", d, &DialogTournage::TextDimensionB_Validate);
    EXPECT_FLOAT_EQ(outil().LatheHolder.B, 25.f);
    // A rebuild that leaves the tool in place keeps it.
    d.Remplir(1);
    Chargement_outil::Remplir_Arbre_Librairie();
    EXPECT_EQ(d.edite.index, 1);
}

TEST_F(Tournage, ConnectionPickerOffersEnumPlugsAndAppliesTheChoice)
{
    ListePlug& pl = PlugList();
    pl.NbPlug = 3;
    pl.Plug.resize(3);
    pl.Plug[1].Name = "HSK63";
    pl.Plug[1].Kind = 1;
    pl.Plug[2].Name = "VDI30";
    pl.Plug[2].Kind = 4;
    pl.Plug[2].Value = 30;
    pl.Plug[2].NbValue = 2;
    pl.Plug[2].Values.resize(2);
    pl.Plug[2].Values[1] = 16;
    pl.Plug[2].Values[2] = 20;
    pl.Plug[2].Min = 16;
    pl.Plug[2].Max = 20;
    pl.Plug[3].Name = "VDI40";
    pl.Plug[3].Kind = 4;
    Cutter& c = outil();
    c.CpUp.Name = "OLD";
    c.CpUp.Type = "FORM";
    DialogTournage d;
    d.Remplir(1);
    EXPECT_EQ(d.TextComboLathe->text(), "OLD");
    EXPECT_EQ(d.IsoSupport[0]->text(), "OLD");

    d.TextComboLathe_Click();
    QStringList items;
    for (int i = 0; i < d.ComboPlugLathe->count(); ++i) items << d.ComboPlugLathe->itemText(i);
    EXPECT_EQ(items.join("|"), "|OLD|VDI30|VDI40");
    EXPECT_FALSE(d.ComboPlugLathe->isHidden());
    EXPECT_EQ(d.ComboPlugLathe->currentText(), "OLD");

    // Leaving the picker unchanged writes nothing.
    d.ComboPlugLathe_LostFocus();
    EXPECT_EQ(c.CpUp.Type, "FORM");

    d.ComboPlugLathe->setCurrentIndex(2);
    d.ComboPlugLathe_LostFocus();
    EXPECT_EQ(d.TextComboLathe->text(), "VDI30");
    EXPECT_TRUE(d.ComboPlugLathe->isHidden()); // the text box changed
    EXPECT_EQ(c.CpUp.Name, "VDI30");
    EXPECT_EQ(c.CpUp.Type, "ENUM");
    ASSERT_EQ(c.CpUp.NbDiam, 2);
    EXPECT_FLOAT_EQ(c.CpUp.ListDiam[2], 20.f);
    EXPECT_FLOAT_EQ(c.CpUp.Diam, 30.f);
    EXPECT_FLOAT_EQ(c.CpUp.MaxDiam, 20.f);

    // A name the plug list does not hold empties the name and the kind.
    d.TextComboLathe_Click();
    d.ComboPlugLathe->setEditText("nowhere");
    d.ComboPlugLathe_LostFocus();
    EXPECT_EQ(d.TextComboLathe->text(), "nowhere");
    EXPECT_EQ(c.CpUp.Name, "");
    EXPECT_EQ(c.CpUp.Type, "");
}

TEST_F(Tournage, DisplayHookOpensOneWindowOverTheSelectedTool)
{
    Librairie().Sel_Tool = 1;
    DialogTournage* d = DialogTournage::Afficher(nullptr, 1);
    ASSERT_EQ(DialogTournage::instance(), d);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowTitle(), Ressource::MyLoadResString(5401));
    EXPECT_EQ(Chargement_outil::OutilTournageCourant(), 1);
    EXPECT_EQ(d->IsoSupport[9]->text(), "K");
    // Shown again: the same window, filled again.
    outil().LatheHolder.L = 150;
    EXPECT_EQ(DialogTournage::Afficher(nullptr, 1), d);
    EXPECT_EQ(d->TextDimensionL->text(), "150");
    // The code routines over an index.
    d->IsoSupport[9]->clear();
    Chargement_outil::Remplir_Codes_ISO_Porte_Plaquette(1);
    EXPECT_EQ(d->IsoSupport[9]->text(), "M");
    d->chkOnTop->setChecked(true);
    d->chkOnTop_Click();
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d->windowFlags() & Qt::Tool);
    d->close(); // closing unloads the window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(DialogTournage::instance(), nullptr);
    // Nothing happens while it is closed.
    Chargement_outil::Remplir_Dialog_Tournage(1);
}

TEST(TournageImages, EveryListKeyHasItsOwnPicture)
{
    using namespace Images_Tournage;
    const struct {
        Liste liste;
        const char* cles;
    } listes[] = {
        {Liste::TypePlaquette, "ABCDEHKLMOPRSTVW"}, {Liste::SectionPlaquette, "XJCHBUQTWGMAFRN"},
        {Liste::AreteCoupe, "EFKPST"},              {Liste::SensCoupe, "RLN"},
        {Liste::Fixation, "CDMKPSW"},
    };
    auto vide = [](const QImage& i) {
        for (int y = 0; y < i.height(); ++y)
            for (int x = 0; x < i.width(); ++x)
                if (qAlpha(i.pixel(x, y)) != 0) return false;
        return true;
    };
    for (const auto& l : listes) {
        QSet<QByteArray> vues;
        for (const char* k = l.cles; *k; ++k) {
            const QImage i = Image(l.liste, QString(QChar(*k)), 32).toImage();
            EXPECT_FALSE(vide(i)) << int(l.liste) << *k;
            const QByteArray octets(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
            EXPECT_FALSE(vues.contains(octets)) << int(l.liste) << *k << " looks like another key";
            vues.insert(octets);
        }
        EXPECT_TRUE(vide(Image(l.liste, "?", 32).toImage()));
    }
    // Holder pictures: 20 styles x 2 bar types, all different; none for the others.
    QSet<QByteArray> vues;
    for (QChar s : QStringLiteral("ABDEFGHJKLMNPQRSTUXZ"))
        for (int t : {1, 2}) {
            const QString cle = QString(s) + QString::number(t);
            const QImage i = Image_Support(cle).toImage();
            ASSERT_FALSE(i.isNull()) << cle.toStdString();
            EXPECT_FALSE(vide(i)) << cle.toStdString();
            const QByteArray octets(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
            EXPECT_FALSE(vues.contains(octets)) << cle.toStdString();
            vues.insert(octets);
        }
    for (const char* k : {"C1", "V2", "W1", "L3", "L0", "L", ""}) EXPECT_TRUE(Image_Support(k).isNull()) << k;
    EXPECT_FALSE(vide(Image_Chanfrein(1, 40).toImage()));
    EXPECT_FALSE(vide(Image_Chanfrein(2, 40).toImage()));
}
