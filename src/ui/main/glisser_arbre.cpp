#include "ui/main/glisser_arbre.h"

#include "model/elementcopie.h"
#include "model/library.h"
#include "model/moduledragdropcopymove_deplacement.h"
#include "ui/main/arbrecles.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/copier_coller.h"
#include "ui/main/mime_cle.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include "core/userinterface.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QTimer>
#include <exception>

namespace {

GlisserArbre::Lanceur& lanceur()
{
    static GlisserArbre::Lanceur l;
    return l;
}

Qt::DropAction lancer(QDrag* drag, Qt::DropAction defaut)
{
    if (lanceur())
        return lanceur()(drag, defaut);
    return drag->exec(Qt::CopyAction | Qt::MoveAction, defaut);
}

bool estDossierImage(const QTreeWidgetItem* item)
{
    return ArbreCles::image(item) == QLatin1String("Folder");
}

bool estPoche(const QString& cle)
{
    return SelectionArbre::typeNoeud(cle) == QLatin1String("Tset");
}

Qt::DropAction action()
{
    return SelectionArbre::etat().EtatTouches != 0 ? Qt::CopyAction : Qt::MoveAction;
}

// Our own drag under way: the private format, started by this program's tree.
bool notreGlisser(const QDropEvent* d)
{
    return SelectionArbre::etat().GlisserEnCours && d->mimeData() && d->mimeData()->hasFormat(QLatin1String(MimeCleNoeud));
}

QString sansBlancsDevant(QString s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == QLatin1Char(' '))
        ++i;
    return s.mid(i);
}

} // namespace

GlisserArbre::GlisserArbre(TALLEMO_FRM& f) : QObject(f.TreeViewTOOL), f_(&f)
{
    setObjectName(QStringLiteral("GlisserArbre"));
    ArbreCles* arbre = f.TreeViewTOOL;
    arbre->setAcceptDrops(true);
    arbre->viewport()->setAcceptDrops(true);
    arbre->viewport()->installEventFilter(this);
    minuterie_ = new QTimer(this);
    minuterie_->setInterval(150);
    connect(minuterie_, &QTimer::timeout, this, &GlisserArbre::Defiler);
    // A rebuild deletes every node: the highlighted one is gone.
    connect(arbre, &ArbreCles::reconstruit, this, [this] { surbrillance_ = nullptr; });
}

GlisserArbre* GlisserArbre::de(TALLEMO_FRM& f)
{
    return f.TreeViewTOOL ? f.TreeViewTOOL->findChild<GlisserArbre*>(QStringLiteral("GlisserArbre"),
                                                                     Qt::FindDirectChildrenOnly)
                          : nullptr;
}

void GlisserArbre::Connecter(TALLEMO_FRM& f)
{
    if (f.TreeViewTOOL && !de(f))
        new GlisserArbre(f);
}

void GlisserArbre::definirLanceur(Lanceur l)
{
    lanceur() = std::move(l);
}

bool GlisserArbre::eventFilter(QObject*, QEvent* ev)
{
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
        positionAppui_ = static_cast<QMouseEvent*>(ev)->position().toPoint();
        return false;
    case QEvent::MouseMove: {
        const auto* m = static_cast<QMouseEvent*>(ev);
        // The move that ran a drag is not the tree's selection sweep.
        return TreeViewTOOL_MouseMove(m->buttons(), m->position().toPoint());
    }
    case QEvent::DragEnter: {
        auto* d = static_cast<QDragEnterEvent*>(ev);
        if (!notreGlisser(d))
            return false;
        d->setDropAction(action());
        d->accept();
        return true;
    }
    case QEvent::DragMove: {
        auto* d = static_cast<QDragMoveEvent*>(ev);
        if (!notreGlisser(d))
            return false;
        if (TreeViewTOOL_DragOver(d->position().toPoint())) {
            d->setDropAction(action());
            d->accept();
        } else {
            d->ignore();
        }
        return true;
    }
    case QEvent::DragLeave:
        if (SelectionArbre::etat().GlisserEnCours) {
            definirSurbrillance(nullptr);
            minuterie_->stop();
        }
        return false;
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(ev);
        if (!notreGlisser(d))
            return false;
        d->setDropAction(action());
        d->accept();
        TreeViewTOOL_DragDrop(d->position().toPoint());
        return true;
    }
    default: return false;
    }
}

bool GlisserArbre::TreeViewTOOL_MouseMove(Qt::MouseButtons boutons, const QPoint& position)
{
    SelectionArbre::EtatArbre& e = SelectionArbre::etat();
    if (!f_ || e.NoeudGlisse.isEmpty() || !(boutons & Qt::LeftButton) || e.GlisserEnCours)
        return false;
    // A click that trembles is no drag.
    if ((position - positionAppui_).manhattanLength() < QApplication::startDragDistance())
        return false;
    ArbreCles* arbre = f_->TreeViewTOOL;
    QTreeWidgetItem* n = arbre->noeud(e.NoeudGlisse);
    if (!n)
        return false;
    const QString cle = e.NoeudGlisse;
    try {
        // The dragged node becomes the current element and is shown.
        arbre->setCurrentItem(n);
        emit arbre->itemPressed(n, 0);
    } catch (const std::exception&) {
        return false;
    }
    n = arbre->noeud(cle);
    e.GlisserEnCours = true;
    auto* drag = new QDrag(arbre);
    auto* donnees = new QMimeData;
    donnees->setData(QLatin1String(MimeCleNoeud), cle.toUtf8());
    drag->setMimeData(donnees);
    if (n && !n->icon(0).isNull())
        drag->setPixmap(n->icon(0).pixmap(16, 16));
    QPointer<QDrag> garde(drag);
    lancer(drag, action());
    if (garde)
        garde->deleteLater();
    terminer();
    return true;
}

bool GlisserArbre::TreeViewTOOL_DragOver(const QPoint& position)
{
    if (!f_ || !SelectionArbre::etat().GlisserEnCours)
        return false;
    positionSurvol_ = position;
    ArbreCles* arbre = f_->TreeViewTOOL;
    QTreeWidgetItem* n = arbre->itemAt(position);
    definirSurbrillance(n);
    if (!minuterie_->isActive())
        minuterie_->start();
    if (!n)
        return false;
    const QTreeWidgetItem* source = arbre->noeud(SelectionArbre::etat().NoeudGlisse);
    if (!source || n == source || n->text(0) == source->text(0))
        return false;
    if (estPoche(ArbreCles::cle(n)))
        return estPoche(ArbreCles::cle(source));
    return estDossierImage(n);
}

void GlisserArbre::Defiler()
{
    if (!f_ || !SelectionArbre::etat().GlisserEnCours) {
        minuterie_->stop();
        return;
    }
    ArbreCles* arbre = f_->TreeViewTOOL;
    // The rows moved under a still mouse: the node under it is taken again.
    QTreeWidgetItem* n = arbre->itemAt(positionSurvol_);
    definirSurbrillance(n);
    if (!n)
        return;
    // The rows around the node stay in view: over the first or last visible
    // row the tree moves one row per step.
    if (QTreeWidgetItem* dessus = arbre->itemAbove(n))
        arbre->scrollToItem(dessus);
    if (QTreeWidgetItem* dessous = arbre->itemBelow(n))
        arbre->scrollToItem(dessous);
    if (estDossierImage(n) && !n->isExpanded()) {
        for (int i = 0; i < n->childCount(); ++i) {
            if (estDossierImage(n->child(i))) {
                n->setExpanded(true);
                break;
            }
        }
    }
    arbre->scrollToItem(n);
}

void GlisserArbre::TreeViewTOOL_DragDrop(const QPoint& position)
{
    using namespace ModuleDragDropCopyMove;
    SelectionArbre::EtatArbre& e = SelectionArbre::etat();
    minuterie_->stop();
    if (!f_)
        return;
    ArbreCles* arbre = f_->TreeViewTOOL;
    QTreeWidgetItem* h = arbre->itemAt(position);
    if (!h)
        h = surbrillance_;
    definirSurbrillance(nullptr);
    QTreeWidgetItem* s = arbre->noeud(e.NoeudGlisse);
    const auto fin = [&e] {
        e.NoeudGlisse.clear();
        e.GlisserEnCours = false;
    };
    // Nowhere, onto itself or onto a node of the same name: nothing moves.
    if (!h || !s || h->text(0) == s->text(0)) {
        fin();
        return;
    }
    const QString cleH = ArbreCles::cle(h);
    const QString cleS = ArbreCles::cle(s);
    if (estPoche(cleH)) {
        deposerPoche(s, h);
        e.NoeudGlisse.clear();
        return;
    }
    // The root and the groups are reached by the paste only.
    if (!estDossierImage(h)) {
        e.NoeudGlisse.clear();
        return;
    }
    CleDestination() = cleH;
    CleCible() = cleH;
    if (SelectionArbre::estDossier(cleS))
        CleDossierSource() = cleS;
    try {
        const bool copie = e.EtatTouches != 0;
        Resultat r;
        if (copie) {
            r = Copier_Noeud(cleS, cleH);
            e.EtatTouches = 0;
        } else {
            r = Deplacer_Noeud(cleS, cleH);
        }
        if (r.refus == Refus::DossierDansLuiMeme) {
            ui::msgBox(CopierColler::Texte_Dossier_Dans_Lui_Meme(cleS), ui::Buttons::Ok, ui::Icon::Exclamation);
        } else if (r.refus == Refus::Aucun) {
            // The folder last clicked was the one moved: it goes with it.
            if (!copie && SelectionArbre::estDossier(cleS)) {
                QString& d = e.DossierSelectionne;
                if (d == cleS)
                    d = r.cle;
                else if (d == Chemin_Dossier(cleS))
                    d = Chemin_Dossier(r.cle);
            }
            const QString montree = copie ? cleS : r.cle;
            if (QTreeWidgetItem* n = arbre->noeud(montree)) {
                for (QTreeWidgetItem* p = n->parent(); p; p = p->parent())
                    p->setExpanded(true);
                if (!copie)
                    arbre->setCurrentItem(n);
                arbre->scrollToItem(n);
            }
        }
    } catch (const std::exception&) {
        // A failure ends the drop silently; the tree shows what the library holds.
        try {
            Chargement_outil::Remplir_Arbre_Librairie();
        } catch (const std::exception&) {
        }
    }
    fin();
}

void GlisserArbre::deposerPoche(QTreeWidgetItem* source, QTreeWidgetItem* cible)
{
    const QString cleSource = ArbreCles::cle(source);
    const QString cleCible = ArbreCles::cle(cible);
    const QString image = ArbreCles::image(source);
    ModuleDragDropCopyMove::Resultat r;
    try {
        r = ModuleDragDropCopyMove::Deplacer_Noeud(cleSource, cleCible);
    } catch (const std::exception&) {
        return;
    }
    if (!r.modifie)
        return;
    const int a = SelectionArbre::indexNoeud(cleCible);
    const int b = SelectionArbre::indexNoeud(cleSource);
    const Tset& t = model::library().Tsets.get(a);
    ArbreCles::definirImage(cible, image);
    cible->setText(0, sansBlancsDevant(QStringLiteral("T") + QString::number(a) + QLatin1Char(' ')
                                       + (t.Ident.isEmpty() ? t.Name : t.Ident)));
    ArbreCles::definirImage(source, QStringLiteral("L"));
    source->setText(0, QStringLiteral("T") + QString::number(b) + QLatin1Char(' '));
}

void GlisserArbre::definirSurbrillance(QTreeWidgetItem* item)
{
    if (item == surbrillance_)
        return;
    if (surbrillance_) {
        surbrillance_->setData(0, Qt::BackgroundRole, fondAvant_);
        surbrillance_->setData(0, Qt::ForegroundRole, texteAvant_);
    }
    surbrillance_ = item;
    if (!item)
        return;
    fondAvant_ = item->data(0, Qt::BackgroundRole);
    texteAvant_ = item->data(0, Qt::ForegroundRole);
    const QPalette& p = item->treeWidget() ? item->treeWidget()->palette() : QApplication::palette();
    item->setBackground(0, p.brush(QPalette::Highlight));
    item->setForeground(0, p.brush(QPalette::HighlightedText));
}

void GlisserArbre::terminer()
{
    minuterie_->stop();
    definirSurbrillance(nullptr);
    SelectionArbre::etat().GlisserEnCours = false;
}
