// PowerMill tool database cells that are no whole number: a text cell is read
// whole (a decimal comma where it uses one), and a text that is not wholly a
// number, or a value that is not finite or too large for its field, reads 0
// and is named (table / row / column and the value) in the read's one box.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam2/lecture_powermill_database.h"
#include "formats/cam2/powermill_base_fixture.h"
#include "formats/cam2/source_tables.h"
#include "model/library.h"
#include "support/scripted_ui.h"

using namespace LECTURE_PowerMill_DATABASE;
using source_tables::SourceMemoire;
using namespace powermill_fixture;

namespace {

class PowerMillDatabaseNombres : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().MYLangId = 1036;
        settings().CreateLogFile = false;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
    }
    ScriptedUi ui;
};

const Cutter* nomme(const char* nom)
{
    const ToolListe& l = Librairie();
    for (int i = 1; i <= l.Cutters.count(); ++i)
        if (l.Cutters[i].Ident == QLatin1String(nom))
            return &l.Cutters[i];
    return nullptr;
}

TEST_F(PowerMillDatabaseNombres, CellsAreReadWholeOrNamedInOneBox)
{
    SourceMemoire s = base();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* nom;
        QVariant longueur;
        float attendu;
        const char* refus; // "" when read
    } cas[] = {
        {"VIRGULE", QStringLiteral("62,5"), 62.5f, ""},
        {"DOUBLE", 70.0, 70.0f, ""},
        {"UNITE", QStringLiteral("60mm"), 0.0f, "EndMills / 3 / OverallLength = « 60mm » n'est pas un nombre"},
        {"INFINI", inf, 0.0f, "EndMills / 4 / OverallLength = « inf » ne tient pas dans son champ"},
        {"NAN", std::nan(""), 0.0f, "EndMills / 5 / OverallLength = « nan » n'est pas un nombre"},
        {"SIMPLE", 1e300, 0.0f, "EndMills / 6 / OverallLength = « 1e+300 » ne tient pas dans son champ"},
    };
    for (const auto& c : cas)
        s.ajouterLigne("EndMills", outil(c.nom, 10, {{"OverallLength", c.longueur}, {"CutterLength", 20}}));
    ASSERT_EQ(Lecture_Base(s, QStringLiteral("outils.mdb")), 0);
    QStringList boites;
    for (const ScriptedUi::Box& b : ui.boxes)
        boites << b.text;
    ASSERT_EQ(boites.size(), 1) << boites.join("\n---\n").toStdString();
    EXPECT_TRUE(boites[0].contains(QStringLiteral("outils.mdb"))) << boites[0].toStdString();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Cutter* o = nomme(c.nom);
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(std::isfinite(o->TotalLen));
        EXPECT_EQ(o->TotalLen, c.attendu);
        if (*c.refus) {
            EXPECT_TRUE(boites[0].contains(QString::fromUtf8(c.refus))) << boites[0].toStdString();
        }
    }
}

} // namespace
