#include "core/ressource.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <algorithm>
#include <limits>
#include <map>

#include "core/basregistry.h"
#include "core/inifile.h"
#include "core/places.h"
#include "core/settings.h"
#include "core/textlines.h"
#include "core/userinterface.h"

namespace Ressource {

namespace {

// Raw compiled texts of one language, trailing blanks kept.
using RawTable = QMap<int, QString>;

QString rtrimBlanks(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

RawTable readResource(const QString& path)
{
    RawTable t;
    QByteArray data;
    if (!textlines::readFile(path, data))
        return t;
    for (const TexteId& e : LireTableTsv(data))
        t.insert(e.Id, e.Texte);
    return t;
}

const RawTable* compiled(qint32 langue)
{
    static std::map<qint32, RawTable> cache;
    auto it = cache.find(langue);
    if (it != cache.end())
        return &it->second;

    RawTable t;
    switch (langue) {
    case 1036:
        t = readResource(QStringLiteral(":/texts/1036.tsv"));
        break;
    case 1033:
        t = readResource(QStringLiteral(":/texts/1033.tsv"));
        break;
    case 1024:
    case 2048:
        // The neutral and system-default tables: the English texts under
        // their own language number and name.
        t = *compiled(1033);
        t.insert(0, QStringLiteral("1036"));
        t.insert(1, langue == 1024 ? QStringLiteral("Neutre") : QStringLiteral("Neutre Default système"));
        break;
    case 1096: {
        // Debug language: every number known in any language shows itself.
        for (const RawTable* src : {compiled(1036), compiled(1033)})
            for (auto i = src->constBegin(); i != src->constEnd(); ++i)
                t.insert(i.key(), QString::number(i.key()));
        t.insert(0, QStringLiteral("1096"));
        t.insert(1, QStringLiteral("Debug (1096)"));
        break;
    }
    default:
        return nullptr;
    }
    return &cache.emplace(langue, std::move(t)).first->second;
}

// The language the system would choose for the user when no table is loaded.
qint32 systemLanguage()
{
    return QLocale::system().language() == QLocale::French ? 1036 : 1033;
}

} // namespace

std::vector<TexteId>& TableTextes()
{
    static std::vector<TexteId> table{TexteId{}};
    return table;
}

void reset()
{
    TableTextes().assign(1, TexteId{});
}

std::vector<TexteId> LireTableTsv(const QByteArray& utf8)
{
    std::vector<TexteId> out;
    const QString all = QString::fromUtf8(utf8);
    const QStringList lines = all.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab <= 0)
            continue;
        bool ok = false;
        const int n = line.left(tab).toInt(&ok);
        if (!ok || n < 0)
            continue;
        out.push_back(TexteId{n, DesechapperTexte(line.mid(tab + 1))});
    }
    return out;
}

QString EchapperTexte(const QString& texte)
{
    QString out;
    out.reserve(texte.size());
    for (QChar c : texte) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

QString DesechapperTexte(const QString& texte)
{
    QString out;
    out.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte.at(i);
        if (c == QLatin1Char('\\') && i + 1 < texte.size()) {
            const QChar d = texte.at(i + 1);
            if (d == QLatin1Char('t')) { out += QLatin1Char('\t'); ++i; continue; }
            if (d == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (d == QLatin1Char('r')) { out += QLatin1Char('\r'); ++i; continue; }
            if (d == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
        }
        out += c;
    }
    return out;
}

bool TexteCompile(qint32 langue, int number, QString& texte)
{
    const RawTable* t = compiled(langue);
    if (!t)
        return false;
    auto it = t->constFind(number);
    if (it == t->constEnd() || it->isEmpty())
        return false;
    texte = *it;
    return true;
}

std::vector<int> NumerosCompiles(qint32 langue)
{
    std::vector<int> out;
    if (const RawTable* t = compiled(langue))
        for (auto i = t->constBegin(); i != t->constEnd(); ++i)
            out.push_back(i.key());
    return out;
}

std::vector<TexteId> Charger_Table_Textes(qint32 langue)
{
    std::vector<TexteId> table{TexteId{}};
    if (const RawTable* t = compiled(langue)) {
        table.reserve(static_cast<size_t>(t->size()) + 1);
        for (auto i = t->constBegin(); i != t->constEnd(); ++i)
            if (!i->isEmpty())
                table.push_back(TexteId{i.key(), rtrimBlanks(*i)});
    }
    return table;
}

QString MyLoadResString(int number)
{
    const std::vector<TexteId>& table = TableTextes();
    if (table.size() > 1 && settings().MYLangId != 0) {
        // The table is in ascending number order with the blank entry first,
        // so the first entry carrying the number is the one a scan finds.
        auto it = std::lower_bound(table.begin(), table.end(), number,
                                   [](const TexteId& e, int n) { return e.Id < n; });
        if (it != table.end() && it->Id == number)
            return it->Texte;
        return QString();
    }
    QString texte;
    if (TexteCompile(systemLanguage(), number, texte))
        return texte;
    const QString message = QStringLiteral("Erreur ID chaine Inconnu ") + QString::number(number);
    ui::current().messageBox(message, ui::Buttons::Ok);
    return message;
}

void Ecrire_Texte_Ressource(const QString& path, qint16 number, const QString& texte, qint32 langue)
{
    if (number <= 0)
        return;
    QString file = path;
    if (QFileInfo(path).isDir())
        file = QDir(path).filePath(QString::number(langue) + QStringLiteral(".tsv"));
    QByteArray data;
    if (!textlines::readFile(file, data))
        return;
    std::map<int, QString> entries;
    for (const TexteId& e : LireTableTsv(data))
        entries[e.Id] = e.Texte;
    entries[number] = texte;

    QByteArray bytes;
    for (const auto& [n, t] : entries) {
        bytes += QByteArray::number(n);
        bytes += '\t';
        bytes += EchapperTexte(t).toUtf8();
        bytes += '\n';
    }
    textlines::saveFileAtomically(file, bytes);
}

QString FichierLexique()
{
    return places::programPath(QStringLiteral("lexique.txt"));
}

QString SectionProgramme()
{
    return QFileInfo(basRegistry::programExecutable()).completeBaseName();
}

void Charger_Lexique()
{
    std::vector<TexteId>& table = TableTextes();
    table = Charger_Table_Textes(settings().MYLangId);

    const QString fichier = FichierLexique();
    if (!QFileInfo(fichier).isFile())
        return;

    const QString section = SectionProgramme();
    const QString version = VersionProgramme();
    if (basRegistry::ReadIniString(section, QStringLiteral("Version"), fichier) != version) {
        QString v = version;
        basRegistry::WriteIniString(section, QStringLiteral("Version"), v, fichier);
        QString date = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        basRegistry::WriteIniString(section, QStringLiteral("Date"), date, fichier);
    }

    const QString texte = QStringLiteral("Texte");
    // One write of the lexicon for all the texts it lacks.
    inifile::Batch lot;
    for (size_t i = 1; i < table.size(); ++i) {
        TexteId& e = table[i];
        if (e.Texte.isEmpty())
            continue;
        const QString cle = QString::number(e.Id);
        // Read whole: a text (a file-dialog filter for instance) may be
        // longer than the short INI read of other settings allows.
        const QString valeur = inifile::readString(fichier, texte, cle, QString(), std::numeric_limits<int>::max());
        if (!valeur.isEmpty()) {
            e.Texte = valeur;
        } else {
            // Completes the lexicon with the text it lacks; the write drops
            // "[" and "]", from the entry as well.
            basRegistry::WriteIniString(texte, cle, e.Texte, fichier);
        }
    }
    lot.commit();
    settings().MYLangId = 1096;
}

} // namespace Ressource
