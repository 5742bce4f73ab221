#pragma once
// The turning tool window: the insert and holder of a turning tool by their
// ISO letters and dimensions. Modeless tool window; each field writes into
// the edited cutter at once and marks the library modified.
//
// The window edits the cutter it was last filled with, and only while the
// element display still names that cutter (OutilTournageCourant) and the
// cutter at that index is still the same tool (UID, else Ident): a deletion
// or a paste that renumbers the cutters stops the editing until the window is
// filled again.

#include "geometry/tournage_edition.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class DialogTournage : public QDialog {
public:
    explicit DialogTournage(QWidget* parent = nullptr);
    ~DialogTournage() override;

    // The open window, or nullptr.
    static DialogTournage* instance();
    // Shows the window without blocking (created and placed over the view's
    // corner on first use) and fills it with cutter `index`.
    static DialogTournage* Afficher(QWidget* fenetrePrincipale, int index);

    // Fills the window from cutter `index` of the loaded library (defaults
    // written back, not marked) and edits that cutter from now on.
    void Remplir(int index);
    // The code boxes from the edited cutter (insert boxes, holder boxes).
    void Remplir_Codes_Plaquette();
    void Remplir_Codes_Porte_Plaquette();
    // After a rebuild of the library tree: drops the edited cutter when its
    // index no longer names it.
    void Verifier_Outil();
    Tournage_Edition::OutilEdite edite;

    QCheckBox* chkOnTop = nullptr;
    // ---- insert ----
    QLineEdit* TextIDPlaquette = nullptr;
    QComboBox* ImageComboTypePlaquette = nullptr;
    QComboBox* ImageComboDepouillePlaquette = nullptr;
    QComboBox* ImageComboTolerance = nullptr;
    QComboBox* ImageComboSectionPlaquette = nullptr;
    QLineEdit* TextCercleInscrit = nullptr;
    QLineEdit* TextLgArete = nullptr;
    QLineEdit* TextHauteurPlaquette = nullptr;
    QLineEdit* TextLargeurPlaquette = nullptr;
    QLineEdit* TextEpaisseurPlaquette = nullptr;
    QLineEdit* TextAnglePlaquette = nullptr;
    QLineEdit* TextRayonBec = nullptr;
    QComboBox* ImageComboAreteCoupe = nullptr;
    QComboBox* ImageComboSensCoupe = nullptr;
    QLineEdit* TextAngleChanfein = nullptr;
    QLineEdit* TextLargeurChanfein = nullptr;
    QLineEdit* TextCommentairePlaquette = nullptr;
    QPushButton* CommandUpRef = nullptr;
    QLabel* PictureChanfreinAngle = nullptr;
    QLabel* PictureChanfreinLargeur = nullptr;
    // ---- holder ----
    QLineEdit* TextIDHolder = nullptr;
    QComboBox* ImageComboTypeBarre = nullptr;
    QComboBox* ImageComboFixationPlaquette = nullptr;
    QComboBox* ImageComboTypeSupport = nullptr;
    QComboBox* ImageComboSensHolder = nullptr;
    QLineEdit* TextLA = nullptr;
    QLineEdit* TextRA = nullptr;
    QLineEdit* TextAngleMontage = nullptr;
    std::array<QLineEdit*, 3> TextDecHolder{};
    QLineEdit* TextDimensionA = nullptr;
    QLineEdit* TextDimensionB = nullptr;
    QLineEdit* TextDimensionL = nullptr;
    QLineEdit* TextDimensionD = nullptr;
    QLineEdit* TextDimensionE = nullptr;
    QLineEdit* TextDimensionF = nullptr;
    QComboBox* ImageComboDepouilleHolder = nullptr;
    QLineEdit* TextCommentaireQueue = nullptr;
    QLineEdit* TextComboLathe = nullptr;
    QComboBox* ComboPlugLathe = nullptr;
    QPushButton* CommandUpRefHolder = nullptr;
    QLabel* PictureOutil = nullptr;
    // Key of the picture PictureOutil shows ("" = none).
    QString imageOutil;
    std::array<QLineEdit*, 13> IsoPlaquette{};
    std::array<QLineEdit*, 13> IsoSupport{};

    // ---- handlers ----
    void chkOnTop_Click();
    void TextIDPlaquette_Validate();
    void ImageComboTypePlaquette_Validate();
    void ImageComboDepouillePlaquette_Validate();
    void ImageComboTolerance_Validate();
    void ImageComboSectionPlaquette_Validate();
    void TextCercleInscrit_Validate();
    void TextLgArete_Validate();
    void TextHauteurPlaquette_Validate();
    void TextLargeurPlaquette_Validate();
    void TextEpaisseurPlaquette_Validate();
    void TextRayonBec_Validate();
    void ImageComboSensCoupe_Validate();
    void TextAngleChanfein_Validate();
    void TextLargeurChanfein_Validate();
    void TextCommentairePlaquette_Validate();
    void CommandUpRef_Click();

    void TextIDHolder_Validate();
    void ImageComboTypeBarre_Validate();
    void ImageComboFixationPlaquette_Validate();
    void ImageComboTypeSupport_Validate();
    void TextLA_Validate();
    void TextRA_Validate();
    void ImageComboSensHolder_Validate();
    void TextDimensionA_Validate();
    void TextDimensionB_Validate();
    void TextDimensionL_Validate();
    void TextDimensionD_Validate();
    void TextDimensionE_Validate();
    void TextDimensionF_Validate();
    void TextDecHolder_Validate();
    void ImageComboDepouilleHolder_Validate();
    void TextCommentaireQueue_Validate();
    void TextComboLathe_Click();
    void TextComboLathe_Change();
    void ComboPlugLathe_LostFocus();
    void CommandUpRefHolder_Click();

protected:
    bool eventFilter(QObject* objet, QEvent* ev) override;

private:
    // The cutter the handlers write into, or nullptr (see the header note).
    Cutter* outil();
    void montrerImageOutil(const Cutter& c);
    void montrerAngleResultant(const LatheHolder& h);
    // The corner angle and the edge length that the shape gives the first insert.
    void montrerGeometrie(const Cutter& c);
    // A length box of the insert: value stored, then meshes and insert codes
    // (and the geometry first when `geometrie`).
    void longueurPlaquette(QLineEdit* boite, float Insert::*champ, bool geometrie);
    // A length box of the holder: value stored, then meshes and holder codes.
    void longueurSupport(QLineEdit* boite, float LatheHolder::*champ);
};
