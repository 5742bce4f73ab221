// The Export menu as a user runs it, against the writer alone, at 1,000 and
// 10,000 elements: TXF (flat, and by the tree's folders), VERICUT, NCSIMUL,
// the WorkNC folder and CSV.
//
// The menu path is the real one: the main window is shown (offscreen) with
// its tree filled, and its Export menu entry is triggered with the window's
// own user interface, whose status line and event runs repaint the window;
// only the dialogs and boxes are answered at once (the path chosen, Yes,
// OK). The writer alone is the same writer called as the test driver calls
// it, with the headless interface. Counters: menu_ms, writer_ms and their
// ratio (a menu export should stay within twice its writer), the status
// messages and event runs the menu path made, and its count of elements on
// the status line: how many times it started (1 for a count that never goes
// back) and the last value it showed.
//
// The "_again" rows write over the files of an export made just before (not
// timed), as a user who exports the same library to the same folder again:
// both ways then replace every file.
//
//   cmake --build build --target menu_export_bench && build/bin/menu_export_bench
#include <benchmark/benchmark.h>

#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "formats/cam1/ecriture_ncsimul.h"
#include "formats/cam1/ecriture_vericut.h"
#include "formats/cam1/ecriture_worknc_export.h"
#include "formats/tables/ecriture_csv.h"
#include "libfiles/ecriture_tebis_txf.h"
#include "library_generator.h"
#include "programme_jetable.h"
#include "model/library.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/liste_noeuds_arbre.h"
#include "ui/main/menu_export.h"
#include "ui/main/startup.h"
#include "ui/main/tallemo_frm.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QMenu>

#include <functional>
#include <memory>
#include <unistd.h>

namespace {

using programme_jetable::dossier;

// The main window, shown as a user sees it (offscreen): the status line
// and the tree repaint when events run.
TALLEMO_FRM& fenetre()
{
    TALLEMO_FRM& f = programme_jetable::fenetre();
    if (!f.isVisible()) {
        f.resize(1280, 900);
        f.show();
        QApplication::processEvents();
    }
    return f;
}

// The window's interface, with every dialog answered at once: the save
// dialog and the folder browser give `chemin`, a question Yes, a box OK.
class Automatique : public ui::UserInterface {
public:
    explicit Automatique(ui::UserInterface& fenetre) : f_(fenetre) {}
    QString chemin;
    int messages = 0;
    int evenements = 0;
    int departs = 0;  // times the count of elements started (or went back)
    int dernier = 0;  // the last count shown

    ui::Answer messageBox(const QString&, ui::Buttons b, ui::Icon, const QString&) override
    {
        switch (b) {
        case ui::Buttons::YesNo:
        case ui::Buttons::YesNoCancel: return ui::Answer::Yes;
        case ui::Buttons::RetryCancel: return ui::Answer::Cancel;
        case ui::Buttons::AbortRetryIgnore: return ui::Answer::Abort;
        default: return ui::Answer::Ok;
        }
    }
    bool inputBox(const QString&, const QString&, QString&) override { return false; }
    QString openFileName(const ui::FileRequest&) override { return {}; }
    QStringList openFileNames(const ui::FileRequest&) override { return {}; }
    QString saveFileName(const ui::FileRequest&) override { return chemin; }
    QString folderName(const QString&, const QString&) override { return chemin; }
    void setStatus(int panel, const QString& text) override
    {
        ++messages;
        if (const QRegularExpressionMatch m = compte().match(text); m.hasMatch()) {
            const int fait = m.captured(1).toInt();
            if (departs == 0 || fait < dernier)
                ++departs;
            dernier = fait;
        }
        f_.setStatus(panel, text);
    }
    void letEventsRun() override
    {
        ++evenements;
        f_.letEventsRun();
    }
    void setCaption(const QString& c) override { f_.setCaption(c); }
    QString caption() const override { return f_.caption(); }
    void requestTreeRebuild() override { f_.requestTreeRebuild(); }

private:
    // The status line's count of elements written.
    static const QRegularExpression& compte()
    {
        static const QRegularExpression r = [] {
            const QString texte = Ressource::MyLoadResString(21570);
            const QString avant = texte.section(QStringLiteral("%1"), 0, 0);
            const QString entre = texte.section(QStringLiteral("%1"), 1).section(QStringLiteral("%2"), 0, 0);
            const QString apres = texte.section(QStringLiteral("%2"), 1);
            return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(avant) + QStringLiteral("(\\d+)") +
                                      QRegularExpression::escape(entre) + QStringLiteral("\\d+") +
                                      QRegularExpression::escape(apres) + QLatin1Char('$'));
        }();
        return r;
    }
    ui::UserInterface& f_;
};

struct Format {
    int entree;      // index of the Export menu entry
    const char* nom; // the file written in the output folder ("" : the writer chooses under the WorkNC folders)
    std::function<int(const QString&)> ecrivain;
    bool repertoires = false; // TXF: the folders of the tree (setting Ecriture_Repertoire)
    bool encore = false;      // written over the files of an export made just before
};

void dossiersWorkNC(const QString& d)
{
    Settings& s = settings();
    s.Chemin_HolderWnc = d + QStringLiteral("/Holder");
    s.Chemin_ToolLibWnc = d + QStringLiteral("/Tools");
}

double ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_MenuExport(benchmark::State& state, Format format)
{
    const int n = int(state.range(0));
    TALLEMO_FRM& w = fenetre();
    ui::UserInterface& fenetreUi = ui::current();
    settings().CreateLogFile = false;
    settings().CreateBakFile = false;
    settings().Ecriture_Repertoire = format.repertoires;
    libgen::generate(n);
    Chargement_outil::Remplir_Arbre_Librairie();
    QApplication::processEvents();
    const QString menu = dossier().path() + QStringLiteral("/menu");
    const QString seul = dossier().path() + QStringLiteral("/seul");
    double menuMs = 0, ecrivainMs = 0;
    int messages = 0, evenements = 0, departs = 0, dernier = 0;
    // The menu entry as the user clicks it (the menu enables it as it opens).
    QAction* entree = w.action(QStringLiteral("Mnu_Export(%1)").arg(format.entree));
    if (!entree) {
        state.SkipWithError("the main window has no such Export entry");
        return;
    }
    if (QMenu* m = w.menu(QStringLiteral("mnuExport")))
        emit m->aboutToShow();
    const auto parMenu = [&](Automatique& a) {
        a.chemin = menu + QLatin1Char('/') + QLatin1String(format.nom);
        dossiersWorkNC(menu);
        ui::install(&a);
        const double m = ms([&] { entree->trigger(); });
        ui::install(&fenetreUi);
        return m;
    };
    const auto seulement = [&] {
        ui::HeadlessUserInterface sansFenetre;
        ui::install(&sansFenetre);
        dossiersWorkNC(seul);
        const double m = ms([&] { format.ecrivain(seul + QLatin1Char('/') + QLatin1String(format.nom)); });
        ui::install(&fenetreUi);
        return m;
    };
    // The first write after the library is made pays for what the process
    // and the disk set up once (measured: whichever way runs first is the
    // slower): a write made first, not timed, leaves both ways even.
    QDir(menu).removeRecursively();
    QDir(seul).removeRecursively();
    QDir().mkpath(menu);
    QDir().mkpath(seul);
    if (format.encore) {
        Automatique a(fenetreUi);
        parMenu(a);
    }
    seulement();
    for (auto _ : state) {
        if (!format.encore) {
            QDir(menu).removeRecursively();
            QDir(seul).removeRecursively();
            QDir().mkpath(menu);
            QDir().mkpath(seul);
        }

        Automatique a(fenetreUi);
        // Each run starts on a disk with nothing left to write of the one
        // before (the exports of many files wait for the disk).
        ::sync();
        const double m = parMenu(a);
        menuMs += m;
        messages += a.messages;
        evenements += a.evenements;
        departs += a.departs;
        dernier = a.dernier;
        state.SetIterationTime(m / 1e3);

        ::sync();
        ecrivainMs += seulement();
        // A row that wrote nothing measures nothing: both ways must have
        // written their file (or, for WorkNC, their folders).
        const auto ecrit = [&](const QString& d) {
            return *format.nom ? QFileInfo(d + QLatin1Char('/') + QLatin1String(format.nom)).size() > 0
                               : !QDir(d + QStringLiteral("/Tools")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot);
        };
        if (!ecrit(menu) || !ecrit(seul)) {
            state.SkipWithError(ecrit(menu) ? "the writer alone wrote no file" : "the menu export wrote no file");
            break;
        }
    }
    const double k = double(std::max<int64_t>(1, state.iterations()));
    state.counters["menu_ms"] = menuMs / k;
    state.counters["writer_ms"] = ecrivainMs / k;
    state.counters["ratio"] = ecrivainMs > 0 ? menuMs / ecrivainMs : 0;
    state.counters["status_messages"] = messages / k;
    state.counters["event_runs"] = evenements / k;
    state.counters["count_starts"] = departs / k;
    state.counters["count_last"] = dernier;
    QDir(menu).removeRecursively();
    QDir(seul).removeRecursively();
}

int txf(const QString& c) { return ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF(c); }
// The tree's folders, as the menu entry gives them to the writer (the list
// of the tree's nodes is timed with it).
int txfArbre(const QString& c)
{
    return ECRITURE_TEBIS_TXF::Ecriture_Librairie_TXF_Repertoires(
        c, ECRITURE_TEBIS_TXF::Liste_Noeuds_Arbre(TALLEMO_FRM::instance()->TreeViewTOOL));
}
int vericut(const QString& c) { return ECRITURE_XML_VERICUT::Export_Vericut(c, -1); }
int ncsimul(const QString& c) { return ECRITURE_NCSIMUL_LIB::Export_NCSimul(c, -1); }
int csv(const QString& c) { return ECRITURE_CSV::Export_CSV(c, 2); }
int worknc(const QString&)
{
    QString chemin;
    return ECRITURE_WORKNC::Export_WNC(chemin, -1);
}

} // namespace

#define MENU(NOM, ENTREE, FICHIER, F, ...)                                                                             \
    BENCHMARK_CAPTURE(BM_MenuExport, NOM, Format{ENTREE, FICHIER, F __VA_OPT__(, ) __VA_ARGS__})                       \
        ->ArgName("elements")                                                                                          \
        ->Arg(1000)                                                                                                    \
        ->Arg(10000)                                                                                                   \
        ->UseManualTime()                                                                                              \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->Iterations(1)

MENU(txf, 3, "lib.txf", txf);
MENU(txf_tree, 3, "lib.txf", txfArbre, true);
MENU(vericut, 4, "lib.tls", vericut);
MENU(ncsimul, 5, "lib.lib", ncsimul);
MENU(ncsimul_again, 5, "lib.lib", ncsimul, false, true);
MENU(worknc, 6, "", worknc);
MENU(csv, 9, "lib.csv", csv);

int main(int argc, char** argv)
{
    return programme_jetable::executer(argc, argv);
}
