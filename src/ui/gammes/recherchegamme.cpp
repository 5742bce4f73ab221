/*
 * Searches the gamme folder and hands the gamme chosen to the editor window, FormGamme. The
 * constructor builds the controls, scans the folder into the list held by recherche() and draws
 * it. A changed criterion goes through Critere_Validate to Afficher_Liste_Gammes, which filters
 * that list and rebuilds the grid without reading the folder again. A click puts the gamme's path
 * in TxtFichierGamme, which both buttons act on; a double click inserts the row's gamme directly.
 * The row handlers count from 1, and indexLigne turns a row into a list index.
 */
#include "ui/gammes/recherchegamme.h"

#include "core/conversion_bmp_jpg.h"
#include "core/modulegeneral.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "cutting/basematiere.h"
#include "cutting/module_gestion_parametres.h"
#include "gammes/ecriture_xml_tallemo_gamme.h"
#include "gammes/gestgammes.h"
#include "ui/gammes/formgamme.h"
#include "ui/main/fichier_destination.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace GestGammes;

namespace {

QString T(int n)
{
    return Ressource::Lire_Texte(n);
}

// The QPointer goes back to null when the dialog is destroyed, which WA_DeleteOnClose does at each
// close. instance() therefore never returns a deleted dialog, and the next opening builds and
// scans anew.
QPointer<RechercheGamme>& unique()
{
    static QPointer<RechercheGamme> r;
    return r;
}

void statut(const QString& texte)
{
    ModuleGeneral::Message_Statut(texte);
}

} // namespace

RechercheGamme::RechercheGamme(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RechercheGamme"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    resize(twips::enPixels(14500), twips::enPixels(7800));
    creerControles();
    // The step name reaches the catch only from TradAppliRechercheGamme and Init_Lists_Gammes; the
    // other four steps catch std::exception themselves, report it and let the opening go on.
    QString etape = QStringLiteral("Init_Matiere");
    try {
        // The order counts: Init_Matiere empties CBTypologie, which Init_Combo then fills, and the
        // folder must be scanned before Afficher_Liste_Gammes can filter the list.
        Init_Matiere();
        etape = QStringLiteral("Init_Combo");
        Init_Combo();
        etape = QStringLiteral("Titres_Choix");
        Titres_Colonne_Choix_Gamme();
        etape = QStringLiteral("TradAppli");
        TradAppliRechercheGamme();
        etape = QStringLiteral("ChargerGamme");
        Init_Lists_Gammes();
        etape = QStringLiteral("AfficherListeGamme");
        Afficher_Liste_Gammes();
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur sur Form_Load Form Gamme ") + etape);
    }
    // instance() makes the same assignment; this one also covers a dialog constructed directly.
    unique() = this;
}

RechercheGamme::~RechercheGamme() = default;

// With creer false the result may be null, so such a caller must test it.
RechercheGamme* RechercheGamme::instance(bool creer)
{
    if (!unique() && creer)
        unique() = new RechercheGamme;
    return unique();
}

RechercheGamme* RechercheGamme::Montrer(bool insertion)
{
    RechercheGamme* r = instance();
    // Only the button depends on the argument; a double click or Enter on a row inserts in both
    // modes.
    r->CommandInserer->setVisible(insertion);
    r->show();
    r->raise();
    r->activateWindow();
    return r;
}

void RechercheGamme::Connecter_Menu(TALLEMO_FRM& f)
{
    QAction* a = f.action(QStringLiteral("mnuGestionGammes(2)"));
    if (!a)
        return;
    a->setEnabled(true);
    // The main window is the context object, so the connection ends with it; the lambda needs no
    // dialog, since Montrer finds or builds one.
    QObject::connect(a, &QAction::triggered, &f, [] { Montrer(false); });
}

void RechercheGamme::creerControles()
{
    auto* lay = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    lay->addLayout(haut);
    auto* criteresLay = new QGridLayout;
    haut->addLayout(criteresLay, 1);

    auto label = [this](const char* nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nom));
        return l;
    };
    auto combo = [this](const char* nom) {
        auto* cb = new QComboBox(this);
        cb->setObjectName(QString::fromLatin1(nom));
        // Editable is required, not a matter of looks: lineEdit() is null on a combo that is not,
        // and both the connections below and remplirCombo use it.
        cb->setEditable(true);
        // A text typed as a criterion is not added to the list by Enter; remplirCombo alone
        // decides the entries.
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setMinimumContentsLength(12);
        return cb;
    };
    LblMat = label("LblMat");
    LblTypologie = label("LblTypologie");
    LblRayon = label("LblRayon");
    LblProfondeur = label("LblProfondeur");
    LblClient = label("LblClient");
    CBMat = combo("CBMat");
    CBTypologie = combo("CBTypologie");
    CBRayon = combo("CBRayon");
    CBProfondeur = combo("CBProfondeur");
    CBClient = combo("CBClient");
    const std::pair<QLabel*, QComboBox*> lignes[] = {
        {LblMat, CBMat}, {LblTypologie, CBTypologie}, {LblClient, CBClient}, {LblRayon, CBRayon},
        {LblProfondeur, CBProfondeur}};
    int i = 0;
    for (const auto& [l, cb] : lignes) {
        // Three pairs to a column, each taking two grid columns. The fourth pair (i = 3) lands in
        // row 0, columns 2 and 3; the fifth in row 1. Row 3 stays free for the file path.
        criteresLay->addWidget(l, i % 3, (i / 3) * 2);
        criteresLay->addWidget(cb, i % 3, (i / 3) * 2 + 1);
        l->setBuddy(cb);
        ++i;
    }
    LblFichier = label("LblFichier");
    TxtFichierGamme = new QLineEdit(this);
    TxtFichierGamme->setObjectName(QStringLiteral("TxtFichierGamme"));
    TxtFichierGamme->setReadOnly(true);
    criteresLay->addWidget(LblFichier, 3, 0);
    criteresLay->addWidget(TxtFichierGamme, 3, 1, 1, 3);
    LblFichier->setBuddy(TxtFichierGamme);

    auto* boutons = new QVBoxLayout;
    haut->addLayout(boutons);
    CommandCharger = new QPushButton(this);
    CommandCharger->setObjectName(QStringLiteral("CommandCharger"));
    CommandInserer = new QPushButton(this);
    CommandInserer->setObjectName(QString::fromUtf8("CommandInsérer"));
    for (QPushButton* b : {CommandCharger, CommandInserer}) {
        // In a dialog a push button takes Enter by default; here Enter has to validate a combo or
        // insert the current row.
        b->setAutoDefault(false);
        boutons->addWidget(b);
    }
    boutons->addStretch(1);

    ImgPiece = new QLabel(this);
    ImgPiece->setObjectName(QStringLiteral("ImgPiece"));
    // The size is fixed because AfficheInfoGamme scales to it. A picture of 800 x 400 is shown as
    // 160 x 80, centred in the box.
    ImgPiece->setFixedSize(160, 120);
    ImgPiece->setFrameShape(QFrame::Box);
    ImgPiece->setAlignment(Qt::AlignCenter);
    haut->addWidget(ImgPiece);

    GridChoixGamme = new QTableWidget(this);
    GridChoixGamme->setObjectName(QStringLiteral("GridChoixGamme"));
    GridChoixGamme->setColumnCount(NbColonnesRecherche);
    GridChoixGamme->verticalHeader()->hide();
    GridChoixGamme->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridChoixGamme->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridChoixGamme->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(GridChoixGamme, 1);

    // The position in this array is the criterion number, and the tables of Critere_Validate must
    // keep the same order. The display order above differs: it puts the client third.
    QComboBox* combos[] = {CBMat, CBTypologie, CBRayon, CBProfondeur, CBClient};
    for (int c = 0; c < 5; ++c) {
        QComboBox* cb = combos[c];
        // A choice in the list validates the combo; so does a text typed and left.
        connect(cb, QOverload<int>::of(&QComboBox::activated), this, [this, c](int) { Critere_Validate(c); });
        connect(cb->lineEdit(), &QLineEdit::editingFinished, this, [this, c] { Critere_Validate(c); });
    }
    // Qt counts rows from 0, the handlers from 1, hence the + 1 here and in the connections that
    // follow.
    connect(GridChoixGamme, &QTableWidget::cellClicked, this, [this](int r, int) { GridChoixGamme_Click(r + 1); });
    connect(GridChoixGamme, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int) { GridChoixGamme_DblClick(r + 1); });
    // The keyboard moves the current row as a click does; Enter inserts as a
    // double click does.
    connect(GridChoixGamme, &QTableWidget::currentCellChanged, this, [this](int r, int, int avant, int) {
        // With a mouse button down cellClicked does the work, so the picture is not loaded twice.
        // A move inside the same row, or to no row at all (-1), is ignored.
        if (r >= 0 && r != avant && QApplication::mouseButtons() == Qt::NoButton)
            GridChoixGamme_Click(r + 1);
    });
    connect(GridChoixGamme, &QTableWidget::itemActivated, this, [this](QTableWidgetItem* it) {
        // A mouse double click can activate the item as well; without the button test the gamme
        // would be inserted a second time after cellDoubleClicked.
        if (it && QApplication::mouseButtons() == Qt::NoButton)
            GridChoixGamme_DblClick(it->row() + 1);
    });
    connect(CommandCharger, &QPushButton::clicked, this, [this] { CommandCharger_Click(); });
    connect(CommandInserer, &QPushButton::clicked, this, [this] { CommandInserer_Click(); });
}

// ---- Opening -------------------------------------------------------------------------------

void RechercheGamme::Init_Matiere()
{
    try {
        const QSignalBlocker bloque(CBMat);
        CBMat->clear();
        // The empty first entry lets the user go back to an empty criterion from the list.
        CBMat->addItem(QString());
        CBMat->addItems(Module_Gestion_Parametres::Noms_Matieres_FAO());
        // Init_Combo refills the first of these and Afficher_Liste_Gammes the other three, whose
        // values come from the gammes found.
        for (QComboBox* cb : {CBTypologie, CBRayon, CBProfondeur, CBClient}) {
            const QSignalBlocker b(cb);
            cb->clear();
            cb->addItem(QString());
        }
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur sur Init_Matiere"));
    }
}

void RechercheGamme::Init_Combo()
{
    try {
        // The typologies are loaded first because the combo is filled from config() below.
        Charger_Typologies(Fichier_Configuration());
        const QSignalBlocker bloque(CBTypologie);
        CBTypologie->clear();
        CBTypologie->addItem(QString());
        for (const NomValeur& t : config().Typologies)
            CBTypologie->addItem(t.Nom);
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur sur Init_Combo"));
    }
}

void RechercheGamme::Titres_Colonne_Choix_Gamme()
{
    try {
        GridChoixGamme->setRowCount(0);
        // The columns must exist before the titles are set: Qt drops the labels beyond the column
        // count.
        GridChoixGamme->setColumnCount(NbColonnesRecherche);
        GridChoixGamme->setHorizontalHeaderLabels(Titres_Choix_Gamme());
        GridChoixGamme->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    } catch (const std::exception&) {
        statut(QString::fromUtf8("Erreur sur préparation de l'entête des choix gammes"));
    }
}

void RechercheGamme::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    // creerControles makes the button with the other controls, so testing this one pointer tells
    // whether there is anything to translate.
    if (e->type() == QEvent::LanguageChange && CommandCharger)
        TradAppliRechercheGamme();
}

void RechercheGamme::TradAppliRechercheGamme()
{
    setWindowTitle(T(14003));
    CommandCharger->setText(T(14004));
    CommandInserer->setText(T(14005));
    LblMat->setText(T(14074));
    LblClient->setText(T(14071));
    LblTypologie->setText(T(14073));
    LblRayon->setText(T(14084));
    LblProfondeur->setText(T(14083));
    LblFichier->setText(T(14087));
    GridChoixGamme->setToolTip(T(14061));
}

void RechercheGamme::Init_Lists_Gammes()
{
    // Done before the folder is tested, so that with no gamme folder the grid stays empty instead
    // of showing an earlier scan.
    recherche().reset();
    int fichiers = 0;
    int dossiers = 0;
    const QString dossier = Dossier_Gammes();
    if (!dossier.isEmpty())
        Lister_Gammes_Repertoire(dossier, QStringLiteral("*.gxml"), fichiers, dossiers, false);
}

// ---- The list ------------------------------------------------------------------------------

void RechercheGamme::remplirCombo(QComboBox* cb, const QStringList& valeurs)
{
    QStringList triees = valeurs;
    // Case is ignored first and settles ties only, so "Acier" comes just before "acier". The
    // comparison is on text: "10" comes before "6".
    std::sort(triees.begin(), triees.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // The text typed or chosen stays: it is the criterion in force.
    const QString texte = cb->currentText();
    // The combo and its line edit are separate objects and each needs its blocker while the
    // entries are replaced.
    const QSignalBlocker bloque(cb);
    const QSignalBlocker bloqueTexte(cb->lineEdit());
    cb->clear();
    cb->addItem(QString());
    for (const QString& v : triees)
        if (!v.isEmpty())
            cb->addItem(v);
    // A text that is not among the entries gives -1, and selecting -1 empties the edit box;
    // setEditText then puts the text back. It therefore has to come last.
    const int n = cb->findText(texte, Qt::MatchExactly);
    cb->setCurrentIndex(n);
    cb->setEditText(texte);
}

void RechercheGamme::Afficher_Liste_Gammes()
{
    try {
        // Emptied first, so that a failure in the filtering leaves no values of the previous list
        // in the members.
        ListeClients.clear();
        ListeRayons.clear();
        ListeProfondeurs.clear();
        const ListeRecherche& r = recherche();
        const GammesAffichees a =
            Filtrer_Gammes(r.ListeGammes, criteres, settings().FiltreRayon, settings().FiltreProfondeur);
        // Rebuilding the rows would otherwise emit currentCellChanged and could load a gamme the
        // user did not choose.
        const QSignalBlocker bloque(GridChoixGamme);
        // Rows made anew: a row keeps no height of the gamme it showed before.
        GridChoixGamme->setRowCount(0);
        GridChoixGamme->setRowCount(int(a.Index.size()));
        QList<int> longueurs(NbColonnesRecherche, 0);
        // The widths start from the titles, so a column of short or empty cells still shows its
        // heading; value() gives an empty text for a missing title.
        const QStringList titres = Titres_Choix_Gamme();
        for (int c = 0; c < NbColonnesRecherche; ++c)
            longueurs[c] = int(titres.value(c).size());
        const QColor fixe = GridChoixGamme->palette().color(QPalette::Button);
        for (int k = 0; k < a.Index.size(); ++k) {
            // The row shown and the position in the list differ once a criterion is set: row k
            // displays gamme i, and i is what indexLigne must recover.
            const int i = a.Index[k];
            const QStringList cellules = Ligne_Choix_Gamme(i, r.ListeGammes[i]);
            int sauts = 0;
            for (int c = 0; c < NbColonnesRecherche; ++c) {
                const QString t = cellules.value(c);
                auto* it = new QTableWidgetItem(t);
                it->setTextAlignment(Qt::AlignCenter);
                if (c == 0)
                    it->setBackground(fixe);
                GridChoixGamme->setItem(k, c, it);
                // A cell with line breaks raises the row and does not count for the column width,
                // which would otherwise be fitted to all its lines end to end. Three breaks give 3
                // x 260 = 780 twips.
                const int n = int(t.count(QLatin1String("\r\n")));
                if (n > 0)
                    sauts = std::max(sauts, n);
                else
                    longueurs[c] = std::max(longueurs[c], int(t.size()));
            }
            if (sauts > 0)
                GridChoixGamme->setRowHeight(k, twips::enPixels(260 * sauts));
        }
        ListeClients = a.ListeClients;
        ListeRayons = a.ListeRayons;
        ListeProfondeurs = a.ListeProfondeurs;
        // Columns fitted as the editor's grids: two characters more than the
        // longest text, 115 twips each.
        for (int c = 0; c < NbColonnesRecherche; ++c)
            GridChoixGamme->setColumnWidth(c, twips::enPixels((longueurs[c] + 2) * 115));
        // The three combos offer the values returned by the filtering, so their entries follow the
        // criteria in force.
        remplirCombo(CBRayon, ListeRayons);
        remplirCombo(CBProfondeur, ListeProfondeurs);
        remplirCombo(CBClient, ListeClients);
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur sur remplir liste gamme"));
    }
}

void RechercheGamme::Critere_Validate(int critere)
{
    static const char* erreurs[] = {"Erreur subroutine CBMat_Validate", "Erreur subroutine CBTypologie_Validate",
                                    "Erreur subroutine CBrayon_Validate", "Erreur subroutine CBProfondeur_Validate",
                                    "Erreur subroutine CBClient_Validate"};
    // The number indexes three parallel tables (messages, combos, fields), so it is checked before
    // any of them is used.
    if (critere < 0 || critere > 4)
        return;
    try {
        QComboBox* combos[] = {CBMat, CBTypologie, CBRayon, CBProfondeur, CBClient};
        QString* champs[] = {&criteres.CritereMatiere, &criteres.CritereTypologie, &criteres.CritereRayon,
                             &criteres.CritereProfondeur, &criteres.CritereClient};
        const QString texte = combos[critere]->currentText();
        // Leaving a combo whose text did not change redraws nothing.
        if (*champs[critere] == texte)
            return;
        *champs[critere] = texte;
        Afficher_Liste_Gammes();
    } catch (const std::exception&) {
        statut(QString::fromLatin1(erreurs[critere]));
    }
}

// ---- Rows ----------------------------------------------------------------------------------

int RechercheGamme::indexLigne(int ligne) const
{
    // Column 0 holds the gamme's list index as text: a first row showing 12 gives 12. A missing
    // row, a text that is not a number or an index outside the list gives 0, which callers take as
    // no gamme.
    const QTableWidgetItem* it = GridChoixGamme->item(ligne - 1, 0);
    if (!it)
        return 0;
    bool ok = false;
    const int i = it->text().toInt(&ok);
    return (ok && recherche().ListeGammes.valid(i)) ? i : 0;
}

// The index must come from indexLigne, which has checked it against the list.
void RechercheGamme::AfficheInfoGamme(int index)
{
    const GammeFichier& g = recherche().ListeGammes[index];
    const QString image = Chemin_Image_Piece(g.Image);
    const QImage im = Conversion_BMP_JPG::Lire_Image(image);
    if (!im.isNull()) {
        ImgPiece->setPixmap(
            QPixmap::fromImage(im).scaled(ImgPiece->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ImgPiece->setProperty("tag", image);
    } else {
        // The old picture and its path go together; otherwise the previous gamme's part would stay
        // beside the new file name.
        ImgPiece->clear();
        ImgPiece->setProperty("tag", QString());
    }
    // This box is what both buttons read; they do not look at the grid's current row.
    TxtFichierGamme->setText(g.Fichier);
}

void RechercheGamme::GridChoixGamme_Click(int ligne)
{
    try {
        const int i = indexLigne(ligne);
        if (i > 0)
            AfficheInfoGamme(i);
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur GridChoixGamme_Click"));
    }
}

void RechercheGamme::AjoutGammeGrid(int index)
{
    FormGamme* f = FormGamme::instance();
    if (!f->isVisible())
        f->show();
    // The dialog closes only when the insertion returns 1; on another result it stays open for a
    // new choice. The editor is shown beforehand in either case.
    if (f->Inserer_GXML(recherche().ListeGammes[index].Fichier) == 1)
        close();
}

void RechercheGamme::GridChoixGamme_DblClick(int ligne)
{
    try {
        const int i = indexLigne(ligne);
        if (i > 0)
            AjoutGammeGrid(i);
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur sur GridChoixGamme_DblClick"));
    }
}

// ---- Buttons -------------------------------------------------------------------------------

void RechercheGamme::CommandCharger_Click()
{
    // Declared outside the try so that the last step can show the editor after an exception too.
    FormGamme* f = nullptr;
    try {
        f = FormGamme::instance();
        const QString chemin = TxtFichierGamme->text();
        if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) {
            statut(QStringLiteral("Fichier inexistant : ") + chemin);
        } else {
            bool suite = true;
            if (f->modifie()) {
                // No goes straight on to the load and gives up the changes. Yes first saves the
                // gamme shown to a file the user picks, and Cancel keeps everything as it is.
                const ui::Answer a = ui::msgBox(T(14160) + QLatin1Char('\n') + T(14161), ui::Buttons::YesNoCancel,
                                                ui::Icon::Information, T(14159));
                if (a == ui::Answer::Cancel) {
                    suite = false;
                } else if (a == ui::Answer::Yes) {
                    const QString cible =
                        FichierDestination::Choisir(ui::FileRequest{T(14099), T(14101), Dossier_Gammes(), QString()});
                    // Without a copy saved the gamme shown is not replaced.
                    if (cible.isEmpty()) {
                        suite = false;
                    } else if (ECRITURE_XML_TALLEMO::Ecriture_Gamme(cible, f->entete(), f->grille()) != 0) {
                        // Any result other than 0 counts as a failed save: the path is reported
                        // and the gamme shown is kept.
                        statut(T(1100) + QLatin1Char(' ') + cible);
                        suite = false;
                    }
                }
            }
            if (suite) {
                const int r = f->Charger_GXML(chemin, false);
                if (r == 1)
                    f->Relancer_Choix();
                // The dialog closes whatever the load returned. Deletion on close is deferred to
                // the event loop, and only the local f is used afterwards.
                close();
            }
        }
    } catch (const std::exception&) {
        statut(QStringLiteral("Erreur Form RechercheGamme sur CommandCharger_Click"));
    }
    // Reached on every path, even after a missing file or a Cancel, so the button always brings up
    // the editor once it exists.
    if (f && !f->isVisible())
        f->show();
}

void RechercheGamme::CommandInserer_Click()
{
    try {
        const QString chemin = TxtFichierGamme->text();
        // The path is checked again at the click, since the file may have been moved or deleted
        // after the folder was scanned.
        if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) {
            statut(QStringLiteral("Fichier inexistant : ") + chemin);
            return;
        }
        FormGamme* f = FormGamme::instance();
        if (!f->isVisible())
            f->show();
        if (f->Inserer_GXML(chemin) == 1)
            close();
    } catch (const std::exception&) {
        statut(QString::fromUtf8("Erreur Form RechercheGamme sur CommandInsérer_Click"));
    }
}
