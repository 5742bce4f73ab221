#pragma once
// The gamme search window: the gamme files of the gamme folder listed in a
// grid, narrowed by five criteria (material, typology, radius, depth,
// customer); a click shows the gamme's picture and file, a double click
// inserts the gamme into the editor, "Charger" loads it in place of the
// gamme shown and "Insérer" inserts it.

#include "gammes/recherche_gammes.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TALLEMO_FRM;

class RechercheGamme : public QDialog {
    Q_OBJECT
public:
    explicit RechercheGamme(QWidget* parent = nullptr);
    ~RechercheGamme() override;

    // The one window (created on first use).
    static RechercheGamme* instance(bool creer = true);
    // Shows the window, its insert button shown or hidden.
    static RechercheGamme* Montrer(bool insertion);
    // Connects the main window's search entry (mnuGestionGammes(2)).
    static void Connecter_Menu(TALLEMO_FRM& f);

    void Init_Matiere();
    void Init_Combo();
    void Titres_Colonne_Choix_Gamme();
    void TradAppliRechercheGamme();
    void Init_Lists_Gammes();
    void Afficher_Liste_Gammes();
    void AfficheInfoGamme(int index);
    void AjoutGammeGrid(int index);
    static void AddLast(QStringList& liste, const QString& texte) { GestGammes::AddLast(liste, texte); }

    // A criterion combo left (0 material .. 4 customer).
    void Critere_Validate(int critere);
    // Grid rows are 1-based as the grid counts them (row 0 the titles).
    void GridChoixGamme_Click(int ligne);
    void GridChoixGamme_DblClick(int ligne);
    void CommandCharger_Click();
    void CommandInserer_Click();

    // Window variables.
    GestGammes::CriteresGamme criteres;
    QStringList ListeClients;
    QStringList ListeRayons;
    QStringList ListeProfondeurs;

    // Controls.
    QComboBox* CBMat = nullptr;
    QComboBox* CBTypologie = nullptr;
    QComboBox* CBRayon = nullptr;
    QComboBox* CBProfondeur = nullptr;
    QComboBox* CBClient = nullptr;
    QTableWidget* GridChoixGamme = nullptr;
    QLabel* ImgPiece = nullptr;
    QLineEdit* TxtFichierGamme = nullptr;
    QPushButton* CommandCharger = nullptr;
    QPushButton* CommandInserer = nullptr;
    QLabel* LblMat = nullptr;
    QLabel* LblClient = nullptr;
    QLabel* LblTypologie = nullptr;
    QLabel* LblRayon = nullptr;
    QLabel* LblProfondeur = nullptr;
    QLabel* LblFichier = nullptr;

protected:
    // A language switch: the captions and column titles again.
    void changeEvent(QEvent* e) override;

private:
    void creerControles();
    void remplirCombo(QComboBox* cb, const QStringList& valeurs);
    int indexLigne(int ligne) const;
};
