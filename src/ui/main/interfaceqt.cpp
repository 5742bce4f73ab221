#include "ui/main/interfaceqt.h"

#include "core/question_non.h"

#include <algorithm>

#include "core/ressource.h"
#include "ui/main/apres_commande.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/script_essai.h"
#include "ui/main/tallemo_frm.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLabel>
#include <QMessageBox>
#include <QAbstractButton>
#include <QRegularExpression>
#include <QMainWindow>
#include <QWindow>

InterfaceQt::InterfaceQt(TALLEMO_FRM* fenetre) : QObject(fenetre), fenetre_(fenetre), precedente_(&ui::current())
{
    qApp->installEventFilter(this);
}

QWidget* InterfaceQt::parentDesDialogues() const
{
    // A box asked for from a secondary window (the profile editor, the gamme
    // editor, the material catalogue) belongs to that window: the main
    // window must not come in front of it. A modal dialog open over it
    // owns the box in its turn.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    QWidget* actif = QApplication::activeWindow();
    if (actif && actif->isVisible() && actif->isWindow() && actif->windowType() != Qt::Popup)
        return actif;
    return fenetre_;
}

InterfaceQt::~InterfaceQt()
{
    if (qApp)
        qApp->removeEventFilter(this);
    // The interface that was there before the window comes back.
    if (&ui::current() == this)
        ui::install(precedente_ == this ? nullptr : precedente_);
}

namespace {
QString titreProgramme()
{
    return QStringLiteral("Tallemo");
}
} // namespace

void InterfaceQt::traduireQt(int langId)
{
    // Qt's own dialogs (file and folder choosers, input boxes) in the
    // interface language, from Qt's translations where they are installed.
    static QTranslator* traduction = nullptr;
    if (traduction) {
        QCoreApplication::removeTranslator(traduction);
        delete traduction;
        traduction = nullptr;
    }
    QString langue;
    switch (langId) {
    case 1036: langue = QStringLiteral("fr"); break;
    default: return; // English and the debug language: Qt's own texts
    }
    auto* t = new QTranslator;
    if (t->load(QStringLiteral("qtbase_") + langue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t))
        traduction = t;
    else
        delete t;
}

void InterfaceQt::nommerBoutons(QMessageBox& box)
{
    // The buttons speak the interface language whatever Qt's own
    // translations hold (a language without the texts keeps Qt's).
    using SB = QMessageBox::StandardButton;
    static const std::pair<SB, int> textes[] = {{SB::Ok, 19910},    {SB::Cancel, 19911}, {SB::Abort, 19912},
                                                {SB::Retry, 19913}, {SB::Ignore, 19914}, {SB::Yes, 19915},
                                                {SB::No, 19916}};
    for (const auto& [bouton, numero] : textes) {
        QAbstractButton* b = box.button(bouton);
        const QString t = Ressource::MyLoadResString(numero);
        if (b && !t.isEmpty())
            b->setText(t);
    }
}

ui::Answer InterfaceQt::messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title)
{
    return Boite(parentDesDialogues(), text, buttons, icon, title);
}

ui::Answer InterfaceQt::Boite(QWidget* parent, const QString& text, ui::Buttons buttons, ui::Icon icon,
                              const QString& title)
{
    QMessageBox::Icon ic = QMessageBox::NoIcon;
    switch (icon) {
    case ui::Icon::Critical: ic = QMessageBox::Critical; break;
    case ui::Icon::Question: ic = QMessageBox::Question; break;
    case ui::Icon::Exclamation: ic = QMessageBox::Warning; break;
    case ui::Icon::Information: ic = QMessageBox::Information; break;
    case ui::Icon::None: break;
    }
    using SB = QMessageBox::StandardButton;
    QList<SB> liste;
    switch (buttons) {
    case ui::Buttons::Ok: liste = {SB::Ok}; break;
    case ui::Buttons::OkCancel: liste = {SB::Ok, SB::Cancel}; break;
    case ui::Buttons::AbortRetryIgnore: liste = {SB::Abort, SB::Retry, SB::Ignore}; break;
    case ui::Buttons::YesNoCancel: liste = {SB::Yes, SB::No, SB::Cancel}; break;
    case ui::Buttons::YesNo: liste = {SB::Yes, SB::No}; break;
    case ui::Buttons::RetryCancel: liste = {SB::Retry, SB::Cancel}; break;
    }
    QMessageBox::StandardButtons sb;
    for (SB b : liste)
        sb |= b;
    // The splash stays on top of every window: a box shown during the
    // start-up (a file named on the command line that cannot be opened)
    // would open behind it, out of the user's reach.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen)
            w->hide();
    // A box of many lines (an export naming each of thousands of elements)
    // would stand taller than the screen, its buttons out of reach: it shows
    // its first lines, and the whole text in its details, which scroll.
    constexpr qsizetype LignesMontrees = 40;
    const QStringList lignes = text.split(QLatin1Char('\n'));
    const bool long_ = lignes.size() > LignesMontrees + 5;
    const QString montre = long_ ? lignes.mid(0, LignesMontrees).join(QLatin1Char('\n')) + QStringLiteral("\n…") : text;
    QMessageBox box(ic, title.isEmpty() ? titreProgramme() : title, montre, sb, parent);
    if (long_)
        box.setDetailedText(text);
    // A question that would replace or delete something keeps it on Return.
    box.setDefaultButton(ui::nonParDefaut() && liste.contains(SB::No) ? SB::No : liste.first());
    nommerBoutons(box);
    const int r = box.exec();
    switch (static_cast<SB>(r)) {
    case SB::Ok: return ui::Answer::Ok;
    case SB::Cancel: return ui::Answer::Cancel;
    case SB::Abort: return ui::Answer::Abort;
    case SB::Retry: return ui::Answer::Retry;
    case SB::Ignore: return ui::Answer::Ignore;
    case SB::Yes: return ui::Answer::Yes;
    case SB::No: return ui::Answer::No;
    default: break;
    }
    // Closed without a button: the answer of the box's escape button.
    if (sb & SB::Cancel)
        return ui::Answer::Cancel;
    if (buttons == ui::Buttons::Ok)
        return ui::Answer::Ok;
    return ui::Answer::None;
}

bool InterfaceQt::inputBox(const QString& prompt, const QString& title, QString& value)
{
    bool ok = false;
    const QString r = QInputDialog::getText(parentDesDialogues(), title.isEmpty() ? titreProgramme() : title, prompt,
                                            QLineEdit::Normal, value, &ok);
    if (ok)
        value = r;
    return ok;
}

QString InterfaceQt::filtreQt(const QString& filtre)
{
    if (!filtre.contains(QLatin1Char('|')))
        return filtre;
    const QStringList parts = filtre.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i < parts.size(); i += 2) {
        const QString libelle = parts[i].trimmed();
        if (libelle.isEmpty() && i + 1 >= parts.size())
            break;
        QStringList motifs;
        const QString brut = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        for (QString m : brut.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            m = m.trimmed();
            if (m == "*.*")
                m = "*";
            if (!m.isEmpty())
                motifs << m;
        }
        if (motifs.isEmpty())
            motifs << "*";
        const QString liste = motifs.join(QLatin1Char(' '));
        // A label that ends with exactly these patterns "(*.a;*.b)" gets them
        // written as the dialog reads them: separated by blanks, and "*" for
        // "*.*" (which would hide the names that have no dot).
        static const QRegularExpression fin(QStringLiteral("\\(([^()]*)\\)\\s*$"));
        const auto m = fin.match(libelle);
        QString base = libelle;
        if (m.hasMatch()) {
            QStringList dans = m.captured(1).split(QRegularExpression("[;, ]+"), Qt::SkipEmptyParts);
            for (QString& d : dans)
                if (d == "*.*")
                    d = "*";
            if (dans == motifs)
                base = libelle.left(m.capturedStart()).trimmed();
        }
        out << (base.isEmpty() ? liste : base) + " (" + liste + ")";
    }
    return out.join(QStringLiteral(";;"));
}

QString InterfaceQt::repertoireDepart(const ui::FileRequest& r) const
{
    if (r.fileName.isEmpty() || r.fileName.contains(QLatin1Char('*')))
        return r.directory;
    return r.directory.isEmpty() ? r.fileName : QDir(r.directory).filePath(r.fileName);
}

QString InterfaceQt::openFileName(const ui::FileRequest& request)
{
    if (ScriptEssai::Actif())
        return ScriptEssai::Fichier(request.title);
    return QFileDialog::getOpenFileName(parentDesDialogues(), request.title, repertoireDepart(request), filtreQt(request.filter));
}

QStringList InterfaceQt::openFileNames(const ui::FileRequest& request)
{
    if (ScriptEssai::Actif()) {
        const QString chemin = ScriptEssai::Fichier(request.title);
        return chemin.isEmpty() ? QStringList() : QStringList{chemin};
    }
    return QFileDialog::getOpenFileNames(parentDesDialogues(), request.title, repertoireDepart(request),
                                         filtreQt(request.filter));
}

QString InterfaceQt::saveFileName(const ui::FileRequest& request)
{
    // The overwrite question is the caller's (it may show the dialog again).
    if (ScriptEssai::Actif())
        return ScriptEssai::Fichier(request.title);
    const QString filtres = filtreQt(request.filter);
    const QStringList liste = filtres.split(QStringLiteral(";;"));
    QString choisi = liste.value(std::max(request.filterIndex, 1) - 1);
    const QString chemin = QFileDialog::getSaveFileName(parentDesDialogues(), request.title, repertoireDepart(request), filtres,
                                                        &choisi, QFileDialog::DontConfirmOverwrite);
    // The caller reads back the filter the user left the dialog on.
    request.filterIndex = liste.indexOf(choisi) + 1;
    return chemin;
}

QString InterfaceQt::folderName(const QString& title, const QString& directory)
{
    if (ScriptEssai::Actif())
        return ScriptEssai::Fichier(title);
    return QFileDialog::getExistingDirectory(parentDesDialogues(), title, directory);
}

void InterfaceQt::setStatus(int panel, const QString& text)
{
    if (QLabel* l = fenetre_->statusPanel(panel))
        l->setText(text);
}

void InterfaceQt::letEventsRun()
{
    // Work queued meanwhile (a scripted step, the refresh after a change)
    // waits for the command to return: ApresCommande.
    ApresCommande::Evenements dans;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void InterfaceQt::setCaption(const QString& caption)
{
    fenetre_->setWindowTitle(caption);
}

QString InterfaceQt::caption() const
{
    return fenetre_->windowTitle();
}

void InterfaceQt::requestTreeRebuild()
{
    Chargement_outil::Remplir_Arbre_Librairie();
}

bool InterfaceQt::dansFenetrePrincipale(QObject* o) const
{
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->window() == fenetre_;
    if (auto* win = qobject_cast<QWindow*>(o))
        return win == fenetre_->windowHandle();
    return false;
}

bool InterfaceQt::dansFenetreDeTravail(QObject* o)
{
    QWidget* w = qobject_cast<QWidget*>(o);
    if (!w) {
        // A key reaches the window's QWindow before its widget.
        if (auto* win = qobject_cast<QWindow*>(o)) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (t->windowHandle() == win) {
                    w = t;
                    break;
                }
        }
    }
    if (!w)
        return false;
    QWidget* fenetre = w->window();
    return qobject_cast<QMainWindow*>(fenetre) != nullptr && !fenetre->isModal();
}

bool InterfaceQt::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        // Esc stops long work when it is pressed in the main window or in a
        // window the work runs in (the profile editor's detection): in a
        // question box or a dialog it answers that box, and a long operation
        // that asked the question goes on.
        if (k->key() == Qt::Key_Escape && (dansFenetrePrincipale(watched) || dansFenetreDeTravail(watched)))
            ui::requestAbort();
        return occupe();
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        if (occupe()) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool InterfaceQt::occupe() { return ApresCommande::Evenements_En_Cours(); }
