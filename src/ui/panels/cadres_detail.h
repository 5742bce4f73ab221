#pragma once
// The property frames of the detail area: base parameters, advanced
// parameters, other information and the magazine pocket. Each frame builds
// its controls inside a group box (the main window's, or one of its own when
// shown alone) and places them in twips as the window was designed (15 twips
// = 1 pixel). Controls carry their design names as object names, so the
// window's caption table finds them.

#include <QRect>
#include <QString>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace panneaux {

class EditionProprietes;
class EditionPoche;

// Twips of the design to pixels.
QRect enPixels(const QRect& twips);

// A group box with its design rectangle kept in twips, so that moves and
// height changes add up without rounding drift. The main window also places
// these boxes when it is resized; what it did is read back, never undone.
class Cadre {
public:
    // Takes the box where it stands.
    explicit Cadre(QGroupBox* boite);
    QGroupBox* boite;
    QRect twips() const;
    void placer(const QRect& t);
    void definirHaut(int haut);
    void definirHauteur(int hauteur);
    int haut() const { return twips().top(); }
    int hauteur() const { return twips().height(); }
    bool visible() const;
    void montrer(bool oui);
};

class FrameInfoBase : public Cadre {
public:
    explicit FrameInfoBase(QGroupBox* boite);
    QLabel *LabelName, *LabelIDN, *LabelType, *LabelNum, *LabelDiametre, *LabelDiametreQueue, *LblUseableLen,
        *LabelLength, *LblCutEdgeLen, *LabelSubType, *LabelTotalLength, *LabelOutputLength, *LabelSubTypeTap,
        *LabelConnexionSup, *LabelConnexionInf;
    QLineEdit *TextName, *TextIDN, *TextType, *TextNum, *TextDiametre, *TextDiametreQueue, *TextUseableLen,
        *TextLength, *TextCutEdgeLen, *TextTotalLength, *TextOutputLength, *TextConnexionSup, *TextConnexionInf;
    QComboBox *ComboSubType, *ComboSubTypeTap;
    QPushButton *Command_Magic, *Command_Magic2;
    void remplirListes();
    void appliquerTextes();
};

class FrameParametresAvancee : public Cadre {
public:
    explicit FrameParametresAvancee(QGroupBox* boite);
    QCheckBox *CheckCooling, *CheckPlaquette, *CheckPilote, *CheckRough;
    QLabel *LabelUsage, *LabelRotation, *LabelSerie, *LabelTypePas, *LabelDent, *LabelAnglePlongee, *LabelStep;
    QComboBox *ComboUsage, *ComboRotation, *ComboSerie, *ComboTypePas, *ComboStep;
    QLineEdit *TextDent, *TextAnglePlongee;
    QPushButton *CommandStep_Plus, *CommandConvStep;
    // Index 1 .. 9 (0 unused).
    std::array<QLabel*, 10> LabelParamA{};
    std::array<QLineEdit*, 10> TextParamA{};
    void remplirListes();
    void appliquerTextes();
};

class FrameInfoAnnexe : public Cadre {
public:
    explicit FrameInfoAnnexe(QGroupBox* boite);
    QLabel *LabelFolder, *LabelRemarque, *LabelOriginalFile, *LabelInfo;
    QLineEdit *TextFolder, *TextOriginalFile;
    QPlainTextEdit* TextRemarque;
    void appliquerTextes();
};

class FrameInfoTset : public Cadre {
public:
    explicit FrameInfoTset(QGroupBox* boite);
    QLabel *LabelNumTset, *LabelNomTset, *LabelNum_Tab, *LabelIdentTset, *LabelFullPathTset, *LabelTimeTset,
        *LabelRemarqueTset, *LabelLTset, *LabelRTset, *LabelR2Tset, *LabelDLTset, *LabelDRTset, *LabeljumeauTset,
        *LabelSpeedMeas, *LabelNTset, *LabelAngleTset, *LabelR_TIPTset, *LabelTangleTset;
    QLineEdit *TextNumTset, *TextNomTset, *TextNum_Tab, *TextIdentTset, *TextFullPathTset, *TextTimeTset,
        *TextRemarqueTset, *TextLTset, *TextRTset, *TextR2Test, *TextDLTset, *TextDRTset, *TextJumeauTset,
        *TextSpeedMeas, *TextNTset, *TextAngleTset, *TextR_TipTset, *TextTangleTset;
    // Index 1 .. 2 (0 unused).
    std::array<QCheckBox*, 3> CheckMesureDiam{};
    void appliquerTextes();
};

// The four frames of the detail area. Built into the main window's group
// boxes, or into boxes of its own inside `hote` when shown alone.
class FrameDetail {
public:
    // placer: put the boxes at their design places; otherwise they stay
    // where their window placed them.
    FrameDetail(QGroupBox* base, QGroupBox* avancee, QGroupBox* annexe, QGroupBox* tset, bool placer = true);
    ~FrameDetail();
    // Frames of their own in a new widget (standalone display and tests).
    static FrameDetail* autonome(QWidget*& hote);
    FrameInfoBase base;
    FrameParametresAvancee avancee;
    FrameInfoAnnexe annexe;
    FrameInfoTset tset;
    // Captions and lists in the current language.
    void appliquerTextes();
    // Makes the box's fields read-only and its lists and check boxes deaf to
    // the mouse and the keys (focus moves still pass).
    static void verrouillerSaisie(QGroupBox* boite);
    // Opens one control of a locked box to the user again (a field that is
    // written back into the library).
    static void deverrouillerSaisie(QWidget* controle);
    // Writes what the user types back into the library (the boxes that
    // nothing writes back stay locked).
    std::unique_ptr<EditionProprietes> edition;
    // Writes what the user types in the pocket frame back into the pocket.
    std::unique_ptr<EditionPoche> editionPoche;
};

} // namespace panneaux
