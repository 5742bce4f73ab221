#pragma once
// A table of number spellings read through `tltool read FORMAT FIXTURE`: each
// case is one element of the fixture (found in the dump by its name) whose
// field reads a number, or is left out with the read's box naming the file,
// the line, the field and the text.

#include <gtest/gtest.h>

#include "support/test_env.h"
#include "support/tltool_run.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <span>

namespace testenv::nombres {

struct Cas {
    const char* nom;       // the element's name in the dump
    const char* marqueur;  // a text of the fixture's line that holds the value
    const char* attendu;   // the field as the dump gives it; "" when left out
    const char* champ;     // the field as the box names it
    const char* texte;     // the value as the file holds it
    bool nomme = false;    // named in the box although the field reads (another value of the element)
};

// The 1-based line of the fixture that holds `marqueur` (0 when none).
inline int ligneDe(const QString& fichier, const char* marqueur)
{
    QFile f(fichier);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QStringList lignes = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lignes.size(); ++i)
        if (lignes[i].contains(QString::fromUtf8(marqueur)))
            return int(i) + 1;
    return 0;
}

// The value after `champ` in the dump block that begins at `ident` + nom
// ("(absent)" when the element is not in the dump).
inline QString valeur(const QString& dump, const QString& ident, const QString& nom, const QString& champ)
{
    const qsizetype i = dump.indexOf(ident + nom + QLatin1Char('\n'));
    if (i < 0)
        return QStringLiteral("(absent)");
    const qsizetype j = dump.indexOf(champ, i);
    if (j < 0)
        return QStringLiteral("(sans champ)");
    const qsizetype debut = j + champ.size();
    return dump.mid(debut, dump.indexOf(QLatin1Char('\n'), debut) - debut);
}

// Reads the fixture and checks every case; returns the whole output.
// `nomFichier`: how the box names the file, when not by its path.
inline QString verifier(const char* format, const char* fixture, const char* ident, const char* champ,
                        std::span<const Cas> cas, const QString& nomFichier = QString())
{
    const QString chemin = testenv::fixture(QString::fromUtf8(fixture));
    const auto r = testenv::runTltoolText({"read", QString::fromUtf8(format), chemin});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    const QString o = r.out;
    const qsizetype boite = o.indexOf(QStringLiteral("box: "));
    EXPECT_GE(boite, 0) << o.toStdString();
    const QString dump = boite < 0 ? o : o.left(boite);
    const QString boites = boite < 0 ? QString() : o.mid(boite);
    // The box names the file.
    EXPECT_TRUE(boites.contains(nomFichier.isEmpty() ? chemin : nomFichier)) << boites.toStdString();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A dump that does not show the field (champ "") checks the box alone.
        const QString v = valeur(dump, QString::fromUtf8(ident), QString::fromUtf8(c.nom), QString::fromUtf8(champ));
        if (*champ == 0) {
        } else if (*c.attendu) {
            EXPECT_EQ(v, QString::fromUtf8(c.attendu));
        } else {
            EXPECT_TRUE(v == QLatin1String("0") || v.isEmpty()) << v.toStdString();
        }
        const QString mention = QStringLiteral("ligne %1 : %2 = « %3 »")
                                    .arg(ligneDe(chemin, c.marqueur))
                                    .arg(QString::fromUtf8(c.champ), QString::fromUtf8(c.texte).trimmed());
        if (*c.attendu == 0 || c.nomme) {
            EXPECT_TRUE(boites.contains(mention)) << mention.toStdString() << "\n" << o.toStdString();
        } else {
            EXPECT_FALSE(o.contains(mention)) << mention.toStdString();
        }
    }
    // Nothing the library took is infinite or not a number.
    // (Written as the run-time writes them: an element may be named "INF".)
    static const QRegularExpression nonFini(QStringLiteral("=(-?inf|nan|-?1\\.#INF|-?1\\.#IND)\\n"));
    EXPECT_FALSE(nonFini.match(dump).hasMatch()) << nonFini.match(dump).captured(0).toStdString();
    return o;
}

} // namespace testenv::nombres
