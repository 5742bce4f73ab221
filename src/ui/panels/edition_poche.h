#pragma once
// Editing in the magazine pocket frame: what the user types in the pocket's
// boxes is written into the selected pocket (Sel_Tset) at once, without
// undo. The ident and the full path follow every keystroke; the name, the
// remark, the measuring speed and the twin number are taken when the box is
// left or Return is pressed; the two measuring boxes on a click. Each marks
// the library modified. With the setting Update_IDN on, a validated ident
// also becomes the matched element's IDN.

#include <QObject>

class QLineEdit;

namespace panneaux {

class FrameInfoTset;

class EditionPoche : public QObject {
public:
    explicit EditionPoche(FrameInfoTset& cadre);

    void TextIdentTset_Change();
    void TextIdentTset_Validate();
    void TextFullPathTset_Change();
    void TextNomTset_Validate();
    void TextRemarqueTset_Validate();
    void TextSpeedMeas_Validate();
    void TextJumeauTset_Validate();
    void CheckMesureDiam_Click(int index);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void valider(QLineEdit* boite);
    FrameInfoTset& f_;
    bool enValidation_ = false;
};

} // namespace panneaux
