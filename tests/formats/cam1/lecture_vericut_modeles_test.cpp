// VERICUT model files: the type check, the text and binary readers (a small
// generator writes the binary form), the stand-alone component they make,
// damaged and hostile files, and the SOR file.

#include <gtest/gtest.h>

#include <QtEndian>
#include <QDir>
#include <QFile>
#include <cstring>

#include "core/ressource.h"
#include "core/settings.h"
#include "formats/cam1/lecture_vericut_modeles.h"
#include "core/refus_fichiers_lies.h"
#include "model/compte_rendu_lecture.h"
#include "model/library.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"
#include "formats/cam1/vericut_essai.h"

using namespace LECTURE_VERICUT;

namespace {

struct Triangle {
    Point3D a, b, c, normale;
};

// The two triangles of the text fixture deux_triangles.ply.
const std::vector<Triangle> DeuxTriangles = {
    {{0, 0, 0}, {10, 0, 0}, {0, 10, -35.5}, {0, 0, -1}},
    {{10, 0, 0}, {10, 10, -12.25}, {0, 10, -35.5}, {0, 0, 1}},
};

QByteArray entete(const char* ligne4, const char* ligne3 = "1", const char* fin = "\n")
{
    return QByteArray("VERICUT-model") + fin + "genere par le test" + fin + ligne3 + fin + ligne4 + fin;
}

void ajouterDouble(QByteArray& b, double v)
{
    char o[8];
    qToLittleEndian(v, o);
    b.append(o, 8);
}

void ajouterPoint(QByteArray& b, const Point3D& p)
{
    ajouterDouble(b, p.X);
    ajouterDouble(b, p.Y);
    ajouterDouble(b, p.Z);
}

// One binary record: the byte 3, three vertices, the normal, 48 bytes more.
QByteArray enregistrement(const Triangle& t, char remplissage = '\7')
{
    QByteArray r(1, '\3');
    for (const Point3D& p : {t.a, t.b, t.c, t.normale})
        ajouterPoint(r, p);
    r.append(48, remplissage);
    return r;
}

// A binary model of the triangles.
QByteArray plyBinaire(const std::vector<Triangle>& triangles, const QByteArray& tete = entete("1 1 0"))
{
    QByteArray b = tete;
    for (const Triangle& t : triangles)
        b += enregistrement(t);
    return b;
}

void comparer(const Solid& m, const std::vector<Triangle>& triangles)
{
    ASSERT_EQ(m.NbFacet, int(triangles.size()));
    ASSERT_EQ(m.NbVertex, 3 * m.NbFacet);
    ASSERT_EQ(m.Vertex.size(), size_t(m.NbVertex));
    ASSERT_EQ(m.Normal.size(), size_t(m.NbFacet));
    for (size_t i = 0; i < triangles.size(); ++i) {
        EXPECT_EQ(m.Vertex[3 * i], triangles[i].a) << i;
        EXPECT_EQ(m.Vertex[3 * i + 1], triangles[i].b) << i;
        EXPECT_EQ(m.Vertex[3 * i + 2], triangles[i].c) << i;
        EXPECT_EQ(m.Normal[i], triangles[i].normale) << i;
    }
}

class Ply : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = vericut_essai::preparer();
    }
    void TearDown() override { model::reset(); }
    QString fichier(const QString& nom, const QByteArray& contenu)
    {
        const QString c = dir + "/" + nom;
        EXPECT_TRUE(testenv::writeAll(c, contenu));
        return c;
    }
    bool journalContient(const QString& t) const { return ui.status2.contains(t); }
    QString dir;
    ScriptedUi ui;
};

TEST_F(Ply, TextModelBecomesAComponentNamedAfterTheFile)
{
    const QByteArray octets = testenv::readAll(testenv::fixture("ply/deux_triangles.ply"));
    const QString chemin = fichier("porte.outil.ply", octets);
    EXPECT_EQ(Type_Fichier_PLY(chemin), 2);
    const int i = Lecture_PLY_Texte(chemin);
    ASSERT_EQ(i, 1);
    const ToolListe& lib = Librairie();
    EXPECT_EQ(lib.NB_Comp, 1);
    EXPECT_EQ(lib.NB_Comp_Ind, 1);
    const Holder& h = lib.Holders[1];
    EXPECT_EQ(h.Ident, "porte.outil");
    EXPECT_EQ(h.Type, "3DCOMP");
    EXPECT_EQ(h.NumTyp, 4);
    EXPECT_EQ(h.AssemblyOnly, 0);
    EXPECT_EQ(h.OriginalFile, chemin);
    EXPECT_FLOAT_EQ(h.Length, 35.5f);
    comparer(h.Solid, DeuxTriangles);
    EXPECT_TRUE(journalContient(QStringLiteral("Maillage de : 2 Facettes"))) << ui.status2.join('|').toStdString();
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Read as it is: the file is never rewritten, and nothing is left beside it.
    EXPECT_EQ(testenv::readAll(chemin), octets);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"porte.outil.ply"});
}

TEST_F(Ply, BinaryModelOfTheSameMeshReadsTheSame)
{
    const QString chemin = fichier("binaire.ply", plyBinaire(DeuxTriangles));
    EXPECT_EQ(Type_Fichier_PLY(chemin), 1);
    ASSERT_EQ(Lecture_PLY_Binaire(chemin), 1);
    const Holder& h = Librairie().Holders[1];
    EXPECT_EQ(h.Ident, "binaire");
    EXPECT_EQ(h.Type, "3DCOMP");
    EXPECT_FLOAT_EQ(h.Length, 35.5f);
    comparer(h.Solid, DeuxTriangles);

    // The text fixture and the generated binary give one mesh.
    Solid texte;
    EXPECT_EQ(LireFichierPLY(testenv::fixture("ply/deux_triangles.ply"), texte), "-35.5");
    EXPECT_EQ(texte.Vertex, h.Solid.Vertex);
    EXPECT_EQ(texte.Normal, h.Solid.Normal);
}

TEST_F(Ply, TypeCheck)
{
    struct Cas {
        const char* nom;
        QByteArray octets;
        int genre;
        const char* journal; // nullptr: none
    };
    const Cas cas[] = {
        {"texte", entete("1 1 1"), 2, nullptr},
        {"texte CR LF", entete("1 1 1", "1", "\r\n"), 2, nullptr},
        {"texte CR seuls", entete("1 1 1", "1", "\r"), 2, nullptr},
        {"binaire", plyBinaire(DeuxTriangles), 1, nullptr},
        {"ligne 4 suivie d'autre chose", entete("1 1 1 v2"), 2, nullptr},
        {"ligne 4 inconnue", entete("1 2 3"), 1, nullptr},
        {"moins de quatre lignes", "VERICUT-model v8\nx\n", 1, nullptr},
        {"ligne 4 sans fin", "VERICUT-model\nx\n1\n1 1 1", 1, nullptr},
        {"ligne 1", "STL-model\nx\n1\n1 1 1\n", 0, "Format PLY non compatible : STL-model"},
        {"ligne 3", entete("1 1 1", "2"), 0, "Format PLY non compatible : 2"},
        {"ligne 3 vide", entete("1 1 0", ""), 0, "Format PLY non compatible : 0"},
        {"vide", "", 0, "Format PLY non compatible : "},
        {"une ligne sans fin", "solid x", 0, "Format PLY non compatible : solid x"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ui.status2.clear();
        EXPECT_EQ(Type_Fichier_PLY(c.octets), c.genre);
        if (c.journal)
            EXPECT_EQ(ui.status2, QStringList{QString::fromUtf8(c.journal)});
        else
            EXPECT_TRUE(ui.status2.isEmpty());
    }
    // A header that is not text is logged cut short.
    ui.status2.clear();
    EXPECT_EQ(Type_Fichier_PLY(QByteArray(100000, 'x')), 0);
    ASSERT_EQ(ui.status2.size(), 1);
    EXPECT_LT(ui.status2[0].size(), 200);
    // A file that cannot be read is refused.
    EXPECT_EQ(Type_Fichier_PLY(dir + "/absent.ply"), 0);
    EXPECT_EQ(Type_Fichier_PLY(dir), 0);
}

TEST_F(Ply, BinaryReaderRefusesWhatTheTypeCheckLetThrough)
{
    // Line 4 "1 2 3": binary for the type check, refused by the reader.
    const QString chemin = fichier("autre.ply", plyBinaire(DeuxTriangles, entete("1 2 3")));
    ASSERT_EQ(Type_Fichier_PLY(chemin), 1);
    ui.status2.clear();
    EXPECT_EQ(Lecture_PLY_Binaire(chemin), 0);
    EXPECT_EQ(ui.status2, QStringList{"Format PLY non compatible : 1 2 3"});
    EXPECT_EQ(Librairie().NB_Comp, 0);

    // A wrong line 1 is refused without a word, a wrong line 3 with it.
    Solid m;
    ui.status2.clear();
    EXPECT_EQ(LireFichierPLYBin(plyBinaire(DeuxTriangles, "MODEL\nx\n1\n1 1 0\n"), m), 0.0f);
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(LireFichierPLYBin(plyBinaire(DeuxTriangles, entete("1 1 0", "7")), m), 0.0f);
    EXPECT_EQ(ui.status2, QStringList{"Format PLY non compatible : 7"});
    EXPECT_EQ(m.NbFacet, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Ply, TextReaderGoesOnAfterAWrongLineThreeOrFour)
{
    // Line 1 wrong: 0 at once, nothing read and nothing added.
    QByteArray b = testenv::readAll(testenv::fixture("ply/deux_triangles.ply"));
    Solid m;
    EXPECT_EQ(Lire_Modele_PLY_Texte(QByteArray("VERICUT-model v2") + b.mid(13), m), 0.0f);
    EXPECT_EQ(m.NbFacet, 0);
    EXPECT_TRUE(ui.status2.isEmpty());
    EXPECT_EQ(Lecture_PLY_Texte(QByteArray("X") + b, dir + "/x.ply"), 0);
    EXPECT_EQ(Librairie().NB_Comp, 0);

    // Lines 3 and 4 wrong: logged, and the triangles are read all the same.
    b.replace("\r\n1\r\n1 1 1\r\n", "\r\n2\r\n1 1 0\r\n");
    EXPECT_FLOAT_EQ(Lire_Modele_PLY_Texte(b, m), -35.5f);
    EXPECT_EQ(ui.status2, (QStringList{"Format PLY non compatible : 2", "Format PLY non compatible : 1 1 0",
                                       "Maillage de : 2 Facettes"}));
    EXPECT_EQ(m.NbFacet, 2);
}

TEST_F(Ply, OtherRecordsAreSkippedLineByLine)
{
    // A quadrangle (one vertex at Z = 3), then a triangle; tabs between the
    // numbers, a line that starts with a blank reads x = 0.
    const QByteArray b = entete("1 1 1") + "4\n0 0 3\n1 0 3\n1 1 3\n0 1 3\n0 0 1\n0\n0\n"
                         "3\n1\t2\t-3\n 4 5\n7 8 9\n0 0 -1\n0\n0\n";
    Solid m;
    EXPECT_FLOAT_EQ(Lire_Modele_PLY_Texte(b, m), -3.0f);
    comparer(m, {{{1, 2, -3}, {0, 4, 5}, {7, 8, 9}, {0, 0, -1}}});
    EXPECT_EQ(ui.lastStatus(), "Maillage de : 1 Facettes");
}

TEST_F(Ply, TriangleWithACoordinateNotReadWholeIsLeftOutAndNamed)
{
    // Only the first and the last triangle of the fixture are whole; the
    // first reads a decimal comma, a sign, an exponent and ".5".
    const QByteArray b = testenv::readAll(testenv::fixture("ply/nombres.ply"));
    Solid m;
    EXPECT_FLOAT_EQ(Lire_Modele_PLY_Texte(b, m, "nombres.ply"), -20.0f);
    comparer(m, {{{1.5, 20, 0.5}, {0, 0, -10}, {3, 0, 0}, {0, 0, 1}},
                 {{0, 0, -20}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}}});
    EXPECT_EQ(ui.lastStatus(), "Maillage de : 2 Facettes");
    // One box, naming each triangle left out by its first refused value.
    ASSERT_EQ(ui.boxes.size(), 1);
    const QString& boite = ui.boxes[0].text;
    EXPECT_TRUE(boite.startsWith(Ressource::MyLoadResString(19901).arg("nombres.ply", "4", "14, 20, 30, 35")))
        << boite.toStdString();
    EXPECT_TRUE(boite.contains(Ressource::MyLoadResString(21672).arg("nombres.ply", "14", "Z", "-1e39")));
    EXPECT_TRUE(boite.contains(Ressource::MyLoadResString(21671).arg("nombres.ply", "35", "Y", "1.#INF")));

    // Read for a library that gathers its models' reports: no box of its own.
    ui.boxes.clear();
    RefusFichiersLies::Recueil recueil;
    Solid encore;
    Lire_Modele_PLY_Texte(b, encore, "nombres.ply");
    EXPECT_EQ(encore.NbFacet, 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(recueil.messages().size(), 1);
    EXPECT_TRUE(recueil.messages()[0].contains("nombres.ply"));
}

TEST_F(Ply, VertexLines)
{
    struct Cas {
        const char* ligne;
        Point3D p;
    };
    const Cas cas[] = {
        {"1 2 3", {1, 2, 3}},
        {"1\t2\t3", {1, 2, 3}},
        {"-1.5  2e1   .5", {-1.5, 20, 0.5}},
        {"1 2 3 ", {1, 2, 3}},
        {"7", {7, 0, 0}},
        {"7 8", {7, 8, 0}},
        {"", {0, 0, 0}},
        {"a b c", {0, 0, 0}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(Lire_Point_Texte(QString::fromLatin1(c.ligne)), c.p) << c.ligne;
    // A line that starts with a blank: x is the empty text before it.
    const Point3D p = Lire_Point_Texte(QStringLiteral(" 4 5"));
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 4);
}

// The older binary layout: records of 97 bytes (the byte 3, three vertices
// and the normal, nothing after). A model that names "version-2.0" in its
// first or second line is read so, whatever its next lines; one that names
// no version is read so when only 97-byte records fill it. The fixture is
// the generated model of the two triangles.
TEST_F(Ply, OlderLayoutOfNinetySevenByteRecords)
{
    const auto v2 = [](const QByteArray& tete) {
        QByteArray b = tete;
        for (const Triangle& t : DeuxTriangles)
            b += enregistrement(t).left(97);
        return b;
    };
    const QByteArray fixture = testenv::readAll(testenv::fixture("ply/deux_triangles_v2.ply"));
    EXPECT_EQ(fixture, v2("VERICUT-model\nversion-2.0\n1\n1 1 0\n"));
    struct Cas {
        const char* nom;
        QByteArray octets;
    };
    const Cas cas[] = {
        {"fixture", fixture},
        {"version on line 1, CR LF", v2("VERICUT-model version-2.0\r\nx\r\n1\r\n1 1 0\r\n")},
        {"version line then records", v2("VERICUT-model\nversion-2.0\n")},
        {"another line 3", v2("VERICUT-model\nversion-2.0\n2\n1 1 0\n")},
        {"no version named", v2(entete("1 1 0"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        model::reset();
        const QString chemin = fichier("v2.ply", c.octets);
        EXPECT_EQ(Type_Fichier_PLY(chemin), 1);
        ASSERT_EQ(Lecture_PLY_Binaire(chemin), 1);
        EXPECT_FLOAT_EQ(Librairie().Holders[1].Length, 35.5f);
        comparer(Librairie().Holders[1].Solid, DeuxTriangles);
    }
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A version-2.0 model in which no record is found adds nothing, and the
    // cause the import gives names the version; the 145-byte layout is read
    // as before, a version other than 2 with it.
    model::reset();
    CompteRendu::Effacer();
    EXPECT_EQ(Lecture_PLY_Binaire(fichier("vide.ply", "VERICUT-model\nversion-2.0\n1\n1 1 0\n" + QByteArray(50, '\0'))), 0);
    EXPECT_EQ(Librairie().NB_Comp, 0);
    EXPECT_EQ(CompteRendu::CauseNotee(), Ressource::MyLoadResString(21738).arg("version-2.0"));
    CompteRendu::Effacer();
    ASSERT_EQ(Lecture_PLY_Binaire(fichier("v3.ply", plyBinaire(DeuxTriangles, "VERICUT-model\nversion-3.0\n1\n1 1 0\n"))), 1);
    comparer(Librairie().Holders[1].Solid, DeuxTriangles);
    EXPECT_TRUE(CompteRendu::CauseNotee().isEmpty());
}

TEST_F(Ply, ModelWithoutTrianglesHasLengthZero)
{
    ASSERT_EQ(Lecture_PLY_Texte(fichier("vide_t.ply", entete("1 1 1") + "0\n0\n")), 1);
    ASSERT_EQ(Lecture_PLY_Binaire(fichier("vide_b.ply", entete("1 1 0") + QByteArray(300, '\0'))), 2);
    for (int i : {1, 2}) {
        EXPECT_EQ(Librairie().Holders[i].Length, 0.0f) << i;
        EXPECT_EQ(Librairie().Holders[i].Solid.NbFacet, 0) << i;
    }
    EXPECT_EQ(ui.lastStatus(), "Maillage de : 0 Facettes");
    Solid m;
    EXPECT_EQ(LireFichierPLY(entete("1 1 1"), m), "0");
}

TEST_F(Ply, TruncatedLastRecordIsLeftOut)
{
    const std::vector<Triangle> un = {DeuxTriangles[0]};
    // Binary: every cut inside the last record, down to its first byte.
    const QByteArray entier = plyBinaire(DeuxTriangles);
    for (int manque = 1; manque <= 145; manque += 16) {
        SCOPED_TRACE(manque);
        Solid m;
        EXPECT_FLOAT_EQ(LireFichierPLYBin(entier.chopped(manque), m), -35.5f);
        comparer(m, un);
    }
    // Text: a triangle without its normal line is not read; without its two
    // last lines it is.
    const QByteArray texte = testenv::readAll(testenv::fixture("ply/deux_triangles.ply"));
    Solid m;
    EXPECT_FLOAT_EQ(Lire_Modele_PLY_Texte(texte.left(texte.indexOf("0 0 1\r\n")), m), -35.5f);
    comparer(m, un);
    Solid sansFin;
    Lire_Modele_PLY_Texte(texte.chopped(6), sansFin);
    comparer(sansFin, DeuxTriangles);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(Ply, BinarySearchAndAppending)
{
    // Bytes other than 3 between records are passed over one by one; a
    // record's own bytes are never searched.
    Triangle trois = {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}};
    QByteArray b = entete("1 1 0") + QByteArray("\1\2\0xyz", 6) + enregistrement(DeuxTriangles[0]) + "\n\n"
                   + enregistrement(trois, '\3') + enregistrement(DeuxTriangles[1]);
    // The triangles are appended to what the mesh holds.
    Solid m;
    LireFichierPLYBin(plyBinaire({trois}), m);
    EXPECT_FLOAT_EQ(LireFichierPLYBin(b, m), -35.5f);
    comparer(m, {trois, DeuxTriangles[0], trois, DeuxTriangles[1]});
    // Fewer than four header lines: the search starts at the first byte.
    Solid court;
    LireFichierPLYBin(QByteArray("VERICUT-model\n") + enregistrement(trois), court);
    comparer(court, {trois});
}

TEST_F(Ply, MissingFilesShowTheirBoxWithThePath)
{
    const QString absent = dir + "/absent.ply";
    Solid m;
    EXPECT_EQ(LireFichierPLYBin(absent, m), 0.0f);
    EXPECT_EQ(LireFichierPLY(absent, m), "0");
    EXPECT_EQ(Lire_Modele_PLY_Texte(absent, m), 0.0f);
    EXPECT_EQ(Lecture_PLY_Binaire(absent), 0);
    EXPECT_EQ(Lecture_PLY_Texte(absent), 0);
    VBArray<ProfilPoint> profil;
    EXPECT_EQ(LireFichierSOR(dir + "/absent.sor", profil), 0);
    ASSERT_EQ(ui.boxes.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ui.boxes[i].text, "ATTENTION FICHIER PLY INEXISTANT !!! " + absent);
    EXPECT_EQ(ui.boxes[5].text, "ATTENTION FICHIER SOR INEXISTANT !!! " + dir + "/absent.sor");
    EXPECT_EQ(Librairie().NB_Comp, 0);
    EXPECT_EQ(m.NbFacet, 0);
}

TEST_F(Ply, SorFileIsReadAndNothingStored)
{
    VBArray<ProfilPoint> profil;
    profil.append(ProfilPoint{1, 2, QStringLiteral("C"), {}, {}});
    const QByteArray contenu = "SOR\n0 0\n5 0\n5 20\r\n";
    const QString chemin = fichier("profil.sor", contenu);
    EXPECT_EQ(LireFichierSOR(chemin, profil), 0);
    ASSERT_EQ(profil.count(), 1);
    EXPECT_EQ(profil[1].X, 1);
    EXPECT_EQ(profil[1].Y, 2);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(testenv::readAll(chemin), contenu);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{"profil.sor"});
}

} // namespace
