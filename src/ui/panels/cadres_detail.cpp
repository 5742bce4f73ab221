/*
 * Builds the four group boxes that show a selected element's data, fills their lists and captions,
 * and controls which fields accept input. The frame constructors create child widgets at fixed
 * design positions in twips, then set texts from numbered resources, a step that can be run again
 * after a change of language. FrameDetail joins the four: it locks them, then creates the editors
 * that reopen the fields they write back, and finally sets the font and, if asked, the places. The
 * widgets belong to their boxes, so the frames' pointers end with those boxes.
 */
#include "ui/panels/cadres_detail.h"

#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "ui/main/startup.h"
#include "ui/main/twips.h"
#include "ui/panels/edition_poche.h"
#include "ui/panels/edition_proprietes.h"
#include "ui/panels/textes_ajustes.h"

#include <QKeyEvent>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace panneaux {

QRect enPixels(const QRect& t) { return twips::enPixels(t); }

Cadre::Cadre(QGroupBox* b) : boite(b) {}

QRect Cadre::twips() const { return twips::lire(*boite); }

void Cadre::placer(const QRect& t) { twips::placer(*boite, t); }

// Moves the box vertically: x, width and height are read back from the widget and passed on
// unchanged, so the caller gives one value in twips. definirHauteur does the same for the height.
void Cadre::definirHaut(int haut)
{
    const QRect t = twips();
    placer(QRect(t.x(), haut, t.width(), t.height()));
}

void Cadre::definirHauteur(int hauteur)
{
    const QRect t = twips();
    placer(QRect(t.x(), t.y(), t.width(), hauteur));
}

// isHidden tells whether the box itself was hidden. isVisible would also be false while the parent
// window is not yet shown, and layout decisions made before that would go wrong.
bool Cadre::visible() const { return !boite->isHidden(); }
void Cadre::montrer(bool oui) { boite->setVisible(oui); }

namespace {

QString T(int n) { return Ressource::MyLoadResString(n); }

// Creates a child widget placed in twips relative to its parent, which owns and deletes it. The
// object name is more than a label: remplir uses it to find a list's entries, so renaming a combo
// box here changes what it is filled with.
template <class W>
W* creer(QWidget* parent, const QString& nom, int x, int y, int w, int h = 300)
{
    auto* c = new W(parent);
    c->setObjectName(nom);
    c->setGeometry(enPixels(QRect(x, y, w, h)));
    return c;
}

// The label starts 30 twips below the row and is 30 shorter than a box, so both end on the same
// line: for y = 360 the label covers 390 to 660 and the box 360 to 660.
QLabel* etiquette(QWidget* p, const QString& nom, int x, int y, int w)
{
    auto* l = creer<EtiquetteAjustee>(p, nom, x, y + 30, w, 270);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* champTexte(QWidget* p, const QString& nom, int x, int y, int w)
{
    return creer<QLineEdit>(p, nom, x, y, w);
}

// A fixed list refilled in the current language, keeping its selection.
void remplir(QComboBox* c)
{
    // The selection is kept by position and not by text, since the wording changes with the
    // language. This holds as long as the lists keep the same order in each language.
    const int sel = c->currentIndex();
    // Clearing and refilling move the current index, so a slot connected to currentIndexChanged
    // sees these intermediate values too.
    c->clear();
    c->addItems(Demarrage::Elements_Liste_Fixe(c->objectName()));
    // Adding entries to an empty combo box selects the first one; setting the index again brings
    // back -1 when nothing was chosen. A position past the new end also becomes -1, for example 5
    // in a list of 4.
    c->setCurrentIndex(sel < c->count() ? sel : -1);
}

} // namespace

// ---------------------------------------------------------------- base

FrameInfoBase::FrameInfoBase(QGroupBox* b) : Cadre(b)
{
    // Columns: label, box; three per row (the name row has two wide boxes).
    const int l1 = 60, b1 = 1500, l2 = 2840, b2 = 4280, l3 = 5620, b3 = 7060, w = 1260, wl = 1400;
    // The three columns repeat every 2780 twips. In the first, the label runs from 60 to 1460, the
    // box from 1500 to 2760, and the next label starts at 2840. The wide boxes on the right end at
    // 8320 like those of the third column, so a changed width has to keep that edge.
    LabelName = etiquette(b, "LabelName", l1, 360, wl);
    TextName = champTexte(b, "TextName", b1, 360, 2900);
    LabelIDN = etiquette(b, "LabelIDN", 4460, 360, 500);
    TextIDN = champTexte(b, "TextIDN", 5020, 360, 3300);
    LabelType = etiquette(b, "LabelType", l1, 840, wl);
    TextType = champTexte(b, "TextType", b1, 840, 2900);
    LabelNum = etiquette(b, "LabelNum", l3, 840, wl);
    TextNum = champTexte(b, "TextNum", b3, 840, w);
    LabelDiametre = etiquette(b, "LabelDiametre", l1, 1320, wl);
    TextDiametre = champTexte(b, "TextDiametre", b1, 1320, w);
    LabelDiametreQueue = etiquette(b, "LabelDiametreQueue", l2, 1320, wl);
    TextDiametreQueue = champTexte(b, "TextDiametreQueue", b2, 1320, w);
    LblUseableLen = etiquette(b, "LblUseableLen", l3, 1320, wl);
    TextUseableLen = champTexte(b, "TextUseableLen", b3, 1320, w);
    LabelLength = etiquette(b, "LabelLength", l1, 1800, wl);
    TextLength = champTexte(b, "TextLength", b1, 1800, 960);
    // The length box is cut to 960 so that this 300 wide button fills the rest of the usual 1260
    // and the column keeps its right edge. The total length row below does the same.
    Command_Magic = creer<QPushButton>(b, "Command_Magic", b1 + 960, 1800, 300);
    LblCutEdgeLen = etiquette(b, "LblCutEdgeLen", l2, 1800, wl);
    TextCutEdgeLen = champTexte(b, "TextCutEdgeLen", b2, 1800, w);
    LabelSubType = etiquette(b, "LabelSubType", l3, 1800, wl);
    ComboSubType = creer<QComboBox>(b, "ComboSubType", b3, 1800, w);
    LabelTotalLength = etiquette(b, "LabelTotalLength", l1, 2280, wl);
    TextTotalLength = champTexte(b, "TextTotalLength", b1, 2280, 960);
    Command_Magic2 = creer<QPushButton>(b, "Command_Magic2", b1 + 960, 2280, 300);
    LabelOutputLength = etiquette(b, "LabelOutputLength", l2, 2280, wl);
    TextOutputLength = champTexte(b, "TextOutputLength", b2, 2280, w);
    LabelSubTypeTap = etiquette(b, "LabelSubTypeTap", l3, 2280, wl);
    ComboSubTypeTap = creer<QComboBox>(b, "ComboSubTypeTap", b3, 2280, w);
    LabelConnexionSup = etiquette(b, "LabelConnexionSup", l1, 2760, wl);
    TextConnexionSup = champTexte(b, "TextConnexionSup", b1, 2760, 2600);
    LabelConnexionInf = etiquette(b, "LabelConnexionInf", 4160, 2760, 1600);
    TextConnexionInf = champTexte(b, "TextConnexionInf", 5820, 2760, 2500);
    Command_Magic->setText("?");
    Command_Magic2->setText("?");
    // The lists can be filled only now, because remplir reads the object names that creer has just
    // given the combo boxes.
    remplirListes();
    appliquerTextes();
}

void FrameInfoBase::remplirListes()
{
    remplir(ComboSubType);
    remplir(ComboSubTypeTap);
}

// Touches captions and tool tips but no values, so it can run again while an element is shown.
// "IDN" is the same in each language and has no resource number.
void FrameInfoBase::appliquerTextes()
{
    boite->setTitle(T(3201));
    LabelNum->setText(T(3031));
    LabelName->setText(T(3026));
    LabelIDN->setText(QStringLiteral("IDN"));
    LabelType->setText(T(3016));
    LabelDiametre->setText(T(3017));
    LabelSubType->setText(T(3025));
    LabelSubTypeTap->setText(T(3303));
    LabelLength->setText(T(3019));
    LblCutEdgeLen->setText(T(3028));
    LblUseableLen->setText(T(3520));
    LabelDiametreQueue->setText(T(3046));
    LabelConnexionSup->setText(T(3038));
    LabelConnexionInf->setText(T(3039));
    LabelTotalLength->setText(T(3064));
    LabelOutputLength->setText(T(3086));
    ComboSubType->setToolTip(T(3530));
    ComboSubTypeTap->setToolTip(T(3531));
    TextUseableLen->setToolTip(T(3522));
    TextType->setToolTip(T(3523));
    TextLength->setToolTip(T(3525));
    TextTotalLength->setToolTip(T(3526));
    TextDiametreQueue->setToolTip(T(3527));
    TextDiametre->setToolTip(T(3528));
    TextOutputLength->setToolTip(T(3529));
    TextCutEdgeLen->setToolTip(T(3532));
    Command_Magic->setToolTip(T(3091));
    Command_Magic2->setToolTip(T(3119));
    TextNum->setToolTip(T(3048));
    TextIDN->setToolTip(T(3049));
    TextName->setToolTip(T(3221));
}

// ---------------------------------------------------------------- advanced

FrameParametresAvancee::FrameParametresAvancee(QGroupBox* b) : Cadre(b)
{
    CheckCooling = creer<CaseAjustee>(b, "CheckCooling", 120, 240, 1900);
    CheckCooling->setTristate(true);
    CheckPlaquette = creer<CaseAjustee>(b, "CheckPlaquette", 2060, 240, 1000);
    CheckPilote = creer<CaseAjustee>(b, "CheckPilote", 3080, 240, 900);
    CheckRough = creer<CaseAjustee>(b, "CheckRough", 4000, 240, 1200);
    LabelUsage = etiquette(b, "LabelUsage", 5200, 240, 900);
    ComboUsage = creer<QComboBox>(b, "ComboUsage", 6140, 240, 1700);
    LabelRotation = etiquette(b, "LabelRotation", 120, 600, 1000);
    ComboRotation = creer<QComboBox>(b, "ComboRotation", 1160, 600, 1200);
    LabelSerie = etiquette(b, "LabelSerie", 2400, 600, 800);
    ComboSerie = creer<QComboBox>(b, "ComboSerie", 3240, 600, 1500);
    LabelTypePas = etiquette(b, "LabelTypePas", 4800, 600, 1000);
    ComboTypePas = creer<QComboBox>(b, "ComboTypePas", 5840, 600, 2000);
    LabelDent = etiquette(b, "LabelDent", 120, 960, 1400);
    TextDent = champTexte(b, "TextDent", 1560, 960, 855);
    // The object name carries an accent that the member's name lacks, so a search by name must use
    // the accented form. Qt reads these narrow strings as UTF-8, so the source has to stay in that
    // encoding.
    LabelAnglePlongee = etiquette(b, "LabelAnglePlongée", 2520, 960, 1500);
    TextAnglePlongee = champTexte(b, "TextAnglePlongée", 4080, 960, 855);
    LabelStep = etiquette(b, "LabelStep", 5000, 960, 400);
    ComboStep = creer<QComboBox>(b, "ComboStep", 5440, 960, 1700);
    CommandStep_Plus = creer<QPushButton>(b, "CommandStep_Plus", 7180, 960, 300, 200);
    CommandConvStep = creer<QPushButton>(b, "CommandConvStep", 7180, 1170, 300, 200);
    CommandStep_Plus->setText("+");
    CommandConvStep->setText("C");
    static const int colonnesEtiquette[3] = {120, 2520, 5040};
    static const int colonnesBoite[3] = {1560, 4080, 6480};
    static const int lignes[3] = {1320, 1680, 2040};
    for (int n = 1; n <= 9; ++n) {
        // Numbers run from 1, left to right and then down, three to a row. For n = 5, the row is
        // (5 + 2) / 3 - 1 = 1 and the column is 4 % 3 = 1, which puts the label at x 2520 and the
        // box at 4080, both in the row at 1680. Index 0 of the two arrays is not set here.
        const int ligne = (n + 2) / 3 - 1, colonne = (n - 1) % 3;
        LabelParamA[n] = etiquette(b, QStringLiteral("LabelParamA(%1)").arg(n), colonnesEtiquette[colonne],
                                   lignes[ligne], colonnesBoite[colonne] - colonnesEtiquette[colonne] - 60);
        TextParamA[n] = creer<QLineEdit>(b, QStringLiteral("TextParamA(%1)").arg(n), colonnesBoite[colonne],
                                         lignes[ligne], 855, 300);
    }
    remplirListes();
    appliquerTextes();
}

void FrameParametresAvancee::remplirListes()
{
    // ComboStep is left out on purpose of this loop's scope: it gets no fixed list here, so a
    // change of language does not clear its entries through this method.
    for (QComboBox* c : {ComboRotation, ComboSerie, ComboUsage, ComboTypePas})
        remplir(c);
}

void FrameParametresAvancee::appliquerTextes()
{
    // LabelStep and the LabelParamA captions receive no text from this method; the other captions
    // of the frame do.
    boite->setTitle(T(3202));
    LabelRotation->setText(T(3211));
    LabelTypePas->setText(T(3212));
    LabelAnglePlongee->setText(T(3213));
    LabelUsage->setText(T(3240));
    LabelSerie->setText(T(3217));
    LabelDent->setText(T(3050));
    CheckPlaquette->setText(T(3219));
    CheckPilote->setText(T(3208));
    CheckCooling->setText(T(3220));
    CheckRough->setText(T(3450));
    TextAnglePlongee->setToolTip(T(3216));
    ComboRotation->setToolTip(T(3214));
    ComboTypePas->setToolTip(T(3215));
    ComboStep->setToolTip(T(3210));
    ComboUsage->setToolTip(T(3241));
    ComboSerie->setToolTip(T(3218));
    CheckPilote->setToolTip(T(3209));
    CheckRough->setToolTip(T(3451));
}

// ---------------------------------------------------------------- annex

FrameInfoAnnexe::FrameInfoAnnexe(QGroupBox* b) : Cadre(b)
{
    LabelFolder = etiquette(b, "LabelFolder", 60, 300, 1150);
    TextFolder = champTexte(b, "TextFolder", 1260, 300, 7300);
    LabelRemarque = etiquette(b, "LabelRemarque", 60, 700, 1150);
    TextRemarque = creer<QPlainTextEdit>(b, "TextRemarque", 1260, 700, 7300, 700);
    // With the bar permanently there, the width left for the text does not jump, and lines do not
    // wrap anew, when a remark grows past the box.
    TextRemarque->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LabelOriginalFile = etiquette(b, "LabelOriginalFile", 60, 1500, 1150);
    TextOriginalFile = champTexte(b, "TextOriginalFile", 1260, 1500, 7300);
    LabelInfo = creer<QLabel>(b, "LabelInfo", 1260, 1860, 7300, 300);
    QFont f = LabelInfo->font();
    f.setBold(true);
    LabelInfo->setFont(f);
    // The palette is copied, changed and set back, because palette() gives read-only access.
    // QLabel draws its text in the WindowText role, so only the letters turn red.
    QPalette p = LabelInfo->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    LabelInfo->setPalette(p);
    appliquerTextes();
}

void FrameInfoAnnexe::appliquerTextes()
{
    boite->setTitle(T(3203));
    LabelFolder->setText(T(3027));
    LabelRemarque->setText(T(3051));
    LabelInfo->setText(T(3053));
    LabelOriginalFile->setText(T(3065));
}

// ---------------------------------------------------------------- pocket

FrameInfoTset::FrameInfoTset(QGroupBox* b) : Cadre(b)
{
    // Four columns of label and box, six rows.
    auto paire = [&](QLabel*& l, QLineEdit*& t, const char* nl, const char* nt, int col, int ligne, int large = 1) {
        // Columns repeat every 2180 twips and rows every 420; "large" is the number of columns the
        // pair spans. For column 1, row 0, span 2, the label is at x 2240 and the box at 3300 with
        // width 1000 + 2180 = 3180. It ends at 6480, before the label of column 3 at 6600.
        const int x = 60 + col * 2180, y = 300 + ligne * 420;
        l = etiquette(b, nl, x, y, 1000);
        t = champTexte(b, nt, x + 1060, y, 1000 + (large - 1) * 2180);
    };
    paire(LabelNumTset, TextNumTset, "LabelNumTset", "TextNumTset", 0, 0);
    paire(LabelNomTset, TextNomTset, "LabelNomTset", "TextNomTset", 1, 0, 2);
    paire(LabelNum_Tab, TextNum_Tab, "LabelNum_Tab", "TextNum_Tab", 3, 0);
    paire(LabelIdentTset, TextIdentTset, "LabelIdentTset", "TextIdentTset", 0, 1, 2);
    paire(LabelTimeTset, TextTimeTset, "LabelTimeTset", "TextTimeTset", 2, 1);
    paire(LabeljumeauTset, TextJumeauTset, "LabeljumeauTset", "TextJumeauTset", 3, 1);
    paire(LabelFullPathTset, TextFullPathTset, "LabelFullPathTset", "TextFullPathTset", 0, 2, 4);
    paire(LabelRemarqueTset, TextRemarqueTset, "LabelRemarqueTset", "TextRemarqueTset", 0, 3, 4);
    paire(LabelLTset, TextLTset, "LabelLTset", "TextLTset", 0, 4);
    paire(LabelRTset, TextRTset, "LabelRTset", "TextRTset", 1, 4);
    paire(LabelR2Tset, TextR2Test, "LabelR2Tset", "TextR2Test", 2, 4);
    paire(LabelNTset, TextNTset, "LabelNTset", "TextNTset", 3, 4);
    paire(LabelDLTset, TextDLTset, "LabelDLTset", "TextDLTset", 0, 5);
    paire(LabelDRTset, TextDRTset, "LabelDRTset", "TextDRTset", 1, 5);
    paire(LabelAngleTset, TextAngleTset, "LabelAngleTset", "TextAngleTset", 2, 5);
    paire(LabelR_TIPTset, TextR_TipTset, "LabelR_TIPTset", "TextR_TipTset", 3, 5);
    paire(LabelTangleTset, TextTangleTset, "LabelTangleTset", "TextTangleTset", 0, 6);
    paire(LabelSpeedMeas, TextSpeedMeas, "LabelSpeedMeas", "TextSpeedMeas", 1, 6);
    // These two boxes take columns 2 and 3 of the last row without a label: 60 + 2 * 2180 = 4420
    // and 60 + 3 * 2180 = 6600, at y 2820. The array is used from index 1, matching the numbers in
    // the object names.
    CheckMesureDiam[1] = creer<CaseAjustee>(b, "CheckMesureDiam(1)", 4420, 300 + 6 * 420, 2000);
    CheckMesureDiam[2] = creer<CaseAjustee>(b, "CheckMesureDiam(2)", 6600, 300 + 6 * 420, 2000);
    appliquerTextes();
}

void FrameInfoTset::appliquerTextes()
{
    boite->setTitle(T(3204));
    LabelNumTset->setText(T(3401));
    LabelNomTset->setText(T(3402));
    LabelNum_Tab->setText(QStringLiteral("#"));
    LabelIdentTset->setText(T(3413));
    LabelFullPathTset->setText(T(3414));
    LabelTimeTset->setText(T(3403));
    LabelRemarqueTset->setText(T(3404));
    LabelLTset->setText(T(3405));
    LabelRTset->setText(T(3406));
    LabelR2Tset->setText(T(3407));
    LabelDLTset->setText(T(3408));
    LabelDRTset->setText(T(3409));
    LabeljumeauTset->setText(T(3410));
    LabelNTset->setText(T(3415));
    LabelAngleTset->setText(T(3416));
    LabelTangleTset->setText(T(3417));
    LabelR_TIPTset->setText(T(3418));
    LabelSpeedMeas->setText(T(3425));
    CheckMesureDiam[1]->setText(T(3426));
    CheckMesureDiam[2]->setText(T(3427));
}

// ---------------------------------------------------------------- all four

namespace {

// Swallows what would change a list or a check box (clicks, keys other than
// moving the focus, the wheel) while nothing writes their values back: a
// choice made there would otherwise be shown and then silently lost.
class SaisieBloquee : public QObject {
public:
    using QObject::QObject;
    // Returning true ends the event before the widget sees it. Tab and Backtab pass, so the focus
    // can still move through a locked frame. Painting and focus events pass too, and values set by
    // the program are not affected because they do not come in as input events.
    bool eventFilter(QObject*, QEvent* ev) override
    {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const int k = static_cast<QKeyEvent*>(ev)->key();
            return k != Qt::Key_Tab && k != Qt::Key_Backtab;
        }
        default:
            return false;
        }
    }
};

// A box that shows a value but takes no typing says so: its background is
// the frame's, and a key typed into it is answered on the status line.
class BoiteVerrouillee : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(ev);
            // Only a plain printable character counts as typing. Arrow keys have no text,
            // Backspace gives a control character, and Ctrl+C is excluded by its modifier, so
            // moving and copying in the box bring up no message.
            if (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                ModuleGeneral::Message_Statut(Ressource::MyLoadResString(19986));
        }
        // The event still goes on to the box, whose read-only flag refuses the typing while
        // selecting and copying keep working.
        return false;
    }
};

void marquerVerrou(QWidget* w, bool verrou)
{
    if (verrou) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Window));
        w->setPalette(p);
    } else {
        // An empty palette drops the widget's own colours, so it takes its parent's or the
        // application's again. Other colours set on the widget itself would be lost here as well.
        w->setPalette(QPalette());
    }
}

} // namespace

// Locks the fields that exist at the time of the call, so it has to run after the frame's
// constructor. Text fields become read-only and keep their cursor and selection; lists, check
// boxes and buttons have no such flag and get the filter that swallows input. One filter of each
// kind serves the whole box, which owns both.
void FrameDetail::verrouillerSaisie(QGroupBox* boite)
{
    auto* filtre = new SaisieBloquee(boite);
    auto* verrou = new BoiteVerrouillee(boite);
    for (QWidget* w : boite->findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
            if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(true);
            marquerVerrou(w, true);
            w->installEventFilter(verrou);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)) {
            w->installEventFilter(filtre);
        }
    }
}

// Undoes the lock for one field. The filters are looked up among the children of the widget's
// parent, so the field must be a direct child of the box that was locked, as the widgets made by
// creer are. A field nested deeper would keep its filter and stay blocked.
void FrameDetail::deverrouillerSaisie(QWidget* w)
{
    auto* e = qobject_cast<QLineEdit*>(w);
    auto* p = qobject_cast<QPlainTextEdit*>(w);
    if (e) e->setReadOnly(false);
    if (p) p->setReadOnly(false);
    if (e || p) marquerVerrou(w, false);
    // The two filter classes have no Q_OBJECT macro, so dynamic_cast is needed to recognise them.
    // Removing a filter that was not installed on this widget does nothing, so both kinds can be
    // tried.
    if (QObject* boite = w->parent())
        for (QObject* o : boite->children())
            if (dynamic_cast<SaisieBloquee*>(o) || dynamic_cast<BoiteVerrouillee*>(o))
                w->removeEventFilter(o);
}

// Defined here, where the headers of both editors are included, because deleting the editors needs
// their complete types.
FrameDetail::~FrameDetail() = default;

FrameDetail::FrameDetail(QGroupBox* b, QGroupBox* a, QGroupBox* x, QGroupBox* t, bool placer)
    : base(b), avancee(a), annexe(x), tset(t)
{
    // The boxes show the selection; only those written back to the library
    // take what the user types, so none takes a value the user could believe
    // kept.
    for (QGroupBox* g : {b, a, x, t})
        verrouillerSaisie(g);
    // Then the fields that are written back are opened again, one by one.
    edition = std::make_unique<EditionProprietes>(*this);
    // The pocket editor works on tset alone. Both editors must come after the locking loop: a lock
    // applied later would close again the fields already opened.
    editionPoche = std::make_unique<EditionPoche>(tset);
    // The design's small font, so that captions fit their places.
    for (QGroupBox* g : {b, a, x, t}) {
        // Qt passes the size on to child widgets that have not set one themselves. LabelInfo sets
        // only its weight, so it stays bold.
        QFont f = g->font();
        f.setPointSize(8);
        g->setFont(f);
    }
    // Without placement the boxes keep the geometry they came with, as for the main window's own
    // boxes.
    if (!placer) return;
    base.placer(QRect(120, 240, 8775, 3255));
    // The second row starts at 240 + 3255 + 50 = 3545. avancee and annexe share that top, and base
    // and tset share 240, so boxes shown together overlap until definirHaut moves one.
    avancee.placer(QRect(120, 240 + 3255 + 50, 7932, 1400));
    annexe.placer(QRect(120, 240 + 3255 + 50, 8775, 2300));
    tset.placer(QRect(120, 240, 8775, 3400));
}

// Builds the four boxes in a new host widget that has no parent. The previous value of hote is
// overwritten, not deleted. The caller receives two objects to free: the host, which takes the
// boxes with it, and the returned FrameDetail, which is not a child of the host.
FrameDetail* FrameDetail::autonome(QWidget*& hote)
{
    hote = new QWidget;
    hote->setObjectName("FrameDetail");
    hote->resize(twips::enPixels(9100), twips::enPixels(8400));
    auto boite = [&](const char* nom) {
        auto* g = new QGroupBox(hote);
        g->setObjectName(nom);
        return g;
    };
    return new FrameDetail(boite("FrameInfoBase"), boite("FrameParametresAvancee"), boite("FrameInfoAnnexe"),
                           boite("FrameInfoTset"));
}

// Applies the current language to the four frames. Lists are refilled before the captions, and the
// pocket frame has no fixed list to refill. The editor's types come last, when the frames already
// have their new texts.
void FrameDetail::appliquerTextes()
{
    base.remplirListes();
    base.appliquerTextes();
    avancee.remplirListes();
    avancee.appliquerTextes();
    annexe.appliquerTextes();
    tset.appliquerTextes();
    if (edition) edition->remplirTypes();
}

} // namespace panneaux
