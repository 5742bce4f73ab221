#pragma once
// What the test driver's profile-from-dxf gives for a drawing, read back
// from its output: the contour, the questions and messages the window
// would show, the status line's report and the element the library
// receives.

#include <QString>
#include <QStringList>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/vb.h"
#include "support/tltool_run.h"

namespace dessins {

struct Point {
    QString kind;
    double x, y;
};

struct Sortie {
    int code = -1;
    QString texte;
    std::vector<Point> contour;
    QStringList questions, raisons, messages;
    QString unite, rapport;
    bool retourne = false;
    // The values the new element gets ("Diameter" ...); empty: none.
    std::map<QString, double> remise;
    // The points of the cutting profile it keeps as drawn (0: none).
    int profilCoupe = 0;
    // The type keyword of the cutter it entered as, when it entered as
    // another kind than the one asked.
    QString typeRemis;
};

inline Sortie Detecter(const QString& fichier, const QString& rot, int type)
{
    const auto r = testenv::runTltoolText({"profile-from-dxf", fichier, "--rot", rot, "--type", QString::number(type)});
    Sortie s;
    s.code = r.code;
    s.texte = r.out + r.err;
    bool dedans = false;
    for (const QString& l : r.out.split('\n')) {
        if (l.startsWith("contour ")) {
            dedans = true;
            continue;
        }
        if (l.startsWith("edgecontour"))
            dedans = false;
        else if (dedans) {
            const QStringList c = l.split(' ');
            if (c.size() == 3)
                s.contour.push_back({c[0], vb::Val(c[1]), vb::Val(c[2])});
        } else if (l.startsWith("question "))
            s.questions << l.mid(9);
        else if (l.startsWith("reason "))
            s.raisons << l.mid(7);
        else if (l.startsWith("unit "))
            s.unite = l.mid(5);
        else if (l.startsWith("report "))
            s.rapport = l.mid(7);
        else if (l.startsWith("message "))
            s.messages << l.mid(8);
        else if (l.startsWith("handover ")) {
            for (const QString& v : l.mid(9).split(' ')) {
                const QStringList kv = v.split('=');
                if (kv.size() == 2)
                    s.remise[kv[0]] = vb::Val(kv[1]);
            }
        }
        else if (l.startsWith("handover-edge "))
            s.profilCoupe = l.mid(14).toInt();
        else if (l.startsWith("handover-type "))
            s.typeRemis = l.mid(14);
        else if (l == "turned tip to 0")
            s.retourne = true;
    }
    return s;
}

// A value the new element got; -1 when it got none (or nothing entered).
inline double Remis(const Sortie& s, const QString& champ)
{
    const auto it = s.remise.find(champ);
    return it == s.remise.end() ? -1 : it->second;
}

inline std::string Texte(const std::vector<Point>& c)
{
    QStringList t;
    for (const Point& p : c)
        t << p.kind + QString::number(std::round(p.x * 1000) / 1000 + 0.0) + "," +
                 QString::number(std::round(p.y * 1000) / 1000 + 0.0);
    return t.join(' ').toStdString();
}

// Same points within a hundredth (coordinates far from the origin lose
// thousandths in single precision).
inline bool Pareils(const std::vector<Point>& a, const std::vector<Point>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || std::fabs(a[i].x - b[i].x) > 0.01 || std::fabs(a[i].y - b[i].y) > 0.01)
            return false;
    return true;
}

} // namespace dessins
