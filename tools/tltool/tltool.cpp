#include "tltool.h"

#include "core/userinterface.h"

#include "core/commun.h"
#include "cutting/cutting_hooks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <cstdio>
#include <exception>
#include <new>

#include "core/places.h"
#include "core/textlines.h"
#include "core/vb.h"
#include "model/library.h"
#include "model/compte_rendu_lecture.h"
#include "model/tables_lecture.h"

namespace tltool {

namespace {
struct CommandEntry {
    QString usage;
    CommandFn fn;
};
QMap<QString, CommandEntry>& commands()
{
    static QMap<QString, CommandEntry> m;
    return m;
}
QMap<QString, ReaderFn>& readers()
{
    static QMap<QString, ReaderFn> m;
    return m;
}
QMap<QString, WriterFn>& writers()
{
    static QMap<QString, WriterFn> m;
    return m;
}
QMap<QString, std::function<QString()>>& readerSuffixes()
{
    static QMap<QString, std::function<QString()>> m;
    return m;
}
DumpFn& dumpFn()
{
    static DumpFn f;
    return f;
}
} // namespace

Command::Command(const char* name, const char* usage, CommandFn fn)
{
    commands().insert(QString::fromUtf8(name), {QString::fromUtf8(usage), std::move(fn)});
}
Reader::Reader(const char* format, ReaderFn fn) { readers().insert(QString::fromUtf8(format), std::move(fn)); }
Reader::Reader(const char* format, ReaderFn fn, std::function<QString()> apres) : Reader(format, std::move(fn))
{
    readerSuffixes().insert(QString::fromUtf8(format), std::move(apres));
}
Writer::Writer(const char* format, WriterFn fn) { writers().insert(QString::fromUtf8(format), std::move(fn)); }
Dump::Dump(DumpFn fn) { dumpFn() = std::move(fn); }

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

const ReaderFn* reader(const QString& format)
{
    auto it = readers().constFind(format);
    return it == readers().constEnd() ? nullptr : &it.value();
}
const WriterFn* writer(const QString& format)
{
    auto it = writers().constFind(format);
    return it == writers().constEnd() ? nullptr : &it.value();
}
QStringList readerNames() { return readers().keys(); }
QStringList writerNames() { return writers().keys(); }
QString dumpLibrary() { return dumpFn() ? dumpFn()() : QString(); }
bool hasDump() { return bool(dumpFn()); }

int notRead(const QString& in, const QString& why)
{
    err() << "tltool: " << in << " was not read" << (why.isEmpty() ? QString() : QStringLiteral(": ") + why) << '\n';
    return 1;
}

bool inputReadable(const QString& in)
{
    QString why;
    if (!textlines::isRegularFile(in, &why)) {
        notRead(in, why);
        return false;
    }
    QFile f(in);
    if (!f.open(QIODevice::ReadOnly)) {
        notRead(in, f.errorString());
        return false;
    }
    return true;
}

namespace {

int usage()
{
    err() << "usage: tltool COMMAND [ARGS]\n";
    for (auto it = commands().cbegin(); it != commands().cend(); ++it)
        err() << "  tltool " << it.value().usage << "\n";
    err().flush();
    return 2;
}

int unknownFormat(const QString& kind, const QString& format, const QStringList& known)
{
    err() << "tltool: unknown " << kind << " format '" << format << "'";
    err() << " (known: " << (known.isEmpty() ? QStringLiteral("none yet") : known.join(", ")) << ")\n";
    return 2;
}

// A reader's input must be a regular file that can be opened: anything else
// (missing, a folder, a FIFO, a device, no right to read) is told and fails
// the command before any reader or writer runs, so nothing is written.
bool entreeLisible(const QString& chemin)
{
    QString erreur;
    if (!textlines::isRegularFile(chemin, &erreur)) {
        err() << "tltool: " << erreur << "\n";
        return false;
    }
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly)) {
        err() << "tltool: " << chemin << " : " << f.errorString() << "\n";
        return false;
    }
    return true;
}

} // namespace

namespace {

// The library "read --library LIB.xml" starts every reader from, as the
// native reader left it; taken: a reader started from it.
struct Depart {
    bool donnee = false;
    bool prise = false;
    ToolListe bibliotheque;
    VBArray<Dossier> dossiers;
    int nbDossier = 0;
};
Depart& depart()
{
    static Depart d;
    return d;
}

// Loads LIB with the native reader and keeps it for startLibrary(). 0 when
// loaded; 1 (told) when LIB is not a native library that can be read.
int chargerDepart(const QString& lib)
{
    const ReaderFn* native = reader("native");
    if (!native)
        return unknownFormat("reader", "native", readerNames());
    if (!entreeLisible(lib))
        return 1;
    // -3: a document holding only a magazine, whose pockets are loaded.
    const int code = (*native)(lib);
    if (code < 0 && code != -3)
        return notRead(lib, QStringLiteral("not a native library (result %1)").arg(code));
    Depart& d = depart();
    d.donnee = true;
    d.prise = false;
    d.bibliotheque = model::library();
    d.dossiers = model::Dossiers();
    d.nbDossier = model::NbDossier();
    model::reset();
    return 0;
}

// Takes "--library LIB.xml" out of the words of "read" and loads LIB.
// 0 done (or no option), 1 LIB not read, 2 wrong use.
int optionBibliotheque(QStringList& a)
{
    const qsizetype i = a.indexOf(QStringLiteral("--library"));
    if (i < 0)
        return 0;
    if (i + 1 >= a.size()) {
        err() << "tltool: --library needs a native library file\n";
        return 2;
    }
    const QString lib = a[i + 1];
    a.remove(i, 2);
    if (a.contains(QStringLiteral("--library"))) {
        err() << "tltool: --library given twice\n";
        return 2;
    }
    return chargerDepart(lib);
}

// Whether the reader started from the --library library (always true
// without the option); tells when it did not.
bool departPris(const QString& format)
{
    if (!depart().donnee || depart().prise)
        return true;
    err() << "tltool: the " << format << " reader does not read into the library: --library is not for it\n";
    return false;
}

} // namespace

void startLibrary()
{
    model::reset();
    Depart& d = depart();
    d.prise = true;
    if (!d.donnee)
        return;
    model::library() = d.bibliotheque;
    model::Dossiers() = d.dossiers;
    model::NbDossier() = d.nbDossier;
}

namespace {
class BoitesUi : public ui::HeadlessUserInterface {
public:
    QStringList* textes = nullptr;
    ui::Answer messageBox(const QString& text, ui::Buttons, ui::Icon, const QString&) override
    {
        if (textes)
            textes->append(text);
        return ui::Answer::Ok;
    }
};
BoitesUi& boitesUi()
{
    static BoitesUi b;
    return b;
}
} // namespace

void BoitesLecture::debut()
{
    textes_.clear();
    boitesUi().textes = &textes_;
    ui::install(&boitesUi());
}

void BoitesLecture::fin()
{
    ui::install(nullptr);
    boitesUi().textes = nullptr;
}

namespace {
// A box as the dump prints it: "box: " and its text, the lines after its
// first indented by two blanks.
QString ligneBoite(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return QStringLiteral("box: ") + t.replace(QLatin1Char('\n'), QStringLiteral("\n  ")) + QLatin1Char('\n');
}

// The library's counts of cutters, components and assemblies (every record).
struct Comptes {
    int outils = 0, composants = 0, assemblages = 0;
    static Comptes de(const ToolListe& lib) { return {lib.Cutters.count(), lib.Holders.count(), lib.Tools.count()}; }
};

// What the read started from: the library given with --library, or none.
Comptes comptesDepart()
{
    const Depart& d = depart();
    return d.donnee ? Comptes::de(d.bibliotheque) : Comptes();
}

// The box the Import menu shows for a file cut short, in its words, with
// what the read kept since `avant`; nothing for a whole file.
QString boiteCoupe(const Comptes& avant)
{
    if (!CompteRendu::Coupe())
        return {};
    const Comptes apres = Comptes::de(model::library());
    return ligneBoite(CompteRendu::Message_Coupe(apres.outils - avant.outils, apres.composants - avant.composants,
                                                 apres.assemblages - avant.assemblages));
}
} // namespace

QString BoitesLecture::texte() const
{
    QString r;
    for (const QString& t : textes_)
        r += ligneBoite(t);
    return r;
}

BoitesLecture& Boites_Lecture()
{
    static BoitesLecture b;
    return b;
}

int readInOrder(const QStringList& files, int maximum, const char* usage,
                const std::function<int(const QString&)>& read)
{
    if (files.isEmpty() || files.size() > maximum) {
        err() << "usage: tltool " << usage << "\n";
        return 2;
    }
    for (const QString& f : files)
        if (!entreeLisible(f))
            return 1;
    startLibrary();
    QList<int> results;
    QStringList vides; // the files that gave nothing, with the cause
    QList<QStringList> laisses; // what each file left out on purpose
    QString coupes;             // the boxes of the files cut short
    for (const QString& f : files) {
        CompteRendu::Effacer();
        const Comptes avant = Comptes::de(model::library());
        results << read(f);
        laisses << CompteRendu::Laisses();
        coupes += boiteCoupe(avant);
        if (CompteRendu::Signale())
            vides << CompteRendu::Fichier() << CompteRendu::Cause();
    }
    out() << dumpLibrary();
    out() << coupes;
    for (int i = 0; i < files.size(); ++i) {
        for (const QString& k : laisses[i])
            out() << "left out " << QFileInfo(files[i]).fileName() << ": " << k << "\n";
        out() << "result " << results[i] << " " << QFileInfo(files[i]).fileName() << "\n";
    }
    out().flush();
    for (int i = 0; i + 1 < vides.size(); i += 2)
        notRead(vides[i], vides[i + 1]);
    return vides.isEmpty() ? 0 : 1;
}

namespace {

// What the read left out on purpose, one kind a line.
void direLaisses()
{
    for (const QString& k : CompteRendu::Laisses())
        out() << "left out: " << k << "\n";
}

int cmdRead(const QStringList& words)
{
    // The tables the program loads before the Import menu reads anything.
    Tables_Lecture::Charger();
    QStringList a = words;
    if (const int code = optionBibliotheque(a))
        return code == 2 ? usage() : code;
    // A format whose input is not one file (a folder, several files in
    // order) registers its own "read-FORMAT" command, which gets the words
    // after the format.
    if (!a.isEmpty()) {
        auto own = commands().constFind(QStringLiteral("read-") + a[0]);
        if (own != commands().constEnd()) {
            // A command that stopped on its words or inputs has told why.
            const int code = own.value().fn(a.mid(1));
            return code != 0 || departPris(a[0]) ? code : 2;
        }
    }
    if (a.size() != 2)
        return usage();
    const ReaderFn* r = reader(a[0]);
    if (!r)
        return unknownFormat("reader", a[0], readerNames());
    if (!entreeLisible(a[1]))
        return 1;
    // A fault that ends the reader (a number too large for its field...) is a
    // failed read, told as such, never the end of the process.
    CompteRendu::Effacer();
    int code = 0;
    const CompteRendu::Avant avant = CompteRendu::Noter();
    try {
        code = (*r)(a[1]);
    } catch (const vb::RuntimeError& e) {
        return notRead(a[1], e.description());
    } catch (const std::bad_alloc&) {
        return notRead(a[1], CompteRendu::Memoire_Epuisee(avant));
    } catch (const std::exception& e) {
        return notRead(a[1], QString::fromLocal8Bit(e.what()));
    }
    if (!departPris(a[0]))
        return 2;
    out() << dumpLibrary();
    if (const auto suite = readerSuffixes().value(a[0]))
        out() << suite();
    direLaisses();
    // A file cut short is told as the Import menu tells it.
    out() << boiteCoupe(comptesDepart());
    out() << "result " << code << "\n";
    // A reader that found nothing of its format keeps its result code, and
    // the command fails with the file and the cause.
    if (CompteRendu::Signale()) {
        out().flush();
        return notRead(CompteRendu::Fichier(), CompteRendu::Cause());
    }
    return 0;
}

int cmdWrite(const QStringList& a)
{
    // A format whose writer needs more than the library registers its own
    // "write-FORMAT" command, which gets the words after the format.
    if (!a.isEmpty()) {
        auto own = commands().constFind(QStringLiteral("write-") + a[0]);
        if (own != commands().constEnd())
            return own.value().fn(a.mid(1));
    }
    if (a.size() != 3)
        return usage();
    const WriterFn* w = writer(a[0]);
    if (!w)
        return unknownFormat("writer", a[0], writerNames());
    const ReaderFn* native = reader("native");
    if (!native)
        return unknownFormat("reader", "native", readerNames());
    if (!entreeLisible(a[1]))
        return 1;
    const int readCode = (*native)(a[1]);
    if (readCode < 0) {
        err() << "tltool: " << a[1] << " was not read (result " << readCode << ")\n";
        return 1;
    }
    textlines::takeRefusedNumber();
    const int code = (*w)(a[2]);
    // A file not written for a number that is not finite names its line.
    const QString refus = textlines::takeRefusedNumber();
    if (!refus.isEmpty())
        out() << "refused: " << refus << "\n";
    out() << "result " << code << "\n";
    return code == 0 ? 0 : 1;
}

int cmdDump(const QStringList& a)
{
    if (a.size() != 1)
        return usage();
    const ReaderFn* native = reader("native");
    if (!native)
        return unknownFormat("reader", "native", readerNames());
    if (!entreeLisible(a[0]))
        return 1;
    const int code = (*native)(a[0]);
    out() << dumpLibrary();
    out() << "result " << code << "\n";
    return 0;
}

Command readCmd("read",
                "read [--library LIB.xml] FORMAT FILE  load FILE with the FORMAT reader (into the native library LIB.xml\n"
                "                        when given, else into an empty library) and dump the library",
                cmdRead);
Command writeCmd("write", "write FORMAT IN.xml OUT  load a native library and write it as FORMAT", cmdWrite);
Command dumpCmd("dump", "dump IN.xml           dump a native library", cmdDump);

} // namespace
} // namespace tltool

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return tltool::usage();
    const QString name = args.takeFirst();
    auto it = tltool::commands().constFind(name);
    if (it == tltool::commands().constEnd()) {
        tltool::err() << "tltool: unknown command '" << name << "'\n";
        return tltool::usage();
    }
    places::ensureProgramFolder();
    // The program's start-up load (settings store, texts of the chosen
    // language, lexicon, material dictionary), so that what a command writes
    // is what the program writes with the same settings.
    cutting::installHooks();
    Commun::Lecture_Config_Registre();
    int code = 1;
    try {
        code = it.value().fn(args);
    } catch (const std::bad_alloc&) {
        // Past the read (a dump of the library read...): told, never an abort.
        tltool::out().flush();
        tltool::err() << "tltool: " << CompteRendu::Cause_Memoire_Epuisee() << '\n';
    }
    tltool::out().flush();
    tltool::err().flush();
    return code;
}
