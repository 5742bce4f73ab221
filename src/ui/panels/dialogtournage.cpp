/*
 * Edits one turning tool of the library in a modeless dialog, where a finished field goes straight
 * into the tool. Afficher creates or reuses the single window, and Remplir ties it to a cutter
 * through `edite` and OutilTournageCourant. The handlers get the tool from outil(), which answers
 * null unless those two agree, then store the value before refreshing what is computed from it:
 * geometry, mesh, code boxes. Filling uses setters that do not trigger the storing handlers, so
 * showing a tool is not taken for an edit. After a library reconstruction, Verifier_Outil drops a
 * tool that can no longer be found.
 */
#include "ui/panels/dialogtournage.h"

#include "core/ressource.h"
#include "core/vb.h"
#include "geometry/tournage_designation.h"
#include "geometry/tournage_opengl.h"
#include "model/aa_module_conversion_tournage.h"
#include "model/library.h"
#include "model/lecture_pluglist_v33.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/fonction_gestion_bibliotheque.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/chargement_outil_detail.h"
#include "ui/panels/chargement_outil_tournage.h"
#include "ui/panels/dialogtournage_images.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Tournage_Designation;

namespace {

// The dialog that registered itself, or null when none is open. It does not own the window: the
// constructor sets it and the destructor clears it, so callers test it before use.
DialogTournage* g_instance = nullptr;

constexpr int TailleImageListe = 24;

// Builds a list whose items show a text and carry the key as item data, so that choisir and cle
// work with letters and not with positions. The combo has no parent yet; it gets one when it is
// added to a frame's layout. An icon is drawn only when `images` is set and the element names one.
QComboBox* liste(const QVector<ElementListe>& l, Images_Tournage::Liste sorte, bool images)
{
    auto* c = new QComboBox;
    if (images) c->setIconSize(QSize(TailleImageListe, TailleImageListe));
    for (const auto& e : l) {
        if (images && !e.image.isEmpty())
            c->addItem(QIcon(Images_Tournage::Image(sorte, e.image, TailleImageListe)), e.texte, e.cle);
        else
            c->addItem(e.texte, e.cle);
    }
    // Long texts (fixing hole and chip breaker) read whole in the open list;
    // the closed lists stay narrow enough for the dialog to fit a 1280-pixel
    // screen.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    // The open list is sized from its longest text: 200 pixels give a minimum view width of 264
    // (200 + 24 + 40). The icon width is counted even for lists without images.
    int large = 0;
    const QFontMetrics fm(c->font());
    for (const auto& e : l) large = std::max(large, fm.horizontalAdvance(e.texte));
    c->view()->setMinimumWidth(large + TailleImageListe + 40);
    // Qt selects the first item added to an empty combo by itself. Without this reset a new list
    // would show a letter that no tool holds.
    c->setCurrentIndex(-1);
    return c;
}

// Selects the item of that key; no item: no selection, the letter is kept.
void choisir(QComboBox* c, const QString& cle) { c->setCurrentIndex(c->findData(cle)); }

// Reverse of choisir: the key of the selected item, or an empty string without a selection. The
// handlers that store a key test the index first, so that this empty string does not replace a
// stored letter.
QString cle(const QComboBox* c) { return c->currentIndex() < 0 ? QString() : c->currentData().toString(); }

// Called by the handlers once the tool has changed. Remplir leaves it out, so displaying a tool
// does not mark the library as modified.
void marquer() { Fonction_Gestion_Bibliotheque::Signale_Modification(); }

// Builds the mesh from the values the cutter holds at that moment, so new values must be stored,
// and any geometry recalculated, before the call.
void maillages(Cutter& c) { Tournage_OpenGL::Creer_Maillage_Outil_Tournage(c); }

QString nombre(float v) { return vb::CStr(v); }

// An offset (double) in the tool's unit.
QString decalage(const Cutter& c, double mm) { return vb::CStr(Tournage_Edition::EnPouces(c) ? mm / 25.4 : mm); }
// Reverse of decalage: 1.5 typed for an inch tool is stored as 38.1 mm, while a metric tool stores
// 1.5. The value stays a double throughout.
double lireDecalage(const Cutter& c, const QString& texte)
{
    const double v = vb::Val(texte);
    return Tournage_Edition::EnPouces(c) ? v * 25.4 : v;
}

QLineEdit* boite()
{
    auto* e = new QLineEdit;
    e->setMinimumWidth(60);
    return e;
}

QLabel* etiquette(const QString& texte) { return new QLabel(texte); }

// The designation row: the caption and its "N" button, the 13 code boxes and
// their numbers.
QWidget* rangeeCodes(const QString& titre, QPushButton* bouton, std::array<QLineEdit*, 13>& boites,
                     const QStringList& bulles, int largeurPremiere = 30)
{
    // The boxes are created here and handed back through `boites`, while the returned widget
    // becomes their parent through its layout. The caption takes columns 0 to 10 of the top row
    // and the button column 12, above the last box.
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(2);
    g->addWidget(etiquette(titre), 0, 0, 1, 11);
    bouton->setFixedWidth(28);
    g->addWidget(bouton, 0, 12);
    // `bulles` must hold at least 13 texts, since it is indexed without a check. Box index 0
    // carries the printed number 1, and index 12 the number 13.
    for (int i = 0; i < 13; ++i) {
        auto* e = new QLineEdit;
        e->setFixedWidth(i == 0 ? largeurPremiere : 30);
        e->setAlignment(Qt::AlignCenter);
        e->setToolTip(bulles[i]);
        boites[size_t(i)] = e;
        g->addWidget(e, 1, i);
        auto* n = etiquette(QString::number(i + 1));
        n->setAlignment(Qt::AlignCenter);
        g->addWidget(n, 2, i);
    }
    return w;
}

// The two fixed chamfer sketches beside the chamfer fields.
QLabel* croquis(int n)
{
    auto* l = new QLabel;
    l->setPixmap(Images_Tournage::Image_Chanfrein(n, 40));
    return l;
}

void inscrireSuivi()
{
    // A static local is initialised once per process, so opening the dialog again does not
    // register a second callback. The callback looks the dialog up when it runs and captures no
    // pointer, which keeps it valid after the window has been destroyed.
    static const bool fait = [] {
        Chargement_outil::Ajouter_Suivi_Reconstruction([] {
            if (DialogTournage* d = DialogTournage::instance()) d->Verifier_Outil();
        });
        return true;
    }();
    (void)fait;
}

} // namespace

// Builds the two frames and then connects their fields. Most widgets start without a parent and
// receive one when the grid layouts take them in. No tool is read here: the fields stay empty and
// the lists unselected until Remplir runs.
DialogTournage::DialogTournage(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    // Only the first dialog registers. Another one built while it exists would not be reachable
    // through instance().
    if (!g_instance) g_instance = this;
    inscrireSuivi();
    setObjectName(QStringLiteral("DialogTournage"));
    setWindowTitle(Ressource::MyLoadResString(5401));

    using L = Images_Tournage::Liste;
    // ---- insert frame ----
    auto* fp = new QGroupBox(QStringLiteral("Plaquette"));
    fp->setObjectName(QStringLiteral("FramePlaquette"));
    auto* lp = new QGridLayout(fp);
    TextIDPlaquette = boite();
    ImageComboTypePlaquette = liste(Liste_Type_Plaquette(), L::TypePlaquette, true);
    // With images off, liste does not look at the kind argument; L::TypePlaquette merely fills the
    // parameter here.
    ImageComboDepouillePlaquette = liste(Liste_Depouille(), L::TypePlaquette, false);
    ImageComboTolerance = liste(Liste_Tolerance(), L::TypePlaquette, false);
    ImageComboSectionPlaquette = liste(Liste_Section_Plaquette(), L::SectionPlaquette, true);
    TextCercleInscrit = boite();
    TextLgArete = boite();
    TextHauteurPlaquette = boite();
    TextLargeurPlaquette = boite();
    TextEpaisseurPlaquette = boite();
    TextAnglePlaquette = boite();
    // Read-only for the user: the angle is a property of the insert, written here by Remplir and
    // by montrerGeometrie after a recalculation.
    TextAnglePlaquette->setEnabled(false);
    TextRayonBec = boite();
    ImageComboAreteCoupe = liste(Liste_Arete_Coupe(), L::AreteCoupe, true);
    ImageComboSensCoupe = liste(Liste_Sens_Coupe(), L::SensCoupe, true);
    TextAngleChanfein = boite();
    TextLargeurChanfein = boite();
    TextCommentairePlaquette = boite();
    CommandUpRef = new QPushButton(QStringLiteral("N"));
    PictureChanfreinAngle = croquis(1);
    PictureChanfreinLargeur = croquis(2);

    // Running grid row for the frame. The last widget of a row carries the `r++`, so a widget
    // inserted after it would land on the next row. The counter starts again at 0 for the holder
    // frame.
    int r = 0;
    lp->addWidget(etiquette(QStringLiteral("Ref")), r, 0);
    lp->addWidget(TextIDPlaquette, r++, 1, 1, 4);
    lp->addWidget(etiquette(QStringLiteral("Type")), r, 0);
    lp->addWidget(ImageComboTypePlaquette, r++, 1, 1, 4);
    lp->addWidget(etiquette(QStringLiteral("Dépouille")), r, 0);
    lp->addWidget(ImageComboDepouillePlaquette, r, 1);
    lp->addWidget(etiquette(QStringLiteral("Tolérance")), r, 2);
    lp->addWidget(ImageComboTolerance, r++, 3, 1, 2);
    lp->addWidget(etiquette(QStringLiteral("Section")), r, 0);
    lp->addWidget(ImageComboSectionPlaquette, r++, 1, 1, 4);
    lp->addWidget(etiquette(QStringLiteral("Cercle Inscrit")), r, 0);
    lp->addWidget(TextCercleInscrit, r, 1);
    lp->addWidget(etiquette(QStringLiteral("Lg Arete")), r, 2);
    lp->addWidget(TextLgArete, r++, 3);
    lp->addWidget(etiquette(QStringLiteral("Hauteur")), r, 0);
    lp->addWidget(TextHauteurPlaquette, r, 1);
    lp->addWidget(etiquette(QStringLiteral("Largeur")), r, 2);
    lp->addWidget(TextLargeurPlaquette, r++, 3);
    lp->addWidget(etiquette(QStringLiteral("Epaisseur")), r, 0);
    lp->addWidget(TextEpaisseurPlaquette, r, 1);
    lp->addWidget(etiquette(QStringLiteral("Angle Plaquette")), r, 2);
    lp->addWidget(TextAnglePlaquette, r++, 3);
    lp->addWidget(etiquette(QStringLiteral("Rayon de Bec")), r, 0);
    lp->addWidget(TextRayonBec, r++, 1);
    lp->addWidget(etiquette(QStringLiteral("Arête de coupe")), r, 0);
    lp->addWidget(ImageComboAreteCoupe, r++, 1, 1, 4);
    lp->addWidget(etiquette(QStringLiteral("Sens de coupe")), r, 0);
    lp->addWidget(ImageComboSensCoupe, r++, 1, 1, 4);
    lp->addWidget(etiquette(QStringLiteral("Angle Chanfrein")), r, 0);
    lp->addWidget(TextAngleChanfein, r, 1);
    // Both sketches span two rows, the chamfer angle row and the chamfer width row below. They
    // follow the angle field in its row, so the row is advanced by hand afterwards.
    lp->addWidget(PictureChanfreinAngle, r, 2, 2, 1, Qt::AlignCenter);
    lp->addWidget(PictureChanfreinLargeur, r, 3, 2, 1, Qt::AlignCenter);
    ++r;
    lp->addWidget(etiquette(QStringLiteral("Largeur Chanfrein")), r, 0);
    lp->addWidget(TextLargeurChanfein, r++, 1);
    lp->addWidget(etiquette(QStringLiteral("Commentaire")), r, 0);
    lp->addWidget(TextCommentairePlaquette, r++, 1, 1, 4);
    // An empty stretching row takes the spare height, which keeps the code boxes at the bottom of
    // the frame when the other frame is taller.
    lp->setRowStretch(r++, 1);
    lp->addWidget(rangeeCodes(QStringLiteral("Désignation ISO plaquette ISO 1832"), CommandUpRef, IsoPlaquette,
                              Bulles_Plaquette()),
                  r++, 0, 1, 5);

    // ---- holder frame ----
    auto* fo = new QGroupBox(QStringLiteral("Porte Plaquette"));
    fo->setObjectName(QStringLiteral("FrameOutil"));
    auto* lo = new QGridLayout(fo);
    TextIDHolder = boite();
    ImageComboTypeBarre = liste(Liste_Type_Barre(), L::TypeSupport, false);
    ImageComboFixationPlaquette = liste(Liste_Fixation_Plaquette(), L::Fixation, true);
    ImageComboTypeSupport = liste(Liste_Type_Support(), L::TypeSupport, true);
    ImageComboSensHolder = liste(Liste_Sens_Coupe(), L::SensCoupe, true);
    TextLA = boite();
    TextRA = boite();
    TextAngleMontage = boite();
    // Also read-only: montrerAngleResultant computes this value from the holder, and no handler
    // reads it back.
    TextAngleMontage->setEnabled(false);
    // The loop variable is a reference to the pointer; a plain copy would leave the array's own
    // entries unset.
    for (auto*& e : TextDecHolder) e = boite();
    TextDimensionA = boite();
    TextDimensionB = boite();
    TextDimensionL = boite();
    TextDimensionD = boite();
    TextDimensionE = boite();
    TextDimensionF = boite();
    ImageComboDepouilleHolder = liste(Liste_Depouille(), L::TypePlaquette, false);
    TextCommentaireQueue = boite();
    TextComboLathe = boite();
    CommandUpRefHolder = new QPushButton(QStringLiteral("N"));
    PictureOutil = new QLabel;
    // The fixed size keeps the layout steady when the picture changes or is cleared, since the
    // window itself follows its layout's size.
    PictureOutil->setFixedSize(Images_Tournage::LargeurSupport, Images_Tournage::HauteurSupport);
    PictureOutil->setFrameShape(QFrame::StyledPanel);
    PictureOutil->setAlignment(Qt::AlignCenter);

    r = 0;
    lo->addWidget(etiquette(QStringLiteral("Ref")), r, 0);
    lo->addWidget(TextIDHolder, r++, 1, 1, 5);
    lo->addWidget(etiquette(QStringLiteral("Type de barre")), r, 0);
    lo->addWidget(ImageComboTypeBarre, r, 1, 1, 2);
    lo->addWidget(etiquette(QStringLiteral("Fixation")), r, 3);
    lo->addWidget(ImageComboFixationPlaquette, r++, 4, 1, 2);
    lo->addWidget(etiquette(QStringLiteral("Type Porte-Plaquette")), r, 0);
    lo->addWidget(ImageComboTypeSupport, r, 1, 1, 2);
    // The picture covers five rows of columns 3 to 5, starting on this one. The next four rows
    // therefore keep to columns 0 to 2; a field placed further right there would overlap it.
    lo->addWidget(PictureOutil, r, 3, 5, 3, Qt::AlignCenter);
    ++r;
    lo->addWidget(etiquette(QStringLiteral("Sens de coupe")), r, 0);
    lo->addWidget(ImageComboSensHolder, r++, 1, 1, 2);
    lo->addWidget(etiquette(QStringLiteral("Angle d'attaque")), r, 0);
    lo->addWidget(TextLA, r++, 1);
    lo->addWidget(etiquette(QStringLiteral("Angle de direction d'arête")), r, 0);
    lo->addWidget(TextRA, r++, 1);
    lo->addWidget(etiquette(QStringLiteral("Angle résultant")), r, 0);
    lo->addWidget(TextAngleMontage, r++, 1);
    {
        auto* dec = new QHBoxLayout;
        dec->addWidget(etiquette(QStringLiteral("X")));
        dec->addWidget(TextDecHolder[0]);
        dec->addWidget(etiquette(QStringLiteral("Y")));
        dec->addWidget(TextDecHolder[1]);
        dec->addWidget(etiquette(QStringLiteral("Z")));
        dec->addWidget(TextDecHolder[2]);
        lo->addWidget(etiquette(QStringLiteral("Decalage")), r, 0);
        lo->addLayout(dec, r++, 1, 1, 5);
    }
    lo->addWidget(etiquette(QStringLiteral("Dimension A")), r, 0);
    lo->addWidget(TextDimensionA, r, 1);
    lo->addWidget(etiquette(QStringLiteral("Dimension B")), r, 3);
    lo->addWidget(TextDimensionB, r++, 4);
    lo->addWidget(etiquette(QStringLiteral("Dimension L")), r, 0);
    lo->addWidget(TextDimensionL, r, 1);
    lo->addWidget(etiquette(QStringLiteral("Dimension D")), r, 3);
    lo->addWidget(TextDimensionD, r++, 4);
    lo->addWidget(etiquette(QStringLiteral("Dimension E")), r, 0);
    lo->addWidget(TextDimensionE, r, 1);
    lo->addWidget(etiquette(QStringLiteral("Dimension F")), r, 3);
    lo->addWidget(TextDimensionF, r++, 4);
    lo->addWidget(etiquette(QStringLiteral("Dépouille")), r, 0);
    lo->addWidget(ImageComboDepouilleHolder, r++, 1, 1, 2);
    lo->addWidget(etiquette(QStringLiteral("Commentaire")), r, 0);
    lo->addWidget(TextCommentaireQueue, r++, 1, 1, 5);
    lo->addWidget(etiquette(QStringLiteral("Connexion Outil")), r, 0);
    lo->addWidget(TextComboLathe, r++, 1, 1, 5);
    lo->setRowStretch(r++, 1);
    // Box 1 holds a connection name.
    lo->addWidget(rangeeCodes(QStringLiteral("Désignation ISO Support"), CommandUpRefHolder, IsoSupport,
                              Bulles_Porte_Plaquette(), 64),
                  r++, 0, 1, 6);
    // The connection picker lies over the connection box when it is open.
    ComboPlugLathe = new QComboBox(fo);
    // The picker is a child of the frame but stays out of its layout, so TextComboLathe_Click can
    // place it freely in the coordinates of the connection box. It is editable to accept a name
    // outside the list, and NoInsert keeps Enter from adding such a name as an item.
    ComboPlugLathe->setEditable(true);
    ComboPlugLathe->setInsertPolicy(QComboBox::NoInsert);
    ComboPlugLathe->hide();

    chkOnTop = new QCheckBox(Ressource::MyLoadResString(5311));
    auto* g = new QGridLayout(this);
    g->addWidget(fp, 0, 0);
    g->addWidget(fo, 0, 1);
    g->addWidget(chkOnTop, 1, 0, 1, 2);
    // The window keeps the size its layout asks for, and the user cannot resize it.
    g->setSizeConstraint(QLayout::SetFixedSize);

    // `clicked` is not emitted by setChecked, so the initial state set in Afficher does not run
    // chkOnTop_Click.
    connect(chkOnTop, &QCheckBox::clicked, this, [this] { chkOnTop_Click(); });
    // `editingFinished` comes from Enter or from leaving the box, not from setText. Remplir can
    // therefore write the boxes without sending the values back into the tool.
    auto texte = [this](QLineEdit* e, void (DialogTournage::*h)()) {
        connect(e, &QLineEdit::editingFinished, this, [this, h] { (this->*h)(); });
    };
    // `activated` is emitted for a user's choice only. With currentIndexChanged instead, the
    // resets and choisir calls in Remplir would run the storing handlers during the filling.
    auto choix = [this](QComboBox* c, void (DialogTournage::*h)()) {
        connect(c, &QComboBox::activated, this, [this, h] { (this->*h)(); });
    };
    texte(TextIDPlaquette, &DialogTournage::TextIDPlaquette_Validate);
    choix(ImageComboTypePlaquette, &DialogTournage::ImageComboTypePlaquette_Validate);
    choix(ImageComboDepouillePlaquette, &DialogTournage::ImageComboDepouillePlaquette_Validate);
    choix(ImageComboTolerance, &DialogTournage::ImageComboTolerance_Validate);
    choix(ImageComboSectionPlaquette, &DialogTournage::ImageComboSectionPlaquette_Validate);
    texte(TextCercleInscrit, &DialogTournage::TextCercleInscrit_Validate);
    texte(TextLgArete, &DialogTournage::TextLgArete_Validate);
    texte(TextHauteurPlaquette, &DialogTournage::TextHauteurPlaquette_Validate);
    texte(TextLargeurPlaquette, &DialogTournage::TextLargeurPlaquette_Validate);
    texte(TextEpaisseurPlaquette, &DialogTournage::TextEpaisseurPlaquette_Validate);
    texte(TextRayonBec, &DialogTournage::TextRayonBec_Validate);
    choix(ImageComboSensCoupe, &DialogTournage::ImageComboSensCoupe_Validate);
    texte(TextAngleChanfein, &DialogTournage::TextAngleChanfein_Validate);
    texte(TextLargeurChanfein, &DialogTournage::TextLargeurChanfein_Validate);
    texte(TextCommentairePlaquette, &DialogTournage::TextCommentairePlaquette_Validate);
    connect(CommandUpRef, &QPushButton::clicked, this, [this] { CommandUpRef_Click(); });

    texte(TextIDHolder, &DialogTournage::TextIDHolder_Validate);
    choix(ImageComboTypeBarre, &DialogTournage::ImageComboTypeBarre_Validate);
    choix(ImageComboFixationPlaquette, &DialogTournage::ImageComboFixationPlaquette_Validate);
    choix(ImageComboTypeSupport, &DialogTournage::ImageComboTypeSupport_Validate);
    texte(TextLA, &DialogTournage::TextLA_Validate);
    texte(TextRA, &DialogTournage::TextRA_Validate);
    choix(ImageComboSensHolder, &DialogTournage::ImageComboSensHolder_Validate);
    texte(TextDimensionA, &DialogTournage::TextDimensionA_Validate);
    texte(TextDimensionB, &DialogTournage::TextDimensionB_Validate);
    texte(TextDimensionL, &DialogTournage::TextDimensionL_Validate);
    texte(TextDimensionD, &DialogTournage::TextDimensionD_Validate);
    texte(TextDimensionE, &DialogTournage::TextDimensionE_Validate);
    texte(TextDimensionF, &DialogTournage::TextDimensionF_Validate);
    for (QLineEdit* e : TextDecHolder) texte(e, &DialogTournage::TextDecHolder_Validate);
    choix(ImageComboDepouilleHolder, &DialogTournage::ImageComboDepouilleHolder_Validate);
    texte(TextCommentaireQueue, &DialogTournage::TextCommentaireQueue_Validate);
    // QLineEdit has no signal for a click or for gaining focus, so eventFilter watches for both on
    // this box, and for the picker losing focus.
    TextComboLathe->installEventFilter(this);
    // `textChanged` is emitted for setText as well, so a new name closes the picker whether it was
    // typed, chosen or filled in by Remplir.
    connect(TextComboLathe, &QLineEdit::textChanged, this, [this] { TextComboLathe_Change(); });
    ComboPlugLathe->installEventFilter(this);
    // Puts the picker right after the connection box, so Tab from the box leads to it, and
    // Shift+Tab leads back.
    setTabOrder(TextComboLathe, ComboPlugLathe);
    connect(CommandUpRefHolder, &QPushButton::clicked, this, [this] { CommandUpRefHolder_Click(); });
}

DialogTournage::~DialogTournage()
{
    // The test keeps a dialog that was never registered from clearing the pointer to the one that
    // is.
    if (g_instance == this) g_instance = nullptr;
}

DialogTournage* DialogTournage::instance() { return g_instance; }

// Shows the dialog filled with cutter `index`. An open window is reused and `fenetre` is then
// ignored; otherwise a new one is created with its starting state and position. The order is show,
// fill, then correct the position.
DialogTournage* DialogTournage::Afficher(QWidget* fenetre, int index)
{
    if (!g_instance) {
        auto* d = new DialogTournage(fenetre);
        // Closing the window deletes it, and the destructor then empties g_instance, so the next
        // call builds a new dialog. A pointer kept by a caller does not survive the closing.
        d->setAttribute(Qt::WA_DeleteOnClose);
        // Load: not on top, captions, over the 3D view's corner, the edited
        // tool from the selection.
        d->chkOnTop->setChecked(false);
        // The corner takes its x from one resize bar and its y from the other. Under another kind
        // of window, or when either bar is missing, the default placement stays.
        if (auto* f = qobject_cast<TALLEMO_FRM*>(fenetre); f && f->resize_shape_H && f->resize_shape_V)
            d->move(f->resize_shape_H->mapToGlobal(QPoint(0, 0)).x(), f->resize_shape_V->mapToGlobal(QPoint(0, 0)).y());
        const ToolListe& lib = Librairie();
        int& courant = Chargement_outil::OutilTournageCourant();
        // The assembly is looked at second and so wins: with Sel_Tool 3 and a selected assembly
        // whose CutterIndex is 7, the value becomes 7. It holds until Remplir binds the tool for
        // `index`.
        if (lib.Sel_Tool != 0) courant = lib.Sel_Tool;
        if (lib.Sel_Assm != 0 && lib.Tools.valid(lib.Sel_Assm)) courant = lib.Tools[lib.Sel_Assm].CutterIndex;
    }
    DialogTournage* d = g_instance;
    d->show();
    Chargement_outil::Remplir_Dialog_Tournage(index);
    // Placed over the view's corner, but whole on the screen.
    if (const QScreen* ecran = d->screen()) {
        const QRect dispo = ecran->availableGeometry();
        // The frame geometry includes the title bar and borders, which the window system supplies
        // for a shown window. It is also what move() positions.
        const QRect cadre = d->frameGeometry();
        // On a screen from 0 to 1279 a dialog 900 wide may start at 380 at most, so one at 500
        // moves to 380. `right()` is the last pixel inside, hence the + 1. If the dialog is wider
        // than the screen, the outer max wins and its left edge stays visible; the height works
        // alike.
        const int x = std::max(dispo.left(), std::min(cadre.left(), dispo.right() + 1 - cadre.width()));
        const int y = std::max(dispo.top(), std::min(cadre.top(), dispo.bottom() + 1 - cadre.height()));
        if (x != cadre.left() || y != cadre.top()) d->move(x, y);
    }
    return d;
}

// The tool an edit may be written to, or null. The current index must be positive and equal to the
// one the dialog was filled with: if the dialog shows cutter 4 and the current index becomes 7,
// edits are ignored instead of reaching either tool. The handlers fetch the pointer anew each time
// and do not keep it.
Cutter* DialogTournage::outil()
{
    const int courant = Chargement_outil::OutilTournageCourant();
    if (courant <= 0 || courant != edite.index) return nullptr;
    return Tournage_Edition::Outil(Librairie(), edite);
}

// Run from the callback set up by inscrireSuivi. If the filled tool is still found, nothing
// changes. Otherwise the binding is emptied, after which outil() returns null and further edits
// are dropped until the next Remplir.
void DialogTournage::Verifier_Outil()
{
    if (edite.index == 0 || Tournage_Edition::Outil(Librairie(), edite)) return;
    // The current index is cleared only if it still names the lost tool, so a tool chosen
    // elsewhere in the meantime is kept. The comparison needs the old `edite` and must precede its
    // reset.
    if (Chargement_outil::OutilTournageCourant() == edite.index) Chargement_outil::OutilTournageCourant() = 0;
    edite = {};
}

void DialogTournage::montrerImageOutil(const Cutter& c)
{
    imageOutil = Cle_Image_Support(c.LatheHolder.Style, c.LatheHolder.Type);
    // An empty key means there is no picture for this style and bar type. Clearing keeps the
    // previous holder's picture from staying beside the new values.
    if (imageOutil.isEmpty())
        PictureOutil->clear();
    else
        PictureOutil->setPixmap(Images_Tournage::Image_Support(imageOutil));
}

// Computed from the holder as it stands, so a handler must store a new lead or relief angle before
// calling this.
void DialogTournage::montrerAngleResultant(const LatheHolder& h)
{
    TextAngleMontage->setText(nombre(Tournage_Edition::Angle_Resultant(h)));
}

void DialogTournage::montrerGeometrie(const Cutter& c)
{
    // Inserts are counted from 1. A tool without a first insert leaves both boxes as they are.
    if (c.NbInsert < 1 || !c.Insert.valid(1)) return;
    TextAnglePlaquette->setText(nombre(c.Insert[1].Angle));
    TextLgArete->setText(Tournage_Edition::Afficher_Longueur(c, c.Insert[1].EdgeLength));
}

// Binds the dialog to cutter `index` and shows it. The binding comes first, then the lists are
// emptied, the defaults applied, the fields written, and last the code boxes, which are computed
// from the completed tool.
void DialogTournage::Remplir(int index)
{
    edite = Tournage_Edition::Choisir(Librairie(), index);
    // Keeps the current index equal to the binding. outil() compares the two, so without this line
    // the edits that follow would be refused.
    Chargement_outil::OutilTournageCourant() = edite.index;
    Cutter* c = Tournage_Edition::Outil(Librairie(), edite);
    // Done before the null test, so that lists keep no selection from the previous tool even when
    // no tool is found.
    for (QComboBox* l : {ImageComboTypePlaquette, ImageComboDepouillePlaquette, ImageComboTolerance,
                         ImageComboSectionPlaquette, ImageComboAreteCoupe, ImageComboSensCoupe, ImageComboTypeBarre,
                         ImageComboFixationPlaquette, ImageComboTypeSupport, ImageComboSensHolder,
                         ImageComboDepouilleHolder})
        l->setCurrentIndex(-1);
    if (!c) return;
    // Must run before the fields are read, so the lists show the letters it has completed and the
    // code boxes are built from them.
    Appliquer_Defauts(*c);
    const auto lg = [c](double mm) { return Tournage_Edition::Afficher_Longueur(*c, mm); };
    if (c->NbInsert >= 1 && c->Insert.valid(1)) {
        const Insert& p = c->Insert[1];
        TextIDPlaquette->setText(p.ID);
        choisir(ImageComboTypePlaquette, p.Type);
        choisir(ImageComboDepouillePlaquette, p.SideAngleSymbole);
        TextEpaisseurPlaquette->setText(lg(p.Thickness));
        choisir(ImageComboTolerance, p.Tolerance);
        choisir(ImageComboSectionPlaquette, p.SectionType);
        TextAnglePlaquette->setText(nombre(p.Angle));
        TextLgArete->setText(lg(p.EdgeLength));
        TextHauteurPlaquette->setText(lg(p.Height));
        TextLargeurPlaquette->setText(lg(p.Width));
        TextCercleInscrit->setText(lg(p.ICDiameter));
        TextRayonBec->setText(lg(p.CornerRadius));
        choisir(ImageComboAreteCoupe, p.EdgeType);
        TextAngleChanfein->setText(nombre(p.ChamferAngle));
        TextLargeurChanfein->setText(lg(p.ChamferLength));
        choisir(ImageComboSensCoupe, p.CuttingDirection);
        if (!p.Comment.isEmpty()) TextCommentairePlaquette->setText(p.Comment);
    }
    const LatheHolder& h = c->LatheHolder;
    TextIDHolder->setText(h.ID);
    // The bar type counts from 1 and the list from 0: type 2 selects index 1. Any type other than
    // 1 or 2 leaves the list without a selection.
    ImageComboTypeBarre->setCurrentIndex(h.Type == 1 || h.Type == 2 ? h.Type - 1 : -1);
    choisir(ImageComboTypeSupport, h.Style);
    montrerImageOutil(*c);
    TextLA->setText(nombre(h.LeadAngle));
    TextRA->setText(nombre(h.ReliefAngle));
    montrerAngleResultant(h);
    choisir(ImageComboSensHolder, h.Hand);
    TextDimensionA->setText(lg(h.A));
    TextDimensionB->setText(lg(h.B));
    TextDimensionL->setText(lg(h.L));
    TextDimensionD->setText(lg(h.D));
    TextDimensionE->setText(lg(h.E));
    TextDimensionF->setText(lg(h.F));
    // The offsets are stored in millimetres and shown through decalage, the exact reverse of what
    // TextDecHolder_Validate applies; both must change together.
    TextDecHolder[0]->setText(decalage(*c, c->PtDec.X));
    TextDecHolder[1]->setText(decalage(*c, c->PtDec.Y));
    TextDecHolder[2]->setText(decalage(*c, c->PtDec.Z));
    choisir(ImageComboDepouilleHolder, h.SideAngleSymbole);
    choisir(ImageComboFixationPlaquette, h.ClampStyle);
    if (!h.Comment.isEmpty()) TextCommentaireQueue->setText(h.Comment);
    // Only shows the name. The resulting `textChanged` hides an open picker and stores nothing.
    TextComboLathe->setText(c->CpUp.Name);
    Remplir_Codes_Plaquette();
    Remplir_Codes_Porte_Plaquette();
}

void DialogTournage::Remplir_Codes_Plaquette()
{
    Cutter* c = Tournage_Edition::Outil(Librairie(), edite);
    if (!c) return;
    Codes k;
    // Only the first 11 boxes take part. Those numbered 12 and 13 are neither read nor written
    // here, so their content survives a refresh, yet CommandUpRef_Click does include them in the
    // designation.
    for (int i = 0; i < 11; ++i) k[size_t(i)] = IsoPlaquette[size_t(i)]->text();
    Codes_ISO_Plaquette(*c, k);
    for (int i = 0; i < 11; ++i) IsoPlaquette[size_t(i)]->setText(k[size_t(i)]);
}

void DialogTournage::Remplir_Codes_Porte_Plaquette()
{
    Cutter* c = Tournage_Edition::Outil(Librairie(), edite);
    if (!c) return;
    Codes k;
    // Same round as for the insert row: the present texts go in, and the boxes numbered 12 and 13
    // stay untouched.
    for (int i = 0; i < 11; ++i) k[size_t(i)] = IsoSupport[size_t(i)]->text();
    Codes_ISO_Porte_Plaquette(*c, k);
    for (int i = 0; i < 11; ++i) IsoSupport[size_t(i)]->setText(k[size_t(i)]);
}

// Opens the picker from the connection box and ends the choice when the picker loses focus. No
// event is swallowed: the base class receives each one afterwards, so the box keeps its normal
// behaviour.
bool DialogTournage::eventFilter(QObject* objet, QEvent* ev)
{
    if (objet == TextComboLathe && ev->type() == QEvent::MouseButtonPress) {
        TextComboLathe_Click();
    } else if (objet == TextComboLathe && ev->type() == QEvent::FocusIn
               && static_cast<QFocusEvent*>(ev)->reason() == Qt::TabFocusReason) {
        // From the keyboard: the picker opens as for a click and takes the focus.
        TextComboLathe_Click();
        // Reached for TabFocusReason only. Shift+Tab from the picker arrives with another reason,
        // so the focus can stay in the box instead of being sent forward again.
        ComboPlugLathe->setFocus(Qt::TabFocusReason);
    } else if (objet == ComboPlugLathe && ev->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason) {
        // Opening the picker's own drop-down list takes the focus with PopupFocusReason. That case
        // is excluded, since the name would otherwise be taken before the user has chosen.
        ComboPlugLathe_LostFocus();
    }
    return QDialog::eventFilter(objet, ev);
}

// ---------------------------------------------------------------- handlers

void DialogTournage::chkOnTop_Click()
{
    // Changing a window flag makes Qt hide the window. Position and visibility are therefore read
    // first, then restored; a window that was hidden stays hidden.
    const QRect r = geometry();
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, chkOnTop->isChecked());
    setGeometry(r);
    if (visible) show();
}

// ---- insert ----

void DialogTournage::TextIDPlaquette_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    // The reference is stored as typed. The code boxes are not derived from it; the "N" button
    // works the other way round.
    Tournage_Edition::Premiere_Plaquette(*c).ID = TextIDPlaquette->text();
    marquer();
}

void DialogTournage::ImageComboTypePlaquette_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTypePlaquette->currentIndex() < 0) return;
    // The steps depend on each other: the geometry is recalculated for the new type, then shown,
    // then meshed. The holder row is refreshed too, because a holder designation carries the
    // insert shape.
    Tournage_Edition::Premiere_Plaquette(*c).Type = cle(ImageComboTypePlaquette);
    AA_Module_Conversion::Calcul_Geometrie_Plaquette(*c);
    montrerGeometrie(*c);
    maillages(*c);
    Remplir_Codes_Plaquette();
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::ImageComboDepouillePlaquette_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboDepouillePlaquette->currentIndex() < 0) return;
    Tournage_Edition::Premiere_Plaquette(*c).SideAngle =
        AA_Module_Conversion::Angle_Depouille(cle(ImageComboDepouillePlaquette));
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::ImageComboTolerance_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTolerance->currentIndex() < 0) return;
    // Changes the designation only, so the code row is refreshed and the mesh is left alone.
    Tournage_Edition::Premiere_Plaquette(*c).Tolerance = cle(ImageComboTolerance);
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::ImageComboSectionPlaquette_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboSectionPlaquette->currentIndex() < 0) return;
    Tournage_Edition::Premiere_Plaquette(*c).SectionType = cle(ImageComboSectionPlaquette);
    // The section changes the body of the insert, so the mesh is rebuilt, but angle and edge
    // length are not recalculated.
    maillages(*c);
    Remplir_Codes_Plaquette();
    marquer();
}

// Common path of the insert's length boxes. `champ` selects the field to write, and `geometrie`
// asks for a recalculation before the mesh is built. The inscribed circle passes ICDiameter with
// true, so angle and edge length are shown again; the height passes false and only refreshes mesh
// and codes.
void DialogTournage::longueurPlaquette(QLineEdit* boite, float Insert::*champ, bool geometrie)
{
    Cutter* c = outil();
    if (!c) return;
    const float v = Tournage_Edition::Lire_Longueur(*c, boite->text());
    Tournage_Edition::Premiere_Plaquette(*c).*champ = v;
    if (geometrie) {
        AA_Module_Conversion::Calcul_Geometrie_Plaquette(*c);
        montrerGeometrie(*c);
    }
    maillages(*c);
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::TextCercleInscrit_Validate() { longueurPlaquette(TextCercleInscrit, &Insert::ICDiameter, true); }
// montrerGeometrie rewrites this same box, so after the recalculation it shows the edge length the
// insert holds, which may differ from the typed one.
void DialogTournage::TextLgArete_Validate() { longueurPlaquette(TextLgArete, &Insert::EdgeLength, true); }
void DialogTournage::TextHauteurPlaquette_Validate() { longueurPlaquette(TextHauteurPlaquette, &Insert::Height, false); }
void DialogTournage::TextLargeurPlaquette_Validate() { longueurPlaquette(TextLargeurPlaquette, &Insert::Width, false); }
void DialogTournage::TextEpaisseurPlaquette_Validate()
{
    longueurPlaquette(TextEpaisseurPlaquette, &Insert::Thickness, false);
}
void DialogTournage::TextRayonBec_Validate() { longueurPlaquette(TextRayonBec, &Insert::CornerRadius, false); }

void DialogTournage::ImageComboSensCoupe_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboSensCoupe->currentIndex() < 0) return;
    Tournage_Edition::Premiere_Plaquette(*c).CuttingDirection = cle(ImageComboSensCoupe);
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::TextAngleChanfein_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    // Angles are read as plain numbers, whereas the chamfer width goes through Lire_Longueur for
    // the tool's unit.
    Tournage_Edition::Premiere_Plaquette(*c).ChamferAngle = float(vb::Val(TextAngleChanfein->text()));
    marquer();
}

void DialogTournage::TextLargeurChanfein_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    Tournage_Edition::Premiere_Plaquette(*c).ChamferLength = Tournage_Edition::Lire_Longueur(*c, TextLargeurChanfein->text());
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::TextCommentairePlaquette_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    Tournage_Edition::Premiere_Plaquette(*c).Comment = TextCommentairePlaquette->text();
    marquer();
}

void DialogTournage::CommandUpRef_Click()
{
    QStringList b;
    // All 13 boxes go in, in order, including texts typed by hand.
    for (auto* e : IsoPlaquette) b << e->text();
    TextIDPlaquette->setText(Designation_Plaquette(b));
    // The text appears even without a tool; only the storing depends on one. setText emits no
    // `editingFinished`, so TextIDPlaquette_Validate does not run and the reference must be stored
    // here.
    if (Cutter* c = outil()) {
        Tournage_Edition::Premiere_Plaquette(*c).ID = TextIDPlaquette->text();
        marquer();
    }
}

// ---- holder ----

void DialogTournage::TextIDHolder_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    c->LatheHolder.ID = TextIDHolder->text();
    marquer();
}

void DialogTournage::ImageComboTypeBarre_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTypeBarre->currentIndex() < 0) return;
    // Reverse of the mapping in Remplir: index 0 is stored as type 1, and index 1 as type 2.
    c->LatheHolder.Type = ImageComboTypeBarre->currentIndex() + 1;
    maillages(*c);
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::ImageComboFixationPlaquette_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboFixationPlaquette->currentIndex() < 0) return;
    c->LatheHolder.ClampStyle = cle(ImageComboFixationPlaquette);
    // Marked before the code boxes are refreshed, so an exception there cannot lose the mark for a
    // letter already stored.
    marquer();
    try {
        Remplir_Codes_Porte_Plaquette();
    } catch (...) {
        // The clamping list ignores whatever goes wrong after the letter is stored.
    }
}

void DialogTournage::ImageComboTypeSupport_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboTypeSupport->currentIndex() < 0) return;
    // Takes the whole cutter, and the style may bring its own lead angle. The picture, that angle
    // and the resultant angle are therefore shown again before the mesh is built.
    Tournage_Edition::Choisir_Style(*c, cle(ImageComboTypeSupport));
    montrerImageOutil(*c);
    TextLA->setText(nombre(c->LatheHolder.LeadAngle));
    montrerAngleResultant(c->LatheHolder);
    maillages(*c);
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::TextLA_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    c->LatheHolder.LeadAngle = float(vb::Val(TextLA->text()));
    montrerAngleResultant(c->LatheHolder);
    maillages(*c);
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::TextRA_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    c->LatheHolder.ReliefAngle = float(vb::Val(TextRA->text()));
    montrerAngleResultant(c->LatheHolder);
    maillages(*c);
    Remplir_Codes_Plaquette();
    marquer();
}

void DialogTournage::ImageComboSensHolder_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboSensHolder->currentIndex() < 0) return;
    c->LatheHolder.Hand = cle(ImageComboSensHolder);
    // The cutting hand decides which side the tool lies on, so the mesh follows along with the
    // holder's code boxes.
    maillages(*c);
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

// Holder counterpart of longueurPlaquette: `champ` selects the dimension, and mesh and holder
// codes are rebuilt after it is stored. No insert geometry is recalculated.
void DialogTournage::longueurSupport(QLineEdit* boite, float LatheHolder::*champ)
{
    Cutter* c = outil();
    if (!c) return;
    c->LatheHolder.*champ = Tournage_Edition::Lire_Longueur(*c, boite->text());
    maillages(*c);
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::TextDimensionA_Validate() { longueurSupport(TextDimensionA, &LatheHolder::A); }
void DialogTournage::TextDimensionB_Validate() { longueurSupport(TextDimensionB, &LatheHolder::B); }
void DialogTournage::TextDimensionD_Validate() { longueurSupport(TextDimensionD, &LatheHolder::D); }
void DialogTournage::TextDimensionE_Validate() { longueurSupport(TextDimensionE, &LatheHolder::E); }
void DialogTournage::TextDimensionF_Validate() { longueurSupport(TextDimensionF, &LatheHolder::F); }

void DialogTournage::TextDimensionL_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    // Unlike the other dimensions, L is not written directly and so cannot use longueurSupport;
    // Choisir_Longueur_L receives the whole cutter.
    Tournage_Edition::Choisir_Longueur_L(*c, Tournage_Edition::Lire_Longueur(*c, TextDimensionL->text()));
    maillages(*c);
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::TextDecHolder_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    // The three boxes share this handler, so leaving one rereads them all and writes the other two
    // back from their displayed text. For an inch tool, 0.5 in the X box becomes 12.7 mm.
    c->PtDec.X = lireDecalage(*c, TextDecHolder[0]->text());
    c->PtDec.Y = lireDecalage(*c, TextDecHolder[1]->text());
    c->PtDec.Z = lireDecalage(*c, TextDecHolder[2]->text());
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::ImageComboDepouilleHolder_Validate()
{
    Cutter* c = outil();
    if (!c || ImageComboDepouilleHolder->currentIndex() < 0) return;
    const QString k = cle(ImageComboDepouilleHolder);
    // The letter and its angle are stored together. Changing one alone would leave the holder with
    // an angle that contradicts its letter.
    c->LatheHolder.SideAngleSymbole = k;
    c->LatheHolder.SideAngle = AA_Module_Conversion::Angle_Depouille(k);
    Remplir_Codes_Porte_Plaquette();
    marquer();
}

void DialogTournage::TextCommentaireQueue_Validate()
{
    Cutter* c = outil();
    if (!c) return;
    c->LatheHolder.Comment = TextCommentaireQueue->text();
    marquer();
}

// Lays the picker over the connection box and rebuilds its list at each opening, so the entries
// follow the present plug list. First comes an empty entry to remove the connection, then the
// present name, then the plugs.
void DialogTournage::TextComboLathe_Click()
{
    ComboPlugLathe->setGeometry(TextComboLathe->x(), TextComboLathe->y(), TextComboLathe->width(),
                                ComboPlugLathe->sizeHint().height());
    ComboPlugLathe->clear();
    ComboPlugLathe->addItem(QString());
    ComboPlugLathe->addItem(TextComboLathe->text());
    const ListePlug& pl = PlugList();
    // Plugs are counted from 1 up to and including NbPlug, and only those of kind 4 are offered.
    for (int i = 1; i <= pl.NbPlug; ++i)
        if (pl.Plug.valid(i) && pl.Plug[i].Kind == 4) ComboPlugLathe->addItem(pl.Plug[i].Name);
    // Set after the items, because filling the combo changes its text. Starting from the present
    // name means that leaving the picker without a choice counts as no change.
    ComboPlugLathe->setEditText(TextComboLathe->text());
    ComboPlugLathe->show();
    // The picker and the box are siblings at the same place, so it has to be raised to lie on top.
    ComboPlugLathe->raise();
}

void DialogTournage::TextComboLathe_Change() { ComboPlugLathe->hide(); }

void DialogTournage::ComboPlugLathe_LostFocus()
{
    const QString t = ComboPlugLathe->currentText();
    // An unchanged name ends here, so merely passing through the picker neither touches the tool
    // nor marks the library.
    if (t == TextComboLathe->text()) return;
    // The box is updated first, which also hides the picker through `textChanged`. Without a tool
    // the new name is displayed but not stored.
    TextComboLathe->setText(t);
    if (Cutter* c = outil()) {
        Tournage_Edition::Choisir_Connexion(*c, t);
        marquer();
    }
}

void DialogTournage::CommandUpRefHolder_Click()
{
    QStringList b;
    // Read in order from the connection name in box 1 to box 13. As for the insert, the reference
    // is stored here directly because setText does not run TextIDHolder_Validate.
    for (auto* e : IsoSupport) b << e->text();
    TextIDHolder->setText(Designation_Porte_Plaquette(b));
    if (Cutter* c = outil()) {
        c->LatheHolder.ID = TextIDHolder->text();
        marquer();
    }
}
