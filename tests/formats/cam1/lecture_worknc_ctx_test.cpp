// WorkNC cutter files: the declaration and version checks, the cutter and
// shape elements, the profile curve and its split into cutting profile and
// body, and the failures that end a reading.

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "core/fonction_texte.h"
#include "core/places.h"
#include "core/settings.h"
#include "formats/cam1/ecriture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_ctx.h"
#include "formats/cam1/lecture_worknc_import.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

using namespace LECTURE_WORKNC;

namespace {

const QByteArray Utf8Decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

class Ctx : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSettings();
        LECTURE_WORKNC::reset();
        dir = testenv::freshDir("ctx");
    }
    void TearDown() override
    {
        resetSettings();
        LECTURE_WORKNC::reset();
    }
    // A cutter file: the declaration, the root, then the body lines inside
    // <Cutters>, CR LF ended.
    QString fichier(const QByteArray& corps, const QByteArray& entete = Utf8Decl,
                    const QByteArray& racine = "<HolderInfo version=\"1.3.0\">")
    {
        const QString c = dir + "/t" + QString::number(++n) + ".ctx";
        QByteArray b = entete + "\r\n<!-- WorkNC -->\r\n" + racine + "\r\n  <Cutters>\r\n" + corps +
                       "  </Cutters>\r\n</HolderInfo>\r\n";
        EXPECT_TRUE(testenv::writeAll(c, b));
        return c;
    }
    // A cutter with one shape element (and its closing tag) and the rest.
    static QByteArray corpsCutter(const QByteArray& attributs, const QByteArray& forme, const QByteArray& suite = "")
    {
        const QByteArray nom = forme.mid(1, forme.indexOf(' ') - 1);
        return "    <Cutter " + attributs + ">\r\n      <CutterShape>\r\n        " + forme + "\r\n" +
               "          <StraightShank length=\"50\" topRadius=\"3\"/>\r\n        </" + nom + ">\r\n" +
               "      </CutterShape>\r\n" + suite + "    </Cutter>\r\n";
    }
    QString cutter(const QByteArray& attributs, const QByteArray& forme, const QByteArray& suite = "")
    {
        return fichier(corpsCutter(attributs, forme, suite));
    }
    QString dir;
    int n = 0;
    ScriptedUi ui;
};

bool journalContient(const ScriptedUi& ui, const QString& texte)
{
    for (const QString& s : ui.status2)
        if (s.contains(texte))
            return true;
    return false;
}

TEST_F(Ctx, DeclarationAndVersion)
{
    // A byte-order mark before the declaration is dropped; the older declaration is accepted.
    for (const QByteArray& decl : {QByteArray("\xEF\xBB\xBF") + Utf8Decl,
                                   QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>")}) {
        Cutter d;
        EXPECT_EQ(Lecture_CTX(fichier("    <Cutter type=\"Drill\">\r\n    </Cutter>\r\n", decl), d), 1);
        EXPECT_EQ(d.Type, "TWISTCUTTER");
    }
    // No encoding: refused, the record untouched.
    Cutter c;
    c.Ident = "avant";
    EXPECT_EQ(Lecture_CTX(fichier("    <Cutter type=\"Drill\">\r\n", "<?xml version=\"1.0\"?>"), c), -1);
    EXPECT_TRUE(journalContient(ui, "Format CTX non reconnu !"));
    EXPECT_EQ(c.Ident, "avant");
    EXPECT_TRUE(c.Type.isEmpty());
    // Empty file refused; a missing file or an empty path reads nothing and answers 1.
    const QString vide = dir + "/vide.ctx";
    ASSERT_TRUE(testenv::writeAll(vide, ""));
    EXPECT_EQ(Lecture_CTX(vide, c), -1);
    EXPECT_EQ(Lecture_CTX(dir + "/absent.ctx", c), 1);
    EXPECT_EQ(Lecture_CTX(QString(), c), 1);
    EXPECT_EQ(c.Ident, "avant");

    // Another version is told and the cutter still read.
    Cutter v;
    EXPECT_EQ(Lecture_CTX(fichier("    <Cutter type=\"Drill\" id=\"x\">\r\n    </Cutter>\r\n", Utf8Decl,
                                  "<HolderInfo version=\"2.0.0\">"),
                          v),
              1);
    EXPECT_TRUE(journalContient(ui, "Version CTX non reconnu (1.0.0/1.1.0/1.2.0/1.3.0) :2.0.0"));
    EXPECT_EQ(v.UID, "x");
}

TEST_F(Ctx, CutterAttributesNamesAndShapes)
{
    Cutter c;
    const QString f = cutter("cuttingEdges=\"3\" type=\"BallCutter\" id=\"abc\"",
                             "<BallCutter cutterRadius=\"3\" cutterLength=\"20\">",
                             "      <Attributes>\r\n"
                             "        <Attribute name=\"Description\">Fraise &#xE9;bauche</Attribute>\r\n"
                             "        <Attribute name=\"Name\">  BALL D6  </Attribute>\r\n"
                             "      </Attributes>\r\n");
    ASSERT_EQ(Lecture_CTX(f, c), 1);
    EXPECT_EQ(c.Type, "SPHERECUTTER");
    EXPECT_EQ(c.NumType, 1);
    EXPECT_EQ(c.UID, "abc");
    EXPECT_EQ(c.EdgeNr, 3);
    EXPECT_FLOAT_EQ(c.Diameter, 6);
    EXPECT_FLOAT_EQ(c.CutEdgeLen, 20);
    EXPECT_FLOAT_EQ(c.ShankDiam, 6);
    EXPECT_FLOAT_EQ(c.TotalLen, 70);
    EXPECT_FLOAT_EQ(c.Length, 70);
    EXPECT_EQ(c.Ident, "BALL D6");
    // The description of the trailing block is the remark (it was lost on a round trip).
    EXPECT_EQ(c.Remark, QString::fromUtf8("Fraise ébauche"));

    // LollipopCutter as the type attribute is no known type; as a shape it is a side cutter.
    Cutter l;
    ASSERT_EQ(Lecture_CTX(cutter("type=\"LollipopCutter\"", "<ConvexMillingCutter cutterRadius=\"4\">"), l), 1);
    EXPECT_EQ(l.Type, "SIDECUTTER");
    Cutter t;
    ASSERT_EQ(Lecture_CTX(fichier("    <Cutter type=\"LollipopCutter\">\r\n    </Cutter>\r\n"), t), 1);
    EXPECT_EQ(t.Type, "SPECIALCUTTER");
    Cutter s;
    ASSERT_EQ(Lecture_CTX(cutter("type=\"X\"", "<LollipopCutter cutterRadius=\"4\" cornerRadius=\"2\">"), s), 1);
    EXPECT_EQ(s.Type, "SIDECUTTER");
    EXPECT_EQ(s.NumType, 14);
    EXPECT_FLOAT_EQ(s.UpperRad, 2);
}

// Named entities a peer writes in its texts read as their characters, so
// that an export writes them once again, not "&amp;amp;".
TEST_F(Ctx, NamedEntitiesInNamesAndDescriptionsAreDecoded)
{
    Cutter c;
    const QString f = cutter("type=\"BallCutter\"", "<BallCutter cutterRadius=\"3\" cutterLength=\"20\">",
                             "      <Attributes>\r\n"
                             "        <Attribute name=\"Description\">&lt;R&amp;D&gt; &quot;fine&quot; l&apos;&#xE9;t&#xE9;"
                             "</Attribute>\r\n"
                             "        <Attribute name=\"Name\">a &amp; b &amp;lt;</Attribute>\r\n"
                             "      </Attributes>\r\n");
    ASSERT_EQ(Lecture_CTX(f, c), 1);
    EXPECT_EQ(c.Ident, "a & b &lt;");
    EXPECT_EQ(c.Remark, QString::fromUtf8("<R&D> \"fine\" l'été"));
}

TEST_F(Ctx, TypeAttributeTable)
{
    const struct {
        const char* valeur;
        const char* mot;
    } cas[] = {{"ballcutter", "SPHERECUTTER"},      {"FlatCutter", "ENDCUTTER"},   {"4", "THREADCUTTER"},
               {"04", "SPECIALCUTTER"},              {"11", "BORINGCUTTER"},        {"11.0", "BORINGCUTTER"},
               {"14", "SPECIALCUTTER"},              {"21", "COUNTERBORECUTTER"},   {"LOLIPOPCUTTER", "SIDECUTTER"},
               {"FlatDrill", "GUNDRILL"},            {"", "SPECIALCUTTER"},         {"1e99", "SPECIALCUTTER"}};
    for (const auto& c : cas)
        EXPECT_EQ(Type_Outil_CTX(c.valeur), c.mot) << c.valeur;
}

TEST_F(Ctx, ShapeAttributes)
{
    // Blanks around "=": the value is lost, "=" and the quoted number are told.
    Cutter c;
    float nez = 0;
    c.Diameter = 9;
    Lire_Forme_Outil("<BallCutter cutterRadius = \"5\" />", c, nez);
    EXPECT_EQ(c.Diameter, 0);
    EXPECT_TRUE(journalContient(ui, "Mot clé inconnu lecture OUTIL CTX ="));
    EXPECT_TRUE(journalContient(ui, "Mot clé inconnu lecture OUTIL CTX \"5\""));

    // Drill noseLength 3 on a diameter 6: a 90 degree point.
    Cutter d;
    ASSERT_EQ(Lecture_CTX(cutter("type=\"Drill\"", "<Drill cutterRadius=\"3\" noseLength=\"3\" fluteLength=\"30\">"), d),
              1);
    EXPECT_EQ(d.NumType, 7);
    EXPECT_NEAR(d.PointAng, 90, 1e-4);
    EXPECT_FLOAT_EQ(d.CutEdgeLen, 30);

    // ConicBallCutter cutterLength 12: the cutting length is the nose length.
    Cutter b;
    ASSERT_EQ(Lecture_CTX(cutter("type=\"ConicBallCutter\"",
                                 "<ConicBallCutter bottomRadius=\"2\" topRadius=\"5\" cutterLength=\"12\">"),
                          b),
              1);
    EXPECT_EQ(b.Type, "CONICBULLNOSECUTTER");
    EXPECT_FLOAT_EQ(b.CutEdgeLen, 12);

    // A cone: its point diameter, diameter from the shank and point angle from the nose.
    Cutter k;
    ASSERT_EQ(Lecture_CTX(cutter("type=\"ConicFlatCutter\"",
                                 "<ConicFlatCutter bottomRadius=\"1\" topRadius=\"3\" cutterLength=\"4\">"),
                          k),
              1);
    EXPECT_FLOAT_EQ(k.PointDiam, 2);
    EXPECT_FLOAT_EQ(k.Diameter, 6);
    EXPECT_NEAR(k.PointAng, 2 * std::atan(0.5) * 180 / M_PI, 1e-4);

    // A flat drill takes its shank's diameter; a high-feed cutter its corner.
    Cutter g;
    nez = 0;
    Lire_Forme_Outil("<FlatDrill topRadius=\"4\" cutterRadius=\"9\"/>", g, nez);
    EXPECT_FLOAT_EQ(g.Diameter, 8);
    Cutter h;
    ASSERT_EQ(Lecture_CTX(cutter("type=\"HighFeedCutter\"",
                                 "<HighFeedCutter cutterRadius=\"5\" bottomCutterRadius=\"3\" smallRadius=\"1.5\">"),
                          h),
              1);
    EXPECT_FLOAT_EQ(h.CornerRad, 3.5);
}

TEST_F(Ctx, TaperedShankBody)
{
    Cutter c;
    c.CutEdgeLen = 10;
    Lire_Queue_Conique("<TaperedShank bottomRadius=\"2\" conicAngle=\"45\" length=\"30\" topRadius=\"5\" topLength=\"10\" bad=\"1\"/>",
                       c);
    EXPECT_TRUE(journalContient(ui, "Mot clé inconnu lecture TaperedShank CTX bad"));
    EXPECT_FALSE(journalContient(ui, "TaperedShank CTX TaperedShank"));
    EXPECT_FLOAT_EQ(c.Diameter, 4);
    EXPECT_FLOAT_EQ(c.ShankDiam, 10);
    EXPECT_FLOAT_EQ(c.Length, 40);
    EXPECT_FLOAT_EQ(c.TotalLen, 40);
    EXPECT_EQ(c.TaperedShank, 1);
    ASSERT_EQ(c.NbProfil, 6);
    const float attendu[6][2] = {{0, 0}, {2, 0}, {2, 17}, {5, 20}, {5, 30}, {0, 30}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(c.Profil[i + 1].X, attendu[i][0], 1e-4) << i;
        EXPECT_NEAR(c.Profil[i + 1].Y, attendu[i][1], 1e-4) << i;
        EXPECT_EQ(c.Profil[i + 1].Kind, "C");
    }
}

TEST_F(Ctx, ProfilePoints)
{
    const ProfilPoint centre = Lire_Centre_Arc("c=\"5 5\" p=\"5 10\" cutting=\"true\" ccw=\"1\"", 1);
    const ProfilPoint fin = Lire_Point_Profil("c=\"5 5\" p=\"5 10\" cutting=\"true\" ccw=\"1\"", 1);
    EXPECT_EQ(centre.X, 5);
    EXPECT_EQ(centre.Y, 5);
    EXPECT_EQ(centre.Kind, "M");
    EXPECT_EQ(fin.X, 5);
    EXPECT_EQ(fin.Y, 10);
    EXPECT_EQ(fin.Kind, "C");
    EXPECT_TRUE(fin.ArcDir.isEmpty());
    EXPECT_EQ(Lire_Point_Profil("p=\"1.5 -2\"", 2).Y, -4);
    EXPECT_EQ(Lire_Point_Profil("p=\"1.5 -2\"", 1).Kind, "NC");
    EXPECT_TRUE(Lire_Point_Profil("ProfileCurve", 1).Kind.isEmpty());
    const ProfilPoint debut = Lire_Debut_Profil("", 1);
    EXPECT_EQ(debut.Kind, "C");
    EXPECT_EQ(debut.Y, 0);
    EXPECT_EQ(Lire_Debut_Profil("p=\"0 -3\"", 1).Y, -3);
}

// A curve of kinds: the start, two cutting points, then the body.
QByteArray courbe(bool coupants)
{
    const QByteArray cut = coupants ? " cutting=\"true\"" : "";
    return "    <ProfileCurve p=\"0 0\">\r\n"
           "      <LineTo p=\"3 0\"" + cut + "/>\r\n"
           "      <ArcTo c=\"3 3\" p=\"6 3\"" + cut + " ccw=\"0\"/>\r\n"
           "      <LineTo p=\"6 20\"/>\r\n"
           "      <LineTo p=\"0 20\"/>\r\n"
           "    </ProfileCurve>\r\n";
}

TEST_F(Ctx, CurveSplitByWorkNCVersion)
{
    const QByteArray tete = "    <Cutter type=\"BullNoseCutter\">\r\n      <CutterShape>\r\n"
                            "        <BullNoseCutter cutterRadius=\"6\" cornerRadius=\"1\" cutterLength=\"4\">\r\n"
                            "        </BullNoseCutter>\r\n      </CutterShape>\r\n";
    // Before 2016 a curve with cutting points is the cutting profile, raised by the corner radius.
    {
        settings().Version_WNC = 0;
        Cutter c;
        ASSERT_EQ(Lecture_CTX(fichier(tete + courbe(true) + "    </Cutter>\r\n"), c), 1);
        ASSERT_EQ(c.NbProfilFF, 6);
        EXPECT_EQ(c.NbProfil, 0);
        EXPECT_EQ(c.ProfilFF[1].Y, 1);
        EXPECT_EQ(c.ProfilFF[3].Kind, "M");
        EXPECT_EQ(c.ProfilFF[6].Y, 21);
    }
    // An all-"NC" curve is the body there, shifted to start at 0, kinds "C".
    {
        settings().Version_WNC = 0;
        Cutter c;
        QByteArray k = courbe(false);
        k.replace("p=\"0 0\"", "p=\"0 2\"");
        ASSERT_EQ(Lecture_CTX(fichier(tete + k + "    </Cutter>\r\n"), c), 1);
        EXPECT_EQ(c.NbProfilFF, 0);
        ASSERT_EQ(c.NbProfil, 6);
        EXPECT_EQ(c.Profil[1].Y, 0);
        EXPECT_EQ(c.Profil[2].Y, -2);
        EXPECT_EQ(c.Profil[2].Kind, "C");
        EXPECT_EQ(c.Profil[3].Kind, "M");
        EXPECT_EQ(c.Profil[6].Y, 18);
    }
    // From 2016 on the same curve splits at its first "NC" point: here the second.
    {
        settings().Version_WNC = 5;
        Cutter c;
        ASSERT_EQ(Lecture_CTX(fichier(tete + courbe(false) + "    </Cutter>\r\n"), c), 1);
        ASSERT_EQ(c.NbProfilFF, 2);
        EXPECT_EQ(c.ProfilFF[2].X, 0);
        ASSERT_EQ(c.NbProfil, 7);
        EXPECT_EQ(c.Profil[1].Y, 0);
        EXPECT_EQ(c.Profil[2].X, 0);
        EXPECT_EQ(c.Profil[4].Kind, "M");
        EXPECT_EQ(c.Profil[5].Kind, "C");
        EXPECT_FLOAT_EQ(c.TotalLen, 20);
    }
    // Split after the cutting part: the body starts where cutting ends.
    {
        settings().Version_WNC = 5;
        Cutter c;
        ASSERT_EQ(Lecture_CTX(fichier(tete + courbe(true) + "    </Cutter>\r\n"), c), 1);
        ASSERT_EQ(c.NbProfilFF, 5);
        EXPECT_EQ(c.ProfilFF[4].Y, 3);
        EXPECT_EQ(c.ProfilFF[5].X, 0);
        EXPECT_EQ(c.ProfilFF[5].Y, 3);
        EXPECT_FLOAT_EQ(c.CutEdgeLen, 4);
        ASSERT_EQ(c.NbProfil, 4);
        EXPECT_EQ(c.Profil[2].X, 6);
        EXPECT_EQ(c.Profil[2].Y, 0);
        EXPECT_EQ(c.Profil[3].Y, 17);
    }
    // No "NC" point at all: the whole curve is the cutting profile, no body.
    {
        settings().Version_WNC = 5;
        Cutter c;
        QByteArray k = courbe(true);
        k.replace("<LineTo p=\"6 20\"/>", "<LineTo p=\"6 20\" cutting=\"1\"/>");
        k.replace("<LineTo p=\"0 20\"/>", "<LineTo p=\"0 20\" cutting=\"1\"/>");
        ASSERT_EQ(Lecture_CTX(fichier(tete + k + "    </Cutter>\r\n"), c), 1);
        EXPECT_EQ(c.NbProfilFF, 6);
        EXPECT_EQ(c.NbProfil, 0);
        EXPECT_EQ(c.ProfilFF[6].Y, 20);
    }
}

// A cone's angle is read out of its height, from the tip to the shank: a
// chamfer mill written and read again keeps its angle and its cutting
// length, whatever the length its cutting edge has beyond the cone.
TEST_F(Ctx, ChamferMillsComeBackWithTheirAngle)
{
    settings().Version_WNC = 1;
    const struct {
        float angle, pointe, coupe;
    } cas[] = {{90, 0.5f, 5}, {60, 0, 8}, {90, 1, 3}, {120, 2, 12}};
    for (const auto& k : cas) {
        SCOPED_TRACE(k.angle);
        Cutter c;
        c.Type = "CONECUTTER";
        c.NumType = 3;
        c.Ident = "Chanfrein";
        c.Diameter = c.ShankDiam = 10;
        c.PointDiam = k.pointe;
        c.PointAng = k.angle;
        c.CutEdgeLen = k.coupe;
        c.Length = c.TotalLen = 60;
        c.EdgeNr = 3;
        const QString f = dir + "/chanfrein.ctx";
        ASSERT_TRUE(ECRITURE_WORKNC::Ecrire_CTX(f, c, {}, 0, 0));
        Cutter lu;
        ASSERT_EQ(Lecture_CTX(f, lu), 1);
        EXPECT_EQ(lu.Type, "CONECUTTER");
        EXPECT_NEAR(lu.PointAng, k.angle, 1e-3);
        EXPECT_FLOAT_EQ(lu.CutEdgeLen, k.coupe);
        EXPECT_FLOAT_EQ(lu.Diameter, 10);
    }
}

TEST_F(Ctx, UnknownElementsAreToldAndFailuresEndTheReading)
{
    Cutter c;
    ASSERT_EQ(Lecture_CTX(fichier(corpsCutter("type=\"Drill\"", "<Drill cutterRadius=\"3\">", "      <Outil/>\r\n") +
                                  "    <Autre/>\r\n"),
                          c),
              1);
    EXPECT_TRUE(journalContient(ui, "Mot clé inconnu lecture fichier CTX  Niveau -1 :Outil/"));
    EXPECT_TRUE(journalContient(ui, "Mot clé inconnu lecture fichier CTX   Niveau -2 :<Autre/>"));

    // A non-numeric teeth count is left out and named with its line; a taper
    // without angle: the file, the line and the cause; -1.
    Cutter e;
    const QString deux = fichier("    <Cutter cuttingEdges=\"deux\" type=\"Drill\">\r\n");
    EXPECT_EQ(Lecture_CTX(deux, e), 1);
    EXPECT_EQ(e.EdgeNr, 0);
    EXPECT_TRUE(journalContient(
        ui, Fonction::Message_Nombre_Refuse({Fonction::Nombre_Lu::Pas_Nombre, 0}, deux, 5, "cuttingEdges", "deux")));
    Cutter t;
    const QString f = cutter("type=\"BallCutter\" id=\"k\"", "<BallCutter cutterRadius=\"3\">\r\n"
                                                             "<TaperedShank bottomRadius=\"2\" length=\"30\"/>");
    EXPECT_EQ(Lecture_CTX(f, t), -1);
    EXPECT_TRUE(journalContient(ui, f + " ligne 8 : Division by zero"));
    EXPECT_EQ(t.UID, "k");
}

} // namespace
