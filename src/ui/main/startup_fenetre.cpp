// The start-up steps that need the main window, and the program's whole run.

#include "ui/main/startup.h"

#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/places_copie.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/refus_nombre.h"
#include "core/textlines.h"
#include "core/userinterface.h"
#include "libfiles/lecture_xml_librairie.h"
#include "geometry/view/opengl.h"
#include "ui/main/apres_commande.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/frmsplash.h"
#include "ui/main/interfaceqt.h"
#include "ui/main/script_essai.h"
#include "ui/main/tallemo_frm.h"
#include "ui/view/vue_opengl.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Demarrage {

namespace {

void remplirListesFixes(TALLEMO_FRM& f)
{
    for (const QString& nom : Noms_Listes_Fixes()) {
        auto* liste = qobject_cast<QComboBox*>(f.controle(nom));
        if (!liste)
            continue;
        liste->clear();
        liste->addItems(Elements_Liste_Fixe(nom));
    }
}

// The start-up check of the test suite runs the real program: with
// TALLEMO_CLOSE_AFTER_MS set, the window is closed as a user would close it
// after that many milliseconds, and any dialog that opens from then on (a
// question at closing) ends the run with exit code 3 and its text on standard
// error, instead of waiting for an answer nobody gives.
void fermetureAutomatique(TALLEMO_FRM& fenetre)
{
    bool ok = false;
    const int delai = qEnvironmentVariableIntValue("TALLEMO_CLOSE_AFTER_MS", &ok);
    if (!ok)
        return;
    // Closed as a user would: not inside the events a command lets run
    // (where the close would be eaten), but while its box is open.
    QTimer::singleShot(delai, &fenetre, [&fenetre] {
        ApresCommande::Lancer(
            &fenetre,
            [&fenetre] {
                QTimer::singleShot(0, &fenetre, [] {
                    for (QWidget* w : QApplication::topLevelWidgets()) {
                        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                            QString texte = d->windowTitle();
                            if (auto* m = qobject_cast<QMessageBox*>(d))
                                texte += QStringLiteral(" : ") + m->text();
                            std::fprintf(stderr, "dialog at closing: %s\n", qPrintable(texte));
                            std::fflush(stderr);
                            std::_Exit(3);
                        }
                    }
                });
                fenetre.close();
            },
            true);
    });
}

// Before the main window exists, what the start-up has to tell (a decimal
// separator other than ".") is shown in a box of its own, as the window
// would show it; the rest of the interface stays quiet until the window
// installs its own.
class InterfaceDemarrage : public ui::HeadlessUserInterface {
public:
    InterfaceDemarrage() { ui::install(this); }
    ~InterfaceDemarrage() override
    {
        if (&ui::current() == this)
            ui::install(nullptr);
    }
    ui::Answer messageBox(const QString& text, ui::Buttons buttons, ui::Icon icon, const QString& title) override
    {
        return InterfaceQt::Boite(nullptr, text, buttons, icon, title);
    }
};

} // namespace

QRect Geometrie_Ouverture(const QSize& design, const QRect& disponible, const QMargins& cadre)
{
    const QRect dedans = disponible.marginsRemoved(cadre);
    QRect r(QPoint(0, 0), design.boundedTo(dedans.size()).expandedTo(QSize(1, 1)));
    r.moveCenter(dedans.center());
    // The title bar (and its buttons) never above or left of the area.
    r.moveLeft(std::max(r.left(), dedans.left()));
    r.moveTop(std::max(r.top(), dedans.top()));
    return r;
}

void Placer_Dans_Ecran(QWidget& fenetre, bool apresAffichage)
{
    QScreen* ecran = fenetre.screen() ? fenetre.screen() : QGuiApplication::primaryScreen();
    if (!ecran)
        return;
    const QRect disponible = ecran->availableGeometry();
    if (apresAffichage) {
        if (disponible.contains(fenetre.frameGeometry()))
            return;
        const QRect g = fenetre.geometry(), c = fenetre.frameGeometry();
        const QMargins cadre(g.left() - c.left(), g.top() - c.top(), c.right() - g.right(), c.bottom() - g.bottom());
        fenetre.setGeometry(Geometrie_Ouverture(fenetre.size(), disponible, cadre));
        return;
    }
    // Before the window is mapped its frame is unknown: a title bar of the
    // style's height and thin borders are left room for.
    const int titre = std::max(24, fenetre.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &fenetre));
    const int bord = std::max(1, fenetre.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &fenetre));
    fenetre.setGeometry(Geometrie_Ouverture(fenetre.size(), disponible, QMargins(bord, titre, bord, bord)));
}

void Demarrer(TALLEMO_FRM& f, const QString& ligneCommande, QWidget* splash)
{
    // The zoom-fit references and the default scale.
    f.LargeurReferenceVue = 400;
    f.HauteurReferenceVue = 40;
    OpenGL::vue().LargeurReferenceVue = 400;
    OpenGL::vue().HauteurReferenceVue = 40;
    OpenGL::Init_Echelle();
    // The detail frames; the window made its first tree nodes and captions.
    f.placerCadresDetail();
    NomProduit() = QCoreApplication::applicationName();
    CheminProgramme() = places::programFolder();
    remplirListesFixes(f);
    // The pop-up menus are never on the menu bar: nothing to hide.
    if (services().initialiserVue)
        services().initialiserVue();
    // The configuration files the program folder lacks were copied into it
    // before the window was made: a copy that failed is told with what and
    // why, before the files it left out are missed one by one.
    if (const places::CopyFailure e = places::lastCopyFailure(); !e.target.isEmpty()) {
        const QString m = Ressource::MyLoadResString(22020).arg(places::programFolder(), e.target,
                                                                 textlines::raisonEnClair(e.reason));
        ModuleGeneral::Message_Statut(m);
        ui::msgBox(m, ui::Buttons::Ok, ui::Icon::Exclamation);
    }
    Charger_Connexions();
    // A big library takes a while: the splash says which file is read and
    // how far the read is.
    auto* ecran = qobject_cast<frmSplash*>(splash);
    LECTURE_XML::Services_Lecture& lecture = LECTURE_XML::Services();
    const auto progressionAvant = lecture.Progression;
    if (ecran) {
        const QString texte = QString(ligneCommande).remove(QLatin1Char('"'));
        const QString fichier = QFileInfo(texte).isFile() ? texte : settings().Fichier_Lib;
        const QString message = Ressource::MyLoadResString(19903) + QLatin1Char(' ') + QFileInfo(fichier).fileName();
        ecran->Afficher_Chargement(message);
        // Each figure shown repaints the splash at once, which costs more
        // than reading thousands of lines: the figure moves in steps of 5 %.
        lecture.Progression = [ecran, message, montre = -1](int pourcent) mutable {
            if (pourcent / 5 == montre)
                return;
            montre = pourcent / 5;
            ecran->Afficher_Chargement(message, pourcent);
        };
    }
    Lire_Ligne_Commande(ligneCommande);
    lecture.Progression = progressionAvant;
    Conditions_Assemblage();
    f.Pic_Paint();
    DispatchFormats::Afficher_Compteurs_Magasin();
    if (splash)
        splash->hide();
    f.Form_Resize();
}

int Executer(QApplication& application)
{
    places::ensureProgramFolder();

    // A test script answers from the first box on.
    ScriptEssai::Installer();
    frmSplash splash;
    splash.show();
    application.processEvents();

    Constantes();
    {
        const InterfaceDemarrage demarrage;
        Lire_Configuration();
    }
    // The default library is read from disk while the window is built.
    const QString ligneCommande = Texte_Ligne_Commande(application.arguments().mid(1));
    // A file the reader refuses on a look at its first bytes (a save cut
    // short, a device, a pipe) is not read ahead: it may be huge or endless.
    if (ligneCommande.trimmed().isEmpty() && !settings().Fichier_Lib.isEmpty() &&
        LECTURE_XML::Apercu_Librairie(settings().Fichier_Lib))
        textlines::readAhead(settings().Fichier_Lib);

    TALLEMO_FRM fenetre;
    // The window made its view only where OpenGL can be shown (not on the
    // offscreen and minimal platforms): the start-up fits the one it has and
    // never puts a GL widget where the window chose a plain panel.
    services().initialiserVue = [&fenetre] {
        if (auto* vue = qobject_cast<VueOpenGL*>(fenetre.Pic))
            vue->Pic_DblClick();
    };
    // The window shows at once, the splash in front of it with the read's
    // progress: only the library read (and the tree it fills) waits for the
    // library file.
    // The design size does not fit a small screen (1024 x 768): the window
    // opens within it, its title bar and buttons in reach.
    Placer_Dans_Ecran(fenetre);
    fenetre.show();
    splash.raise();
    application.processEvents();
    Demarrer(fenetre, ligneCommande, &splash);
    services().initialiserVue = nullptr;
    // A window that a file named on the command line opened (the profile
    // editor on a drawing) was shown before the main window: it comes back
    // in front, or the user would not see what the command opened.
    // Raised once the event loop has mapped the main window.
    QTimer::singleShot(0, &fenetre, [&fenetre, &splash] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &fenetre && w != &splash && w->isVisible() && w->isWindow() &&
                w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) {
                w->raise();
                w->activateWindow();
            }
    });
    // Once mapped, the window has the frame the window system gave it: the
    // placement is put right if that frame does not fit.
    QTimer::singleShot(0, &fenetre, [&fenetre] { Placer_Dans_Ecran(fenetre, true); });
    fermetureAutomatique(fenetre);
    ScriptEssai::Demarrer(fenetre);
    return application.exec();
}

} // namespace Demarrage
