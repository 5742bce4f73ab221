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

QByteArray surPlusieursLignes(const QByteArray& octets)
{
    // Byte for byte, whatever the file's encoding: only ASCII marks are sought.
    QString t = QString::fromLatin1(octets);
    // An element's text first, then the attributes of every tag.
    static const QRegularExpression texte(QStringLiteral("<([A-Za-z_][^\\s/>]*)([^<>]*)>([^<]*[^<\\s][^<]*)</\\1>"));
    t.replace(texte, QStringLiteral("<\\1\\2>\r\n      \\3\r\n    </\\1>"));
    static const QRegularExpression balise(
        QStringLiteral("<([A-Za-z_][^\\s/>]*)((?:\\s+[^\\s=<>]+\\s*=\\s*(?:\"[^\"]*\"|'[^']*'))+)\\s*(/?)>"));
    static const QRegularExpression attribut(QStringLiteral("\\s+([^\\s=<>]+\\s*=\\s*(?:\"[^\"]*\"|'[^']*'))"));
    QString r;
    qsizetype fin = 0;
    for (QRegularExpressionMatchIterator i = balise.globalMatch(t); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        r += t.mid(fin, m.capturedStart() - fin) + QLatin1Char('<') + m.captured(1);
        for (QRegularExpressionMatchIterator a = attribut.globalMatch(m.captured(2)); a.hasNext();)
            r += QStringLiteral("\r\n      ") + a.next().captured(1);
        r += QStringLiteral("\r\n    ") + m.captured(3) + QLatin1Char('>');
        fin = m.capturedEnd();
    }
    r += t.mid(fin);
    return r.toLatin1();
}

} // namespace testenv
