#pragma once
// The material catalogue editor: the tree of the dictionary and of the
// library's cutting-data statistics on the left, the fields of the selected
// entry on the right. Every field left is written straight into the
// dictionary in memory; "Sauver" writes the dictionary file.

#include <QImage>
#include <QWidget>

#include "cutting/basematiere.h"

#include "cutting/module_affichage_parametres_catalogue.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A chart of how many of the library's values fall on each fz or Vc: the
// graduated grid and the curve, with the pointer's coordinates as a tooltip.
class GrapheQuadrillage : public QWidget {
    Q_OBJECT
public:
    GrapheQuadrillage(const QString& prefixe, QWidget* parent);
    // Draws the chart (a grid error is shown once, and the chart stays blank).
    void Tracer(const Module_Affichage_Parametres::Graphe& g);
    // The tooltip text at a point of the widget ("Fz 0.05 Nb=3").
    QString Texte_Bulle(const QPoint& position) const;
    bool estTrace() const { return trace_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    bool dessiner();
    QString prefixe_;
    Module_Affichage_Parametres::Graphe graphe_;
    Module_Affichage_Parametres::Repere repere_;
    QImage image_;
    bool trace_ = false;
};

class FormEditMatiere : public QWidget {
    Q_OBJECT
public:
    explicit FormEditMatiere(QWidget* parent = nullptr);
    ~FormEditMatiere() override;

    // The one window, created at first use.
    static FormEditMatiere* instance();
    static FormEditMatiere* instanceExistante();
    // Opens (or brings back) the window with the tree rebuilt.
    static FormEditMatiere* Ouvrir();

    // Mouse button of the last press on one of the three trees (1 left, 2 other).
    int BoutonSouris = 1;
    int IndexTraduction = 0;

    void Traduire_Fenetre_Matiere();
    void Init_TreeView_Matiere(int mode);
    void Init_TreeView_Traduction();
    void Init_TreeView_Parametre();
    void SupprimerTraduction(const QString& cle);
    // Shows the frame of a main-tree node, filled from the dictionary.
    void Afficher_Noeud(const QString& cle);
    // The visible frame (Aucun when none).
    Module_Affichage_Parametres::Cadre cadreVisible() const;
    // The item of a key in a tree (nullptr when absent).
    static QTreeWidgetItem* item(QTreeWidget* arbre, const QString& cle);

    // Handlers.
    void TreeViewMatiere_NodeClick(QTreeWidgetItem* item);
    void TreeViewMatiere_Popup(QTreeWidgetItem* item, const QPoint& global);
    void TreeViewMatiere_AfterLabelEdit(QTreeWidgetItem* item);
    void TreeViewTraduction_NodeClick(QTreeWidgetItem* item);
    void TreeViewTraduction_AfterLabelEdit(QTreeWidgetItem* item);
    void TreeViewParametre_NodeClick(QTreeWidgetItem* item);
    void TreeViewParametre_Popup(QTreeWidgetItem* item, const QPoint& global);
    void TreeViewParametre_AfterLabelEdit(QTreeWidgetItem* item);
    void mnuSauver_Click();
    void mnuQuitter_Click();
    void mnuValidAll_Click();
    void mnuValid_Click();
    void mnuRenomer_Click();
    void mnuAjouter_Click();
    void mnuSupprimer_Click();
    void mnuAjouterTraduction_Click();
    void mnuSupprimerTraduction_Click();
    void mnuAjouterParam_Click();
    void mnuRenomerMatiere_Click();
    void mnuSupprimerMatiere_Click();
    void ComboGroupeMatiere_Click(int position);
    void ComboSousGroupeMatiere_Click(int position);
    // A field left: the frame's fields written back.
    void Enregistrer_Cadre();
    void Text_N_LostFocus();
    void Text_F_LostFocus();

    // Controls.
    QMenuBar* barreMenus = nullptr;
    QMenu* mnuFichier = nullptr;
    QMenu* mnuEdition = nullptr;
    QAction* mnuSauver = nullptr;
    QAction* mnuQuitter = nullptr;
    QAction* mnuValidAll = nullptr;
    QMenu* mnuModifyPopup = nullptr;
    QAction* mnuSupprimer = nullptr;
    QAction* mnuAjouter = nullptr;
    QMenu* mnuModifyPopup2 = nullptr;
    QAction* mnuValid = nullptr;
    QAction* mnuRenomer = nullptr;
    QMenu* mnuModifyPopup3 = nullptr;
    QAction* mnuAjouterParam = nullptr;
    QAction* mnuRenomerMatiere = nullptr;
    QAction* mnuSupprimerMatiere = nullptr;
    QMenu* PopupTradution = nullptr;
    QAction* mnuSupprimerTraduction = nullptr;
    QAction* mnuAjouterTraduction = nullptr;

    QSplitter* resize_shape_H_matiere = nullptr;
    QTreeWidget* TreeViewMatiere = nullptr;
    QGroupBox* FramePrincipalMatiere = nullptr;
    QStackedWidget* pileCadres = nullptr;
    QGroupBox* FrameMatiereClassification = nullptr;
    QGroupBox* FrameOperation = nullptr;
    QGroupBox* FrameParametreMatiere = nullptr;
    QGroupBox* FrameMatiereUsinage = nullptr;
    QGroupBox* FrameMatiereOutil = nullptr;
    QGroupBox* FrameUtilisation = nullptr;

    QLineEdit* TextNomMatiereClassification = nullptr;
    QLineEdit* TextTraductionMatiereClassification = nullptr;
    QPlainTextEdit* TextDescriptionMatiereClassification = nullptr;
    QLineEdit* TextNomMatiereOutil = nullptr;
    QLineEdit* TextTraductionMatiereOutil = nullptr;
    QPlainTextEdit* TextDescriptionMatiereOutil = nullptr;
    QLineEdit* TextNomUtilisation = nullptr;
    QLineEdit* TextTraductionUtilisation = nullptr;
    QPlainTextEdit* TextDescriptionUtilisation = nullptr;
    QLineEdit* TextNomOperation = nullptr;
    QLineEdit* TextTraductionOperation = nullptr;
    QPlainTextEdit* TextDescriptionOperation = nullptr;
    QCheckBox* Check_Ebauche_Operation = nullptr;
    QComboBox* ComboTypeOperation = nullptr;

    QLineEdit* TextNomMatiereUsinee = nullptr;
    QTreeWidget* TreeViewTraduction = nullptr;
    QPlainTextEdit* TextDescriptionMatiereUsinee = nullptr;
    QComboBox* ComboGroupeMatiere = nullptr;
    QComboBox* ComboSousGroupeMatiere = nullptr;
    QLineEdit* Text_Etat = nullptr;
    QLineEdit* Text_Durete = nullptr;
    QCheckBox* Check_MatFAO = nullptr;
    QLineEdit* Text_FKC1 = nullptr;
    QLineEdit* Text_FKC2 = nullptr;
    QLineEdit* Text_FKC3 = nullptr;
    QLineEdit* Text_DIN = nullptr;
    QLineEdit* Text_AFNOR = nullptr;
    QLineEdit* Text_European = nullptr;
    QTreeWidget* TreeViewParametre = nullptr;

    GrapheQuadrillage* picQuadrillageFz = nullptr;
    GrapheQuadrillage* picQuadrillageVc = nullptr;
    QLabel* Label_VC = nullptr;
    QLineEdit* Text_VC = nullptr;
    QLabel* Label_FZ = nullptr;
    QLineEdit* Text_Fz = nullptr;
    QLabel* Label_N = nullptr;
    QLineEdit* Text_N = nullptr;
    QLabel* Label_F = nullptr;
    QLineEdit* Text_F = nullptr;

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void construire();
    void montrerCadre(Module_Affichage_Parametres::Cadre c);
    void remplirCadre(Module_Affichage_Parametres::Cadre c);
    void afficherStatistiques(const QString& cle);
    void remplirArbre(QTreeWidget* arbre, const QList<Module_Affichage_Parametres::NoeudAffiche>& noeuds,
                      bool icones);
    // A field typed into and not left yet is written before anything else.
    void validerSaisieEnCours();
    QString cleCourante(QTreeWidget* arbre) const;
    // Before the window closes with unsaved edits: save (Yes), drop them (No)
    // or stay (Cancel, and a save that failed). True when it may close.
    bool Question_Quitter();
    // Asks before a deletion; true for Yes.
    bool Confirmer_Suppression(int texte);

    bool remplissage_ = false;
    // The dictionary as the window found it or last saved it: "No" to the
    // closing question brings it back.
    BaseMatiere depart_;
    bool fermetureAcceptee_ = false;
    bool modifie_ = false;
    QString cleAffichee_;
};
