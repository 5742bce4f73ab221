#pragma once
// The element detail window: the commercial and operating data of the
// element selected when it opens (speed, weight, manufacturer, price, tool
// life, clamping ranges, collision settings), written back when it closes if
// a field was edited. Modeless; one at a time: asking for it again while it
// is open brings it to the front without filling it again.

#include "model/detail_element.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TALLEMO_FRM;

class FormDetail : public QWidget {
    Q_OBJECT
public:
    explicit FormDetail(QWidget* parent = nullptr);
    ~FormDetail() override;

    // The open window, nullptr when none.
    static FormDetail* instance();
    // Click of MnuDetailElement: shows the window for the current selection,
    // or brings the open one to the front.
    static FormDetail* MnuDetailElement_Click(QWidget* parent = nullptr);
    // Connects and enables the element pop-up's MnuDetailElement.
    static void Connecter(TALLEMO_FRM& fenetre);

    // Captions and list from the texts, then the fields of the element.
    void Form_Load(const DetailElement::Element& element);
    // The fields as shown.
    DetailElement::Champs champs() const;
    bool modifie() const { return modifie_; }
    const DetailElement::Element& element() const { return element_; }

    // ---- Controls ----
    QLabel *LabelMaxRotation, *Labeltrmin, *LabelWeight, *LabelFabricant, *LabelREF_Fabricant, *LabelPrix,
        *LabelToolLife, *LabelNoticeTime, *LabelMaxClampUp, *LabelMinClampUp, *LabelMaxClampDown,
        *LabelMinClampDown, *LabelColisionType, *LabelCOLCHK_SPINDLE_CLEARANCE, *LabelCOLCHK_HOLDER_CLEARANCE,
        *LabelCOLCHK_EXTENSION_CLEARANCE, *LabelCOLCHK_OVERLAP;
    QLineEdit *TextMaxRotation, *TextWeight, *TextFabricant, *TextREF_Fabricant, *TextPrix, *TextToolLife,
        *TextNoticeTime, *TextMaxClampUp, *TextMinClampUp, *TextMaxClampDown, *TextMinClampDown,
        *TextCOLCHK_SPINDLE_CLEARANCE, *TextCOLCHK_HOLDER_CLEARANCE, *TextCOLCHK_EXTENSION_CLEARANCE,
        *TextCOLCHK_OVERLAP;
    QCheckBox *CheckConsiderClampUp, *CheckConsiderClampDown;
    QComboBox* ComboColisionType;

protected:
    // Writes the fields back when one was edited; the closing is never refused.
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TextPrix_Validate();
    void montrer(QWidget* champ, QWidget* etiquette, bool visible);

    DetailElement::Element element_;
    bool modifie_ = false;
    bool prixEdite_ = false;
};
