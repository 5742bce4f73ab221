// A cutter a file has no type for is written as its nearest shape, never as
// another tool: an untyped drill comes back a drill of its diameter and
// gauge, a tapered ball mill keeps its taper and tip, a counterbore or a
// facing bit is a mill of its diameter and corner radius; no tool of known
// sizes gets an empty cutter, a 'Null' cutter, a gauge or an overhang of 0;
// and each export names the tools it wrote as a nearest shape.

#include <gtest/gtest.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/lecture_vericut_xml.h"
#include "formats/cam2/ecriture_powermill_macro.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "libfiles/lecture_tebis.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/forme_proche.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <QRegularExpression>

namespace {

class FormesProches : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        settings().CreateLogFile = false;
        settings().MYLangId = 1036;
        Ressource::TableTextes() = Ressource::Charger_Table_Textes(1036);
        model::reset();
        dir = testenv::freshDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        model::reset();
        resetSettings();
        Ressource::reset();
    }
    static ToolListe& lib() { return model::library(); }

    static Cutter fraise(const char* type, const QString& nom, float d, float r, float longueur, float totale)
    {
        Cutter c;
        c.Type = QLatin1String(type);
        c.NumType = c.Type.isEmpty() ? 0 : AA_Module_Conversion::Code_Type_Outil(c.Type);
        c.Ident = nom;
        c.Unit = QStringLiteral("MM");
        c.RotDir = QStringLiteral("R");
        c.Diameter = d;
        c.ShankDiam = d;
        c.CornerRad = r;
        c.Length = longueur;
        c.TotalLen = totale;
        c.CutEdgeLen = 20;
        c.EdgeNr = 2;
        return c;
    }

    // Cutters no writer has a type for: an untyped DIN 4000-81 drill Ø8.2 × 129 without
    // out length, an untyped boring bar, a tapered ball mill, a counterbore,
    // a facing bit and a DIN mill without out length.
    static void bibliotheque()
    {
        Cutter foret = fraise("", QStringLiteral("Foret 8.2"), 8.2f, 0, 0, 129);
        foret.TypeTool = 1;
        foret.CutEdgeLen = 80;
        lib().addListedCutter(foret);
        lib().addListedCutter(fraise("", QStringLiteral("Barre"), 20, 0.4f, 0, 150));
        Cutter conique = fraise("CONICBULLNOSECUTTER", QStringLiteral("Conique R1"), 8, 1, 60, 80);
        conique.PointAng = 6; // 3° each side
        lib().addListedCutter(conique);
        lib().addListedCutter(fraise("COUNTERBORECUTTER", QStringLiteral("Lamage 11"), 11, 0.5f, 50, 90));
        Cutter plan = fraise("FACEMILL", QStringLiteral("Surfaceur 50"), 50, 0.8f, 45, 45);
        lib().addListedCutter(plan);
        lib().addListedCutter(fraise("ENDCUTTER", QStringLiteral("Fraise DIN"), 12, 0, 0, 83));
    }

    // The drill and the DIN mill as every writer must give them back: a
    // twist drill Ø8.2, 118°, 129 long, and the mill its overall length out.
    void attendreForetEtFraiseDin() const
    {
        const Cutter* foret = relue(QStringLiteral("Foret 8.2"));
        ASSERT_TRUE(foret);
        EXPECT_EQ(foret->Type, QStringLiteral("TWISTCUTTER"));
        EXPECT_FLOAT_EQ(foret->Diameter, 8.2f);
        EXPECT_FLOAT_EQ(foret->PointAng, 118);
        EXPECT_FLOAT_EQ(foret->Length, 129);
        const Cutter* din = relue(QStringLiteral("Fraise DIN"));
        ASSERT_TRUE(din);
        EXPECT_FLOAT_EQ(din->Length, 83);
    }

    const Cutter* relue(const QString& nom) const
    {
        for (int i = 1; i <= lib().NB_Tool; ++i)
            if (lib().Cutters[i].Ident == nom)
                return &lib().Cutters[i];
        return nullptr;
    }

    QString dir;
    ScriptedUi ui;
};

// Where each named tool stands in the file: the text between its start and
// the next tool's.
QString blocOutil(const QString& texte, const QString& debut, const QString& nom)
{
    const qsizetype i = texte.indexOf(debut + nom);
    if (i < 0)
        return {};
    const qsizetype j = texte.indexOf(debut, i + 1);
    return texte.mid(i, j < 0 ? -1 : j - i);
}

TEST_F(FormesProches, TxfWritesEachCutterAsItsNearestShapeAndNamesIt)
{
    for (const float version : {1.1f, 2.3f}) {
        SCOPED_TRACE(version);
        model::reset();
        settings().Version_Tebis = version;
        bibliotheque();
        ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
        const QString f = dir + QStringLiteral("/lib.txf");
        ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(f), 0);
        const QString texte = QString::fromLatin1(testenv::readAll(f));
        EXPECT_FALSE(texte.contains(QStringLiteral("'Null'")));
        EXPECT_FALSE(texte.contains(QStringLiteral("Length           : 0.000")));
        const model::FormesEcrites& formes = ECRITURE_TEBIS_TXF::Pertes_Ecriture().formes;
        EXPECT_TRUE(formes.proches.contains(QStringLiteral("Foret 8.2 (? -> TWISTCUTTER)"))) << formes.proches.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(formes.proches.contains(QStringLiteral("Barre (? -> ENDCUTTER)")));
        EXPECT_EQ(formes.proches.contains(QStringLiteral("Lamage 11 (COUNTERBORECUTTER -> ENDCUTTER)")), version < 2);
        EXPECT_TRUE(formes.sansLongueur.isEmpty());
        EXPECT_FALSE(formes.texte().isEmpty());

        model::reset();
        ASSERT_EQ(LECTURE_TEBIS::Lecture_Librairie_TXF(f, -1, QString()), 0);
        attendreForetEtFraiseDin();
        const Cutter* barre = relue(QStringLiteral("Barre"));
        ASSERT_TRUE(barre);
        EXPECT_FLOAT_EQ(barre->Diameter, 20);
        EXPECT_FLOAT_EQ(barre->CornerRad, 0.4f);
        EXPECT_FLOAT_EQ(barre->Length, 150);
        const Cutter* conique = relue(QStringLiteral("Conique R1"));
        ASSERT_TRUE(conique);
        EXPECT_EQ(conique->Type, QStringLiteral("CONICBULLNOSECUTTER"));
        EXPECT_FLOAT_EQ(conique->PointAng, 6);
        EXPECT_FLOAT_EQ(conique->CornerRad, 1);
        for (const char* nom : {"Lamage 11", "Surfaceur 50"}) {
            SCOPED_TRACE(nom);
            const Cutter* c = relue(QLatin1String(nom));
            ASSERT_TRUE(c);
            EXPECT_NE(c->CornerRad, 0.0f) << "a flat mill";
        }
    }
}

TEST_F(FormesProches, VericutHasNoEmptyCutterNorGaugeZero)
{
    bibliotheque();
    ECRITURE_XML_VERICUT::Pertes_Ecriture() = ECRITURE_XML_VERICUT::Pertes();
    const QString f = dir + QStringLiteral("/lib.xml");
    ASSERT_EQ(ECRITURE_XML_VERICUT::Export_Vericut(f, 1), 0);
    const QString texte = QString::fromUtf8(testenv::readAll(f));
    const QString sansBlancs = QString(texte).remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_FALSE(sansBlancs.contains(QStringLiteral("<Cutter></Cutter>")));
    EXPECT_FALSE(sansBlancs.contains(QStringLiteral("<GagePoint><X>0</X><Y>0</Y><Z>0</Z></GagePoint>")));
    const model::FormesEcrites& formes = ECRITURE_XML_VERICUT::Pertes_Ecriture().formes;
    for (const char* nom : {"Foret 8.2 (? -> TWISTCUTTER)", "Barre (? -> ENDCUTTER)",
                            "Conique R1 (CONICBULLNOSECUTTER -> 7PARAMETERCUTTER)",
                            "Lamage 11 (COUNTERBORECUTTER -> ENDCUTTER)", "Surfaceur 50 (FACEMILL -> ENDCUTTER)"})
        EXPECT_TRUE(formes.proches.contains(QLatin1String(nom))) << nom;
    EXPECT_TRUE(formes.omis.isEmpty());

    model::reset();
    ASSERT_EQ(LECTURE_VERICUT::Lecture_Vericut_XML(f), 6) << "its six tools";
    attendreForetEtFraiseDin();
    const Cutter* conique = relue(QStringLiteral("Conique R1"));
    ASSERT_TRUE(conique);
    EXPECT_FLOAT_EQ(conique->Diameter, 8);
    EXPECT_FLOAT_EQ(conique->CornerRad, 1);
    EXPECT_FLOAT_EQ(conique->APT_B, 6) << "the taper, as an angle of both sides";
}

TEST_F(FormesProches, PowerMillMacroCreatesNearestShapesWithTheirOverhang)
{
    bibliotheque();
    ECRITURE_PowerMill::Pertes_Macro() = ECRITURE_PowerMill::PertesMacro();
    const QString f = dir + QStringLiteral("/lib.mac");
    ASSERT_EQ(ECRITURE_PowerMill::Export_Macro_PowerMill(f, 1, 1), 0);
    const QString texte = QString::fromLatin1(testenv::readAll(f));
    EXPECT_FALSE(texte.contains(QStringLiteral("FORM TOOL")));
    EXPECT_FALSE(texte.contains(QStringLiteral("OVERHANG '0.000'")));
    const QString foret = blocOutil(texte, QStringLiteral("$ToolName='"), QStringLiteral("Foret 8.2"));
    EXPECT_TRUE(foret.contains(QStringLiteral("TOOL  $ToolName DRILL")));
    EXPECT_TRUE(foret.contains(QStringLiteral("DIAMETER '8.200'")));
    EXPECT_TRUE(foret.contains(QStringLiteral("TAPERANGLE '59.000'")));
    EXPECT_TRUE(foret.contains(QStringLiteral("OVERHANG '129.000'")));
    const QString din = blocOutil(texte, QStringLiteral("$ToolName='"), QStringLiteral("Fraise DIN"));
    EXPECT_TRUE(din.contains(QStringLiteral("OVERHANG '83.000'")));
    const model::FormesEcrites& formes = ECRITURE_PowerMill::Pertes_Macro().formes;
    EXPECT_EQ(formes.proches, (QStringList{QStringLiteral("Foret 8.2 (? -> TWISTCUTTER)"),
                                           QStringLiteral("Barre (? -> ENDCUTTER)")}));
}

TEST_F(FormesProches, AToolOfUnknownLengthOrShapeIsNamed)
{
    // Sized but of no length: the gauge cannot be known. Without diameter:
    // no shape fits, and TXF leaves it out rather than invent one.
    lib().addListedCutter(fraise("ENDCUTTER", QStringLiteral("Sans longueur"), 10, 0, 0, 0));
    lib().addListedCutter(fraise("", QStringLiteral("Sans diametre"), 0, 0, 50, 60));
    ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
    const QString f = dir + QStringLiteral("/lib.txf");
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(f), 0);
    const model::FormesEcrites& formes = ECRITURE_TEBIS_TXF::Pertes_Ecriture().formes;
    EXPECT_EQ(formes.sansLongueur, QStringList{QStringLiteral("Sans longueur")});
    EXPECT_EQ(formes.omis, QStringList{QStringLiteral("Sans diametre")});
    EXPECT_FALSE(testenv::readAll(f).contains("Sans diametre"));
    const QString box = formes.texte();
    EXPECT_TRUE(box.contains(QStringLiteral("    Sans longueur")));
    EXPECT_TRUE(box.contains(QStringLiteral("    Sans diametre")));

    // Three such tools of one name are three tools the file lost: counted
    // and listed each.
    for (int i = 0; i < 2; ++i) {
        lib().addListedCutter(fraise("ENDCUTTER", QStringLiteral("Sans longueur"), 10, 0, 0, 0));
        lib().addListedCutter(fraise("", QStringLiteral("Sans diametre"), 0, 0, 50, 60));
    }
    ECRITURE_TEBIS_TXF::Pertes_Ecriture() = ECRITURE_TEBIS_TXF::Pertes();
    ASSERT_EQ(ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(f), 0);
    EXPECT_EQ(formes.sansLongueur.size(), 3);
    EXPECT_EQ(formes.omis.size(), 3);
    EXPECT_TRUE(formes.texte().contains(QStringLiteral("\r\n3 ")));
}

} // namespace
