#include "ui/panels/dialogtournage.h"

#include "core/ressource.h"
#include "core/vb.h"
#include "model/aa_module_conversion_tournage.h"
#include "geometry/tournage_designation.h"
#include "geometry/tournage_opengl.h"
#include "model/assemblage.h"
#include "model/library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Tournage_Designation;

namespace {

QComboBox* liste(const QVector<ElementListe>& l)
{
    auto* c = new QComboBox;
    for (const auto& e : l) c->addItem(e.texte, e.cle);
    return c;
}

// Selects the item of that key; no item: no selection, the letter is kept.
void choisir(QComboBox* c, const QString& cle) { c->setCurrentIndex(c->findData(cle)); }

QString cle(QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }

void marquer() { Assemblage::Signale_Modification(); }

} // namespace

DialogTournage::DialogTournage(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(Ressource::MyLoadResString(5401));
    auto* g = new QGridLayout(this);
    auto* fp = new QGroupBox(QStringLiteral("Plaquette"));
    auto* fo = new QGroupBox(QStringLiteral("Porte Plaquette"));
    auto* lp = new QGridLayout(fp);
    auto* lo = new QGridLayout(fo);
    TextIDPlaquette = new QLineEdit;
    ImageComboTypePlaquette = liste(Liste_Type_Plaquette());
    lp->addWidget(new QLabel(QStringLiteral("Ref")), 0, 0);
    lp->addWidget(TextIDPlaquette, 0, 1, 1, 12);
    lp->addWidget(new QLabel(QStringLiteral("Type")), 1, 0);
    lp->addWidget(ImageComboTypePlaquette, 1, 1, 1, 12);
    auto* np = new QPushButton(QStringLiteral("N"));
    lp->addWidget(new QLabel(QStringLiteral("Désignation ISO plaquette ISO 1832")), 2, 0, 1, 13);
    TextIDHolder = new QLineEdit;
    ImageComboTypeBarre = liste(Liste_Type_Barre());
    ImageComboTypeSupport = liste(Liste_Type_Support());
    TextDimensionL = new QLineEdit;
    TextLA = new QLineEdit;
    TextAngleMontage = new QLineEdit;
    TextAngleMontage->setEnabled(false);
    lo->addWidget(new QLabel(QStringLiteral("Ref")), 0, 0);
    lo->addWidget(TextIDHolder, 0, 1, 1, 12);
    lo->addWidget(new QLabel(QStringLiteral("Type de barre")), 1, 0);
    lo->addWidget(ImageComboTypeBarre, 1, 1, 1, 12);
    lo->addWidget(new QLabel(QStringLiteral("Type Porte-Plaquette")), 2, 0);
    lo->addWidget(ImageComboTypeSupport, 2, 1, 1, 12);
    lo->addWidget(new QLabel(QStringLiteral("Angle d'attaque")), 3, 0);
    lo->addWidget(TextLA, 3, 1, 1, 4);
    lo->addWidget(new QLabel(QStringLiteral("Angle résultant")), 3, 5, 1, 3);
    lo->addWidget(TextAngleMontage, 3, 8, 1, 5);
    lo->addWidget(new QLabel(QStringLiteral("Dimension L")), 4, 0);
    lo->addWidget(TextDimensionL, 4, 1, 1, 12);
    auto* no = new QPushButton(QStringLiteral("N"));
    lo->addWidget(new QLabel(QStringLiteral("Désignation ISO Support")), 5, 0, 1, 13);
    for (int i = 0; i < 13; ++i) {
        IsoPlaquette[size_t(i)] = new QLineEdit;
        IsoPlaquette[size_t(i)]->setToolTip(Bulles_Plaquette()[i]);
        IsoSupport[size_t(i)] = new QLineEdit;
        IsoSupport[size_t(i)]->setToolTip(Bulles_Porte_Plaquette()[i]);
        lp->addWidget(IsoPlaquette[size_t(i)], 3, i);
        lp->addWidget(new QLabel(QString::number(i + 1)), 4, i);
        lo->addWidget(IsoSupport[size_t(i)], 6, i);
        lo->addWidget(new QLabel(QString::number(i + 1)), 7, i);
    }
    lp->addWidget(np, 2, 12);
    lo->addWidget(no, 5, 12);
    chkOnTop = new QCheckBox(Ressource::MyLoadResString(5311));
    g->addWidget(fp, 0, 0);
    g->addWidget(fo, 0, 1);
    g->addWidget(chkOnTop, 1, 0);

    connect(chkOnTop, &QCheckBox::clicked, this, [this] { chkOnTop_Click(); });
    connect(ImageComboTypePlaquette, &QComboBox::activated, this, [this] { ImageComboTypePlaquette_Validate(); });
    connect(ImageComboTypeSupport, &QComboBox::activated, this, [this] { ImageComboTypeSupport_Validate(); });
    connect(ImageComboTypeBarre, &QComboBox::activated, this, [this] { ImageComboTypeBarre_Validate(); });
    connect(TextDimensionL, &QLineEdit::editingFinished, this, [this] { TextDimensionL_Validate(); });
    connect(np, &QPushButton::clicked, this, [this] { CommandUpRef_Click(); });
    connect(no, &QPushButton::clicked, this, [this] { CommandUpRefHolder_Click(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Cutter* DialogTournage::outil() { return Tournage_Edition::Outil(Librairie(), edite); }

void DialogTournage::codes()
{
    Cutter* c = outil();
    if (!c) return;
    Codes k;
    for (int i = 0; i < 11; ++i) k[size_t(i)] = IsoPlaquette[size_t(i)]->text();
    Codes_ISO_Plaquette(*c, k);
    for (int i = 0; i < 11; ++i) IsoPlaquette[size_t(i)]->setText(k[size_t(i)]);
    for (int i = 0; i < 11; ++i) k[size_t(i)] = IsoSupport[size_t(i)]->text();
    Codes_ISO_Porte_Plaquette(*c, k);
    for (int i = 0; i < 11; ++i) IsoSupport[size_t(i)]->setText(k[size_t(i)]);
}

void DialogTournage::Remplir(int index)
{
    edite = Tournage_Edition::Choisir(Librairie(), index);
    Cutter* c = outil();
    if (!c) return;
    Appliquer_Defauts(*c);
    if (c->NbInsert >= 1 && c->Insert.valid(1)) {
        TextIDPlaquette->setText(c->Insert[1].ID);
        choisir(ImageComboTypePlaquette, c->Insert[1].Type);
    }
    const LatheHolder& h = c->LatheHolder;
    TextIDHolder->setText(h.ID);
    ImageComboTypeBarre->setCurrentIndex(h.Type == 1 || h.Type == 2 ? h.Type - 1 : -1);
    choisir(ImageComboTypeSupport, h.Style);
    TextLA->setText(vb::CStr(h.LeadAngle));
    TextAngleMontage->setText(vb::CStr(Tournage_Edition::Angle_Resultant(h)));
    TextDimensionL->setText(Tournage_Edition::Afficher_Longueur(*c, h.L));
    codes();
}

void DialogTournage::chkOnTop_Click()
{
    const QRect r = geometry();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, chkOnTop->isChecked());
    setGeometry(r);
    if (visible) show();
}

void DialogTournage::ImageComboTypePlaquette_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTypePlaquette->currentIndex() < 0) return;
    Tournage_Edition::Premiere_Plaquette(*c).Type = cle(ImageComboTypePlaquette);
    AA_Module_Conversion::Calcul_Geometrie_Plaquette(*c);
    Tournage_OpenGL::Creer_Maillage_Outil_Tournage(*c);
    codes();
    marquer();
}

void DialogTournage::ImageComboTypeSupport_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTypeSupport->currentIndex() < 0) return;
    Tournage_Edition::Choisir_Style(*c, cle(ImageComboTypeSupport));
    TextLA->setText(vb::CStr(c->LatheHolder.LeadAngle));
    TextAngleMontage->setText(vb::CStr(Tournage_Edition::Angle_Resultant(c->LatheHolder)));
    Tournage_OpenGL::Creer_Maillage_Outil_Tournage(*c);
    codes();
    marquer();
}

void DialogTournage::ImageComboTypeBarre_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTypeBarre->currentIndex() < 0) return;
    c->LatheHolder.Type = ImageComboTypeBarre->currentIndex() + 1;
    Tournage_OpenGL::Creer_Maillage_Outil_Tournage(*c);
    codes();
    marquer();
}

void DialogTournage::TextDimensionL_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    Tournage_Edition::Choisir_Longueur_L(*c, Tournage_Edition::Lire_Longueur(*c, TextDimensionL->text()));
    Tournage_OpenGL::Creer_Maillage_Outil_Tournage(*c);
    codes();
    marquer();
}

void DialogTournage::CommandUpRef_Click()
{
    QStringList b;
    for (auto* e : IsoPlaquette) b << e->text();
    TextIDPlaquette->setText(Designation_Plaquette(b));
    if (Cutter* c = outil()) {
        Tournage_Edition::Premiere_Plaquette(*c).ID = TextIDPlaquette->text();
        marquer();
    }
}

void DialogTournage::CommandUpRefHolder_Click()
{
    QStringList b;
    for (auto* e : IsoSupport) b << e->text();
    TextIDHolder->setText(Designation_Porte_Plaquette(b));
    if (Cutter* c = outil()) {
        c->LatheHolder.ID = TextIDHolder->text();
        marquer();
    }
}
