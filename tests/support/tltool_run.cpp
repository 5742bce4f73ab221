#include "support/tltool_run.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace testenv {

QString tltoolPath()
{
    return QStringLiteral(TALLEMO_BINARY_DIR "/bin/tltool");
}

bool tltoolBuilt()
{
    return QFileInfo::exists(tltoolPath());
}

TltoolRun runTltool(const QStringList& args)
{
    TltoolRun r;
    QProcess p;
    p.start(tltoolPath(), args);
    if (!p.waitForStarted()) {
        r.err = "tltool did not start";
        return r;
    }
    // A guard against a hung run, not a measure of speed.
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "tltool did not end: " << args.join(' ').toStdString();
        p.kill();
        p.waitForFinished();
        return r;
    }
    if (p.exitStatus() == QProcess::NormalExit)
        r.code = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

TltoolTextRun runTltoolText(const QStringList& args)
{
    const TltoolRun r = runTltool(args);
    return {r.code, QString::fromUtf8(r.out), QString::fromUtf8(r.err)};
}

QString sansDossiers(QString dump, const QStringList& dossiers)
{
    for (const QString& d : dossiers)
        dump.replace(d, QStringLiteral("<dossier>"));
    static const QRegularExpression horodate(QStringLiteral("\n  (Date|Time)=[^\n]*"));
    return dump.replace(horodate, QString());
}

QString sansLignesNommees(QString dump)
{
    static const QRegularExpression ligne(QStringLiteral("^(  Fichier .*? ligne )\\d+( : )"),
                                          QRegularExpression::MultilineOption);
    return dump.replace(ligne, QStringLiteral("\\1N\\2"));
}

QByteArray surUneLigne(const QByteArray& octets)
{
    QByteArray r;
    for (const QByteArray& ligne : octets.split('\n')) {
        const QByteArray l = ligne.trimmed();
        if (l.isEmpty())
            continue;
        if (!r.isEmpty() && !r.endsWith('>') && !l.startsWith('<'))
            r += ' ';
        r += l;
    }
    return r + "\r\n";
}

} // namespace testenv
