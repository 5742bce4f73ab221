/*
 * Builds a modeless window of six correction check boxes and applies the checked ones to the
 * library on demand. The boxes are mirrored into cases_ after each change, and OK hands that copy,
 * not the widgets, to the correction code. A successful run marks the library modified, asks for a
 * tree rebuild and sets corrige_, which done() reads when the window closes.
 */
#include "ui/main/dialogrenomme.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "model/assemblage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window is destroyed, so the next Afficher() builds a new one
// instead of using a dangling pointer.
QPointer<DialogRenomme> fenetreOuverte;

} // namespace

DialogRenomme::DialogRenomme(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DialogRenomme"));
    setModal(false);
    auto* colonne = new QVBoxLayout(this);
    for (int i = 1; i <= 6; ++i) {
        auto* c = new QCheckBox(this);
        c->setObjectName(QStringLiteral("CheckCorrection(%1)").arg(i));
        CheckCorrection[size_t(i)] = c;
        colonne->addWidget(c);
        // clicked fires for the user's clicks but not for setChecked(), which is why
        // CommandALL_Click() and CommandAUCUN_Click() must call lireCases() themselves.
        connect(c, &QCheckBox::clicked, this, [this, i] { CheckCorrection_Click(i); });
    }
    colonne->addSpacing(8);
    auto* boutons = new QHBoxLayout;
    CommandALL = new QPushButton(this);
    CommandALL->setObjectName(QStringLiteral("CommandALL"));
    CommandAUCUN = new QPushButton(this);
    CommandAUCUN->setObjectName(QStringLiteral("CommandAUCUN"));
    OKButton = new QPushButton(this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Enter in the window must not press OK unasked: the corrections cannot be undone.
    for (QPushButton* b : {CommandALL, CommandAUCUN, OKButton}) b->setAutoDefault(false);
    boutons->addWidget(CommandALL);
    boutons->addWidget(CommandAUCUN);
    boutons->addStretch(1);
    boutons->addWidget(OKButton);
    colonne->addLayout(boutons);
    connect(CommandALL, &QPushButton::clicked, this, &DialogRenomme::CommandALL_Click);
    connect(CommandAUCUN, &QPushButton::clicked, this, &DialogRenomme::CommandAUCUN_Click);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    // Runs last because it writes texts into the boxes and buttons created above.
    Form_Load();
}

DialogRenomme* DialogRenomme::Afficher(QWidget* parent)
{
    // parent counts only when the window is created; a later call brings the open window forward
    // and ignores it.
    if (!fenetreOuverte) {
        fenetreOuverte = new DialogRenomme(parent);
        fenetreOuverte->setAttribute(Qt::WA_DeleteOnClose);
    }
    fenetreOuverte->show();
    fenetreOuverte->raise();
    fenetreOuverte->activateWindow();
    return fenetreOuverte;
}

void DialogRenomme::Form_Load()
{
    using Ressource::MyLoadResString;
    setWindowTitle(MyLoadResString(2200));
    for (int i = 1; i <= 6; ++i) CheckCorrection[size_t(i)]->setText(MyLoadResString(2200 + i));
    CommandALL->setText(MyLoadResString(2124));
    CommandAUCUN->setText(MyLoadResString(2125));
    OKButton->setText(QStringLiteral("OK"));
    lireCases();
}

void DialogRenomme::lireCases()
{
    for (int i = 1; i <= 6; ++i) cases_[size_t(i)] = CheckCorrection[size_t(i)]->isChecked();
}

void DialogRenomme::CheckCorrection_Click(int)
{
    lireCases();
}

void DialogRenomme::CommandALL_Click()
{
    for (int i = 1; i <= 6; ++i) CheckCorrection[size_t(i)]->setChecked(true);
    lireCases();
}

void DialogRenomme::CommandAUCUN_Click()
{
    for (int i = 1; i <= 6; ++i) CheckCorrection[size_t(i)]->setChecked(false);
    lireCases();
}

int DialogRenomme::OKButton_Click()
{
    const int appliquees = CorrectionNoms::Appliquer_Corrections(cases_);
    // With 0 corrections applied, the library is not marked and no rebuild is asked for. corrige_
    // is not reset here: one successful run is enough for done() to mark the library again, even
    // if a later OK applies nothing.
    if (appliquees > 0) {
        corrige_ = true;
        // Marked at once: the main window may be closed with this one open.
        Assemblage::Signale_Modification();
        ui::current().requestTreeRebuild();
    }
    return appliquees;
}

void DialogRenomme::done(int r)
{
    // Closing marks the library when a correction was applied; a window
    // opened and closed unused changes nothing, and an unchanged library
    // must close without a question.
    if (corrige_)
        Assemblage::Signale_Modification();
    QDialog::done(r);
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}
