#pragma once
// The two parameter-set editors: Def_Param_Coupe (milling) and
// Def_Param_DrillDepth (deep drilling). Both edit the shared set
// (Module_Affichage_Parametres::Etat().ParamCoupeEdite): each field left is
// written into it with its dependent values and the window is refilled; the
// library changes only through the command buttons. A narrow mode shows the
// fields; the wide mode adds the material tree and the detail tree from which
// names and values are picked by double click (or Enter).

#include <QWidget>
#include <vector>

#include "cutting/module_edition_parametres.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class EditeurParametres : public QWidget {
    Q_OBJECT
public:
    using Editeur = Module_Edition_Parametres::Editeur;

    // Fills every field and check box from the edited set.
    void Remplir();
    // Narrow (fields only) or wide (with the trees; the material tree is rebuilt first).
    void Elargir(bool large);
    bool estLarge() const { return large_; }

    // The fields by index (nullptr where the editor has none, and for the
    // comment, which is CommentParam).
    std::vector<QLineEdit*> TextParam;
    std::vector<QLabel*> LabelParam;
    QPlainTextEdit* CommentParam = nullptr;
    QLabel* lblProfileHdr = nullptr;
    QCheckBox* CheckDataValide = nullptr;
    QToolButton* PicPopApp = nullptr;
    QToolButton* PicMachine = nullptr;
    QListWidget* Lst_Application = nullptr;
    QListWidget* Lst_Machine = nullptr;
    QListWidget* lstMode_Lubrif = nullptr;
    QToolButton* PicModif = nullptr;
    QToolButton* PicAjout = nullptr;
    QToolButton* PicSupression = nullptr;
    QToolButton* ImageTraduc = nullptr;
    QToolButton* ImageDepth = nullptr;
    QToolButton* Picture_Grandi = nullptr;
    QTreeWidget* TreeViewMatiereB = nullptr;
    QTreeWidget* TreeViewParametreB = nullptr;

    void Init_TreeView_MatiereB(int mode = 0);
    void Affiche_Info_Local(const QString& cle);
    void Update_Info_Local(const QString& cle);

    // The field left (its Validate): rule, then refill.
    void TextParam_Validate(int index);
    // Pop-up lists: the button toggles its list beside the field.
    void basculerListe(QListWidget* liste, int champ);

    // The set the window now edits is the one it was opened with: what is
    // typed from here on is asked about when the window is closed unstored.
    // Called when a set is opened and when "Ajout Param" shows the window.
    void Noter_Ouverture();
    // Whether the edited set differs from the one the window was opened with.
    bool Saisie_Non_Enregistree() const;
    // Closing with a set typed in and not stored asks whether to store it
    // (added, or the opened set replaced, as the window's buttons offer),
    // drop it (the opened set comes back) or go on editing. False: the
    // window stays open.
    bool Fermer_Saisie();

    // Every text of the window in the current language (the language changes
    // with the window open); the window widens if the new texts need it.
    void Traduire();

protected:
    EditeurParametres(Editeur e, QWidget* parent);
    void construire();
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* evenement) override;

    // What a numbered text sets on a control; the pair is kept so that
    // Traduire sets it again in the new language.
    enum class Role { Texte, InfoBulle, NomAccessible };
    void traduit(QWidget* w, int numero, Role role = Role::Texte);
    QToolButton* bouton(const QString& glyphe, int infobulle);

    // The window's own part of the layout: fields grid placed in `grille`.
    virtual void construireChamps(class QGridLayout* grille) = 0;
    virtual void remplirCases(const Module_Edition_Parametres::Cases& c) = 0;
    // After a command, what this window does (hide, refill the list ...).
    void apresCommande(Module_Edition_Parametres::Resultat r, bool masquerListe = false);

    QLineEdit* champ(int index, bool lectureSeule = false);
    QLabel* etiquette(int index, int texte);

    void PicModif_Click();
    void PicAjout_Click();
    void PicSupression_Click();
    void ImageTraduc_Click();
    void ImageDepth_Click();
    void Picture_Grandi_Click();
    void Lst_Application_Click(QListWidgetItem* item);
    void Lst_Machine_Click(QListWidgetItem* item);
    void lstMode_Lubrif_Click(QListWidgetItem* item);
    void TreeViewMatiereB_NodeClick(QTreeWidgetItem* item);
    void TreeViewMatiereB_DblClick(QTreeWidgetItem* item);
    void TreeViewParametreB_DblClick(QTreeWidgetItem* item);
    void masquerListes();
    void validerSaisieEnCours();
    void ecrireChamps(const Module_Edition_Parametres::Champs_A_Afficher& champs);

    void ajusterTaille();

    Editeur editeur_;
    int titre_ = 0;          // text of the window's caption
    int largeurEtroiteTw_ = 0; // design sizes, twips
    int largeurLargeTw_ = 0;
    int hauteurTw_ = 0;
    int largeurEtroite_ = 0; // sizes shown, pixels
    int largeurLarge_ = 0;
    int hauteur_ = 0;
    bool large_ = false;
    bool remplissage_ = false;
    int champArrosage_ = -1; // the coolant field the list writes (-1 none since load)
    CutParam jeuOuvert_;     // the edited set as the window was opened with it
    QWidget* panneauArbres_ = nullptr;
    QWidget* gauche_ = nullptr;
    struct TexteControle {
        QWidget* controle;
        int numero;
        Role role;
    };
    std::vector<TexteControle> textes_;
};

class Def_Param_Coupe : public EditeurParametres {
    Q_OBJECT
public:
    explicit Def_Param_Coupe(QWidget* parent = nullptr);
    // The one window, created at first use.
    static Def_Param_Coupe* instance();

    QCheckBox* Check_Ebauche = nullptr;
    QCheckBox* Check_AutoStep = nullptr;
    QToolButton* picPop = nullptr;
    QToolButton* ImageAddAll = nullptr;

    void Init_Mode_Application();
    void Init_Mode_Lubrif();

protected:
    void construireChamps(QGridLayout* grille) override;
    void remplirCases(const Module_Edition_Parametres::Cases& c) override;

private:
    void ImageAddAll_Click();
};

class Def_Param_DrillDepth : public EditeurParametres {
    Q_OBJECT
public:
    explicit Def_Param_DrillDepth(QWidget* parent = nullptr);
    static Def_Param_DrillDepth* instance();

    // One coolant button beside each stage's coolant field.
    std::vector<QToolButton*> picPop;

protected:
    void construireChamps(QGridLayout* grille) override;
    void remplirCases(const Module_Edition_Parametres::Cases& c) override;
};

namespace cutting_ui {

// Installs what the headless cutting code asks of the windows (showing an
// editor for a set). Called by the windows themselves at first use; the main
// window may call it at start-up. Harmless when repeated.
void installer();
// Hides both editors (a set that can no longer be written back).
void masquerEditeurs();
// Whether the editors exist (tests).
bool editeursCrees();
// Closes and deletes the windows (tests).
void detruire();

} // namespace cutting_ui
