// The number fields of peer files: the cost of one number read whole
// (Fonction::Lire_Nombre_Entier / Lire_Nombre_Simple, and the file's
// NombresFichier on top of them) against the leading-number read the readers
// used before they checked their numbers (vb::Val), and against the former
// way of checking one (trim, copy, a QString, the run-time's conversion),
// kept here as a yardstick. The texts are the spellings peer files hold:
// points and commas, blanks around, signs, exponents, thousands groups.
// Numbers per second; under `valgrind --tool=callgrind` the instruction
// counts of one number are exact.
#include <benchmark/benchmark.h>

#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/vb.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

const std::vector<QString>& textes()
{
    static const std::vector<QString> t = {
        QStringLiteral("12.5"),     QStringLiteral("0"),        QStringLiteral("-3,25"),  QStringLiteral("100"),
        QStringLiteral("6.35"),     QStringLiteral("0.001"),    QStringLiteral(" 42 "),   QStringLiteral("1.234,5"),
        QStringLiteral("25.4"),     QStringLiteral("1E-3"),     QStringLiteral("90"),     QStringLiteral("0.5"),
        QStringLiteral("-0.125"),   QStringLiteral("118"),      QStringLiteral("3.175"),  QStringLiteral("1500.75"),
    };
    return t;
}

// The former check: trimmed, copied a character at a time, made a QString
// and converted again by the run-time's whole-text conversion.
Fonction::Nombre_Lu deuxPasses(QStringView texte)
{
    using Fonction::Nombre_Lu;
    Nombre_Lu r;
    const QStringView t = texte.trimmed();
    if (t.isEmpty())
        return r;
    r.etat = Nombre_Lu::Pas_Nombre;
    qsizetype i = 0;
    std::string s;
    s.reserve(std::size_t(t.size()));
    if (t[0] == QLatin1Char('+') || t[0] == QLatin1Char('-'))
        s += char(t[i++].unicode());
    const qsizetype debut = i;
    while (i < t.size() && t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E'))
        ++i;
    const QStringView mantisse = t.sliced(debut, i - debut);
    const qsizetype virgules = mantisse.count(QLatin1Char(','));
    const qsizetype points = mantisse.count(QLatin1Char('.'));
    if (virgules > 1 || (virgules == 0 && points > 1))
        return r;
    if (virgules == 1 && points > 0) {
        const qsizetype virgule = mantisse.indexOf(QLatin1Char(','));
        if (mantisse.lastIndexOf(QLatin1Char('.')) > virgule)
            return r;
        const QStringList groupes = mantisse.first(virgule).toString().split(QLatin1Char('.'));
        for (qsizetype g = 0; g < groupes.size(); ++g) {
            const qsizetype n = groupes[g].size();
            if (n == 0 || n > 3 || (g > 0 && n != 3))
                return r;
        }
    }
    qsizetype chiffres = 0;
    for (const QChar c : mantisse) {
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            s += char(c.unicode());
            ++chiffres;
        } else if (c == QLatin1Char(',') || (c == QLatin1Char('.') && virgules == 0)) {
            s += '.';
        } else if (c != QLatin1Char('.')) {
            return r;
        }
    }
    if (chiffres == 0)
        return r;
    if (i < t.size()) {
        s += 'e';
        ++i;
        if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            s += char(t[i++].unicode());
        if (i == t.size())
            return r;
        for (; i < t.size(); ++i) {
            if (t[i].unicode() < '0' || t[i].unicode() > '9')
                return r;
            s += char(t[i].unicode());
        }
    }
    try {
        r.valeur = vb::CDbl(QString::fromLatin1(s.data(), qsizetype(s.size())));
        r.etat = Nombre_Lu::Nombre;
    } catch (const vb::RuntimeError& e) {
        r.etat = e.number() == vb::Overflow ? Nombre_Lu::Hors_Limites : Nombre_Lu::Pas_Nombre;
    }
    return r;
}

template <typename Lire>
void parNombre(benchmark::State& state, Lire lire)
{
    const std::vector<QString>& t = textes();
    for (auto _ : state)
        for (const QString& s : t)
            benchmark::DoNotOptimize(lire(QStringView(s)));
    state.SetItemsProcessed(state.iterations() * qint64(t.size()));
}

} // namespace

static void BM_NumberWhole(benchmark::State& state) { parNombre(state, Fonction::Lire_Nombre_Entier); }
static void BM_NumberWholeSingle(benchmark::State& state) { parNombre(state, Fonction::Lire_Nombre_Simple); }
// Through a peer file's number fields, as every reader calls them.
static void BM_NumberOfAPeerFile(benchmark::State& state)
{
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("bench.txt"));
    const QString champ = QStringLiteral("Diameter");
    parNombre(state, [&](QStringView s) { return nombres.simple(s, 1, champ); });
}
// A whole-number field (a count, a speed) as the readers call it: the texts
// of such fields in peer files, all whole, so that the check that names a
// fraction costs what it costs on a file that has none.
static void BM_WholeNumberFieldOfAPeerFile(benchmark::State& state)
{
    static const std::vector<QString> entiers = {
        QStringLiteral("4"),    QStringLiteral("6000"), QStringLiteral(" 2 "),  QStringLiteral("118"),
        QStringLiteral("-1"),   QStringLiteral("1e3"),  QStringLiteral("32767"), QStringLiteral("0"),
        QStringLiteral("12.0"), QStringLiteral("250"),  QStringLiteral("3"),    QStringLiteral("24000"),
    };
    ModuleGeneral::LignesIgnorees ignorees;
    ModuleGeneral::NombresFichier nombres(ignorees, QStringLiteral("bench.txt"));
    const QString champ = QStringLiteral("cuttingEdges");
    for (auto _ : state)
        for (const QString& s : entiers) {
            double v = 0;
            benchmark::DoNotOptimize(nombres.entier32(s, v, 1, champ));
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * qint64(entiers.size()));
}
static void BM_LeadingNumberVal(benchmark::State& state)
{
    parNombre(state, [](QStringView s) { return vb::Val(s); });
}
static void BM_NumberTwoPassesFormer(benchmark::State& state) { parNombre(state, deuxPasses); }

BENCHMARK(BM_NumberWhole);
BENCHMARK(BM_NumberWholeSingle);
BENCHMARK(BM_NumberOfAPeerFile);
BENCHMARK(BM_WholeNumberFieldOfAPeerFile);
BENCHMARK(BM_LeadingNumberVal);
BENCHMARK(BM_NumberTwoPassesFormer);

BENCHMARK_MAIN();
