#include "ui/main/dialogrecherche.h"

#include <limits>

#include "core/ressource.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/assemblage_controles.h"
#include "ui/main/tableslangue.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/toujours_dessus.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPointer<DialogRecherche>& fenetre()
{
    static QPointer<DialogRecherche> f;
    return f;
}

// Columns of the tool-type and class grids.
constexpr int ColonnesTypes = 4;
constexpr int ColonnesClasses = 3;

QFrame* ligne(QWidget* parent)
{
    auto* l = new QFrame(parent);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// The maximum box takes the minimum's text when its value is below it. An
// empty maximum is no maximum and stays empty: filled in, it would receive
// the user's typing after the minimum's figures ("6" then "10" giving "610").
void regleMiniMaxi(const QLineEdit* mini, QLineEdit* maxi)
{
    if (maxi->text().trimmed().isEmpty())
        return;
    if (vb::Val(maxi->text()) < vb::Val(mini->text()))
        maxi->setText(mini->text());
}

} // namespace

DialogRecherche::DialogRecherche(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DialogRecherche"));
    setModal(false);

    auto nomme = [](QWidget* w, const QString& nom) {
        w->setObjectName(nom);
        return w;
    };
    auto etiquette = [this, &nomme](const char* nom) {
        return static_cast<QLabel*>(nomme(new QLabel(this), QString::fromLatin1(nom)));
    };
    auto texte = [this, &nomme](const char* nom) {
        return static_cast<QLineEdit*>(nomme(new QLineEdit(this), QString::fromLatin1(nom)));
    };
    auto caseACocher = [this, &nomme](const QString& nom) {
        return static_cast<QCheckBox*>(nomme(new QCheckBox(this), nom));
    };
    auto titre = [&etiquette](const char* nom) {
        QLabel* l = etiquette(nom);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };

    // Made in the order the keyboard walks them.
    LabelNom = etiquette("LabelNom");
    TextNom = texte("TextNom");
    LabelRef = etiquette("LabelRef");
    TextRef = texte("TextRef");
    LabelDMini = etiquette("LabelDMini");
    TextDMini = texte("TextDMini");
    LabelDMaxi = etiquette("LabelDMaxi");
    TextDMaxi = texte("TextDMaxi");
    mot_entier = caseACocher(QStringLiteral("mot_entier"));

    LabelOutil = titre("LabelOutil");
    CheckToutTypeOutil = caseACocher(QStringLiteral("CheckToutTypeOutil"));
    for (int i = 1; i <= NbTypeOutil; ++i)
        CheckTypeOutil[i] = caseACocher(TablesLangue::nomControle("CheckTypeOutil", i));
    LabelComposant = titre("LabelComposant");
    CheckToutTypeComposant = caseACocher(QStringLiteral("CheckToutTypeComposant"));
    for (int i = 1; i <= NbTypeComposant; ++i)
        CheckTypeComposant[i] = caseACocher(TablesLangue::nomControle("CheckTypeComposant", i));

    LabelPlug = titre("LabelPlug");
    LabelPlugSUP = etiquette("LabelPlugSUP");
    TextPlugSup = texte("TextPlugSup");
    LabelPlugInf = etiquette("LabelPlugInf");
    TextPlugInf = texte("TextPlugInf");
    LabelDMiniPlug = etiquette("LabelDMiniPlug");
    TextDMiniPlug = texte("TextDMiniPlug");
    LabelDMaxiPlug = etiquette("LabelDMaxiPlug");
    TextDMaxiPlug = texte("TextDMaxiPlug");

    LabelAssembly = titre("LabelAssembly");
    CheckRechercheAssemble = caseACocher(QStringLiteral("CheckRechercheAssemble"));
    chkOnTop = caseACocher(QStringLiteral("chkOnTop"));
    OKButton = static_cast<QPushButton*>(nomme(new QPushButton(this), QStringLiteral("OKButton")));
    CancelButton = static_cast<QPushButton*>(nomme(new QPushButton(this), QStringLiteral("CancelButton")));
    OKButton->setDefault(true);

    for (QLabel* l : {LabelNom, LabelRef, LabelDMini, LabelDMaxi, LabelPlugSUP, LabelPlugInf, LabelDMiniPlug,
                      LabelDMaxiPlug})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelNom->setBuddy(TextNom);
    LabelRef->setBuddy(TextRef);
    LabelDMini->setBuddy(TextDMini);
    LabelDMaxi->setBuddy(TextDMaxi);
    LabelPlugSUP->setBuddy(TextPlugSup);
    LabelPlugInf->setBuddy(TextPlugInf);
    LabelDMiniPlug->setBuddy(TextDMiniPlug);
    LabelDMaxiPlug->setBuddy(TextDMaxiPlug);

    // Layout: each section under its heading; the 38 tool types in a grid.
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(10, 10, 10, 10);
    l->setSpacing(6);

    auto paire = [](QGridLayout* g, int rangee, int colonne, QLabel* e, QLineEdit* t) {
        g->addWidget(e, rangee, colonne);
        g->addWidget(t, rangee, colonne + 1);
    };
    auto* criteres = new QGridLayout;
    criteres->setHorizontalSpacing(8);
    paire(criteres, 0, 0, LabelNom, TextNom);
    paire(criteres, 0, 2, LabelRef, TextRef);
    paire(criteres, 1, 0, LabelDMini, TextDMini);
    paire(criteres, 1, 2, LabelDMaxi, TextDMaxi);
    criteres->addWidget(mot_entier, 2, 1);
    criteres->setColumnStretch(1, 1);
    criteres->setColumnStretch(3, 1);
    l->addLayout(criteres);

    auto entete = [this, l](QLabel* titreSection, QCheckBox* tout) {
        l->addWidget(ligne(this));
        auto* h = new QHBoxLayout;
        h->addWidget(titreSection);
        h->addSpacing(16);
        if (tout)
            h->addWidget(tout);
        h->addStretch(1);
        l->addLayout(h);
    };
    auto grille = [l](auto& cases, int nb, int colonnes) {
        auto* g = new QGridLayout;
        g->setHorizontalSpacing(12);
        g->setVerticalSpacing(2);
        g->setContentsMargins(16, 0, 0, 0);
        // Filled column by column, so the list reads downwards.
        const int rangees = (nb + colonnes - 1) / colonnes;
        for (int i = 1; i <= nb; ++i)
            g->addWidget(cases[i], (i - 1) % rangees, (i - 1) / rangees);
        l->addLayout(g);
    };

    entete(LabelOutil, CheckToutTypeOutil);
    grille(CheckTypeOutil, NbTypeOutil, ColonnesTypes);
    entete(LabelComposant, CheckToutTypeComposant);
    grille(CheckTypeComposant, NbTypeComposant, ColonnesClasses);

    entete(LabelPlug, nullptr);
    auto* connexions = new QGridLayout;
    connexions->setHorizontalSpacing(8);
    paire(connexions, 0, 0, LabelPlugSUP, TextPlugSup);
    paire(connexions, 0, 2, LabelPlugInf, TextPlugInf);
    paire(connexions, 1, 0, LabelDMiniPlug, TextDMiniPlug);
    paire(connexions, 1, 2, LabelDMaxiPlug, TextDMaxiPlug);
    connexions->setColumnStretch(1, 1);
    connexions->setColumnStretch(3, 1);
    l->addLayout(connexions);

    entete(LabelAssembly, CheckRechercheAssemble);

    l->addWidget(ligne(this));
    auto* bas = new QHBoxLayout;
    bas->addWidget(chkOnTop);
    bas->addStretch(1);
    bas->addWidget(OKButton);
    bas->addWidget(CancelButton);
    l->addLayout(bas);
    l->setSizeConstraint(QLayout::SetMinimumSize);

    // The keyboard walks the boxes in reading order.
    QList<QWidget*> ordre{TextNom, TextRef, TextDMini, TextDMaxi, mot_entier, CheckToutTypeOutil};
    for (int i = 1; i <= NbTypeOutil; ++i)
        ordre << CheckTypeOutil[i];
    ordre << CheckToutTypeComposant;
    for (int i = 1; i <= NbTypeComposant; ++i)
        ordre << CheckTypeComposant[i];
    ordre << TextPlugSup << TextPlugInf << TextDMiniPlug << TextDMaxiPlug << CheckRechercheAssemble << chkOnTop
          << OKButton << CancelButton;
    for (int i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);

    connect(CheckToutTypeOutil, &QCheckBox::clicked, this, &DialogRecherche::CheckToutTypeOutil_Click);
    connect(CheckToutTypeComposant, &QCheckBox::clicked, this, &DialogRecherche::CheckToutTypeComposant_Click);
    connect(chkOnTop, &QCheckBox::clicked, this, &DialogRecherche::chkOnTop_Click);
    connect(OKButton, &QPushButton::clicked, this, &DialogRecherche::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &DialogRecherche::CancelButton_Click);
    // Leaving a diameter box (by focus or by Return) validates it.
    for (QLineEdit* t : {TextDMini, TextDMaxi, TextDMiniPlug, TextDMaxiPlug}) {
        t->installEventFilter(this);
        connect(t, &QLineEdit::returnPressed, this, [this, t] { quitterDiametre(t); });
    }

    // Loading.
    TraductionFenetre();
    adjustSize();
}

DialogRecherche::~DialogRecherche() = default;

DialogRecherche* DialogRecherche::instance()
{
    if (!fenetre())
        fenetre() = new DialogRecherche(TALLEMO_FRM::instance());
    return fenetre();
}

DialogRecherche* DialogRecherche::instanceExistante()
{
    return fenetre();
}

DialogRecherche* DialogRecherche::Ouvrir()
{
    DialogRecherche* d = instance();
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}

void DialogRecherche::TraductionFenetre()
{
    using Ressource::Lire_Texte;
    if (!legendeAffichee_)
        setWindowTitle(Lire_Texte(5300));
    const struct {
        QWidget* controle;
        int texte, bulle;
    } textes[] = {
        {LabelNom, 5304, 5307},       {TextNom, 0, 5307},           {LabelRef, 5328, 5329},
        {TextRef, 0, 5329},           {LabelDMini, 5305, 5308},     {TextDMini, 0, 5308},
        {LabelDMaxi, 5306, 5309},     {TextDMaxi, 0, 5309},         {LabelDMiniPlug, 5305, 5322},
        {TextDMiniPlug, 0, 5322},     {LabelDMaxiPlug, 5306, 5323}, {TextDMaxiPlug, 0, 5323},
        {LabelPlugSUP, 5315, 5316},   {TextPlugSup, 0, 5316},       {LabelPlugInf, 5317, 5318},
        {TextPlugInf, 0, 5318},       {LabelOutil, 5312, 0},        {LabelComposant, 5313, 0},
        {LabelAssembly, 5314, 0},     {LabelPlug, 5319, 0},         {CheckToutTypeOutil, 1800, 0},
        {CheckToutTypeComposant, 1800, 0}, {mot_entier, 5310, 0},   {CheckRechercheAssemble, 5321, 0},
        {chkOnTop, 5311, 0},          {OKButton, 5302, 0},          {CancelButton, 5303, 0},
    };
    for (const auto& t : textes) {
        if (t.texte != 0) {
            if (auto* e = qobject_cast<QLabel*>(t.controle))
                e->setText(Lire_Texte(t.texte));
            else if (auto* b = qobject_cast<QAbstractButton*>(t.controle))
                b->setText(Lire_Texte(t.texte));
        }
        if (t.bulle != 0)
            t.controle->setToolTip(Lire_Texte(t.bulle));
    }
    for (int i = 1; i <= NbTypeOutil; ++i)
        CheckTypeOutil[i]->setText(Lire_Texte(1900 + i));
    for (int i = 1; i <= NbTypeComposant; ++i)
        CheckTypeComposant[i]->setText(Lire_Texte(1800 + i));
}

void DialogRecherche::Afficher_Legende(const QString& legende)
{
    legendeAffichee_ = true;
    setWindowTitle(legende);
}

void DialogRecherche::CheckToutTypeOutil_Click()
{
    if (!CheckToutTypeOutil->isChecked())
        return;
    for (int i = 1; i <= NbTypeOutil; ++i)
        CheckTypeOutil[i]->setChecked(true);
}

void DialogRecherche::CheckToutTypeComposant_Click()
{
    if (!CheckToutTypeComposant->isChecked())
        return;
    for (int i = 1; i <= NbTypeComposant; ++i)
        CheckTypeComposant[i]->setChecked(true);
}

void DialogRecherche::TextDMini_Validate() { regleMiniMaxi(TextDMini, TextDMaxi); }
void DialogRecherche::TextDMaxi_Validate() { regleMiniMaxi(TextDMini, TextDMaxi); }
void DialogRecherche::TextDMiniPlug_Validate() { regleMiniMaxi(TextDMiniPlug, TextDMaxiPlug); }
void DialogRecherche::TextDMaxiPlug_Validate() { regleMiniMaxi(TextDMiniPlug, TextDMaxiPlug); }

void DialogRecherche::chkOnTop_Click()
{
    ToujoursDessus::Appliquer(*this, chkOnTop->isChecked());
}

void DialogRecherche::OKButton_Click()
{
    QList<bool> types(NbTypeOutil + 1, false);
    int nbTypes = 0;
    for (int i = 1; i <= NbTypeOutil; ++i) {
        types[i] = CheckTypeOutil[i]->isChecked();
        nbTypes += types[i];
    }
    QList<bool> classes(NbTypeComposant + 1, false);
    int nbClasses = 0;
    for (int i = 1; i <= NbTypeComposant; ++i) {
        classes[i] = CheckTypeComposant[i]->isChecked();
        nbClasses += classes[i];
    }
    auto nombre = [](const QLineEdit* t) { return float(vb::Val(t->text())); };
    // A minimum without a maximum: every diameter from the minimum up; a
    // clamping minimum alone asks for that one diameter.
    auto maximum = [&nombre](const QLineEdit* mini, const QLineEdit* maxi, float sansMaximum) {
        if (!maxi->text().trimmed().isEmpty() || nombre(mini) <= 0)
            return nombre(maxi);
        return sansMaximum < 0 ? nombre(mini) : sansMaximum;
    };
    // The search writes the counts into the caption through the model's
    // hook and rebuilds the tree by kind, groups open.
    Assemblage::RechercheComposant(TextNom->text(), TextRef->text(), nombre(TextDMini),
                                   maximum(TextDMini, TextDMaxi, std::numeric_limits<float>::max()), 0, types, nbTypes,
                                   classes, nbClasses, mot_entier->isChecked(), CheckRechercheAssemble->isChecked(),
                                   TextPlugSup->text(), TextPlugInf->text(), nombre(TextDMiniPlug),
                                   maximum(TextDMiniPlug, TextDMaxiPlug, -1));
}

void DialogRecherche::CancelButton_Click()
{
    // Any index above 0 with mode 0 lists every element.
    Assemblage::ListerComposant(9999, 0);
}

void DialogRecherche::quitterDiametre(QObject* boite)
{
    if (boite == TextDMini)
        TextDMini_Validate();
    else if (boite == TextDMaxi)
        TextDMaxi_Validate();
    else if (boite == TextDMiniPlug)
        TextDMiniPlug_Validate();
    else if (boite == TextDMaxiPlug)
        TextDMaxiPlug_Validate();
}

bool DialogRecherche::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::FocusOut)
        quitterDiametre(objet);
    return QDialog::eventFilter(objet, evenement);
}

void DialogRecherche::changeEvent(QEvent* evenement)
{
    if (evenement->type() == QEvent::LanguageChange)
        TraductionFenetre();
    QDialog::changeEvent(evenement);
}
