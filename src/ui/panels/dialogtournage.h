#pragma once
// The turning tool window: the insert and holder of a turning tool by their
// ISO letters and dimensions. Modeless tool window; each field writes into
// the edited cutter at once and marks the library modified.

#include "geometry/tournage_edition.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

class DialogTournage : public QDialog {
public:
    explicit DialogTournage(QWidget* parent = nullptr);

    // Fills the window from cutter `index` of the loaded library (defaults
    // written back, not marked) and edits that cutter from now on.
    void Remplir(int index);
    Tournage_Edition::OutilEdite edite;

    QCheckBox* chkOnTop = nullptr;
    QComboBox* ImageComboTypePlaquette = nullptr;
    QComboBox* ImageComboTypeSupport = nullptr;
    QComboBox* ImageComboTypeBarre = nullptr;
    QLineEdit* TextIDPlaquette = nullptr;
    QLineEdit* TextIDHolder = nullptr;
    QLineEdit* TextDimensionL = nullptr;
    QLineEdit* TextLA = nullptr;
    QLineEdit* TextAngleMontage = nullptr;
    std::array<QLineEdit*, 13> IsoPlaquette{};
    std::array<QLineEdit*, 13> IsoSupport{};

    // ---- handlers ----
    void chkOnTop_Click();
    void ImageComboTypePlaquette_Validate();
    void ImageComboTypeSupport_Validate();
    void ImageComboTypeBarre_Validate();
    void TextDimensionL_Validate();
    void CommandUpRef_Click();
    void CommandUpRefHolder_Click();

private:
    Cutter* outil();
    void codes();
};
