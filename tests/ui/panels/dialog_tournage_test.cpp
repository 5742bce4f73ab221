// The turning tool window, offscreen: filling from a turning tool and the
// handlers writing into the edited cutter only while it is still that tool.

#include <gtest/gtest.h>

#include "model/library.h"
#include "ui/panels/dialogtournage.h"

#include <QComboBox>
#include <QLineEdit>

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
    }
    void TearDown() override { Librairie() = sauve; }
    ToolListe sauve;
};

} // namespace

TEST_F(Tournage, FillsWithDefaultsAndEditsTheTool)
{
    DialogTournage d;
    d.Remplir(1);
    Cutter& c = Librairie().Cutters[1];
    EXPECT_EQ(c.LatheHolder.Type, 1);
    EXPECT_EQ(d.ImageComboTypeBarre->currentIndex(), 0);
    EXPECT_EQ(d.ImageComboTypeSupport->currentData().toString(), "L");
    EXPECT_EQ(d.IsoSupport[9]->text(), "K");
    EXPECT_EQ(d.IsoPlaquette[4]->text(), "13");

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
    EXPECT_EQ(d.TextIDPlaquette->text(), QStringLiteral("CNUN-13-0000-F"));
    EXPECT_EQ(Librairie().Cutters[1].Insert[1].ID, "");
}
