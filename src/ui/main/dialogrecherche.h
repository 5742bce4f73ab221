#pragma once
// The element search window: criteria on name, maker's reference, cutting
// diameter, tool types, component classes, connection names and clamping
// range. OK keeps in the library tree only the elements that match and
// writes their counts into the caption; Annuler shows everything again. The
// window stays open after both, one instance for the program.

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogRecherche : public QDialog {
    Q_OBJECT
public:
    explicit DialogRecherche(QWidget* parent = nullptr);
    ~DialogRecherche() override;

    // The one window, created at first use (under the main window when there
    // is one); instanceExistante() gives nullptr when it was not created.
    static DialogRecherche* instance();
    static DialogRecherche* instanceExistante();
    // Shows the window (created first when needed) and brings it forward.
    static DialogRecherche* Ouvrir();

    static constexpr int NbTypeOutil = 38;
    static constexpr int NbTypeComposant = 6;

    QLabel* LabelNom = nullptr;
    QLineEdit* TextNom = nullptr;
    QLabel* LabelRef = nullptr;
    QLineEdit* TextRef = nullptr;
    QLabel* LabelDMini = nullptr;
    QLineEdit* TextDMini = nullptr;
    QLabel* LabelDMaxi = nullptr;
    QLineEdit* TextDMaxi = nullptr;
    QCheckBox* mot_entier = nullptr;

    QLabel* LabelOutil = nullptr;
    QCheckBox* CheckToutTypeOutil = nullptr;
    std::array<QCheckBox*, NbTypeOutil + 1> CheckTypeOutil{}; // 1 .. 38
    QLabel* LabelComposant = nullptr;
    QCheckBox* CheckToutTypeComposant = nullptr;
    std::array<QCheckBox*, NbTypeComposant + 1> CheckTypeComposant{}; // 1 .. 6

    QLabel* LabelPlug = nullptr;
    QLabel* LabelPlugSUP = nullptr;
    QLineEdit* TextPlugSup = nullptr;
    QLabel* LabelPlugInf = nullptr;
    QLineEdit* TextPlugInf = nullptr;
    QLabel* LabelDMiniPlug = nullptr;
    QLineEdit* TextDMiniPlug = nullptr;
    QLabel* LabelDMaxiPlug = nullptr;
    QLineEdit* TextDMaxiPlug = nullptr;

    QLabel* LabelAssembly = nullptr;
    QCheckBox* CheckRechercheAssemble = nullptr;
    QCheckBox* chkOnTop = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // Captions and tips in the language in force (the caption keeps the
    // counts of a search already made).
    void TraductionFenetre();
    // Writes the counts of a search into the caption.
    void Afficher_Legende(const QString& legende);

    // Handlers.
    void CheckToutTypeOutil_Click();
    void CheckToutTypeComposant_Click();
    // On leaving a diameter box: a maximum below the minimum takes the
    // minimum's text (cutting diameters and clamping diameters alike).
    void TextDMini_Validate();
    void TextDMaxi_Validate();
    void TextDMiniPlug_Validate();
    void TextDMaxiPlug_Validate();
    void chkOnTop_Click();
    void OKButton_Click();
    void CancelButton_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void changeEvent(QEvent* evenement) override;

private:
    void quitterDiametre(QObject* boite);
    bool legendeAffichee_ = false;
};
