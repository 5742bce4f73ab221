#include "ui/main/depot_arbre.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/etat_librairie.h"
#include "model/library.h"
#include "ui/main/arbrecles.h"
#include "ui/main/document_bibliotheque.h"
#include "ui/main/dispatch_formats.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/tallemo_frm.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <exception>

namespace DepotArbre {

using DispatchFormats::Lecteurs;
using Ressource::MyLoadResString;

namespace {

const Lecteurs& L() { return DispatchFormats::lecteurs(); }

// The drop's messages are boxes with the text alone.
void message(const QString& texte) { ui::msgBox(texte, ui::Buttons::Ok, ui::Icon::None, QString()); }
void message(int texte) { message(MyLoadResString(texte)); }

void effacerSelection()
{
    ToolListe& lib = Librairie();
    lib.Sel_Comp = 0;
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    lib.Sel_Tset = 0;
}

QStringList casses(const char* minuscule)
{
    const QString m = QString::fromLatin1(minuscule);
    return {m, m.toUpper()};
}

void lireXml(const QString& chemin)
{
    const int r = L().Lecture_Librairie_XML(chemin, true, QString());
    // A file read only in part is never written over unasked.
    if (r >= 0)
        DocumentBibliotheque::Apres_Lecture_Librairie(chemin);
    if (r > 0) {
        effacerSelection();
        return;
    }
    switch (r) {
    case 0: message(1425); break;
    case -2:
        message(1429);
        if (L().Lecture_HyperMILL_XML)
            L().Lecture_HyperMILL_XML(chemin, true, QString());
        else
            DispatchFormats::Signaler_Non_Implemente();
        break;
    case -3:
        message(1435);
        // The magazine's pockets are in the library: the tree is rebuilt at
        // the end of the drop with every other change.
        break;
    default: message(1426); break;
    }
}

void lireTxf(const QString& chemin)
{
    const int r = L().Lecture_TSet_TXF(chemin, 0);
    if (r > 0) {
        DispatchFormats::Afficher_Compteurs_Magasin();
    } else if (r == -1) {
        if (L().Lecture_Librairie_TXF)
            L().Lecture_Librairie_TXF(chemin, true, QString());
        else
            DispatchFormats::Signaler_Non_Implemente();
    } else if (r < 0) {
        message(DispatchFormats::Texte_TXF_Refuse(r));
    }
}

void ouvrirDessin(const QString& chemin)
{
    ToolListe& lib = Librairie();
    lib.Sel_Tool = 0;
    lib.Sel_Assm = 0;
    DispatchFormats::Ouvreur_Dessin()(chemin);
}

// A reader whose "not of this format" result shows a text.
std::function<void(const QString&)> statut(std::function<int(const QString&)> lire, int erreur, int texte)
{
    return [lire = std::move(lire), erreur, texte](const QString& chemin) {
        if (lire(chemin) == erreur)
            message(texte);
    };
}

std::vector<Ligne> construire()
{
    std::vector<Ligne> t;
    t.push_back({casses(".xml"), true, lireXml, [] { return bool(L().Lecture_Librairie_XML); }});
    t.push_back({casses(".txf"), true, lireTxf, [] { return bool(L().Lecture_TSet_TXF); }});
    t.push_back({casses(".dxf"), false, ouvrirDessin, [] { return bool(DispatchFormats::Ouvreur_Dessin()); }});
    t.push_back({casses(".rgh"), true,
                 statut([](const QString& c) { return L().Lecture_RGH(c, QStringLiteral("MM")); }, 4, 6005),
                 [] { return bool(L().Lecture_RGH); }});
    t.push_back({casses(".hld"), true,
                 statut([](const QString& c) { return L().Lecture_HLD(c, -1, 0.0f); }, 4, 6005),
                 [] { return bool(L().Lecture_HLD); }});
    t.push_back({casses(".hlx"), true,
                 statut([](const QString& c) { return L().Lecture_HLX(c, false); }, 999, 6014),
                 [] { return bool(L().Lecture_HLX); }});
    t.push_back({casses(".tls"), true,
                 statut(
                     [](const QString& c) {
                         const int r = L().Lecture_Vericut_XML(c);
                         if (r == -4 && L().Lecture_Vericut_TLS)
                             return L().Lecture_Vericut_TLS(c);
                         return r;
                     },
                     -99, 6009),
                 [] { return bool(L().Lecture_Vericut_XML); }});
    t.push_back({casses(".wkz"), true,
                 statut(
                     [](const QString& c) {
                         return L().Lecture_WKZ(c, settings().LectureHLX, settings().Niveau_Relecture_Wkz,
                                                QStringLiteral("MM"));
                     },
                     4, 6006),
                 [] { return bool(L().Lecture_WKZ); }});
    t.push_back({casses(".etl"), true,
                 statut([](const QString& c) { return L().Lecture_Esprit_ETL(c, false); }, 4, 11008),
                 [] { return bool(L().Lecture_Esprit_ETL); }});
    t.push_back({casses(".pmlth"), true,
                 statut([](const QString& c) { return L().Lecture_PMLTH(c, settings().InchPowerMill, -1, 0.0f); }, 4,
                        6015),
                 [] { return bool(L().Lecture_PMLTH); }});
    return t;
}

// A failure while one file was read: the user and the log are told which file.
void signalerEchec(const QString& chemin, const QString& cause)
{
    const QString m = QStringLiteral("ERROR SubRoutine TreeViewTOOL_OLEDragDrop in Module TALLEMO_FRM  ") + chemin +
                      QStringLiteral(" - ") + cause;
    ModuleGeneral::Message_Statut(m);
    if (!settings().CreateLogFile)
        ModuleGeneral::Ajouter_Journal(ModuleGeneral::LigneJournal(m));
    message(MyLoadResString(21200).arg(chemin, cause)); // the library was left as it was
}

// One dropped file; true when a row of the table took it.
bool deposer(const QString& chemin)
{
    const QFileInfo info(chemin);
    // Files named relative to this one (holder and model files) resolve beside it.
    QDir::setCurrent(info.absolutePath());
    const QString extension = DispatchFormats::Extension(chemin);
    for (const Ligne& l : table()) {
        if (!l.extensions.contains(extension)) // exact letter case
            continue;
        if (l.present && !l.present()) {
            DispatchFormats::Signaler_Non_Implemente();
            return true;
        }
        ModuleGeneral::FichierEnCours() = chemin;
        ui::clearAbort();
        l.lire(chemin);
        return true;
    }
    message(MyLoadResString(1402) + extension + MyLoadResString(1403));
    return false;
}

// Receives the file drops of the library tree's viewport; drags that start
// in the tree go on to the tree.
class Depot : public QObject {
public:
    explicit Depot(ArbreCles* arbre) : QObject(arbre), arbre_(arbre)
    {
        arbre->setAcceptDrops(true);
        arbre->viewport()->setAcceptDrops(true);
        arbre->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* d = static_cast<QDropEvent*>(ev);
            if (!deFichiers(d))
                return false;
            d->setDropAction(Qt::CopyAction);
            d->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* d = static_cast<QDropEvent*>(ev);
            if (!deFichiers(d))
                return false;
            QStringList chemins;
            for (const QUrl& u : d->mimeData()->urls())
                if (u.isLocalFile())
                    chemins << u.toLocalFile();
            d->setDropAction(Qt::CopyAction);
            d->accept();
            TreeViewTOOL_OLEDragDrop(chemins);
            return true;
        }
        default: return false;
        }
    }

private:
    bool deFichiers(const QDropEvent* d) const
    {
        return d->source() != arbre_ && d->mimeData() && d->mimeData()->hasUrls();
    }

    ArbreCles* arbre_;
};

} // namespace

const std::vector<Ligne>& table()
{
    static const std::vector<Ligne> t = construire();
    return t;
}

int TreeViewTOOL_OLEDragDrop(const QStringList& chemins)
{
    int traites = 0;
    for (const QString& chemin : chemins) {
        if (chemin.isEmpty() || !QFileInfo(chemin).isFile())
            continue;
        // A file that fails to read leaves the library as it was before it.
        const model::EtatLibrairie avant;
        try {
            if (deposer(chemin))
                ++traites;
        } catch (const vb::RuntimeError& e) {
            avant.restaurer();
            signalerEchec(chemin, QString::number(e.number()) + QStringLiteral("-") + e.description());
        } catch (const std::exception& e) {
            avant.restaurer();
            signalerEchec(chemin, QString::fromLocal8Bit(e.what()));
        } catch (...) {
            avant.restaurer();
            signalerEchec(chemin, QStringLiteral("unknown failure"));
        }
    }
    // One rebuild for the whole drop; it puts the modified mark on the caption.
    ui::current().requestTreeRebuild();
    Fonction_Gestion_Bibliotheque::Signale_Modification();
    return traites;
}

void Connecter(TALLEMO_FRM& fenetre)
{
    if (fenetre.TreeViewTOOL)
        new Depot(fenetre.TreeViewTOOL);
}

} // namespace DepotArbre
