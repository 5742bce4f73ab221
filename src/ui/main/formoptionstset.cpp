#include "ui/main/formoptionstset.h"

#include "core/ressource.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "model/assemblage.h"
#include "model/library.h"
#include "model/magasin_commandes.h"
#include "ui/main/twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QPointer<FormOptionsTset> fenetreOuverte;

using Ressource::MyLoadResString;

template <typename W>
W* creer(QWidget* parent, const char* nom, const QRect& t)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(nom));
    twips::placer(*w, t);
    return w;
}

// The size box's number (not a number counts as 0).
double tailleDemandee(const QLineEdit* e) { return vb::Val(e->text()); }

} // namespace

FormOptionsTset::FormOptionsTset(QWidget* parent) : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormOptionsTset"));
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // 3750 x 1575 twips, fixed.
    setFixedSize(twips::enPixels(3750), twips::enPixels(1575));

    LabelSizeTset = creer<QLabel>(this, "LabelSizeTset", QRect(60, 150, 1440, 285));
    TextTaille = creer<QLineEdit>(this, "TextTaille", QRect(1515, 120, 780, 315));
    TextTaille->setAlignment(Qt::AlignCenter);
    CommandValid = creer<QPushButton>(this, "CommandValid", QRect(2385, 90, 1320, 375));
    LabelModeAdressage = creer<QLabel>(this, "LabelModeAdressage", QRect(60, 630, 1440, 285));
    ComboModeAdressage = creer<QComboBox>(this, "ComboModeAdressage", QRect(1515, 585, 2190, 345));
    LabelTsetName = creer<QLabel>(this, "LabelTsetName", QRect(60, 1110, 1440, 285));
    TextTsetName = creer<QLineEdit>(this, "TextTsetName", QRect(1515, 1080, 2190, 315));
    TextTsetName->setAlignment(Qt::AlignCenter);
    // The design's small font, so that the longest mode name fits its list.
    QFont petite = font();
    petite.setPointSize(8);
    setFont(petite);

    TextTaille->installEventFilter(this);
    TextTsetName->installEventFilter(this);
    CommandValid->setAutoDefault(false);
    connect(CommandValid, &QPushButton::clicked, this, [this] { CommandValid_Click(); });
    Form_Load();
}

FormOptionsTset* FormOptionsTset::Afficher(QWidget* parent)
{
    if (!fenetreOuverte) {
        fenetreOuverte = new FormOptionsTset(parent);
        fenetreOuverte->setAttribute(Qt::WA_DeleteOnClose);
    }
    fenetreOuverte->show();
    fenetreOuverte->raise();
    fenetreOuverte->activateWindow();
    return fenetreOuverte;
}

FormOptionsTset* FormOptionsTset::Ouverte() { return fenetreOuverte.data(); }

void FormOptionsTset::Form_Load()
{
    const ToolListe& lib = model::library();
    setWindowTitle(MyLoadResString(3750));
    LabelSizeTset->setText(MyLoadResString(3751));
    TextTaille->setToolTip(MyLoadResString(3752));
    CommandValid->setText(MyLoadResString(3753));
    LabelModeAdressage->setText(MyLoadResString(3754));
    ComboModeAdressage->setToolTip(MyLoadResString(3755));
    LabelTsetName->setText(MyLoadResString(3756));
    TextTaille->setText(QString::number(lib.NB_Tset));
    TextTsetName->setText(lib.Tset_Name);
    ComboModeAdressage->clear();
    for (int i = 0; i <= 3; ++i)
        ComboModeAdressage->addItem(MyLoadResString(3760 + i));
    const int mode = lib.Tset_AddressMode;
    ComboModeAdressage->setCurrentIndex(mode >= 0 && mode <= 3 ? mode : -1);
    RedimensionDemandee = false;
}

void FormOptionsTset::TextTaille_Validate()
{
    RedimensionDemandee = tailleDemandee(TextTaille) != double(model::library().NB_Tset);
}

void FormOptionsTset::TextTsetName_Validate()
{
    ToolListe& lib = model::library();
    const QString nom = TextTsetName->text();
    if (lib.Tset_Name != nom) {
        lib.Tset_Name = nom;
        Assemblage::Signale_Modification();
    }
    MagasinCommandes::Reconstruire_Arbre();
}

void FormOptionsTset::ComboModeAdressage_Change()
{
    ToolListe& lib = model::library();
    const int i = ComboModeAdressage->currentIndex();
    if (i < 0 || lib.Tset_AddressMode == i)
        return;
    lib.Tset_AddressMode = i;
    Assemblage::Signale_Modification();
}

void FormOptionsTset::CommandValid_Click()
{
    if (TextTaille->isModified()) {
        TextTaille_Validate();
        TextTaille->setModified(false);
    }
    const QString titre = MyLoadResString(3759);
    if (RedimensionDemandee) {
        const double v = tailleDemandee(TextTaille);
        const auto remettre = [this] { TextTaille->setText(QString::number(model::library().NB_Tset)); };
        int n = 0;
        try {
            n = vb::CInt(v);
        } catch (const vb::RuntimeError&) {
            n = -1; // beyond a pocket count: refused like a negative one
        }
        // A magazine has no negative count: the box shows the count again.
        if (n < 0) {
            remettre();
            RedimensionDemandee = false;
            return;
        }
        if (ui::msgBox(MyLoadResString(3758) + vb::CStr(v), ui::Buttons::YesNo, ui::Icon::Exclamation, titre) !=
            ui::Answer::Yes) {
            remettre();
            return;
        }
        MagasinCommandes::Redimensionner_Magasin(n);
        return;
    }
    if (ui::msgBox(MyLoadResString(3757), ui::Buttons::YesNo, ui::Icon::Exclamation, titre) == ui::Answer::Yes)
        MagasinCommandes::Reconstruire_Arbre();
}

void FormOptionsTset::Form_Unload()
{
    ComboModeAdressage_Change();
    MagasinCommandes::Reconstruire_Arbre();
}

void FormOptionsTset::closeEvent(QCloseEvent* event)
{
    // What was typed last and not yet validated is taken first.
    if (TextTaille->isModified())
        TextTaille_Validate();
    if (TextTsetName->isModified()) {
        TextTsetName->setModified(false);
        TextTsetName_Validate();
    }
    Form_Unload();
    // Nothing is validated any more while the window goes.
    TextTaille->removeEventFilter(this);
    TextTsetName->removeEventFilter(this);
    event->accept();
}

bool FormOptionsTset::eventFilter(QObject* objet, QEvent* ev)
{
    const bool retour = ev->type() == QEvent::KeyPress &&
                        (static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Return ||
                         static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Enter);
    if (ev->type() == QEvent::FocusOut || retour) {
        if (objet == TextTaille) {
            TextTaille_Validate();
            TextTaille->setModified(false);
        } else if (objet == TextTsetName) {
            TextTsetName->setModified(false);
            TextTsetName_Validate();
        }
    }
    return QWidget::eventFilter(objet, ev);
}
