// The STEP AP214 model of a cutter or a component: golden files of the faces
// of revolution, the segment classification, the safe file name and strings,
// the skipped degenerate segments, and the read-back through the program's
// own exchange-file instance reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "core/settings.h"
#include "core/textlines.h"
#include "formats/iso13399/ecriture_step_ap214.h"
#include "formats/iso13399/lecture_iso13399.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "contours_essai.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "support/tltool_run.h"

namespace E = ECRITURE_STEP_AP214;

namespace {

using essai::contour;
using essai::Pt;
using essai::composant;

Cutter outil(const char* ident, std::initializer_list<Pt> coupe, float diametreQueue, float longueurTotale)
{
    Cutter c;
    c.Ident = QString::fromUtf8(ident);
    c.ProfilFF = contour(coupe);
    c.NbProfilFF = c.ProfilFF.count();
    c.ShankDiam = diametreQueue;
    c.TotalLen = longueurTotale;
    c.CutEdgeLen = c.ProfilFF[c.NbProfilFF].Y;
    return c;
}


using essai::CouleursParDefaut;

QDateTime instant() { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); }

// The instances of a written model read back by the exchange-file reader.
LECTURE_ISO13399::Lecture relire(const QString& chemin)
{
    const LECTURE_ISO13399::Variante ap214{QStringLiteral("AUTOMOTIVE_DESIGN { 1 0 10303 214 2 1 1}"), false,
                                           QStringLiteral("entete "), QString(), QString()};
    LECTURE_ISO13399::Lecture l;
    EXPECT_EQ(LECTURE_ISO13399::Lire_Instances(chemin, ap214, l), LECTURE_ISO13399::Lu) << chemin.toStdString();
    return l;
}

// Read back whole: identifiers strictly increasing from #1, every reference
// names a written instance, and the shell lists every face exactly once, in
// the order written. Gives back the face identifiers.
QList<qint64> verifierStructure(const QString& chemin)
{
    const LECTURE_ISO13399::Lecture l = relire(chemin);
    QSet<qint64> ids;
    QList<qint64> faces;
    qint64 precedent = 0;
    for (int i = 1; i <= l.instances.Nombre(); ++i) {
        const auto& inst = l.instances[i];
        EXPECT_GT(inst.Numero, precedent) << inst.Texte.toStdString();
        precedent = inst.Numero;
        ids.insert(inst.Numero);
        if (inst.Texte.startsWith(QLatin1String("ADVANCED_FACE")))
            faces.append(inst.Numero);
    }
    static const QRegularExpression reference(QStringLiteral("#(\\d+)"));
    QList<qint64> listees;
    for (int i = 1; i <= l.instances.Nombre(); ++i) {
        const auto& inst = l.instances[i];
        auto it = reference.globalMatch(inst.Texte);
        while (it.hasNext()) {
            const qint64 ref = it.next().captured(1).toLongLong();
            EXPECT_TRUE(ids.contains(ref)) << "#" << inst.Numero << " names #" << ref;
            if (inst.Texte.startsWith(QLatin1String("CLOSED_SHELL")))
                listees.append(ref);
        }
    }
    EXPECT_EQ(listees, faces) << chemin.toStdString();
    return faces;
}

// The element exported beside "<nom>.p21" in a fresh folder, default
// colours, clock fixed; gives back the STEP file written.
QString ecrireElement(const QString& nom, const std::function<E::Resultat(const QString& echange)>& exporter)
{
    CouleursParDefaut couleurs;
    E::HorodatageFixe h(instant());
    const QString dossier = testenv::freshDir(QStringLiteral("step3d_") + nom);
    const E::Resultat r = exporter(dossier + QStringLiteral("/") + nom + QStringLiteral(".p21"));
    EXPECT_TRUE(r.ok) << nom.toStdString();
    return r.fichier;
}

QString ecrireOutil(const Cutter& c, const QString& nom)
{
    return ecrireElement(nom, [&](const QString& echange) { return E::Export_3D_Outil(c, echange); });
}

QString ecrireComposant(const Holder& h, const QString& nom)
{
    return ecrireElement(nom, [&](const QString& echange) { return E::Export_3D_Composant(h, echange); });
}

// Byte-exact against tests/fixtures/step3d/<golden>; on a difference the file
// written is left beside the build for a look.
void comparer(const QString& ecrit, const QString& golden)
{
    const QByteArray attendu = testenv::readAll(testenv::fixture(QStringLiteral("step3d/") + golden));
    const QByteArray obtenu = testenv::readAll(ecrit);
    ASSERT_FALSE(obtenu.isEmpty()) << ecrit.toStdString();
    if (obtenu != attendu) {
        const QString copie = QStringLiteral(TALLEMO_BINARY_DIR "/step3d_obtenu/") + golden;
        QDir().mkpath(QFileInfo(copie).path());
        testenv::writeAll(copie, obtenu);
        ADD_FAILURE() << golden.toStdString() << " differs; written: " << copie.toStdString();
    }
}

struct CasGolden {
    const char* golden;
    std::function<QString()> ecrire;
    int faces;
};

// A flat end mill R 5, cut length 20, with the default body of a 12 mm shank
// (ring at 20 facing down) or of a 10 mm shank (no ring).
Cutter fraisePlate(const char* ident, float queue)
{
    return outil(ident, {{0, 0, "C"}, {5, 0, "C"}, {5, 20, "C"}, {0, 20, "C"}}, queue, 60);
}

} // namespace

TEST(EcritureStepAP214, FichiersDeReference)
{
    const CasGolden cas[] = {
        // Disc (down), cylinder, ring, shank cylinder, top disc.
        {"fraise_plate_3D.stp", [] { return ecrireOutil(fraisePlate("FR10", 12), QStringLiteral("fraise_plate")); }, 7},
        {"fraise_plate_sans_couronne_3D.stp",
         [] { return ecrireOutil(fraisePlate("FR10B", 10), QStringLiteral("fraise_plate_b")); }, 6},
        // A drill: apex cone, cylinder, then the body of the same radius.
        {"foret_3D.stp",
         [] {
             return ecrireOutil(outil("FORET", {{0, 0, "C"}, {5, 2.887f, "C"}, {5, 30, "C"}, {0, 30, "C"}}, 10, 80),
                                QStringLiteral("foret"));
         },
         7},
        // Bull nose: torus with faces F1N/F2N about a centre off the axis;
        // shank colour on the non-cutting cylinder; narrower shank (ring up).
        {"fraise_torique_3D.stp",
         [] {
             Cutter c = outil("TORIQUE",
                              {{0, 0, "C"}, {3, 0, "C"}, {3, 2, "M"}, {5, 2, "C"}, {5, 10, "C"}, {5, 20, "NC"}, {0, 20, "C"}},
                              8, 70);
             c.Color = 255;
             c.ColorShank = 65280;
             return ecrireOutil(c, QStringLiteral("fraise_torique"));
         },
         11},
        // Ball end: the centre on the axis (major radius 0), the arc from the axis.
        {"fraise_boule_3D.stp",
         [] {
             return ecrireOutil(outil("BOULE", {{0, 0, "C"}, {0, 5, "M"}, {5, 5, "C"}, {5, 25, "C"}, {0, 25, "C"}}, 10, 60),
                                QStringLiteral("fraise_boule"));
         },
         7},
        // A cone opening upward (A < 90), a cylinder, a cone closing (A > 90),
        // and an inverted torus (F1I/F2I) between a wall and a shoulder.
        {"composant_cones_3D.stp",
         [] {
             return ecrireComposant(composant("CONES", {{0, 0, "C"},
                                                        {10, 0, "C"},
                                                        {15, 10, "C"},
                                                        {15, 20, "C"},
                                                        {20, 20, "M"},
                                                        {20, 25, "C"},
                                                        {20, 35, "C"},
                                                        {8, 45, "C"},
                                                        {0, 45, "C"}}),
                                    QStringLiteral("composant_cones"));
         },
         12},
        // Three points: a disc and a cone closing on the axis (radius 0 at
        // its upper circle, placed there pointing down), own colour.
        {"composant_3pts_3D.stp",
         [] {
             Holder h = composant("CMP3", {{0, 0, "C"}, {20, 0, "C"}, {0, 50, "C"}});
             h.Color = 12632256;
             return ecrireComposant(h, QStringLiteral("composant_3pts"));
         },
         3},
    };
    for (const CasGolden& c : cas) {
        SCOPED_TRACE(c.golden);
        ScriptedUi ui;
        const QString ecrit = c.ecrire();
        comparer(ecrit, QString::fromLatin1(c.golden));
        EXPECT_EQ(verifierStructure(ecrit).size(), c.faces);
        EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(EcritureStepAP214, ContoursManquantsConstruitsSurUneCopie)
{
    // No body contour: the default body is built on a copy; the cutter is
    // left as it was.
    Cutter c = fraisePlate("FR10", 12);
    ScriptedUi ui;
    EXPECT_EQ(verifierStructure(ecrireOutil(c, QStringLiteral("copie"))).size(), 7);
    EXPECT_EQ(c.NbProfil, 0);
    EXPECT_EQ(c.Profil.count(), 0);

    // No contour at all: the cutting contour is built from the dimensions.
    Cutter nu;
    nu.Ident = QStringLiteral("NU");
    nu.NumType = 2;
    nu.Diameter = 10;
    nu.ShankDiam = 10;
    nu.CutEdgeLen = 20;
    nu.UseableLen = 30;
    nu.TotalLen = 60;
    EXPECT_GE(verifierStructure(ecrireOutil(nu, QStringLiteral("nu"))).size(), 5);
    EXPECT_EQ(nu.NbProfilFF, 0);
    EXPECT_EQ(nu.ProfilFF.count(), 0);
    EXPECT_EQ(nu.NbProfil, 0);
    EXPECT_TRUE(ui.status2.isEmpty()) << ui.status2.join(QLatin1Char('\n')).toStdString();
}

TEST(EcritureStepAP214, ClassementDesSegments)
{
    using S = E::Segment;
    struct Cas {
        Point3D p1, p2;
        bool pointe;
        S attendu;
    } cas[] = {
        {{0, 0, 0}, {5, 0, 3}, true, S::ConePointe},  {{0, 0, 0}, {5, 0, 3}, false, S::Cone},
        {{2, 0, 0}, {5, 0, 3}, true, S::Cone},        {{5, 0, 0}, {0, 0, 3}, true, S::Cone},
        {{5, 0, 0}, {5, 0, 3}, true, S::Cylindre},    {{0, 0, 0}, {0, 0, 3}, true, S::Cylindre},
        {{2, 0, 1}, {5, 0, 1}, true, S::Couronne},    {{5, 0, 1}, {-2, 0, 1}, true, S::Couronne},
        {{0, 0, 1}, {5, 0, 1}, true, S::Disque},      {{5, 0, 1}, {0, 0, 1}, true, S::Disque},
        {{0, 0, 1}, {0, 0, 2}, false, S::Cylindre},   {{5, 0, 1}, {5, 0, 1}, true, S::Rien},
        {{0, 0, 1}, {0, 0, 1}, true, S::Rien},        {{5, 0, 1}, {5.0001, 0, 1}, true, S::Couronne},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(E::Classe_Segment(c.p1, c.p2, c.pointe), c.attendu)
            << c.p1.X << "," << c.p1.Z << " -> " << c.p2.X << "," << c.p2.Z;
}

TEST(EcritureStepAP214, FacesVidesLaissentLeCompteur)
{
    const Couleur rouge{1, 0, 0};
    textlines::LineWriter f;
    QList<int> faces;
    ScriptedUi ui;
    // A disc of radius 0, a cylinder on the axis, a segment along the axis.
    EXPECT_EQ(E::Face_Plan_Disque(f, {0, 0, 3}, 0, 140, 1, rouge), 140);
    EXPECT_EQ(E::Face_Cylindre(f, {0, 0, 0}, {0, 0, 9}, 140, rouge), 140);
    EXPECT_EQ(E::Ecrire_Segment(f, {0, 0, 0}, {0, 0, 9}, 140, rouge, true, faces), 140);
    EXPECT_TRUE(f.bytes().isEmpty());
    EXPECT_TRUE(faces.isEmpty());
    EXPECT_TRUE(ui.status2.isEmpty());

    // Segments of zero length and arcs with an end on their centre: nothing
    // written, nothing listed, one status line each.
    EXPECT_EQ(E::Ecrire_Segment(f, {4, 0, 2}, {4, 0, 2}, 140, rouge, true, faces), 140);
    EXPECT_EQ(E::Ecrire_Arc(f, {4, 0, 2}, {4, 0, 2}, {6, 0, 4}, 140, rouge, faces), 140);
    EXPECT_EQ(E::Ecrire_Arc(f, {4, 0, 2}, {6, 0, 2}, {6, 0, 2}, 140, rouge, faces), 140);
    EXPECT_TRUE(f.bytes().isEmpty());
    EXPECT_TRUE(faces.isEmpty());
    EXPECT_EQ(ui.status2.size(), 3);

    // Each builder's identifiers, and the faces it lists.
    EXPECT_EQ(E::Ecrire_Segment(f, {2, 0, 1}, {5, 0, 1}, 100, rouge, true, faces), 128);
    EXPECT_EQ(E::Ecrire_Segment(f, {0, 0, 1}, {5, 0, 1}, 128, rouge, true, faces), 157);
    EXPECT_EQ(E::Ecrire_Segment(f, {5, 0, 1}, {5, 0, 9}, 157, rouge, true, faces), 223);
    EXPECT_EQ(E::Ecrire_Segment(f, {0, 0, 1}, {5, 0, 9}, 223, rouge, true, faces), 278);
    EXPECT_EQ(E::Ecrire_Segment(f, {0, 0, 1}, {5, 0, 9}, 278, rouge, false, faces), 344);
    EXPECT_EQ(E::Ecrire_Arc(f, {5, 0, 9}, {5, 0, 11}, {7, 0, 11}, 344, rouge, faces), 422);
    EXPECT_EQ(faces, (QList<int>{128, 157, 222, 223, 277, 278, 343, 344, 421, 422}));
}

TEST(EcritureStepAP214, SensDuTore)
{
    struct Cas {
        Point3D c, p1, p2;
        bool inverse;
    } cas[] = {
        {{3, 0, 2}, {3, 0, 0}, {5, 0, 2}, false}, // counter-clockwise quarter (bull nose)
        {{20, 0, 20}, {15, 0, 20}, {20, 0, 25}, true}, // clockwise quarter
        {{0, 0, 5}, {5, 0, 5}, {0, 0, 10}, false},     // counter-clockwise from 0 to 90
        {{0, 0, 0}, {0, 0, 5}, {5, 0, 0}, true},       // clockwise from 90 to 0
        {{0, 0, 0}, {-5, 0, 0}, {5, 0, 0}, false},     // half turn clockwise: more than a quarter
        {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, true},       // no turn
    };
    for (const Cas& c : cas)
        EXPECT_EQ(E::Tore_Inverse(c.c, c.p1, c.p2), c.inverse) << c.p1.X << "," << c.p1.Z;
}

TEST(EcritureStepAP214, NomDeFichierEtTextesSurs)
{
    struct Cas {
        const char* ident;
        const char* fichier;
    } cas[] = {
        {"O'Neil/1", "O'Neil_1_3D.stp"}, {"..", "___3D.stp"},          {"../../etc/x", ".._.._etc_x_3D.stp"},
        {"", "Sans_nom_3D.stp"},         {"   ", "Sans_nom_3D.stp"},   {"a\\b:c", "a_b_c_3D.stp"},
        {"FR 10", "FR 10_3D.stp"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(E::Nom_Fichier_3D(QString::fromUtf8(c.ident)), QString::fromUtf8(c.fichier)) << c.ident;
    EXPECT_EQ(E::Texte_STEP(QStringLiteral("O'Neil\\1")), QStringLiteral("O''Neil\\\\1"));

    // The file lands in the exchange file's folder; every string doubles
    // the apostrophe.
    ScriptedUi ui;
    const QString fichier = ecrireOutil(fraisePlate("O'Neil/1", 12), QStringLiteral("O'Neil"));
    const QString dossier = QFileInfo(fichier).path();
    EXPECT_TRUE(dossier.endsWith(QLatin1String("/step3d_O'Neil")));
    EXPECT_EQ(fichier, dossier + QStringLiteral("/O'Neil_1_3D.stp"));
    EXPECT_EQ(QDir(dossier).entryList(QDir::Files), QStringList{QStringLiteral("O'Neil_1_3D.stp")});
    const QByteArray texte = testenv::readAll(fichier);
    EXPECT_TRUE(texte.contains("FILE_DESCRIPTION(('O''Neil/1'),'2;1');\r\n"));
    EXPECT_TRUE(texte.contains("FILE_NAME('O''Neil.p21','2024-03-05T07:08:09'"));
    EXPECT_TRUE(texte.contains("#10=PRODUCT('O''Neil/1','','',(#3));\r\n"));
    EXPECT_TRUE(texte.contains("CLOSED_SHELL('O''Neil/1', (#"));
    EXPECT_EQ(verifierStructure(fichier).size(), 7);
}

TEST(EcritureStepAP214, EchecSansFichierAMoitieEcrit)
{
    // A turning cutter gets no cutting contour: the walk fails, the error is
    // reported and the file already there is kept whole.
    Cutter c;
    c.Ident = QStringLiteral("TOUR");
    c.NumType = 33;
    const QString dossier = testenv::freshDir(QStringLiteral("step3d_echec"));
    const QString chemin = dossier + QStringLiteral("/TOUR_3D.stp");
    ASSERT_TRUE(testenv::writeAll(chemin, "ancien"));
    ScriptedUi ui;
    const E::Resultat r = E::Export_3D_Outil(c, dossier + QStringLiteral("/TOUR.p21"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fichier, chemin);
    EXPECT_EQ(testenv::readAll(chemin), QByteArray("ancien"));
    ASSERT_EQ(ui.status2.size(), 1);
    EXPECT_TRUE(ui.status2[0].startsWith(QLatin1String("Error in Subroutine : Export_STP_Tool -> "))) << ui.status2[0].toStdString();

    // A folder that does not exist: reported, nothing written.
    ScriptedUi ui2;
    EXPECT_FALSE(E::Export_3D_Outil(fraisePlate("X", 12), dossier + QStringLiteral("/absent/X.p21")).ok);
    EXPECT_EQ(ui2.status2.size(), 1);

    // A component without a contour gets no file at all.
    Holder vide;
    vide.Ident = QStringLiteral("VIDE");
    const E::Resultat rien = E::Export_3D_Composant(vide, dossier + QStringLiteral("/VIDE.p21"));
    EXPECT_FALSE(rien.ok);
    EXPECT_TRUE(rien.fichier.isEmpty());
    EXPECT_FALSE(QFile::exists(dossier + QStringLiteral("/VIDE_3D.stp")));
}

TEST(EcritureStepAP214, PasDeFaceRepeteeNiDeFaceFantome)
{
    // A cutting contour that starts with two points on the axis and holds a
    // repeated point: the shell still lists each written face once.
    ScriptedUi ui;
    Cutter c = outil("DOUBLE", {{0, 0, "C"}, {0, 0, "C"}, {5, 0, "C"}, {5, 0, "C"}, {5, 20, "C"}, {0, 20, "C"}}, 12, 60);
    const QString ecrit = ecrireOutil(c, QStringLiteral("double"));
    EXPECT_EQ(verifierStructure(ecrit).size(), 7);
    EXPECT_FALSE(testenv::readAll(ecrit).contains("#100,"));
    EXPECT_EQ(ui.status2.size(), 2);
}

TEST(EcritureStepAP214, VerbesTltool)
{
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    const QString dossier = testenv::freshDir(QStringLiteral("step3d_tltool"));
    const QString bibliotheque = testenv::fixture(QStringLiteral("native/crafted.xml"));
    for (const char* format : {"step3d", "step3d-comp"}) {
        const QString sortie = dossier + QLatin1Char('/') + QLatin1String(format) + QStringLiteral(".stp");
        const auto r = testenv::runTltoolText({QStringLiteral("write"), QLatin1String(format), bibliotheque, sortie});
        EXPECT_EQ(r.code, 0) << format << r.err.toStdString();
        EXPECT_GT(verifierStructure(sortie).size(), 0) << format;
        EXPECT_TRUE(testenv::readAll(sortie).contains(
            "FILE_NAME('" + QByteArray(format) + ".stp'"));
    }
    // A library with no cutter: nothing written, exit code 1.
    const QString vide = dossier + QStringLiteral("/vide.stp");
    const auto r = testenv::runTltoolText(
        {QStringLiteral("write"), QStringLiteral("step3d"), testenv::fixture(QStringLiteral("native/empty.xml")), vide});
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(QFile::exists(vide));
}
