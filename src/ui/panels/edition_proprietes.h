#pragma once
// Editing in the property frames: what the user types or chooses in the
// boxes of FrameInfoBase, FrameParametresAvancee and FrameInfoAnnexe is
// written back into the selected element of the library, at once and without
// undo, and the library is marked modified.
//
// A box is validated when the focus leaves it or when Return is pressed in
// it, whether its text changed or not (an unchanged name still rebuilds the
// library tree); lists apply on `activated`, check boxes on a click. A value
// that cannot be stored (an expression without value, a number outside the
// field's range) leaves the field as it was: the box shows the stored value
// again and the status line says why.
//
// Boxes that nothing here writes back (the original file, the magazine
// pocket frame) stay read-only.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
struct Cutter;

namespace panneaux {

class FrameDetail;

// The plug names offered for a class code and a side (1 upper, 2 lower), in
// plug-list order: 1 basic holder B/b, 2 intermediate T/t, 3 tool holder I/i,
// 4 cutter C/C, 5 assembly b/b, 6 spindle B/B; other codes or sides nothing.
QStringList Plugs_Classe(int classe, int cote);

// The library tree rebuilt after a name was validated; empty: the main
// window's Remplir_Arbre_Librairie.
std::function<void()>& crochetRemplirArbre();

class EditionProprietes : public QObject {
public:
    explicit EditionProprietes(FrameDetail& cadres);
    ~EditionProprietes() override;

    // Made here, hidden, laid over TextType or a connection box when used.
    QComboBox* ComboTypeA = nullptr;
    QComboBox* ComboTypeB = nullptr;
    QComboBox* ComboPlug = nullptr;
    // Side of the connection being picked: 1 upper, 2 lower, 0 none.
    int CoteConnexion = 0;

    // The box that has the focus is validated now if its text was typed and
    // not yet validated (before the selection changes under it).
    void Valider_En_Cours();

    // ---- handlers (public for the window's wiring and the tests) ----
    void TextName_DblClick();
    void TextName_Validate();
    void TextIDN_Validate();
    void TextNum_Validate();
    void TextFolder_Validate();
    void TextRemarque_Validate();
    void TextType_DblClick();
    void TextType_Change();
    void TextType_Validate();
    void ComboTypeA_Validate(int position);
    void ComboTypeB_Validate(int position);
    void Dimension_Validate(QLineEdit* boite);
    void TextOutputLength_Validate();
    void Command_Magic_Click();
    void Command_Magic2_Click();
    void Remplir_Liste_Plug();
    void Ajouter_Plugs_Classe(int classe, int cote);

    void TextParamA_Validate();
    void TextDent_Validate();
    void TextAnglePlongee_Validate();
    void ComboSubType_Validate(int position);
    void ComboSubTypeTap_Validate(int position);
    void ComboStep_Validate(int position);
    void CommandStep_Plus_Click();
    void CommandConvStep_Click();
    void ComboTypePas_Validate();
    void ComboSerie_Validate(int position);
    void ComboUsage_Validate(int position);
    void ComboRotation_Validate();
    void CheckPilote_Click();
    void CheckPlaquette_Click();
    void CheckRough_Click();
    void CheckCooling_Click();

    void TextConnexion_Click(int cote);
    void ComboPlug_LostFocus();
    // Fills the two type lists in the current language.
    void remplirTypes();
    void TextConnexionSup_Validate();
    void TextConnexionInf_Validate();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void surValidation(QWidget* boite, std::function<void()> action);
    void valider(QWidget* boite);
    void ecrireParametres(Cutter& c);
    // Gives the list laid over a box the focus and opens it.
    void ouvrirListe(QComboBox* c);
    FrameDetail& f_;
    QHash<QWidget*, std::function<void()>>* validations_;
    bool enValidation_ = false;
};

} // namespace panneaux
