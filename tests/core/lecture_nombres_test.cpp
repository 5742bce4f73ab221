// The plain numbers of peer files ("12", "-0.5", "6.35") are read by a short
// path of their own: its value must be the very Double the whole rule gives
// (and the correctly rounded one), bit for bit, or a file read twice by two
// builds would differ in its last digit.
#include <gtest/gtest.h>

#include "core/fonction_texte.h"

#include <QString>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Fonction::Lire_Nombre_Entier;
using Fonction::Lire_Nombre_Simple;
using Fonction::Nombre_Lu;

std::uint64_t bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The correctly rounded value of a text of digits with "." as its mark.
double exact(const std::string& t)
{
    double v = 0;
    const char* debut = t.data() + (t[0] == '+' ? 1 : 0);
    const auto r = std::from_chars(debut, t.data() + t.size(), v);
    EXPECT_EQ(r.ptr, t.data() + t.size()) << t;
    return v == 0 ? 0.0 : v;
}

// The same number by the plain path, by the whole rule (an exponent 0 sends
// it there) and by a correct conversion: one Double.
void memeValeur(const std::string& t)
{
    SCOPED_TRACE(t);
    const QString texte = QString::fromLatin1(t.data(), qsizetype(t.size()));
    const Nombre_Lu plat = Lire_Nombre_Entier(texte);
    const Nombre_Lu general = Lire_Nombre_Entier(texte + QStringLiteral("e0"));
    const Nombre_Lu simple = Lire_Nombre_Simple(texte);
    ASSERT_EQ(plat.etat, Nombre_Lu::Nombre);
    ASSERT_EQ(general.etat, Nombre_Lu::Nombre);
    ASSERT_EQ(simple.etat, Nombre_Lu::Nombre);
    EXPECT_EQ(bits(plat.valeur), bits(general.valeur));
    EXPECT_EQ(bits(plat.valeur), bits(exact(t)));
    EXPECT_EQ(bits(simple.valeur), bits(plat.valeur));
}

TEST(LectureNombres, PlainNumbersReadAsTheWholeRuleReadsThem)
{
    const char* const cas[] = {
        "0", "-0", "+0", "0.000", "-0.0", "5.", ".5", "+.5", "-.125", "12", "-3", "6.35", "0.1", "0.2", "0.3",
        "1.1", "2.675", "3.175", "25.4", "1500.75", "0012.500", "118", "32767", "-2147483648",
        // Around 2^53: the last mantissa the plain path converts, and the
        // first ones it leaves to the whole rule.
        "9007199254740992", "9007199254740993", "9007199254740994", "900719925474099.3", "-9007199254740993",
        // 19 digits, 20 digits, a long fraction: the whole rule's own cases.
        "1234567890123456789", "12345678901234567890", "0.1234567890123456789", "0.0000000000000000001",
        "1.7976931348623157", "3.141592653589793238462643383279", "0.30000000000000004441",
        "123456789012345678901234567890.5", "0.000000000000000000000000000000000000001",
    };
    for (const char* t : cas)
        memeValeur(t);

    // Digits drawn at random with the mark anywhere: a fault of rounding in
    // one power of ten or one length shows here.
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    const auto suivant = [&x] {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        return x;
    };
    for (int n = 0; n < 20000; ++n) {
        const int chiffres = 1 + int(suivant() % 22);
        std::string t;
        if (suivant() % 4 == 0)
            t += '-';
        for (int i = 0; i < chiffres; ++i)
            t += char('0' + suivant() % 10);
        if (suivant() % 8 != 0)
            t.insert(t.size() - std::size_t(suivant() % std::uint64_t(chiffres + 1)), 1, '.');
        memeValeur(t);
    }
}

// What is not a plain number still goes by the whole rule, whatever the
// plain path saw first.
TEST(LectureNombres, TextsThatAreNotPlainKeepTheirReading)
{
    struct Cas {
        const char* texte;
        Nombre_Lu::Etat etat;
        double valeur;
    };
    const Cas cas[] = {
        {"1.2.3", Nombre_Lu::Pas_Nombre, 0}, {"--1", Nombre_Lu::Pas_Nombre, 0}, {"+-1", Nombre_Lu::Pas_Nombre, 0},
        {"-", Nombre_Lu::Pas_Nombre, 0},     {".", Nombre_Lu::Pas_Nombre, 0},   {"-.", Nombre_Lu::Pas_Nombre, 0},
        {"1.5-", Nombre_Lu::Pas_Nombre, 0},  {"1 5", Nombre_Lu::Pas_Nombre, 0}, {"1.5x", Nombre_Lu::Pas_Nombre, 0},
        {" 12.5\t", Nombre_Lu::Nombre, 12.5}, {"1,5", Nombre_Lu::Nombre, 1.5}, {"1.234,5", Nombre_Lu::Nombre, 1234.5},
        {"2e2", Nombre_Lu::Nombre, 200},     {"\xd9\xa1", Nombre_Lu::Pas_Nombre, 0}, // an Arabic-Indic one
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        const Nombre_Lu lu = Lire_Nombre_Entier(QString::fromUtf8(c.texte));
        EXPECT_EQ(lu.etat, c.etat);
        EXPECT_EQ(lu.valeur, c.valeur);
    }
}

TEST(LectureNombres, WholeNumberCheck)
{
    struct Cas {
        double v;
        bool entier;
    };
    const Cas cas[] = {
        {0, true},          {-0.0, true},        {3, true},           {-3, true},          {2.5, false},
        {-2.5, false},      {1e-300, false},     {0x1p52, true},      {-0x1p52, true},     {0x1p52 - 0.5, false},
        {-0x1p52 + 0.5, false}, {1e300, true},   {-1e300, true},      {9.2233720368547758e18, true},
        {4503599627370495.5, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(Fonction::Sans_Fraction(c.v), c.entier);
        EXPECT_EQ(Fonction::Sans_Fraction(c.v), c.v == std::nearbyint(c.v));
    }
}

} // namespace
