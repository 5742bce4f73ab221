#pragma once
// The gamme editor window: the header of the part, the phases and operations
// as rows of the grid GridGammeMain (the working copy of the gamme), the same
// structure as a tree on the left, the operation-choice frame below with its
// 3D view of the assembly selected, and the editors laid over grid cells.
//
// The window edits the process-wide GammeCourante: header boxes write their
// field when validated; the grid holds the phases and operations until the
// gamme is saved from it.

#include "gammes/commandesgamme.h"
#include "gammes/grillegamme.h"
#include "ui/gammes/editeurs_grille.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <functional>

class ArbreCles;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidgetItem;
class TALLEMO_FRM;

namespace GestGammes {

// The grid as a table model: model row i is grid row i + 1 (the grid's title
// row is the horizontal header).
class ModeleGrille : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeleGrille(GrilleGamme& grille, QObject* parent = nullptr) : QAbstractTableModel(parent), g_(grille) {}
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // After any change of the grid.
    void rafraichir();

private:
    GrilleGamme& g_;
};

// A text box over a cell: Enter and Esc and the loss of focus are told apart.
class ZoneCellule : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
Q_SIGNALS:
    void entree();
    void echap();
    void quitte();

protected:
    void keyReleaseEvent(QKeyEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

} // namespace GestGammes

class FormGamme : public QMainWindow {
    Q_OBJECT
public:
    explicit FormGamme(QWidget* parent = nullptr);
    ~FormGamme() override;

    // The one window (created on first use).
    static FormGamme* instance(bool creer = true);
    // Connects the main window's "Gestion Gammes" entry.
    static void Connecter_Menu(TALLEMO_FRM& f);
    // The save-as of the file commands, run by the closing question's Yes;
    // true when the gamme was saved. Installed by the file commands.
    inline static std::function<bool(FormGamme&)> enregistrer;

    // ---- Drawing (Module_Affichage_Gamme) ----
    void AffichageImportGamme();
    void ReAffichageGamme();
    // Without a gamme: marks what GammeCourante (just read) changes in the
    // window, taking its values. With one: compares it with the gamme shown,
    // which stays as it is; differences are painted, the file's values in the
    // boxes' tool tips.
    void UpdateAffichage(const Gamme* comparee = nullptr);
    void CompareCase(int r, int c, const QString& t, bool garder);
    void Titres_Colonne_Main();

    // ---- Tree, caption, header (GestGammes) ----
    void Remplir_Arbre_Gamme();
    int Ligne_De_Cle(const QString& cle) const;
    void Titre_Fenetre(bool modifie);
    void Verrouiller_Entete();
    void Deverrouiller_Entete();
    void Blanchir_Entete();
    // White boxes without the tips of a comparison; the picture stays.
    void Effacer_Marques_Entete();
    void Init_Fenetre_Gamme();
    void Ajuste_Colonnes();
    void TradAppli();
    void InitComboGammes();
    bool modifie() const { return windowTitle().endsWith(QLatin1String(" *")); }

    // The header boxes as texts (what the writer stores).
    GestGammes::EnteteGamme entete() const;
    GestGammes::GrilleGamme& grille() { return grille_; }
    GestGammes::EditeursGrille& editeurs() { return editeurs_; }

    // ---- Handlers ----
    void TreeViewGammes_NodeClick(QTreeWidgetItem* item);
    void GridGammeMain_MouseUp(int ligne, int colonne);
    void GridGammeMain_Scroll();
    void CmdLoadPart_Click();
    void CmdLoadBrut_Click();
    void CmdLoadTemplate_Click();
    void CmdLoadRepProjet_Click();
    void ImgPiece_DblClick();
    void TxtModi_DblClick();
    // Shows a picture file in ImgPiece and keeps its path as the tag.
    bool Charger_Image_Piece(const QString& chemin);

    // ---- Operation choice (Module_Affichage_Gamme, FormGamme) ----
    void Init_Matiere();
    void CBMat_Validate();
    // A filter combo validated (0 CBGroupe .. 4 CBSerie), or a click in
    // CBDiametre (5).
    void Filtre_Validate(int filtre);
    void AfficheOutilTableau(const QString& nom);
    void AjoutOutilGrid(const QString& nom);
    void Ajouter_Operation();
    void GridChoix_Click(int ligne);
    void GridChoix_RightPress(int ligne);
    void GridChoix_DblClick(int ligne);
    // A click on a gamme-grid cell: the alternatives of the row's operation.
    void GridGammeMain_Click(int ligne, int colonne);
    // The picture of the CAM reference of the operation chosen.
    void Afficher_Image_Operation();
    // The combos and the choice table shown again from the selection.
    void Afficher_Selection();

    // ---- Commands (pop-up menu, keys, machine box) ----
    void MnuGam_Click(int index);
    void MnuCopierOperation_Click();
    void MnuCollerOperation_Click();
    // The pop-up entries for a node image (2 phase, 3-5 operation, 6 tool,
    // 8 conditions); false when no menu shows for that image.
    bool Preparer_Menu(int image);
    void TreeViewGammes_KeyUp(int touche);
    void GridGammeMain_KeyUp(int touche);
    void TxtMachine_Valider();
    void TxtMachine_Echap();
    GestGammes::CommandesGamme& commandes() { return commandes_; }

    // ---- PowerMILL and library exchanges (formgamme_powermill.cpp) ----
    void MnuExportPowerMILL_Click();
    void MnuExportGammePowerMILL_Click();
    void MnuImportPowerMILL_Click();
    void MnuAnalyseGeom_Click();
    void mnuSelTool_Click();
    void mnuValidTool_Click();
    void mnuValidOperation_Click();
    void mnuCompareData_Click();
    void mnuUpdateData_Click();
    // Pop-up entries 4, 5, 6 and 8 to 11 (run inside MnuGam_Click).
    void MnuGam_PowerMill(int index);
    // ---- File commands (menu "Fichier", comparison) ----
    void mnuFic_Click(int index);
    // Open and insert; an empty path asks for the file. 1 when a file was read.
    int RelectureGammeXML(const QString& chemin = QString());
    int InsererGammeGXML(const QString& chemin = QString());
    // Inserts a file into the gamme shown, with the reading's report; 1 when read.
    int Inserer_GXML(const QString& chemin);
    // Reads a file in place of the gamme shown (open, the search's load); 1
    // when read. A failed reading is always reported, a good one when asked.
    int Charger_GXML(const QString& chemin, bool rapportSucces = true);
    // 0 save, 1 save as; true when the file was written.
    bool ExportGammeXML(int mode);
    void DocGammeXML();
    void mnuComparaisonXML_Click();
    void CompareProjet(const QString& chemin);
    // The question before new (1), open (2) or close (13) when the gamme has
    // unsaved changes; false when the command must stop.
    bool Question_Enregistrer(int commande);
    // The six filter combos emptied and the groups found again.
    void Relancer_Choix();

    // Window variables.
    int OperationSelectionnee = 0;
    int ExportOperationsSeules = 0;

    // Controls (named as the other windows and the tests reach them).
    ArbreCles* TreeViewGammes = nullptr;
    QSplitter* resize_shape_H = nullptr;
    QSplitter* resize_shape_V = nullptr;
    QGroupBox* FrameGammeProjet = nullptr;
    QGroupBox* FrameSelectionOP = nullptr;
    QLineEdit* TxtPiece = nullptr;
    QLineEdit* TxtCustomer = nullptr;
    QLineEdit* TxtJobId = nullptr;
    QComboBox* CBTypologie = nullptr;
    QComboBox* CBMat = nullptr;
    QLineEdit* TxtEtat = nullptr;
    QLineEdit* TxtDurete = nullptr;
    QLineEdit* TxtProgrammeur = nullptr;
    QPlainTextEdit* TxtCom = nullptr;
    QLineEdit* TxtPart = nullptr;
    QLineEdit* TxtBrut = nullptr;
    QLineEdit* TxtChProjet = nullptr;
    QLineEdit* TxtTemplate = nullptr;
    QLineEdit* TxtDate = nullptr;
    QLineEdit* TxtModi = nullptr;
    QLineEdit* TxtDim[3] = {};
    QLineEdit* TxtProf = nullptr;
    QLineEdit* TxtRay = nullptr;
    QPushButton* CmdLoadPart = nullptr;
    QPushButton* CmdLoadBrut = nullptr;
    QPushButton* CmdLoadRepProjet = nullptr;
    QPushButton* CmdLoadTemplate = nullptr;
    QLabel* ImgPiece = nullptr;
    QTableView* GridGammeMain = nullptr;
    GestGammes::ZoneCellule* TxtZone = nullptr;
    GestGammes::ZoneCellule* TxtPhase = nullptr;
    QComboBox* ImCBParcours = nullptr;
    QComboBox* CBLayer = nullptr;
    QComboBox* CBBoundary = nullptr;
    QTableWidget* MSFGColor = nullptr;
    QComboBox* CBGroupe = nullptr;
    QComboBox* CBMode = nullptr;
    QComboBox* CBOperation = nullptr;
    QComboBox* CBTypeOutil = nullptr;
    QComboBox* CBSerie = nullptr;
    QComboBox* CBDiametre = nullptr;
    QWidget* PicGamme = nullptr;
    QLabel* ImageOp = nullptr;
    QTableWidget* GridChoix = nullptr;
    QMenu* MnuGamme = nullptr;
    GestGammes::ZoneCellule* TxtMachine = nullptr;
    // Position of the last mouse press on the tree.
    QPoint ClicArbre;
    // Actions and labels by control name ("mnuFic(2)", "LblPiece").
    QHash<QString, QAction*> actions;
    QHash<QString, QLabel*> labels;

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void ajusterLargeurMinimale();
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void creerControles();
    void creerMenus();
    void connecterEntete();
    void verrouillage(bool verrouille);
    void choisirFichier(QLineEdit* boite, int titre, int filtre, const QString& dossier);
    void synchroniserEditeurs();
    void placerEditeur(QWidget* w, int ligne, int colonne, bool pendre = false);
    void validerEditeur(const std::function<void()>& etape, bool reprendreFocus, const QString& erreur);
    void annulerEditeur(const std::function<void()>& etape);
    void prendreCouleur(int ligne, void (GestGammes::EditeursGrille::*prendre)(qint32), const QString& erreur);
    void zoneEntree();
    void zoneEchap();
    void zoneQuitte();
    void phaseEntree();
    void phaseEchap();
    void phaseQuitte();
    void rafraichirGrille();
    void signalerErreur(const QString& texte);
    QAction* entree(QMenu* menu, const QString& nom, int texte, bool actif = false);
    void dessinerEntete();
    void definirCellule(int r, int c);
    void creerChoix();
    void connecterCommandes();
    void connecterPowerMill();
    void selectionnerAssemblage(int index);
    // The commands' and the choice grid's share of the event filter; true
    // when the event was used.
    bool filtreCommandes(QObject* o, QEvent* e);
    void montrerMenu(const QPoint& position);
    void connecterFichier();

    GestGammes::GrilleGamme grille_;
    GestGammes::ModeleGrille* modele_ = nullptr;
    GestGammes::EditeursGrille editeurs_;
    GestGammes::CommandesGamme commandes_;
    // Hiding an editor after Enter or Esc must not run its leave handling.
    bool masquage_ = false;
    // The close entry has asked its own question already.
    bool fermetureDemandee_ = false;
    // A comparison paints differences and changes no value.
    bool comparaisonSeule_ = false;
};
