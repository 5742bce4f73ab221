#pragma once
// The batch name correction window (Edit menu, "Corriger noms"): six check
// boxes, "Tous" and "Aucun", and OK, which applies the checked corrections to
// the whole library and stays open. Closing it marks the library modified.

#include "model/correction_noms.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

class DialogRenomme : public QDialog {
    Q_OBJECT
public:
    explicit DialogRenomme(QWidget* parent = nullptr);

    // The window, made on first use and shown without waiting; it is deleted
    // when it closes.
    static DialogRenomme* Afficher(QWidget* parent = nullptr);

    // CheckCorrection(1) .. (6); entry 0 is unused.
    std::array<QCheckBox*, 7> CheckCorrection{};
    QPushButton* CommandALL = nullptr;
    QPushButton* CommandAUCUN = nullptr;
    QPushButton* OKButton = nullptr;

    // The flags as the boxes last set them.
    const CorrectionNoms::Cases& corrections() const { return cases_; }

    void Form_Load();
    void CheckCorrection_Click(int index);
    void CommandALL_Click();
    void CommandAUCUN_Click();
    // Applies the checked corrections; the library tree is rebuilt when at
    // least one was applied. Returns their number.
    int OKButton_Click();

    // Closing (the close box, Esc) marks the library modified.
    void done(int r) override;

private:
    void lireCases();
    CorrectionNoms::Cases cases_{};
    bool corrige_ = false;  // a correction was applied while open
};
