#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>

#include "core/commun_texte.h"
#include "core/convertczech.h"
#include "core/fonction_texte.h"
#include "core/vb.h"
#include "support/test_env.h"

using namespace Fonction;

namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

TEST(FonctionTexte, SplitAtOneCharacterSeparator)
{
    struct Case {
        const char* text;
        const char* sep;
        const char* avantPremier;
        const char* apresPremier;
        const char* avantDernier;
        const char* apresDernier;
    };
    const Case cases[] = {
        {"a=b=c", "=", "a", "b=c", "a=b", "c"},
        {"abc", "=", "abc", "abc", "", ""},
        {"", "=", "", "", "", ""},
        {"=x", "=", "", "x", "", "x"},
        {"x=", "=", "x", "", "x", ""},
        {"a::b", "::", "a::b", "a::b", "", ""},
        {"a:b", "", "a:b", "a:b", "", ""},
        {"C:\\Tools\\mill.xml", "\\", "C:", "Tools\\mill.xml", "C:\\Tools", "mill.xml"},
        {"mill.xml", "\\", "mill.xml", "mill.xml", "", ""},
    };
    for (const Case& c : cases) {
        const QString t = S(c.text), s = S(c.sep);
        EXPECT_EQ(Texte_Avant_Premier(t, s), S(c.avantPremier)) << c.text << " " << c.sep;
        EXPECT_EQ(Texte_Apres_Premier(t, s), S(c.apresPremier)) << c.text << " " << c.sep;
        EXPECT_EQ(Texte_Avant_Dernier(t, s), S(c.avantDernier)) << c.text << " " << c.sep;
        EXPECT_EQ(Texte_Apres_Dernier(t, s), S(c.apresDernier)) << c.text << " " << c.sep;
    }
}

TEST(FonctionTexte, DecomposeChemin)
{
    struct Case {
        const char* path;
        const char* parts[5]; // drive, folder, name, extension, name with extension
    };
    const Case cases[] = {
        {"C:\\Tools\\mill.xml", {"C:", "\\Tools\\", "mill", ".xml", "mill.xml"}},
        {"dir\\name", {"", "dir\\", "name", "", "name"}},
        {"name", {"", "", "name", "", "name"}},
        {"file.", {"", "", "file", "", "file"}},
        {"a.b.c", {"", "", "a.b", ".c", "a.b.c"}},
        {"/home/u/lib.v2/outils.xml", {"", "/home/u/lib.v2/", "outils", ".xml", "outils.xml"}},
        {"D:mill.tls", {"D:", "", "mill", ".tls", "mill.tls"}},
        {"", {"", "", "", "", ""}},
    };
    for (const Case& c : cases)
        for (qint16 mode = 0; mode <= 4; ++mode)
            EXPECT_EQ(Decompose_Chemin(S(c.path), mode), S(c.parts[mode])) << c.path << " mode " << mode;

    for (qint16 bad : {qint16(-1), qint16(5)}) {
        try {
            Decompose_Chemin(QStringLiteral("a.b"), bad);
            ADD_FAILURE() << "mode " << bad << " accepted";
        } catch (const vb::RuntimeError& e) {
            EXPECT_EQ(e.number(), 1);
        }
    }
}

TEST(FonctionTexte, FilesAndFolders)
{
    const QString dir = testenv::freshDir(QStringLiteral("fichiers"));
    const QString file = QDir(dir).filePath(QStringLiteral("a.txt"));
    const QString sub = QDir(dir).filePath(QStringLiteral("sous"));

    EXPECT_TRUE(Repertoire_Vide(dir));
    ASSERT_TRUE(QDir(dir).mkdir(QStringLiteral("sous")));
    ASSERT_TRUE(testenv::writeAll(QDir(dir).filePath(QStringLiteral(".cache")), "x"));
    EXPECT_TRUE(Repertoire_Vide(dir)) << "sub-folders and hidden files do not count";
    ASSERT_TRUE(testenv::writeAll(file, "x"));
    EXPECT_FALSE(Repertoire_Vide(dir));
    EXPECT_TRUE(Repertoire_Vide(QDir(dir).filePath(QStringLiteral("absent"))));

    EXPECT_TRUE(Fichier_Existe(file));
    EXPECT_FALSE(Fichier_Existe(QDir(dir).filePath(QStringLiteral("b.txt"))));
    // A file whose folder is missing does not exist either.
    EXPECT_FALSE(Fichier_Existe(QDir(dir).filePath(QStringLiteral("absent/a.txt"))));
    EXPECT_FALSE(Fichier_Existe(sub));
    EXPECT_FALSE(Fichier_Existe(QString()));

    EXPECT_TRUE(Repertoire_Existe(sub));
    EXPECT_TRUE(Repertoire_Existe(dir));
    EXPECT_FALSE(Repertoire_Existe(file));
    EXPECT_FALSE(Repertoire_Existe(QDir(dir).filePath(QStringLiteral("absent"))));
    EXPECT_FALSE(Repertoire_Existe(QString()));
}

TEST(FonctionTexte, NormaliseCheminElement)
{
    const std::pair<const char*, const char*> cases[] = {
        {"LIB/Fraises/Boules", "LIB\\Fraises\\Boules"},
        {"/Fraises|HSS", "Fraises-HSS"},
        {"a\\\\\\b", "a\\\\b"},
        {"a    b  c", "a b c"},
        {"\\\\x", "x"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(Normalise_Chemin_Element(S(in)), S(out)) << in;
}

TEST(FonctionTexte, NumbersForFixedWidthOutputs)
{
    EXPECT_EQ(Aligne_Entier_Droite(5, 4), QStringLiteral("   5"));
    EXPECT_EQ(Aligne_Entier_Droite(-12, 4), QStringLiteral(" -12"));
    EXPECT_EQ(Aligne_Entier_Droite(7, 1), QStringLiteral(" 7"));
    EXPECT_EQ(Aligne_Entier_Droite(-32768, 3), QStringLiteral("-32768"));

    EXPECT_DOUBLE_EQ(Arrondi_Decimales(1.25f, 1), 1.3);
    EXPECT_DOUBLE_EQ(Arrondi_Decimales(2.675f, 2), 2.67);
    EXPECT_DOUBLE_EQ(Arrondi_Decimales(-2.5f, 0), -2.0);
    EXPECT_DOUBLE_EQ(Arrondi_Decimales(123.456f, -1), 120.0);
}

TEST(FonctionTexte, CouleurOle)
{
    struct Case {
        qint32 ole;
        int r, g, b;
    };
    const Case cases[] = {{0, 0, 0, 0}, {255, 255, 0, 0}, {0xFF00, 0, 255, 0}, {0xFF0000, 0, 0, 255}, {0x804020, 0x20, 0x40, 0x80}};
    for (const Case& c : cases) {
        const Couleur k = Couleur_OLE_Vers_RGB(c.ole);
        EXPECT_FLOAT_EQ(k.R, c.r / 255.0f) << c.ole;
        EXPECT_FLOAT_EQ(k.G, c.g / 255.0f) << c.ole;
        EXPECT_FLOAT_EQ(k.B, c.b / 255.0f) << c.ole;
    }
}

TEST(CommunTexte, ExtraireChampKeepsQuotedSeparators)
{
    const QString ligne = QStringLiteral("a;\"b;c\";d");
    EXPECT_EQ(Commun::Extraire_Champ(ligne, 1, QStringLiteral(";")), QStringLiteral("a"));
    EXPECT_EQ(Commun::Extraire_Champ(ligne, 2, QStringLiteral(";")), QStringLiteral("\"b;c\""));
    EXPECT_EQ(Commun::Extraire_Champ(ligne, 3, QStringLiteral(";")), QStringLiteral("d"));
    EXPECT_EQ(Commun::Extraire_Champ(ligne, 4, QStringLiteral(";")), QString());

    // Typographic quotes toggle as well, opening and closing alike.
    const QString typo = S("x;\u201Cy;z\u201D; w ");
    EXPECT_EQ(Commun::Extraire_Champ(typo, 2, QStringLiteral(";")), S("\u201Cy;z\u201D"));
    EXPECT_EQ(Commun::Extraire_Champ(typo, 3, QStringLiteral(";")), QStringLiteral(" w "));

    EXPECT_EQ(Commun::Extraire_Champ(QStringLiteral("a;;b"), 2, QStringLiteral(";")), QString());
    EXPECT_EQ(Commun::Extraire_Champ(QStringLiteral("a;;b"), 3, QStringLiteral(";")), QStringLiteral("b"));
    EXPECT_EQ(Commun::Extraire_Champ(QStringLiteral("abc"), 1, QStringLiteral(";")), QStringLiteral("abc"));
    EXPECT_EQ(Commun::Extraire_Champ(QStringLiteral("abc"), 2, QStringLiteral(";")), QString());
    EXPECT_EQ(Commun::Extraire_Champ(QStringLiteral("a;b;"), 3, QStringLiteral(";")), QString());
    EXPECT_EQ(Commun::Extraire_Champ(QStringLiteral("a;b"), 0, QStringLiteral(";")), QString());
    EXPECT_EQ(Commun::Extraire_Champ(QString(), 1, QStringLiteral(";")), QString());
}

TEST(ConvertCzech, SupprimeAccents)
{
    EXPECT_EQ(ConvertCzech::Supprime_Accents(S("Žába")), QStringLiteral("Zaba"));
    EXPECT_EQ(ConvertCzech::Supprime_Accents(S("Příliš žluťoučký kůň úpěl ďábelské ódy")),
              QStringLiteral("Prilis zlutoucky kun upel dabelske ody"));
    EXPECT_EQ(ConvertCzech::Supprime_Accents(S("ČĎĚŇŘŠŤŮÝÁÉÍÓÚŽ")), QStringLiteral("CDENRSTUYAEIOUZ"));
    // Digits, blanks and letters outside Czech pass unchanged.
    EXPECT_EQ(ConvertCzech::Supprime_Accents(S("Fraise Ø10 à 2 dents ç")), S("Fraise Ø10 à 2 dents ç"));
}

} // namespace

namespace {

// A number field of a peer's file: read whole (blanks around, point or
// comma, thousands points before a decimal comma, exponent) or not taken.
TEST(FonctionTexte, NumberFieldsAreReadWholeOrRefused)
{
    using E = Nombre_Lu::Etat;
    struct Cas {
        const char* texte;
        E etat;
        double valeur;
    };
    const Cas cas[] = {
        {"31,3", E::Nombre, 31.3},
        {"31.3", E::Nombre, 31.3},
        {"  -8,5\t", E::Nombre, -8.5},
        {"+12", E::Nombre, 12},
        {"1.234,5", E::Nombre, 1234.5},
        {"1.234.567,25", E::Nombre, 1234567.25},
        {"1.234", E::Nombre, 1.234}, // a point alone is the decimal mark
        {",5", E::Nombre, 0.5},
        {"5.", E::Nombre, 5},
        {"1e3", E::Nombre, 1000},
        {"1,5E-2", E::Nombre, 0.015},
        {"1.234,5e-3", E::Nombre, 1.2345},
        {"-12,5E+2", E::Nombre, -1250},
        {"0012.500", E::Nombre, 12.5},
        {"\xc2\xa0" "12\xe2\x80\x83", E::Nombre, 12}, // no-break and em blanks around
        // Longer than the common case: the same rule, through another buffer.
        {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000001e81", E::Nombre, 10},
        {"1.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000,5", E::Nombre, 1e54},
        {"1.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000.000.0000,5", E::Pas_Nombre, 0},
        {"1.7976931348623157e308", E::Nombre, 1.7976931348623157e308},
        {"4.9e-324", E::Nombre, 4.9e-324}, // the smallest Double still holds it
        // Digits that are not all 0 never read as a silent 0.
        {"1e-400", E::Hors_Limites, 0},
        {"2e-324", E::Hors_Limites, 0},
        {"-0,000e-999999999999", E::Nombre, 0},
        {"-0", E::Nombre, 0},
        {"", E::Vide, 0},
        {"   ", E::Vide, 0},
        {"1,2,3", E::Pas_Nombre, 0},
        {"1,5mm", E::Pas_Nombre, 0},
        {"1.2.3", E::Pas_Nombre, 0},
        {"12.34,5", E::Pas_Nombre, 0}, // a group of two is no thousands group
        {"1.2345,5", E::Pas_Nombre, 0},
        {"1,234.5", E::Pas_Nombre, 0}, // a point after the comma
        {"1 234", E::Pas_Nombre, 0},
        {"1.#INF", E::Pas_Nombre, 0},
        {"-1.#IND", E::Pas_Nombre, 0},
        {"inf", E::Pas_Nombre, 0},
        {"NaN", E::Pas_Nombre, 0},
        {"&H10", E::Pas_Nombre, 0},
        {"-", E::Pas_Nombre, 0},
        {".", E::Pas_Nombre, 0},
        {"1e", E::Pas_Nombre, 0},
        {"e5", E::Pas_Nombre, 0},
        {"9,9e999", E::Hors_Limites, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const Nombre_Lu lu = Lire_Nombre_Entier(QString::fromUtf8(c.texte));
        EXPECT_EQ(lu.etat, c.etat);
        if (c.etat == E::Nombre) {
            EXPECT_DOUBLE_EQ(lu.valeur, c.valeur);
            // "-0" is stored as 0: no writer prints a "-0" the file did not mean.
            if (c.valeur == 0) {
                EXPECT_FALSE(std::signbit(lu.valeur));
            }
        }
    }
    // A Single field: a Double value beyond a Single would be infinite.
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("1,5e308")).etat, E::Hors_Limites);
    EXPECT_EQ(Lire_Nombre_Entier(QStringLiteral("1,5e308")).etat, E::Nombre);
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("-3,4e38")).etat, E::Nombre);
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("3,5e38")).etat, E::Hors_Limites);
    // A value a Double holds but that a Single would make 0 does not fit.
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("1e-50")).etat, E::Hors_Limites);
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("-1e-46")).etat, E::Hors_Limites);
    EXPECT_EQ(Lire_Nombre_Entier(QStringLiteral("1e-50")).etat, E::Nombre);
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("1e-45")).etat, E::Nombre);
    EXPECT_EQ(Lire_Nombre_Simple(QStringLiteral("-0e-50")).etat, E::Nombre);
}

} // namespace

namespace {

// A text a message quotes: whole up to a line's worth, else its start, "…"
// and its length; a pair of surrogates is never cut in two.
TEST(FonctionTexte, ExtraitCite)
{
    const QString court(ExtraitCiteMax, QLatin1Char('a'));
    EXPECT_EQ(Extrait_Cite(court), court);
    EXPECT_EQ(Extrait_Cite(QString()), QString());
    const QString long_(ExtraitCiteMax + 1, QLatin1Char('b'));
    const QString e = Extrait_Cite(long_);
    EXPECT_TRUE(e.startsWith(QString(ExtraitCiteMax / 2, QLatin1Char('b')) + QStringLiteral("…"))) << e.toStdString();
    EXPECT_TRUE(e.contains(QString::number(ExtraitCiteMax + 1)));
    EXPECT_LT(e.size(), ExtraitCiteMax);
    // U+1F527 written as a pair of surrogates across the cut.
    QString paire(ExtraitCiteMax / 2 - 1, QLatin1Char('c'));
    paire += QString::fromUtf8("\xf0\x9f\x94\xa7") + QString(ExtraitCiteMax, QLatin1Char('c'));
    const QString p = Extrait_Cite(paire);
    EXPECT_FALSE(p[ExtraitCiteMax / 2 - 1].isHighSurrogate()) << p.toStdString();
    EXPECT_TRUE(p.startsWith(QString(ExtraitCiteMax / 2 - 1, QLatin1Char('c')) + QStringLiteral("…")));
}

} // namespace
