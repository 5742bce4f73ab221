#pragma once
// The material search window: the library's cutting conditions as a tree
// (material, operation, tool material, diameter, teeth); a double click
// filters the library tree down to the cutters and assemblies whose sets
// match the node last chosen with the left button (or the keyboard).
//
// A tool window (no task-bar entry) of fixed size, without minimise or
// maximise button; its caption is empty until a search writes the counts.

#include <QDialog>

#include "cutting/recherche_matiere.h"

class QCheckBox;
class QTreeWidget;
class QTreeWidgetItem;

class DialogRechercheMatiere : public QDialog {
    Q_OBJECT
public:
    explicit DialogRechercheMatiere(QWidget* parent = nullptr);
    ~DialogRechercheMatiere() override;

    // The one window, created at first use; nullptr when not created.
    static DialogRechercheMatiere* instance();
    static DialogRechercheMatiere* instanceExistante();
    // Shows the window (created and loaded first when needed) and raises it.
    static DialogRechercheMatiere* Ouvrir();

    QTreeWidget* TreeViewRecherche = nullptr;
    QCheckBox* CheckRechercheOutil = nullptr;
    QCheckBox* CheckRechercheAssemble = nullptr;
    QCheckBox* CheckRechercheValide = nullptr;
    QCheckBox* chkOnTop = nullptr;

    // The texts of the controls.
    void TraductionFenetre();
    // The tree rebuilt from the statistics index.
    void Init_TreeViewRecherche();

    // Handlers.
    // The index of the checked kinds of sets, then the tree.
    void Indexer();
    void CheckRecherche_Click();
    // A click on a node with the mouse button of the last press (1 left,
    // 2 other); the keyboard moves as a left click.
    void TreeViewRecherche_NodeClick(QTreeWidgetItem* item, int bouton);
    // The search with the recorded nodes.
    void TreeViewRecherche_DblClick();
    void chkOnTop_Click();

    // The nodes recorded by the last left click.
    const RechercheMatiere::Noeuds& noeudsRetenus() const { return noeuds_; }
    // The node of a key (nullptr when none).
    QTreeWidgetItem* noeud(const QString& cle) const;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // A change of language re-writes the texts.
    void changeEvent(QEvent* evenement) override;

private:
    int bouton_ = 1;
    bool pressionSouris_ = false;
    RechercheMatiere::Noeuds noeuds_;
};
