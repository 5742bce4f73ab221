// The drawings corpus beside the checkout (../shared/corpus/drawings): each
// case of its expected.tsv names a drawing, the rotation and the kind a user
// picks, and what "Détection Profil" and the hand-over must give for it.
// Every case held on the program at some point: each is run through the
// test driver's profile-from-dxf, as a reviewer runs it, and a case that no
// longer holds fails with what came out.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

#include "support/test_env.h"
#include "support/tltool_run.h"
#include "sortie_detection.h"

namespace {

using namespace dessins;

// One row of the table. The rule in regle decides how attendu is parsed, and dit is a regular
// expression looked for in the program's words, or "-" when the row has none.
struct Cas {
    QString set, nom, fichier, rotation, regle, attendu, dit;
    int type = 0;
};

QString DossierCorpus() { return testenv::sourcePath(QStringLiteral("../shared/corpus/drawings")); }

// On failure the returned list is empty and erreur holds the reason, so a caller has to look at
// erreur to tell a bad table from one without rows. One malformed row discards the whole table.
std::vector<Cas> LireCas(const QString& chemin, QString& erreur)
{
    std::vector<Cas> cas;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        erreur = QStringLiteral("cannot open ") + chemin;
        return cas;
    }
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // Row 0 holds the column titles, so reading starts at 1.
    for (int i = 1; i < lignes.size(); ++i) {
        const QString l = QString(lignes[i]).remove(QLatin1Char('\r'));
        if (l.trimmed().isEmpty())
            continue;
        const QStringList c = l.split(QLatin1Char('\t'));
        // The split keeps empty columns, so a blank cell still needs its tabs. The message gives i
        // + 1 because i counts from zero.
        if (c.size() != 8) {
            erreur = QStringLiteral("line %1 has %2 columns").arg(i + 1).arg(c.size());
            return {};
        }
        Cas x;
        x.set = c[0];
        x.nom = c[1];
        x.fichier = c[2];
        x.rotation = c[3];
        x.type = c[4].toInt();
        x.regle = c[5];
        x.attendu = c[6];
        x.dit = c[7];
        cas.push_back(x);
    }
    return cas;
}

// How far the contour reaches from the axis and where it runs along it:
// its chain's points and, for each arc (a point, its centre, a point), the
// shorter arc about the centre between them.
struct Etendue {
    double rayon = 0, bas = 0, haut = 0;
    // True until a first point is taken; while it is true the three numbers mean nothing.
    bool vide = true;
};

// Takes the points themselves, and samples each arc because an arc can bulge past both of its
// ends. Radius is the largest |x|, so a contour drawn on either side of the axis measures the
// same.
Etendue Mesurer(const std::vector<Point>& c)
{
    Etendue e;
    // The first point replaces the zeros instead of being compared with them; otherwise a contour
    // running from y = 10 to y = 60 would measure 60 long instead of 50.
    auto prendre = [&](double x, double y) {
        e.rayon = e.vide ? std::fabs(x) : std::max(e.rayon, std::fabs(x));
        e.bas = e.vide ? y : std::min(e.bas, y);
        e.haut = e.vide ? y : std::max(e.haut, y);
        e.vide = false;
    };
    for (size_t i = 0; i < c.size(); ++i) {
        // A point of kind "M" is an arc's centre, which isn't on the contour and must not count as
        // a point of it.
        if (c[i].kind != QLatin1String("M")) {
            prendre(c[i].x, c[i].y);
            continue;
        }
        // A centre at either end of the chain lacks a neighbour to draw an arc to, and i - 1 would
        // wrap around at zero.
        if (i == 0 || i + 1 >= c.size())
            continue;
        const Point& a = c[i - 1];
        const Point& b = c[i + 1];
        const double r = std::hypot(a.x - c[i].x, a.y - c[i].y);
        const double t0 = std::atan2(a.y - c[i].y, a.x - c[i].x);
        double dt = std::atan2(b.y - c[i].y, b.x - c[i].x) - t0;
        // Brings the sweep into -pi to pi, which picks the shorter arc. From 170 to -170 degrees
        // the raw difference is -340, and one turn added makes it 20.
        while (dt > M_PI)
            dt -= 2 * M_PI;
        while (dt < -M_PI)
            dt += 2 * M_PI;
        // The ends, k = 0 and k = 64, are chain points of their own. On a half circle the samples
        // are 2.8 degrees apart, so the peak is missed by at most about 0.0003 of the radius, far
        // below the 0.06 that ContourTient allows at usual tool sizes.
        for (int k = 1; k < 64; ++k) {
            const double t = t0 + dt * k / 64;
            prendre(c[i].x + r * std::cos(t), c[i].y + r * std::sin(t));
        }
    }
    return e;
}

// "Field=v[~t] ..." against the hand-over's values.
bool ValeursTiennent(const QString& attendu, const Sortie& s, QString& pourquoi)
{
    // Goes through every field even after a miss, so that pourquoi lists all that differ. An empty
    // expectation holds.
    bool ok = true;
    for (const QString& v : attendu.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString champ = v.section(QLatin1Char('='), 0, 0);
        const QString valeur = v.section(QLatin1Char('='), 1);
        const double cible = valeur.section(QLatin1Char('~'), 0, 0).toDouble();
        // Without "~" the tolerance is 0.1; "X=12~0.5" accepts 11.5 to 12.5. The 1e-9 added below
        // keeps a value exactly on the limit from failing through rounding.
        const double tol = valeur.contains(QLatin1Char('~')) ? valeur.section(QLatin1Char('~'), 1).toDouble() : 0.1;
        const auto it = s.remise.find(champ);
        if (it == s.remise.end()) {
            pourquoi += QStringLiteral(" %1 none;").arg(champ);
            ok = false;
        } else if (std::fabs(it->second - cible) > tol + 1e-9) {
            pourquoi += QStringLiteral(" %1 %2 for %3;").arg(champ).arg(it->second).arg(v.section(QLatin1Char('='), 1));
            ok = false;
        }
    }
    return ok;
}

// "R=r L=l neck=a-b" against the contour handed over.
bool ContourTient(const QString& attendu, const Sortie& s, QString& pourquoi)
{
    // A negative a means that no neck was asked for, as with "neck=-" or no neck entry, and the
    // neck check is then skipped.
    double r = 0, l = 0, a = -1, b = -1;
    for (const QString& v : attendu.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString cle = v.section(QLatin1Char('='), 0, 0), val = v.section(QLatin1Char('='), 1);
        if (cle == QLatin1String("R"))
            r = val.toDouble();
        else if (cle == QLatin1String("L"))
            l = val.toDouble();
        else if (cle == QLatin1String("neck") && val != QLatin1String("-")) {
            // "neck=20-35" gives a = 20 and b = 35, heights counted from the contour's lowest
            // point.
            a = val.section(QLatin1Char('-'), 0, 0).toDouble();
            b = val.section(QLatin1Char('-'), 1).toDouble();
        }
    }
    const Etendue e = Mesurer(s.contour);
    if (e.vide) {
        pourquoi += QStringLiteral(" no contour;");
        return false;
    }
    bool ok = true;
    if (std::fabs(e.rayon - r) > 0.06) {
        pourquoi += QStringLiteral(" R %1 for %2;").arg(e.rayon).arg(r);
        ok = false;
    }
    if (std::fabs(e.haut - e.bas - l) > 0.06) {
        pourquoi += QStringLiteral(" L %1 for %2;").arg(e.haut - e.bas).arg(l);
        ok = false;
    }
    if (a >= 0) {
        // The neck's points: narrower than the tool by 0.1 to less than
        // 0.5 (a hundredth's leeway for the numbers printed), there, and
        // only between its heights; the end faces' points (a chamfer at the
        // tip or at the shank's end) are no neck's.
        bool col = false;
        // The depth d is taken from the expected radius, not the measured one. With R=6, points
        // with |x| from 5.51 to 5.91 count as neck, provided they lie more than 0.06 inside both
        // end faces.
        for (const Point& p : s.contour) {
            const double d = r - std::fabs(p.x), h = p.y - e.bas;
            if (p.kind == QLatin1String("M") || d < 0.1 - 0.01 || d > 0.5 - 0.01 || h <= 0.06 ||
                h >= e.haut - e.bas - 0.06)
                continue;
            // Set before the height is checked, so a neck in the wrong place is reported as out of
            // range and not also as missing.
            col = true;
            if (h < a - 0.06 || h > b + 0.06) {
                pourquoi += QStringLiteral(" a point narrower by %1 at %2, out of %3-%4;").arg(d).arg(h).arg(a).arg(b);
                ok = false;
                break;
            }
        }
        if (!col) {
            pourquoi += QStringLiteral(" no neck;");
            ok = false;
        }
    }
    return ok;
}

// pourquoi may be filled even when tient is true, since a message can make up for numbers that
// differ; it only matters when the case fails.
struct Resultat {
    bool tient = false;
    QString pourquoi;
};

// Applies the row's rule to what the detection gave. tient starts false, so a branch has to
// establish that the case holds.
Resultat Juger(const Cas& c, const Sortie& s)
{
    Resultat r;
    const QRegularExpression dit(c.dit, QRegularExpression::CaseInsensitiveOption);
    // With "-" neither lambda below can match, so a numeric rule then rests on its numbers alone.
    const bool sansDit = c.dit == QLatin1String("-");
    // Looks in the messages and the questions but not in the report, which rapportDit covers; the
    // rules below treat the two differently.
    auto boiteDit = [&] {
        if (sansDit)
            return false;
        for (const QString& m : s.messages + s.questions)
            if (dit.match(m).hasMatch())
                return true;
        return false;
    };
    auto rapportDit = [&] { return !sansDit && dit.match(s.rapport).hasMatch(); };
    if (c.regle == QLatin1String("contour") || c.regle == QLatin1String("values") ||
        c.regle == QLatin1String("values+edge")) {
        // The numbers may differ if a message or question says what dit expects: the program
        // either gets it right or tells the user. The report alone isn't enough here.
        bool ok = c.regle == QLatin1String("contour") ? ContourTient(c.attendu, s, r.pourquoi)
                                                      : ValeursTiennent(c.attendu, s, r.pourquoi);
        if (c.regle == QLatin1String("values+edge") && s.profilCoupe <= 0) {
            r.pourquoi += QStringLiteral(" no cutting profile kept;");
            ok = false;
        }
        r.tient = ok || boiteDit();
    } else if (c.regle == QLatin1String("either")) {
        QString a, b;
        // Two sets of values parted by "|", of which one must hold in full. Fields can't be mixed
        // between them, and each side collects its own reasons.
        const bool une = ValeursTiennent(c.attendu.section(QLatin1Char('|'), 0, 0), s, a) ||
                         ValeursTiennent(c.attendu.section(QLatin1Char('|'), 1), s, b);
        if (!une)
            r.pourquoi += a + QStringLiteral(" |") + b;
        // Unlike the numeric rules, this one needs the words as well as the values, and the report
        // counts as a place to say them.
        const bool d = rapportDit() || boiteDit();
        if (!d)
            r.pourquoi += QStringLiteral(" nothing said matches;");
        r.tient = une && d;
    } else if (c.regle == QLatin1String("said")) {
        r.tient = rapportDit() || boiteDit();
        if (!r.tient)
            r.pourquoi += QStringLiteral(" nothing said matches;");
    } else if (c.regle == QLatin1String("notsaid")) {
        // Only the report is searched, so the same words in a message or question don't fail the
        // case.
        r.tient = !rapportDit();
        if (!r.tient)
            r.pourquoi += QStringLiteral(" the report says it;");
    } else {
        // A mistyped rule fails the case instead of letting it pass unchecked.
        r.pourquoi = QStringLiteral(" unknown rule ") + c.regle;
    }
    return r;
}

// Sums up the outcome for the log, for cases that hold as well as those that fail.
QString CeQuiEstSorti(const Sortie& s)
{
    QStringList t;
    if (!s.remise.empty()) {
        QStringList v;
        for (const auto& [champ, valeur] : s.remise)
            v << QStringLiteral("%1=%2").arg(champ).arg(valeur);
        t << QStringLiteral("handover ") + v.join(QLatin1Char(' '));
    } else {
        t << QStringLiteral("nothing entered");
    }
    if (s.profilCoupe > 0)
        t << QStringLiteral("edge %1").arg(s.profilCoupe);
    // Measured by the same function as in ContourTient, so the printed R and L are the numbers
    // that were judged.
    const Etendue e = Mesurer(s.contour);
    if (!e.vide)
        t << QStringLiteral("contour R%1 L%2").arg(e.rayon).arg(e.haut - e.bas);
    for (const QString& q : s.questions)
        t << QStringLiteral("question: ") + q;
    for (const QString& m : s.messages)
        t << QStringLiteral("box: ") + m;
    if (!s.rapport.isEmpty())
        t << QStringLiteral("report: ") + s.rapport;
    return t.join(QStringLiteral("\n    "));
}

} // namespace

// Every case of the corpus holds; each case's outcome is printed, and a
// case that does not hold fails with what came out.
TEST(DessinsCorpus, EveryCaseOfTheCorpusHolds)
{
    const QString dossier = DossierCorpus();
    const QString table = dossier + QStringLiteral("/expected.tsv");
    // The corpus lies outside the checkout, so its absence skips the test instead of failing it.
    if (!QFile::exists(table))
        GTEST_SKIP() << "no drawings corpus beside the checkout (" << table.toStdString() << ")";
    if (!testenv::tltoolBuilt())
        GTEST_SKIP() << "tltool not built";
    QString erreur;
    const std::vector<Cas> cas = LireCas(table, erreur);
    // Checked before the emptiness, because a failed read also returns no cases and the reason
    // would be lost.
    ASSERT_TRUE(erreur.isEmpty()) << erreur.toStdString();
    // A table with nothing but its title row would otherwise pass without testing anything.
    ASSERT_FALSE(cas.empty());
    int tiennent = 0;
    QStringList echecs;
    for (const Cas& c : cas) {
        const QString fichier = dossier + QLatin1Char('/') + c.set + QLatin1Char('/') + c.fichier;
        // The texts and the number go in by separate calls, each filling the lowest markers left:
        // %1 to %4, then %5, then %6 and %7.
        const QString titre = QStringLiteral("%1/%2 (%3, rotation %4, type %5, %6 %7)")
                                  .arg(c.set, c.nom, c.fichier, c.rotation)
                                  .arg(c.type)
                                  .arg(c.regle, c.attendu);
        // A missing drawing fails its own case and the loop goes on, so one run reports on the
        // whole corpus.
        if (!QFile::exists(fichier)) {
            ADD_FAILURE() << titre.toStdString() << ": no drawing " << fichier.toStdString();
            echecs << c.set + QLatin1Char('/') + c.nom;
            continue;
        }
        const Sortie s = Detecter(fichier, c.rotation, c.type);
        const Resultat r = Juger(c, s);
        const QString sorti = CeQuiEstSorti(s);
        std::cout << (r.tient ? "[holds] " : "[FAILS] ") << titre.toStdString() << "\n    " << sorti.toStdString()
                  << "\n";
        if (r.tient) {
            ++tiennent;
        } else {
            echecs << c.set + QLatin1Char('/') + c.nom;
            ADD_FAILURE() << titre.toStdString() << ":" << r.pourquoi.toStdString() << "\n    " << sorti.toStdString()
                          << "\n    told: " << c.dit.toStdString();
        }
    }
    // Cases without a drawing count in the total and among the failing, but not among those that
    // hold.
    std::cout << tiennent << " of " << cas.size() << " cases hold";
    if (!echecs.isEmpty())
        std::cout << "; failing: " << echecs.join(QStringLiteral(", ")).toStdString();
    std::cout << "\n";
}
