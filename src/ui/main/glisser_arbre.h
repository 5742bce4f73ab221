#pragma once
// Dragging nodes within the library tree: a node dragged with the left button
// and dropped on a folder moves there, or is copied there when Shift, Ctrl or
// Alt was held when the button was pressed; a magazine pocket dropped on
// another pocket moves its tool there. While dragging, the node under the
// mouse is highlighted, and every 150 ms the tree scrolls to keep the rows
// around that node in view and opens a closed folder that holds folders.
//
// The drag is a Qt drag carrying the node's key under MimeCleNoeud
// (mime_cle.h), so that the assembly pane can take the same drag. The press
// that starts it is noted by the tree's selection wiring (EtatArbre:
// BoutonSouris, EtatTouches, NoeudGlisse, GlisserEnCours). Files dropped from
// outside are another module's (depot_arbre.h).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

class QDrag;
class QTimer;
class QTreeWidgetItem;
class TALLEMO_FRM;

class GlisserArbre : public QObject {
    Q_OBJECT
public:
    explicit GlisserArbre(TALLEMO_FRM& f);

    // The one installed on a window's library tree (nullptr when none).
    static GlisserArbre* de(TALLEMO_FRM& f);
    // Installs it on the window's library tree.
    static void Connecter(TALLEMO_FRM& f);

    // Runs a drag to its end (the default action given) and returns the
    // action taken. The default is QDrag::exec; tests replace it to deliver
    // the drag's events themselves. nullptr restores the default.
    using Lanceur = std::function<Qt::DropAction(QDrag*, Qt::DropAction)>;
    static void definirLanceur(Lanceur lanceur);

    // The handlers, in coordinates of the tree's viewport. The move returns
    // true when it ran a drag.
    bool TreeViewTOOL_MouseMove(Qt::MouseButtons boutons, const QPoint& position);
    // True when the drag is ours and the node under the mouse may take it.
    bool TreeViewTOOL_DragOver(const QPoint& position);
    void TreeViewTOOL_DragDrop(const QPoint& position);

    // One step of the scrolling and folder opening that the timer runs.
    void Defiler();
    QTimer* minuterie() const { return minuterie_; }
    // The highlighted drop target (nullptr when none).
    QTreeWidgetItem* surbrillance() const { return surbrillance_; }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void definirSurbrillance(QTreeWidgetItem* item);
    void terminer();
    void deposerPoche(QTreeWidgetItem* source, QTreeWidgetItem* cible);

    QPointer<TALLEMO_FRM> f_;
    QTimer* minuterie_ = nullptr;
    QTreeWidgetItem* surbrillance_ = nullptr;
    QVariant fondAvant_, texteAvant_;
    QPoint positionAppui_;
    QPoint positionSurvol_;
};
