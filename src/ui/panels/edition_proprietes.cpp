#include "ui/panels/edition_proprietes.h"

#include "core/mdleval.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/saisie_nombre.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/gestion_conditions_usinage.h"
#include "cutting/module_edition_parametres.h"
#include "geometry/aa_module_conversion_profils.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/affecter_definition_plug.h"
#include "model/assemblage.h"
#include "model/assemblage_commandes.h"
#include "model/library.h"
#include "model/lecture_pluglist_v33.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/startup.h"
#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/volet_assemblage.h"
#include "ui/panels/cadres_detail.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/parametres_outil.h"

#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <numbers>

namespace panneaux {

namespace {

EditionProprietes* g_courant = nullptr;

ToolListe& lib() { return model::library(); }

Holder* composant()
{
    ToolListe& l = lib();
    return l.Sel_Comp > 0 && l.Holders.valid(l.Sel_Comp) ? &l.Holders[l.Sel_Comp] : nullptr;
}
Cutter* outil()
{
    ToolListe& l = lib();
    return l.Sel_Tool > 0 && l.Cutters.valid(l.Sel_Tool) ? &l.Cutters[l.Sel_Tool] : nullptr;
}
Tool* assemblage()
{
    ToolListe& l = lib();
    return l.Sel_Assm > 0 && l.Tools.valid(l.Sel_Assm) ? &l.Tools[l.Sel_Assm] : nullptr;
}
Cutter* outilAssemblage()
{
    Tool* t = assemblage();
    ToolListe& l = lib();
    return t && t->CutterIndex > 0 && l.Cutters.valid(t->CutterIndex) ? &l.Cutters[t->CutterIndex] : nullptr;
}
// The indexes in Cutters of the selected cutter, then of the selected
// assembly's cutter (each once).
QList<int> indexesOutilsSelectionnes()
{
    QList<int> l;
    ToolListe& b = lib();
    if (outil()) l << b.Sel_Tool;
    if (outilAssemblage() && !l.contains(assemblage()->CutterIndex)) l << assemblage()->CutterIndex;
    return l;
}
// The selected cutter, then the selected assembly's cutter (each once).
QList<Cutter*> outilsSelectionnes()
{
    QList<Cutter*> l;
    if (Cutter* c = outil()) l << c;
    if (Cutter* c = outilAssemblage())
        if (!l.contains(c)) l << c;
    return l;
}

bool pouce(const QString& unite) { return ParametresOutil::estPouce(unite); }
double facteur(const QString& unite) { return pouce(unite) ? 25.4 : 1.0; }

void marquer() { Fonction_Gestion_Bibliotheque::Signale_Modification(); }
void statut(const QString& m) { ModuleGeneral::Message_Statut(m); }

// A dimension as the display shows it.
QString texteDimension(double mm, bool enPouce)
{
    return enPouce ? vb::Format(mm / 25.4, QStringLiteral("0.000"))
                   : vb::FormatSingle(static_cast<float>(mm), QStringLiteral("0.00"));
}

// raison: the text saying why (19905 .. 19908).
void refus(const QString& texte, int raison)
{
    statut(Ressource::MyLoadResString(19904).arg(texte, Ressource::MyLoadResString(raison)));
}

// The value of the box's expression, written back into the box as plain
// decimal text. False (box untouched, status line told) when it has none.
bool evaluerBoite(QLineEdit* e, double& v)
{
    const QString texte = e->text();
    // A plain number as the user writes it ("0,02" with the French
    // interface) before the expression evaluator, which takes "." only.
    if (SaisieNombre::Lire(texte, v) && !texte.trimmed().isEmpty()) {
        e->setText(vb::CStr(v));
        return true;
    }
    if (!mdlEval::Evaluer_Valeur(texte, v) || !std::isfinite(v)) {
        refus(texte, 19905);
        return false;
    }
    e->setText(vb::CStr(v));
    return true;
}

// The number typed into a plain number box; false (status line told, value
// kept) for a text that is not one, which is never cut to its leading number.
bool lireBoite(const QString& texte, double& v)
{
    if (SaisieNombre::Lire(texte, v))
        return true;
    refus(texte, 20027);
    return false;
}

// A single-precision millimetre value from a typed value and its factor;
// false when it does not fit a single.
bool enReel(double v, double f, float& r)
{
    r = static_cast<float>(v * f);
    return std::isfinite(r);
}

// A 16-bit whole number (halves to even); false when out of range.
bool enEntier16(double v, int& r)
{
    try {
        r = vb::CInt(v);
        return true;
    } catch (const vb::RuntimeError&) {
        return false;
    }
}

// ---- the dimension boxes as a table ----

enum class Assm { Aucun, SonOutil, Assemblage };

struct LigneDimension {
    QLineEdit* FrameInfoBase::*boite;
    float Holder::*comp;      // nullptr: not written for a component
    float Cutter::*outil;     // nullptr: not written for a cutter
    Assm genre;
    float Cutter::*outilAssm; // SonOutil: field of the assembly's cutter (its unit)
    float Tool::*assm;        // Assemblage: field of the assembly
    bool uniteOutil;          // Assemblage: unit of its cutter (else of the assembly)
    bool exprComp, exprOutil, exprAssm;
    bool marqueToujours;      // marked even when the value is the same
};

const std::vector<LigneDimension>& lignes()
{
    static const std::vector<LigneDimension> t = {
        {&FrameInfoBase::TextDiametre, nullptr, &Cutter::Diameter, Assm::SonOutil, &Cutter::Diameter, nullptr, false,
         false, true, true, true},
        {&FrameInfoBase::TextDiametreQueue, nullptr, &Cutter::ShankDiam, Assm::SonOutil, &Cutter::ShankDiam, nullptr,
         false, false, true, true, false},
        {&FrameInfoBase::TextCutEdgeLen, nullptr, &Cutter::CutEdgeLen, Assm::SonOutil, &Cutter::CutEdgeLen, nullptr,
         false, false, true, true, false},
        {&FrameInfoBase::TextUseableLen, nullptr, &Cutter::UseableLen, Assm::Assemblage, nullptr, &Tool::UseableLen,
         false, false, true, true, false},
        {&FrameInfoBase::TextTotalLength, &Holder::TotalLen, &Cutter::TotalLen, Assm::Aucun, nullptr, nullptr, false,
         true, true, false, true},
        {&FrameInfoBase::TextLength, &Holder::Length, &Cutter::Length, Assm::Assemblage, nullptr, &Tool::Length, true,
         true, true, true, true},
    };
    return t;
}

// The plug flags of each class code: upper side, lower side.
struct FlagsClasse {
    int Plug::*haut;
    int Plug::*bas;
};
const FlagsClasse* flagsClasse(int classe)
{
    static const FlagsClasse t[6] = {
        {&Plug::Flag_B, &Plug::Flag_b}, // 1 basic holder
        {&Plug::Flag_T, &Plug::Flag_t}, // 2 intermediate holder
        {&Plug::Flag_I, &Plug::Flag_i}, // 3 tool holder, collet
        {&Plug::Flag_C, &Plug::Flag_C}, // 4 cutter
        {&Plug::Flag_b, &Plug::Flag_b}, // 5 assembly
        {&Plug::Flag_B, &Plug::Flag_B}, // 6 spindle
    };
    return classe >= 1 && classe <= 6 ? &t[classe - 1] : nullptr;
}

} // namespace

std::function<void()>& crochetRemplirArbre()
{
    static std::function<void()> f;
    return f;
}

QStringList Plugs_Classe(int classe, int cote)
{
    QStringList l;
    const FlagsClasse* f = flagsClasse(classe);
    if (!f || (cote != 1 && cote != 2)) return l;
    int Plug::*flag = cote == 1 ? f->haut : f->bas;
    const ListePlug& liste = PlugList();
    const int n = qMin(liste.NbPlug, liste.Plug.count());
    for (int i = 1; i <= n; ++i)
        if (liste.Plug[i].*flag != 0) l << liste.Plug[i].Name;
    return l;
}

// ---------------------------------------------------------------- set-up

EditionProprietes::EditionProprietes(FrameDetail& cadres)
    : f_(cadres), validations_(new QHash<QWidget*, std::function<void()>>)
{
    auto& b = f_.base;
    auto& a = f_.avancee;
    auto& x = f_.annexe;
    auto combo = [&](const char* nom) {
        auto* c = new QComboBox(b.boite);
        c->setObjectName(QString::fromLatin1(nom));
        c->hide();
        return c;
    };
    ComboTypeA = combo("ComboTypeA");
    ComboTypeB = combo("ComboTypeB");
    remplirTypes();
    ComboPlug = combo("ComboPlug");
    for (QComboBox* c : {ComboTypeA, ComboTypeB, ComboPlug}) c->installEventFilter(this);

    // Boxes validated on leaving or Return.
    surValidation(b.TextName, [this] { TextName_Validate(); });
    surValidation(b.TextIDN, [this] { TextIDN_Validate(); });
    surValidation(b.TextNum, [this] { TextNum_Validate(); });
    surValidation(b.TextType, [this] { TextType_Validate(); });
    for (const LigneDimension& l : lignes()) {
        QLineEdit* e = b.*l.boite;
        surValidation(e, [this, e] { Dimension_Validate(e); });
    }
    surValidation(b.TextOutputLength, [this] { TextOutputLength_Validate(); });
    surValidation(b.TextConnexionSup, [this] { TextConnexionSup_Validate(); });
    surValidation(b.TextConnexionInf, [this] { TextConnexionInf_Validate(); });
    surValidation(x.TextFolder, [this] { TextFolder_Validate(); });
    surValidation(x.TextRemarque, [this] { TextRemarque_Validate(); });
    for (int n = 1; n <= 9; ++n) surValidation(a.TextParamA[n], [this] { TextParamA_Validate(); });
    surValidation(a.TextDent, [this] { TextDent_Validate(); });
    surValidation(a.TextAnglePlongee, [this] { TextAnglePlongee_Validate(); });

    QObject::connect(b.TextType, &QLineEdit::textChanged, this, [this] { TextType_Change(); });
    QObject::connect(ComboTypeA, &QComboBox::activated, this, [this](int p) { ComboTypeA_Validate(p); });
    QObject::connect(ComboTypeB, &QComboBox::activated, this, [this](int p) { ComboTypeB_Validate(p); });
    QObject::connect(ComboPlug, &QComboBox::activated, this, [this](int) { ComboPlug_LostFocus(); });
    QObject::connect(b.TextConnexionSup, &QLineEdit::textChanged, this, [this] { ComboPlug->hide(); });
    QObject::connect(b.TextConnexionInf, &QLineEdit::textChanged, this, [this] { ComboPlug->hide(); });
    QObject::connect(b.Command_Magic, &QPushButton::clicked, this, [this] { Command_Magic_Click(); });
    QObject::connect(b.Command_Magic2, &QPushButton::clicked, this, [this] { Command_Magic2_Click(); });
    QObject::connect(b.ComboSubType, &QComboBox::activated, this, [this](int p) { ComboSubType_Validate(p); });
    QObject::connect(b.ComboSubTypeTap, &QComboBox::activated, this, [this](int p) { ComboSubTypeTap_Validate(p); });
    QObject::connect(a.ComboStep, &QComboBox::activated, this, [this](int p) { ComboStep_Validate(p); });
    QObject::connect(a.CommandStep_Plus, &QPushButton::clicked, this, [this] { CommandStep_Plus_Click(); });
    QObject::connect(a.CommandConvStep, &QPushButton::clicked, this, [this] { CommandConvStep_Click(); });
    QObject::connect(a.ComboTypePas, &QComboBox::activated, this, [this](int) { ComboTypePas_Validate(); });
    QObject::connect(a.ComboSerie, &QComboBox::activated, this, [this](int p) { ComboSerie_Validate(p); });
    QObject::connect(a.ComboUsage, &QComboBox::activated, this, [this](int p) { ComboUsage_Validate(p); });
    QObject::connect(a.ComboRotation, &QComboBox::activated, this, [this](int) { ComboRotation_Validate(); });
    QObject::connect(a.CheckPilote, &QCheckBox::clicked, this, [this] { CheckPilote_Click(); });
    QObject::connect(a.CheckPlaquette, &QCheckBox::clicked, this, [this] { CheckPlaquette_Click(); });
    QObject::connect(a.CheckRough, &QCheckBox::clicked, this, [this] { CheckRough_Click(); });
    QObject::connect(a.CheckCooling, &QCheckBox::clicked, this, [this] { CheckCooling_Click(); });

    // What is written back is open to the user; the type is chosen through
    // its list; the rest stays read-only and looks it.
    for (QWidget* w : std::initializer_list<QWidget*>{
             b.TextName, b.TextIDN, b.TextNum, b.TextDiametre, b.TextDiametreQueue, b.TextUseableLen, b.TextLength,
             b.TextCutEdgeLen, b.TextTotalLength, b.TextOutputLength, b.TextConnexionSup, b.TextConnexionInf,
             b.ComboSubType, b.ComboSubTypeTap, b.Command_Magic, b.Command_Magic2, a.CheckCooling, a.CheckPlaquette,
             a.CheckPilote, a.CheckRough, a.ComboUsage, a.ComboRotation, a.ComboSerie, a.ComboTypePas, a.ComboStep,
             a.TextDent, a.TextAnglePlongee, a.CommandStep_Plus, a.CommandConvStep, x.TextFolder, x.TextRemarque})
        FrameDetail::deverrouillerSaisie(w);
    for (int n = 1; n <= 9; ++n) FrameDetail::deverrouillerSaisie(a.TextParamA[n]);

    // The library checks write their corrections into the parameter boxes.
    g_courant = this;
    AA_Module_Conversion::parameterBoxes().write = [this](int n, const QString& t) {
        if (n >= 1 && n <= 9 && f_.avancee.TextParamA[n]) f_.avancee.TextParamA[n]->setText(t);
    };
    AA_Module_Conversion::parameterBoxes().read = [this](int n) {
        return n >= 1 && n <= 9 && f_.avancee.TextParamA[n] ? f_.avancee.TextParamA[n]->text() : QString();
    };
}

EditionProprietes::~EditionProprietes()
{
    if (g_courant == this) {
        g_courant = nullptr;
        AA_Module_Conversion::parameterBoxes() = {};
    }
    delete validations_;
}

void EditionProprietes::surValidation(QWidget* boite, std::function<void()> action)
{
    validations_->insert(boite, std::move(action));
    boite->installEventFilter(this);
    // The box's destruction takes it out of the table, so that nothing is
    // validated on a box that no longer exists.
    QObject::connect(boite, &QObject::destroyed, this, [this, boite] { validations_->remove(boite); });
}

void EditionProprietes::valider(QWidget* boite)
{
    if (enValidation_) return;
    auto it = validations_->find(boite);
    if (it == validations_->end()) return;
    // A question asked while validating takes the focus: that leave is no
    // second validation.
    enValidation_ = true;
    try {
        // The cutting data derived from a cutter's diameter and teeth (S, F)
        // follow them as soon as a box changes them.
        struct Dimensions {
            int outil;
            float diametre;
            int dents;
        };
        QList<Dimensions> avant;
        for (int i : indexesOutilsSelectionnes()) {
            const Cutter& c = lib().Cutters[i];
            avant.append({i, c.Diameter, Gestion_Conditions_usinage::Dents_Calcul(c)});
        }
        (*it)();
        bool suivi = false;
        for (const Dimensions& d : avant)
            suivi |= Module_Edition_Parametres::Suivre_Outil(d.outil, d.diametre, d.dents);
        if (suivi) marquer();
    } catch (const vb::RuntimeError& e) {
        statut(QStringLiteral("ERROR ") + QString::number(e.number()) + QLatin1Char('-') + e.description());
    }
    enValidation_ = false;
    if (auto* e = qobject_cast<QLineEdit*>(boite)) e->setModified(false);
    if (auto* p = qobject_cast<QPlainTextEdit*>(boite)) p->document()->setModified(false);
}

namespace {
// The focus went into the list of a combo box that is opening or open.
bool versSaListe(QWidget* w)
{
    auto* c = qobject_cast<QComboBox*>(w);
    QWidget* nouveau = QApplication::focusWidget();
    return c && nouveau && (nouveau == c->view() || c->view()->isAncestorOf(nouveau)
                            || nouveau->window() == c->view()->window());
}

// Typed into and not yet validated.
bool modifie(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->isModified();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->document()->isModified();
    return false;
}
} // namespace

void EditionProprietes::Valider_En_Cours()
{
    QWidget* w = QApplication::focusWidget();
    // The plain text box has the focus through its viewport's parent.
    while (w && !validations_->contains(w)) w = w->parentWidget();
    if (w && modifie(w)) valider(w);
}

bool EditionProprietes::eventFilter(QObject* objet, QEvent* ev)
{
    auto* w = qobject_cast<QWidget*>(objet);
    if (!w) return false;
    auto& b = f_.base;
    switch (ev->type()) {
    case QEvent::KeyPress: {
        const int k = static_cast<QKeyEvent*>(ev)->key();
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && qobject_cast<QLineEdit*>(w)) valider(w);
        break;
    }
    case QEvent::FocusOut: {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(ev)->reason();
        if (w == ComboTypeA || w == ComboTypeB) {
            // Left without a choice: the type box shows again. The list
            // opening takes the focus into its own view: that is no leave.
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && !versSaListe(w)) w->hide();
            break;
        }
        if (w == ComboPlug) {
            if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && !versSaListe(w) && w->isVisible())
                ComboPlug_LostFocus();
            break;
        }
        // A pop-up (a menu, a list opening) or another window taking the
        // focus is no leave of the box; what was typed in it is validated all
        // the same, so that a command run from a menu finds it stored.
        if (!w->isVisible()) break;
        // The name rebuilds the tree: only a name typed is validated on
        // leaving (Return always validates it).
        if (w == b.TextName && !modifie(w)) break;
        if ((r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) || modifie(w)) valider(w);
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (w == b.TextName) TextName_DblClick();
        else if (w == b.TextType) TextType_DblClick();
        break;
    case QEvent::MouseButtonRelease:
        // A click opens the list at once: the list laid over the box is
        // the box's own drop-down, not a second control to click.
        if (static_cast<QMouseEvent*>(ev)->button() != Qt::LeftButton || !w->isEnabled()) break;
        if (w == b.TextConnexionSup) {
            TextConnexion_Click(1);
            ouvrirListe(ComboPlug);
        } else if (w == b.TextConnexionInf) {
            TextConnexion_Click(2);
            ouvrirListe(ComboPlug);
        } else if (w == b.TextType && !ComboTypeA->isVisible() && !ComboTypeB->isVisible()) {
            TextType_DblClick();
            if (ComboTypeA->isVisible()) ouvrirListe(ComboTypeA);
            else if (ComboTypeB->isVisible()) ouvrirListe(ComboTypeB);
        }
        break;
    case QEvent::ToolTip:
        if (w == b.TextConnexionSup) w->setToolTip(LECTURE_PLUGLIST_V33::Texte_ConnexionSup());
        else if (w == b.TextConnexionInf) w->setToolTip(LECTURE_PLUGLIST_V33::Texte_ConnexionInf());
        break;
    default:
        break;
    }
    return false;
}

void EditionProprietes::remplirTypes()
{
    for (QComboBox* c : {ComboTypeA, ComboTypeB}) {
        c->clear();
        c->addItems(Demarrage::Elements_Liste_Fixe(c->objectName()));
    }
}

void EditionProprietes::ouvrirListe(QComboBox* c)
{
    if (!c->isVisible()) return;
    c->setFocus(Qt::MouseFocusReason);
    c->showPopup();
}

// ---------------------------------------------------------------- identity

void EditionProprietes::TextName_DblClick() { f_.base.TextName->setReadOnly(false); }

void EditionProprietes::TextName_Validate()
{
    QLineEdit* e = f_.base.TextName;
    const QString t = e->text();
    bool change = false;
    auto ecrire = [&](QString& nom) {
        if (nom != t) change = true;
        nom = t;
    };
    if (Holder* h = composant()) ecrire(h->Ident);
    if (Cutter* c = outil()) ecrire(c->Ident);
    if (Tool* a = assemblage()) ecrire(a->Ident);
    if (crochetRemplirArbre()) crochetRemplirArbre()();
    else Chargement_outil::Remplir_Arbre_Librairie_Sans_Fermer();
    if (change) marquer();
    // A name given to an assembly just created in the pane makes it permanent.
    ::EditionAssemblage() = 0;
    if (!change) return;
    // Every other view of the element shows the new name: the detail tree
    // and the panel (shown again), and the assembly pane when it is open.
    Chargement_outil::Detail_Outil(0);
    if (TALLEMO_FRM* f = TALLEMO_FRM::instance())
        if (::IdAssemblageEdite() > 0 && f->TreeViewAssemblage && f->TreeViewAssemblage->isVisible())
            VoletAssemblage::Rafraichir_Volet(*f);
}

void EditionProprietes::TextIDN_Validate()
{
    const QString t = f_.base.TextIDN->text();
    bool change = false;
    auto ecrire = [&](QString& v) {
        if (v != t) change = true;
        v = t;
    };
    if (Holder* h = composant()) ecrire(h->IDN);
    if (Cutter* c = outil()) ecrire(c->IDN);
    if (Tool* a = assemblage()) ecrire(a->IDN);
    if (change) marquer();
}

void EditionProprietes::TextNum_Validate()
{
    QLineEdit* e = f_.base.TextNum;
    Cutter* c = outil();
    Tool* a = assemblage();
    if (!c && !a) return;
    double v = 0;
    if (!lireBoite(e->text(), v)) {
        e->setText(vb::CStr(static_cast<long long>(c ? c->Number : a->Number)));
        return;
    }
    int n = 0;
    try {
        n = vb::CLng(v);
    } catch (const vb::RuntimeError&) {
        refus(e->text(), 19906);
        e->setText(vb::CStr(static_cast<long long>(c ? c->Number : a->Number)));
        return;
    }
    bool change = false;
    if (c) {
        change |= c->Number != n;
        c->Number = n;
    }
    if (a) {
        change |= a->Number != n;
        a->Number = n;
    }
    if (change) marquer();
}

void EditionProprietes::TextFolder_Validate()
{
    const QString t = f_.annexe.TextFolder->text();
    bool change = false;
    auto ecrire = [&](QString& v) {
        if (v != t) change = true;
        v = t;
    };
    if (Holder* h = composant()) ecrire(h->OrigineFolder);
    if (Cutter* c = outil()) ecrire(c->OrigineFolder);
    if (Tool* a = assemblage()) ecrire(a->OrigineFolder);
    if (change) marquer();
}

void EditionProprietes::TextRemarque_Validate()
{
    // Remarks keep their line breaks as CR LF.
    QString t = f_.annexe.TextRemarque->toPlainText();
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (Holder* h = composant()) h->Remark = t;
    if (Cutter* c = outil()) c->Remark = t;
    if (Tool* a = assemblage()) a->Remark = t;
    if (composant() || outil() || assemblage()) marquer();
}

// ---------------------------------------------------------------- type

void EditionProprietes::TextType_DblClick()
{
    QLineEdit* t = f_.base.TextType;
    QComboBox* c = composant() ? ComboTypeA : (outil() || assemblage()) ? ComboTypeB : nullptr;
    if (!c) return;
    c->setGeometry(t->x(), t->y(), t->width(), c->sizeHint().height());
    c->setCurrentIndex(c->findText(t->text()));
    c->raise();
    c->show();
    c->setFocus(Qt::OtherFocusReason);
}

void EditionProprietes::TextType_Change()
{
    for (QComboBox* c : {ComboTypeA, ComboTypeB}) {
        c->hidePopup();
        c->hide();
    }
}

void EditionProprietes::TextType_Validate()
{
    // The box takes no typing: a type is changed through its list only,
    // which marks the library itself. Leaving the box changed nothing.
}

void EditionProprietes::ComboTypeA_Validate(int position)
{
    const int classe = position + 1;
    Holder* h = composant();
    f_.base.TextType->setText(AA_Module_Conversion::Texte_Type_Composant(classe));
    TextType_Change(); // also when the text is the same
    if (!h || classe < 1 || classe > 6) return;
    h->NumTyp = classe;
    h->Type = AA_Module_Conversion::Nom_Type_Composant(classe);
    ui::current().letEventsRun();
    marquer();
}

void EditionProprietes::ComboTypeB_Validate(int position)
{
    const int code = position + 1;
    f_.base.TextType->setText(AA_Module_Conversion::Texte_Type_Outil(code));
    TextType_Change(); // also when the text is the same
    const QList<Cutter*> outils = outilsSelectionnes();
    if (outils.isEmpty() || code < 1 || code > AA_Module_Conversion::TypeOutilMax) return;
    for (Cutter* c : outils) {
        c->NumType = code;
        c->Type = AA_Module_Conversion::Nom_Type_Outil(code);
        c->TypeTool = AA_Module_Conversion::Calcul_TypeTool(code);
        // Turning tools carry inserts.
        if (c->TypeTool == 2) c->EdgeType = 1;
    }
    // The assembly's type is its cutter's.
    if (Tool* a = assemblage()) a->NumType = code;
    ui::current().letEventsRun();
    Chargement_outil::Detail_Outil(0);
    if (Assemblage::hooks().dessinerVue) Assemblage::hooks().dessinerVue();
    marquer();
}

// ---------------------------------------------------------------- dimensions

void EditionProprietes::Dimension_Validate(QLineEdit* e)
{
    const LigneDimension* l = nullptr;
    for (const LigneDimension& x : lignes())
        if (f_.base.*x.boite == e) l = &x;
    if (!l) return;
    Holder* h = l->comp ? composant() : nullptr;
    Cutter* c = l->outil ? outil() : nullptr;
    Tool* a = l->genre != Assm::Aucun ? assemblage() : nullptr;
    Cutter* ca = a ? outilAssemblage() : nullptr;
    if (l->genre == Assm::SonOutil && !ca) a = nullptr;
    if (!h && !c && !a) return;

    // The value shown again when nothing can be stored.
    auto reafficher = [&] {
        if (h) e->setText(texteDimension(h->*l->comp, pouce(h->Unit)));
        else if (c) e->setText(texteDimension(c->*l->outil, pouce(c->Unit)));
        else if (l->genre == Assm::SonOutil) e->setText(texteDimension(ca->*l->outilAssm, pouce(ca->Unit)));
        else e->setText(texteDimension(a->*l->assm, pouce(l->uniteOutil && ca ? ca->Unit : a->Unit)));
    };
    double v = 0;
    if ((h && l->exprComp) || (c && l->exprOutil) || (a && l->exprAssm)) {
        if (!evaluerBoite(e, v)) {
            reafficher();
            return;
        }
    } else if (!lireBoite(e->text(), v)) {
        reafficher();
        return;
    }

    // Every value is converted before anything is stored, so that a value
    // too large for one record leaves them all as they were.
    float vh = 0, vc = 0, va = 0;
    if ((h && !enReel(v, facteur(h->Unit), vh)) || (c && !enReel(v, facteur(c->Unit), vc)) ||
        (a && !enReel(v, facteur(l->genre == Assm::SonOutil || l->uniteOutil ? (ca ? ca->Unit : QString()) : a->Unit),
                      va))) {
        refus(e->text(), 19908);
        reafficher();
        return;
    }
    bool change = false;
    auto ecrire = [&](float& champ, float x) {
        if (champ != x) change = true;
        champ = x;
    };
    if (h) ecrire(h->*l->comp, vh);
    if (c) {
        ecrire(c->*l->outil, vc);
        if (l->outil == &Cutter::TotalLen && c->NbProfil > 0 && c->Profil.valid(c->NbProfil)) {
            const float attendu = c->CutEdgeLen + c->Profil[c->NbProfil].Y;
            if (c->TotalLen != attendu) f_.base.Command_Magic2->setVisible(true);
        }
    }
    if (a) {
        if (l->genre == Assm::SonOutil) {
            ecrire(ca->*l->outilAssm, va);
        } else {
            const float ancien = a->*l->assm;
            ecrire(a->*l->assm, va);
            if (l->assm == &Tool::Length && a->Length != ancien) {
                const ui::Answer r =
                    ui::current().messageBox(Ressource::MyLoadResString(1137), ui::Buttons::YesNo,
                                             ui::Icon::Question, Ressource::MyLoadResString(1138));
                if (r == ui::Answer::Yes) {
                    a->LengthOutPut = a->Length - a->LengthToolHolder;
                    // The field shows the out length the answer gave at once.
                    f_.base.TextOutputLength->setText(texteDimension(a->LengthOutPut, pouce(a->Unit)));
                }
            }
        }
    }
    if (change || l->marqueToujours) marquer();
}

void EditionProprietes::TextOutputLength_Validate()
{
    Tool* a = assemblage();
    if (!a) return;
    QLineEdit* e = f_.base.TextOutputLength;
    const Cutter& c = lib().Cutters.get(a->CutterIndex); // no cutter: the empty record
    const bool enPouce = pouce(a->Unit);
    const double f = enPouce ? 25.4 : 1.0;
    double v = 0;
    if (!mdlEval::Evaluer_Valeur(e->text(), v) || !std::isfinite(v) ||
        !std::isfinite(static_cast<float>(v * f))) {
        refus(e->text(), 19905);
        e->setText(texteDimension(a->LengthOutPut, enPouce));
        return;
    }
    auto couleur = [e](const QColor& q) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, q);
        e->setPalette(p);
    };
    if (c.CutEdgeLen > v * f) {
        v = c.CutEdgeLen / f;
        couleur(Qt::yellow);
    }
    // A cutter without a total length (0: not given) sets no upper bound:
    // clamping to it would zero the assembly's out length, which the
    // exchange formats then write as the tool's gauge length.
    if (c.TotalLen > 0 && c.TotalLen < v * f) {
        v = c.TotalLen / f;
        couleur(Qt::red);
    }
    a->Length = static_cast<float>(v * f - a->LengthOutPut + a->Length);
    a->LengthOutPut = static_cast<float>(v * f);
    const QString motif = enPouce ? QStringLiteral("0.000") : QStringLiteral("0.00");
    e->setText(vb::Format(v, motif));
    f_.base.TextLength->setText(vb::Format(a->Length / f, motif));
    marquer();
}

void EditionProprietes::Command_Magic_Click()
{
    Assemblage::Reglage_Automatic_Longueur();
    marquer();
}

void EditionProprietes::Command_Magic2_Click()
{
    Assemblage::Reglage_Automatic_Queue();
    marquer();
}

void EditionProprietes::Remplir_Liste_Plug()
{
    if (Holder* h = composant()) Ajouter_Plugs_Classe(h->NumTyp, CoteConnexion);
    if (outil()) Ajouter_Plugs_Classe(4, CoteConnexion);
    if (assemblage()) Ajouter_Plugs_Classe(5, CoteConnexion);
}

void EditionProprietes::Ajouter_Plugs_Classe(int classe, int cote)
{
    ComboPlug->addItems(Plugs_Classe(classe, cote));
}

// ---------------------------------------------------------------- parameters

void EditionProprietes::ecrireParametres(Cutter& c)
{
    using namespace ParametresOutil;
    auto& a = f_.avancee;
    const double f = estPouce(c.Unit) ? 25.4 : 1.0;
    const Disposition& d = disposition(c.NumType);
    const int etage = Chargement_outil::EtageCourant();
    // Only the boxes the type shows are read: a hidden box may still hold
    // the text of an element shown before.
    const std::vector<Parametre> params = (d.extras & Etages) ? parametresEtages(c, etage) : d.parametres;
    for (const Parametre& p : params) {
        if (p.numero < 1 || p.numero > 9) continue;
        // An insert drill's range is read by the check below.
        if (c.NumType == 24 && (p.numero == 5 || p.numero == 6)) continue;
        QLineEdit* e = a.TextParamA[p.numero];
        const Champ& ch = *p.champ;
        if (ch.texte) {
            c.*ch.texte = e->text();
            continue;
        }
        const bool longueur = p.format == Format::L || p.format == Format::L3;
        double lu = 0;
        if (!lireBoite(e->text(), lu)) {
            e->setText(texteParametre(c, p, etage));
            continue;
        }
        const double v = lu * (longueur ? f : 1.0);
        if (ch.entier) {
            int n = 0;
            if (!enEntier16(v, n)) {
                refus(e->text(), 19907);
                e->setText(texteParametre(c, p, etage));
                continue;
            }
            c.*ch.entier = n;
        } else if (ch.reel) {
            const float r = static_cast<float>(v);
            if (!std::isfinite(r)) {
                refus(e->text(), 19908);
                e->setText(texteParametre(c, p, etage));
                continue;
            }
            c.*ch.reel = r;
        } else if (ch.angleTonneau) {
            c.UsageBarrelAngle.*ch.angleTonneau = v;
        } else if (ch.etage && c.StepDescr.valid(etage)) {
            c.StepDescr[etage].*ch.etage = static_cast<float>(v);
        }
    }
    switch (c.NumType) {
    case 4:
        c.CutRef[3] = c.ChamferLen;
        if (c.PitchNr != 0) c.CutEdgeLen = c.Pitch * c.PitchNr + c.ChamferLen;
        break;
    case 20:
        if (c.APT_R2 > c.CornerRad) c.APT_R2 = c.CornerRad * 0.9f;
        break;
    case 28:
        if (c.PointAng != 0)
            c.CutEdgeLen = static_cast<float>((c.Diameter - c.ExcentDiam) / 2.0 *
                                              std::tan((90.0 - c.PointAng / 2.0) * (std::numbers::pi / 180.0)));
        break;
    default:
        break;
    }
    AA_Module_Conversion::Controle_Parametres_Outil(c);
}

void EditionProprietes::TextParamA_Validate()
{
    const QList<Cutter*> outils = outilsSelectionnes();
    for (Cutter* c : outils) ecrireParametres(*c);
    if (!outils.isEmpty()) marquer();
}

void EditionProprietes::TextDent_Validate()
{
    QLineEdit* e = f_.avancee.TextDent;
    const QList<Cutter*> outils = outilsSelectionnes();
    if (outils.isEmpty()) return;
    double v = 0;
    int n = 0;
    if (!evaluerBoite(e, v)) {
        e->setText(vb::CStr(static_cast<long long>(outils.first()->EdgeNr)));
        return;
    }
    if (!enEntier16(v, n)) {
        refus(e->text(), 19907);
        e->setText(vb::CStr(static_cast<long long>(outils.first()->EdgeNr)));
        return;
    }
    bool change = false;
    for (Cutter* c : outils) {
        change |= c->EdgeNr != n;
        c->EdgeNr = n;
    }
    if (change) marquer();
}

void EditionProprietes::TextAnglePlongee_Validate()
{
    QLineEdit* e = f_.avancee.TextAnglePlongee;
    const QList<Cutter*> outils = outilsSelectionnes();
    if (outils.isEmpty()) return;
    double v = 0;
    if (!evaluerBoite(e, v) || !std::isfinite(static_cast<float>(v))) {
        e->setText(vb::CStr(outils.first()->PlungeAng));
        return;
    }
    // An angle: never converted, whatever the unit.
    bool change = false;
    for (Cutter* c : outils) {
        change |= c->PlungeAng != static_cast<float>(v);
        c->PlungeAng = static_cast<float>(v);
    }
    if (change) marquer();
}

namespace {
// Writes an integer field into the selected cutters; the library is marked
// when one of them changed.
void ecrireEntier(int Cutter::*champ, int valeur)
{
    bool change = false;
    for (Cutter* c : outilsSelectionnes()) {
        change |= c->*champ != valeur;
        c->*champ = valeur;
    }
    if (change) marquer();
}
} // namespace

void EditionProprietes::ComboSubType_Validate(int position) { ecrireEntier(&Cutter::SubType, position); }
void EditionProprietes::ComboSubTypeTap_Validate(int position) { ecrireEntier(&Cutter::SubType, position); }

void EditionProprietes::ComboStep_Validate(int position)
{
    Chargement_outil::EtageCourant() = position + 1;
    if (Cutter* c = outil()) Chargement_outil::Detail_Parametres_Outil(*c);
    if (Cutter* c = outilAssemblage()) Chargement_outil::Detail_Parametres_Outil(*c);
}

void EditionProprietes::CommandStep_Plus_Click()
{
    const QList<Cutter*> outils = outilsSelectionnes();
    for (Cutter* c : outils) {
        const int n = qMax(0, c->StepNR) + 1;
        c->StepNR = n;
        Chargement_outil::EtageCourant() = n;
        c->StepDescr.resize(n);
        const StepDescr avant = c->StepDescr.get(n - 1);
        StepDescr& s = c->StepDescr[n];
        s.StepLen = avant.StepLen;
        s.StepAng = avant.StepAng;
        s.StepDiam = avant.StepDiam + 1;
        s.StepRad = 0;
    }
    if (!outils.isEmpty()) marquer();
}

void EditionProprietes::CommandConvStep_Click()
{
    const QList<Cutter*> outils = outilsSelectionnes();
    for (Cutter* c : outils) {
        c->StepNR = 2;
        Chargement_outil::EtageCourant() = 1;
        if (c->StepDescr.count() < 2) c->StepDescr.resize(2);
        c->PointDiam = 0;
        StepDescr& s1 = c->StepDescr[1];
        s1.StepDiam = c->Diameter;
        s1.StepLen = c->StepLen;
        s1.StepAng = c->PointAng;
        StepDescr& s2 = c->StepDescr[2];
        s2.StepDiam = c->LargeDiam;
        s2.StepLen = c->CutEdgeLen - c->StepLen;
        s2.StepAng = c->StepAng;
    }
    if (!outils.isEmpty()) marquer();
}

void EditionProprietes::ComboTypePas_Validate()
{
    const QString t = AA_Module_Conversion::Nom_Type_Pas(f_.avancee.ComboTypePas->currentText());
    bool change = false;
    for (Cutter* c : outilsSelectionnes()) {
        change |= c->ThreadType != t;
        c->ThreadType = t;
    }
    if (change) marquer();
}

void EditionProprietes::ComboSerie_Validate(int position) { ecrireEntier(&Cutter::Series, position); }

void EditionProprietes::ComboUsage_Validate(int position)
{
    ecrireEntier(&Cutter::Usage, position > 10 ? 10 - position : position);
}

void EditionProprietes::ComboRotation_Validate()
{
    const QString sens = f_.avancee.ComboRotation->currentText() == Ressource::MyLoadResString(3300)
                             ? QStringLiteral("L")
                             : QStringLiteral("R");
    bool change = false;
    for (Cutter* c : outilsSelectionnes()) {
        change |= c->RotDir != sens;
        c->RotDir = sens;
    }
    if (change) marquer();
}

namespace {
int valeurCase(const QCheckBox* c)
{
    return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
}
} // namespace

void EditionProprietes::CheckPilote_Click() { ecrireEntier(&Cutter::Pilote, valeurCase(f_.avancee.CheckPilote)); }
void EditionProprietes::CheckPlaquette_Click()
{
    ecrireEntier(&Cutter::EdgeType, valeurCase(f_.avancee.CheckPlaquette));
}
void EditionProprietes::CheckRough_Click() { ecrireEntier(&Cutter::Rough, valeurCase(f_.avancee.CheckRough)); }

void EditionProprietes::CheckCooling_Click()
{
    QCheckBox* k = f_.avancee.CheckCooling;
    // A click switches between on and off; the partial state (a coolant code
    // other than 0 and 1) is only shown, never chosen: after a click on "on"
    // the box is off, after a click on "off" or "partly" it is on.
    const int v = k->checkState() != Qt::Unchecked ? 1 : 0;
    k->setCheckState(v == 1 ? Qt::Checked : Qt::Unchecked);
    bool change = false;
    for (Cutter* c : outilsSelectionnes()) {
        change |= c->Cooling != v;
        c->Cooling = v;
    }
    if (Holder* h = composant()) {
        change |= h->Cooling != v;
        h->Cooling = v;
    }
    if (change) marquer();
}

// ---------------------------------------------------------------- connections

void EditionProprietes::TextConnexion_Click(int cote)
{
    QLineEdit* boite = cote == 1 ? f_.base.TextConnexionSup : f_.base.TextConnexionInf;
    ComboPlug->clear();
    ComboPlug->setGeometry(boite->x(), boite->y(), boite->width(), ComboPlug->sizeHint().height());
    CoteConnexion = cote;
    ComboPlug->addItem(QString());
    ComboPlug->addItem(boite->text());
    Remplir_Liste_Plug();
    ComboPlug->raise();
    ComboPlug->show();
    ComboPlug->setCurrentIndex(1);
}

void EditionProprietes::ComboPlug_LostFocus()
{
    const QString t = ComboPlug->currentText();
    auto& b = f_.base;
    const int cote = CoteConnexion;
    CoteConnexion = 0;
    if (cote == 1 || cote == 2) {
        QLineEdit* boite = cote == 1 ? b.TextConnexionSup : b.TextConnexionInf;
        if (t != boite->text()) {
            boite->setText(t);
            const Plug d = t.isEmpty() ? Plug{} : LECTURE_PLUGLIST_V33::Definition_Plug(t);
            bool change = false;
            if (Holder* h = composant()) {
                Affecter_Definition_Plug(cote == 1 ? h->CpUp : h->CpDn, d);
                change = true;
            }
            if (cote == 1)
                if (Cutter* c = outil()) {
                    Affecter_Definition_Plug(c->CpUp, d);
                    change = true;
                }
            if (change) marquer();
        }
    }
    ComboPlug->hidePopup();
    ComboPlug->hide();
}

namespace {
// A typed connection name: true when the coupling already has that name (the
// handler then ends). A known plug fills the coupling; an unknown name is
// kept as the name alone; an empty box takes the kind away.
bool appliquerNomTape(Coupling& c, const QString& t, const Plug& d, bool& change)
{
    if (c.Name == t) return true;
    if (d.Kind != 0) Affecter_Definition_Plug(c, d);
    else if (!t.isEmpty()) c.Name = t;
    else c.Type.clear();
    change = true;
    return false;
}
} // namespace

void EditionProprietes::TextConnexionSup_Validate()
{
    const QString t = f_.base.TextConnexionSup->text();
    const Plug d = LECTURE_PLUGLIST_V33::Definition_Plug(t);
    bool change = false;
    bool fin = false;
    if (Holder* h = composant()) fin = appliquerNomTape(h->CpUp, t, d, change);
    if (!fin)
        if (Cutter* c = outil()) appliquerNomTape(c->CpUp, t, d, change);
    if (change) marquer();
}

void EditionProprietes::TextConnexionInf_Validate()
{
    Holder* h = composant();
    if (!h) return;
    const QString t = f_.base.TextConnexionInf->text();
    bool change = false;
    appliquerNomTape(h->CpDn, t, LECTURE_PLUGLIST_V33::Definition_Plug(t), change);
    if (change) marquer();
}

} // namespace panneaux
