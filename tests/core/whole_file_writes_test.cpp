// Every whole-file write of the program goes through the one checked save
// routine of textlines: a bare QSaveFile::commit() forgets an error of its
// last flush and puts a cut file in place of the old one on a full disk. The
// sources are searched so that a new writer cannot slip past it.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

QStringList sourcesNaming(const QRegularExpression& motif)
{
    QStringList trouves;
    const QString racine = QStringLiteral(TALLEMO_SOURCE_DIR);
    for (const char* dossier : {"src", "tools", "fuzz", "bench"}) {
        QDirIterator it(racine + QLatin1Char('/') + QLatin1String(dossier),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            QFile f(chemin);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            if (motif.match(QString::fromUtf8(f.readAll())).hasMatch())
                trouves << chemin.mid(racine.size() + 1);
        }
    }
    trouves.sort();
    return trouves;
}

TEST(WholeFileWrites, OnlyTheCheckedSaveRoutineUsesQSaveFile)
{
    const QStringList trouves = sourcesNaming(QRegularExpression(QStringLiteral("\\bQSaveFile\\b")));
    // The search itself works: the routine is found where it lives.
    ASSERT_TRUE(trouves.contains(QStringLiteral("src/core/textlines.cpp"))) << trouves.join(QLatin1Char('\n')).toStdString();
    QStringList ailleurs;
    for (const QString& f : trouves)
        if (!f.startsWith(QLatin1String("src/core/textlines.")))
            ailleurs << f;
    EXPECT_TRUE(ailleurs.isEmpty()) << "QSaveFile used outside textlines (write through "
                                       "textlines::writeFileAtomically or saveFileAtomically):\n"
                                    << ailleurs.join(QLatin1Char('\n')).toStdString();
}

} // namespace
