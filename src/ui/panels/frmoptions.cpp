/*
 * Builds and runs a modeless options window from two tables: cadres() gives the frames, table()
 * the entries that tie a control to a setting and say when it is applied. The constructor makes
 * the widgets in creer, then captions and fills them in charger. User actions come in through
 * cliquer, quitter or a picker and mostly end in appliquer, which copies one control into the
 * shared settings() through surReglage. Nothing is held back for a confirmation: settings change
 * while the window is open, and closeEvent applies what is still pending before it saves.
 * fenetreOuverte tracks the open window.
 */
#include "ui/panels/frmoptions.h"

#include "core/commun.h"
#include "core/fonction_texte.h"
#include "core/modulegeneral.h"
#include "core/places.h"
#include "core/ressource.h"
#include "core/settings.h"
#include "core/userinterface.h"
#include "core/vb.h"
#include "cutting/module_gestion_parametres.h"
#include "geometry/view/opengl.h"
#include "model/lecture_pluglist_v33.h"
#include "model/traduction.h"
#include "ui/main/chargement_outil.h"
#include "ui/main/tallemo_frm.h"
#include "ui/main/twips.h"
#include "ui/panels/options_controles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <type_traits>
#include <vector>

using namespace OptionsControles;

namespace {

// A QPointer, so it turns null by itself if the window is destroyed by another route than
// closeEvent, for instance with its parent.
QPointer<FormOption> fenetreOuverte;
// Empty unless definirChoixCouleur sets it; while empty, choisirCouleur uses the Qt dialog. Shared
// by all windows opened afterwards, not tied to one.
FormOption::ChoixCouleur choixCouleur;

QString T(int n) { return Ressource::MyLoadResString(n); }
QString U(const char* s) { return QString::fromUtf8(s); }

// Client area of the window in twips: an outer size of 8600 x 10100 less the
// border and the caption bar.
constexpr int LargeurClient = 8480;
constexpr int HauteurClient = 9690;

// One tab: the object name of its page, then the resource numbers of its caption and its tooltip.
struct Onglet {
    const char* cle;
    int texte;
    int bulle;
};
// The order is the tab order, and Cadre::page counts from 1 into it. The loops of creer and
// Libelles run to a literal 5, so a new row needs those changed as well.
const Onglet Onglets[] = {
    {"General", 3123, 3251},        {"Interface", 3124, 3252},       {"Interface_CN", 3223, 3253},
    {"Interface_CFAO", 3222, 3254}, {"Gestion_Gamme", 3227, 3255},
};

// The place of each frame (left, top, width, height) in twips.
QRect placeCadre(int n)
{
    const int W = LargeurClient;
    const int H = HauteurClient;
    // Width of each of three frames side by side: 8480 / 3 - 120 = 2706. With gaps of 40 their
    // left edges fall at 120, 2866 and 5612, and the last one ends at 8318.
    const int tiers = W / 3 - 120;
    switch (n) {
    case 1: return {120, 360, 3500, 2895};
    case 2: return {3700, 360, W - (120 + 3500) - 200, 2175};
    case 3: return {3700, 2520, W - (120 + 3500) - 200, 735};
    case 4: return {120, 3300, W - 200, 1332};
    case 5: return {120, 4700, W - 200, 4215};
    case 19: return {120, 9000, 4200, 612};
    case 20: return {4400, 9000, W - 4500, 612};
    case 13: return {120, 360, W - 200, 1215};
    case 6: return {120, 1800, W - 200, 2300};
    case 9: return {120, 4200, W - 200, 800};
    case 16: return {120, 5000, W - 200, 800};
    case 10: return {120, 400, W - 200, 1000};
    case 11: return {120, 1500, W - 200, 1300};
    case 14: return {120, 400, W - 200, 2865};
    case 18: return {120, 3300, W - 200, 1360};
    case 17: return {120, 4700, W - 200, 2772};
    case 15: return {120, 7500, W - 200, 1215};
    case 12: return {120, 8700, tiers, 900};
    case 7: return {120 + tiers + 40, 8700, tiers, 900};
    case 8: return {120 + 2 * (tiers + 40), 8700, tiers, 900};
    case 21: return {120, 400, W - 200, H - 600};
    // A number without a case gets an empty rectangle at 0, 0. disposerCadres would then give that
    // frame a row and a column of its own before the others, so a new frame needs its case here.
    default: return {};
    }
}

// Lays a page's frames out as the design places them: rows at the distinct
// tops, columns at the distinct left edges, a frame spanning the rows and
// columns its rectangle covers, and spare room shared as the design shares
// it. A layout rather than fixed places, because the captions need more
// room in some fonts and languages than the design gave them; the window
// then grows instead of cutting them.
void disposerCadres(QWidget& page, const std::vector<std::pair<QWidget*, QRect>>& cadres)
{
    // Each distinct left edge becomes a grid column and each distinct top a grid row, so two
    // frames line up only if their coordinates are exactly equal.
    std::vector<int> gauches, hauts;
    for (const auto& [w, r] : cadres) {
        gauches.push_back(r.left());
        hauts.push_back(r.top());
    }
    for (auto* v : {&gauches, &hauts}) {
        std::sort(v->begin(), v->end());
        v->erase(std::unique(v->begin(), v->end()), v->end());
    }
    // The edge looked up is one of those collected above, so lower_bound lands on it exactly and
    // the distance is its row or column number.
    auto indice = [](const std::vector<int>& v, int x) {
        return static_cast<int>(std::lower_bound(v.begin(), v.end(), x) - v.begin());
    };
    // A few twips of overlap in the design (frame 15 ends 15 twips below the
    // top of the frames under it) are not a span.
    constexpr int Jeu = 60;
    // Counts the edges inside a frame, its own included: max(1, ...) keeps the span at 1 or more
    // even for an empty rectangle. With lefts 120, 3700 and 4400, a frame at 120 of width 4200
    // reaches 4260 after the tolerance, so it spans two columns; one of width 3500 reaches 3560
    // and spans one.
    auto couverts = [](const std::vector<int>& v, int debut, int longueur) {
        return static_cast<int>(std::count_if(
            v.begin(), v.end(), [&](int x) { return x >= debut && x < debut + std::max(1, longueur - Jeu); }));
    };
    auto* grille = new QGridLayout(&page);
    grille->setContentsMargins(6, 4, 6, 6);
    grille->setSpacing(4);
    for (const auto& [w, r] : cadres)
        grille->addWidget(w, indice(hauts, r.top()), indice(gauches, r.left()), couverts(hauts, r.top(), r.height()),
                          couverts(gauches, r.left(), r.width()));
    // Stretch is one unit per 100 twips up to the next edge, or up to the client width for the
    // last column. Lefts 120, 3700 and 4400 give 35, 7 and 40. The floor of 1 keeps a narrow
    // column from getting no share of the spare room.
    for (size_t i = 0; i < gauches.size(); ++i) {
        const int fin = i + 1 < gauches.size() ? gauches[i + 1] : LargeurClient;
        grille->setColumnStretch(static_cast<int>(i), std::max(1, (fin - gauches[i]) / 100));
    }
    for (size_t i = 0; i < hauts.size(); ++i) {
        const int fin = i + 1 < hauts.size() ? hauts[i + 1] : HauteurClient;
        grille->setRowStretch(static_cast<int>(i), std::max(1, (fin - hauts[i]) / 100));
    }
}

// ---- Settings reached by their catalogue name ----

template <class F> void surReglage(const char* nom, F f)
{
    // A table entry may have no setting, and a name missing from the catalogue is passed over too:
    // f is then not called, so readers return their default and writers change nothing.
    if (!nom)
        return;
    const SettingInfo* info = findSetting(QString::fromLatin1(nom));
    if (!info)
        return;
    // The catalogue holds a pointer to member in a variant. f gets a reference into the live
    // settings, so assigning to it changes them at once. It is compiled for each type the variant
    // can hold, hence the if constexpr branches in the callers.
    std::visit([&](auto membre) { f(settings().*membre, *info); }, info->field);
}

QString reglageTexte(const char* nom)
{
    QString r;
    surReglage(nom, [&](auto& v, const SettingInfo&) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, QString>)
            r = v;
        else if constexpr (std::is_same_v<V, bool>)
            r = vb::CStr(v);
        else
            r = vb::CStr(v); // shortest decimal form: 10, 0.05, 2
    });
    return r;
}

// A bool reads as 0 or 1. A text or real setting gives 0, as does an unknown name, so 0 does not
// prove that the setting exists.
int reglageEntier(const char* nom)
{
    int r = 0;
    surReglage(nom, [&](auto& v, const SettingInfo&) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int> || std::is_same_v<V, bool>)
            r = static_cast<int>(v);
    });
    return r;
}

// Changes text settings only; on a setting of another type it does nothing and gives no sign of
// it.
void ecrireTexte(const char* nom, const QString& texte)
{
    surReglage(nom, [&](auto& v, const SettingInfo&) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, QString>)
            v = texte;
    });
}

// Changes integer and bool settings only. For a bool anything but 0 counts as true, so -1 from an
// unmatched list entry would set it.
void ecrireEntier(const char* nom, int valeur)
{
    surReglage(nom, [&](auto& v, const SettingInfo&) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>)
            v = valeur;
        else if constexpr (std::is_same_v<V, bool>)
            v = valeur != 0;
    });
}

// A number read from a box: integers to the nearest whole number (halves to
// even), reals in single precision. An integer out of its range keeps the
// setting and is reported on the status line; false then.
bool ecrireNombre(const char* nom, const QString& texte)
{
    const double x = vb::Val(texte);
    bool ok = true;
    surReglage(nom, [&](auto& v, const SettingInfo& info) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) {
            // The conversion throws before the assignment takes place, which is what leaves the
            // old value in v. The kind of the setting, not its C++ type, chooses between the two
            // integer conversions, since both are stored as int.
            try {
                v = info.kind == SettingKind::L ? vb::CLng(x) : vb::CInt(x);
            } catch (const vb::RuntimeError&) {
                ok = false;
            }
        } else if constexpr (std::is_same_v<V, float>) {
            try {
                v = vb::CSng(x);
            } catch (const vb::RuntimeError&) {
                ok = false;
            }
        } else if constexpr (std::is_same_v<V, QString>) {
            v = texte;
        }
    });
    if (!ok)
        ModuleGeneral::Message_Statut(T(4650) + QLatin1Char(' ') + texte);
    return ok;
}

// The integer holds red in the low byte, then green, then blue: 255 is pure red and 16711680
// (0xFF0000) pure blue. Bits above the 24th are ignored.
QColor couleurOle(int ole)
{
    return QColor(ole & 0xFF, (ole >> 8) & 0xFF, (ole >> 16) & 0xFF);
}

// Inverse of couleurOle; transparency is dropped. Red 10, green 20, blue 30 give 10 + 5120 +
// 1966080 = 1971210.
int oleCouleur(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// The property keeps the exact integer beside the painted colour. appliquer and choisirCouleur
// read the property, not the palette, so a swatch must be coloured through this function.
void peindre(QWidget* pastille, int ole)
{
    QPalette p = pastille->palette();
    p.setColor(QPalette::Window, couleurOle(ole));
    pastille->setPalette(p);
    pastille->setProperty("oleColour", ole);
}

// Leaves ole untouched and returns false when the dialog is cancelled, which Qt reports as an
// invalid colour.
bool choixCouleurQt(int& ole)
{
    const QColor c = QColorDialog::getColor(couleurOle(ole), fenetreOuverte.data());
    if (!c.isValid())
        return false;
    ole = oleCouleur(c);
    return true;
}

// The index of the entry the combo box's text names, -1 for typed text.
int indexListe(const QComboBox* b)
{
    // Searched by text rather than taken from currentIndex, because typing in an editable box does
    // not move the index. The match is exact, case included.
    return b->findText(b->currentText());
}

// A program given by name counts when the PATH finds it.
bool programmeExiste(const QString& texte)
{
    return Fonction::Fichier_Existe(texte) ||
           (!texte.isEmpty() && !QStandardPaths::findExecutable(texte).isEmpty());
}

} // namespace

// ---------------------------------------------------------------------------

FormOption::FormOption(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // WA_DeleteOnClose makes each window good for one opening, so a pointer kept from instance()
    // or Afficher must not be used after the window closes. creer has to run before charger, which
    // looks the controls up by name.
    setObjectName(QStringLiteral("FormOption"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    creer();
    charger();
}

FormOption::~FormOption()
{
    // The test matters when a closed window still awaits its deferred deletion and Afficher has
    // already opened another: the old one must not clear the pointer to the new one.
    if (fenetreOuverte == this)
        fenetreOuverte = nullptr;
}

FormOption* FormOption::instance() { return fenetreOuverte.data(); }

FormOption* FormOption::Afficher(QWidget* parent)
{
    // An open window is brought forward as it stands; its controls are not filled again from the
    // settings.
    if (FormOption* f = instance()) {
        f->show();
        f->raise();
        f->activateWindow();
        return f;
    }
    auto* f = new FormOption(parent);
    fenetreOuverte = f;
    f->show();
    f->activateWindow();
    return f;
}

void FormOption::Connecter(TALLEMO_FRM& fenetre)
{
    // Does nothing if the main window has no such action. The main window is also the context of
    // the connection, so the captured reference is not used after it is gone.
    QAction* a = fenetre.action(QStringLiteral("mnuOptions"));
    if (!a)
        return;
    a->setEnabled(true);
    QObject::connect(a, &QAction::triggered, &fenetre, [&fenetre] { Afficher(&fenetre); });
}

// Replaces the colour dialog by a function that receives the current colour, changes it in place
// and returns false to give up. An empty function brings the Qt dialog back.
void FormOption::definirChoixCouleur(ChoixCouleur choix) { choixCouleur = std::move(choix); }

QGroupBox* FormOption::FrameOption(int index) const
{
    // Frames are numbered from 1 and stored under their own number, so slot 0 stays unused. Other
    // numbers give nullptr.
    return index >= 1 && index <= 21 ? cadres_[index] : nullptr;
}

// Labels, browse buttons and reload buttons are registered here too, under their object names. An
// unknown name gives nullptr, and most callers use the result untested, so renaming a control
// means changing the names written in this code as well.
QWidget* FormOption::controle(const QString& nom) const { return controles_.value(nom, nullptr); }

// ---- Building ----

void FormOption::creer()
{
    TabStripOptions = new QTabWidget(this);
    TabStripOptions->setObjectName(QStringLiteral("TabStripOptions"));
    auto* fond = new QVBoxLayout(this);
    fond->setContentsMargins(0, 0, 0, 0);
    fond->addWidget(TabStripOptions);
    // The settings apply as they are changed: the window only needs a way
    // out, by this button or Esc, both closing it as its title bar does.
    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(6, 0, 6, 6);
    bas->addStretch();
    auto* fermer = new QPushButton(this);
    fermer->setObjectName(QStringLiteral("CommandFermer"));
    // Registered like the table's controls so that Libelles can find it and give it its caption.
    controles_.insert(fermer->objectName(), fermer);
    connect(fermer, &QPushButton::clicked, this, &QWidget::close);
    bas->addWidget(fermer);
    fond->addLayout(bas);
    auto* echap = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(echap, &QShortcut::activated, this, &QWidget::close);
    QWidget* pages[5];
    for (int i = 0; i < 5; ++i) {
        // The tabs get no caption here; Libelles sets them, as it must do again after a change of
        // language.
        pages[i] = new QWidget;
        pages[i]->setObjectName(QLatin1String(Onglets[i].cle));
        TabStripOptions->addTab(pages[i], QString());
    }

    // The frames in the order of the pages, so that the keyboard walks each
    // page from the top.
    QGridLayout* grilles[22] = {};
    std::vector<std::pair<QWidget*, QRect>> places[5];
    for (const Cadre& c : cadres()) {
        auto* g = new QGroupBox(pages[c.page - 1]);
        g->setObjectName(QStringLiteral("FrameOption(%1)").arg(c.numero));
        if (c.legende)
            g->setTitle(U(c.legende));
        // Only noted at this point: disposerCadres needs all the frames of a page at once to work
        // out its rows and columns.
        places[c.page - 1].emplace_back(g, placeCadre(c.numero));
        auto* grille = new QGridLayout(g);
        grille->setContentsMargins(6, 2, 6, 2);
        grille->setHorizontalSpacing(4);
        grille->setVerticalSpacing(1);
        grille->setAlignment(Qt::AlignTop);
        cadres_[c.numero] = g;
        grilles[c.numero] = grille;
    }
    for (int i = 0; i < 5; ++i)
        disposerCadres(*pages[i], places[i]);
    // Controls are made frame by frame (in the order above), each frame's in
    // table order.
    for (const Cadre& cadre : cadres()) {
        // The lambdas and parObjet_ below keep the address of the table entry c, so table() must
        // return storage that outlives the window.
        QGroupBox* g = cadres_[cadre.numero];
        QGridLayout* grille = grilles[cadre.numero];
        for (const Controle& c : table()) {
            if (c.cadre != cadre.numero)
                continue;
            const QString nom = U(c.nom);
            int col = c.colonne;
            if (c.etiquette) {
                auto* l = new QLabel(g);
                l->setObjectName(U(c.etiquette));
                if (c.legende)
                    l->setText(U(c.legende));
                grille->addWidget(l, c.rangee, col++);
                controles_.insert(l->objectName(), l);
            }
            QWidget* w = nullptr;
            switch (c.genre) {
            case Genre::Case: {
                auto* b = new QCheckBox(g);
                // clicked, unlike toggled, is not emitted by setChecked. remplir and the mutual
                // exclusion in cliquer can therefore tick boxes without coming back into cliquer.
                connect(b, &QCheckBox::clicked, this, [this, &c] { cliquer(c); });
                w = b;
                break;
            }
            case Genre::Texte:
            case Genre::Nombre:
            case Genre::Fichier:
            case Genre::Dossier: {
                // textChanged also fires on setText. For entries marked Change, filling the box
                // from remplir, montrerTexte or a picker therefore runs appliquer as well.
                auto* t = new QLineEdit(g);
                if (c.quand & Change)
                    connect(t, &QLineEdit::textChanged, this, [this, &c] { appliquer(c); });
                connect(t, &QLineEdit::returnPressed, this, [this, &c] { quitter(c); });
                t->installEventFilter(this);
                w = t;
                break;
            }
            case Genre::Liste: {
                auto* b = new QComboBox(g);
                // The box accepts free text, which NoInsert keeps out of the list on Enter. Focus
                // events may come from the box or from its inner line edit, so both are filtered
                // and both lead to the same entry in parObjet_.
                b->setEditable(true);
                b->setInsertPolicy(QComboBox::NoInsert);
                b->installEventFilter(this);
                b->lineEdit()->installEventFilter(this);
                parObjet_.insert(b->lineEdit(), &c);
                connect(b->lineEdit(), &QLineEdit::returnPressed, this, [this, &c] { quitter(c); });
                // A language picked from the list applies on the pick, as
                // the user expects, not only when the box is left.
                if (U(c.nom) == QLatin1String("ComboLangue"))
                    connect(b, &QComboBox::activated, this, [this, &c] { quitter(c); });
                // Fixed lists (the text lists are filled by Libelles).
                if (c.liste && c.liste[0] != '#')
                    b->addItems(U(c.liste).split(QLatin1Char('|')));
                w = b;
                break;
            }
            case Genre::Couleur: {
                auto* p = new QLabel(g);
                // A label does not fill its background by default; without this the colour given
                // by peindre would not show.
                p->setAutoFillBackground(true);
                p->setFrameShape(QFrame::Panel);
                p->setFrameShadow(QFrame::Sunken);
                p->setMinimumWidth(40);
                w = p;
                break;
            }
            }
            w->setObjectName(nom);
            if (c.bulleFixe)
                w->setToolTip(U(c.bulleFixe));
            grille->addWidget(w, c.rangee, col, 1, c.portee);
            col += c.portee;
            controles_.insert(nom, w);
            parObjet_.insert(w, &c);
            // A browse button on an entry that is neither a file nor a folder is taken to be a
            // colour picker.
            if (c.bouton) {
                auto* b = new QPushButton(QStringLiteral("..."), g);
                b->setObjectName(U(c.bouton));
                b->setFixedWidth(28);
                grille->addWidget(b, c.rangee, col++);
                controles_.insert(b->objectName(), b);
                if (c.genre == Genre::Fichier)
                    connect(b, &QPushButton::clicked, this, [this, &c] { choisirFichier(c); });
                else if (c.genre == Genre::Dossier)
                    connect(b, &QPushButton::clicked, this, [this, &c] { choisirDossier(c); });
                else
                    connect(b, &QPushButton::clicked, this, [this, &c] { choisirCouleur(c); });
            }
            if (c.recharge) {
                auto* b = new QToolButton(g);
                b->setObjectName(U(c.recharge));
                b->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
                // Lets a click take the focus, which a tool button does not do by default. The
                // path box then loses it first, and quitter can apply what was typed before the
                // reload reads the setting.
                b->setFocusPolicy(Qt::StrongFocus);
                grille->addWidget(b, c.rangee, col++);
                controles_.insert(b->objectName(), b);
                // Told apart by object name: a name other than the two tested here is wired to the
                // translation reload.
                const QString r = b->objectName();
                if (r == QLatin1String("CommandReloadPlug"))
                    connect(b, &QToolButton::clicked, this, &FormOption::relirePlugList);
                else if (r == QLatin1String("CommandReloadMatiere"))
                    connect(b, &QToolButton::clicked, this, &FormOption::relireMatiere);
                else
                    connect(b, &QToolButton::clicked, this, &FormOption::relireTraduction);
            }
        }
        // Rows keep their height; the boxes take the width left.
        for (int col = 0; col < grille->columnCount(); ++col)
            grille->setColumnStretch(col, 0);
        // The box stands one column to the right of c.colonne when a label precedes it: with a
        // label in column 0, column 1 takes the stretch. Check boxes and swatches leave their
        // column as it is.
        for (const Controle& c : table())
            if (c.cadre == cadre.numero && c.genre != Genre::Case && c.genre != Genre::Couleur)
                grille->setColumnStretch(c.colonne + (c.etiquette ? 1 : 0), 1);
    }
}

void FormOption::charger()
{
    // The window opens on the general page.
    TabStripOptions->setCurrentIndex(0);
    // Must come before remplir: it fills the translated lists, and remplir compares stored indexes
    // with the number of entries. On an empty list each index would be out of range and the box
    // would stay blank.
    Libelles();
    for (const Controle& c : table())
        remplir(c);
}

// Sets the texts that depend on the language and leaves the settings alone, so it can run again on
// an open window. changeEvent calls it for that.
void FormOption::Libelles()
{
    setWindowTitle(T(4035));
    for (int i = 0; i < 5; ++i) {
        TabStripOptions->setTabText(i, T(Onglets[i].texte));
        TabStripOptions->setTabToolTip(i, T(Onglets[i].bulle));
    }
    for (const Cadre& c : cadres())
        if (c.texte)
            cadres_[c.numero]->setTitle(T(c.texte));
    for (const Controle& c : table()) {
        QWidget* w = controle(U(c.nom));
        if (auto* b = qobject_cast<QCheckBox*>(w))
            b->setText(T(c.texte));
        else if (c.etiquette && c.texte)
            controle<QLabel>(U(c.etiquette))->setText(T(c.texte));
        // Replaces the fixed tooltip set by creer, but only where the entry has a translated one.
        if (c.bulle)
            w->setToolTip(T(c.bulle));
        if (c.bouton) {
            QWidget* b = controle(U(c.bouton));
            b->setToolTip(c.bulleBouton ? T(c.bulleBouton) : QString());
            // The button shows nothing but dots, so it is named after the label of its box, or
            // after the control when there is no label text.
            b->setAccessibleName(c.etiquette && c.texte ? T(c.texte) : U(c.nom));
        }
        if (c.recharge) {
            QWidget* b = controle(U(c.recharge));
            b->setToolTip(T(c.bulleRecharge));
            b->setAccessibleName(T(c.bulleRecharge));
        }
        if (c.liste && c.liste[0] == '#') {
            auto* b = qobject_cast<QComboBox*>(w);
            // clear() wipes the text along with the list, so both index and text are taken first.
            // The index is what finds the chosen entry again, because its wording changes with the
            // language.
            const QString garde = b->currentText();
            const int index = b->currentIndex();
            b->clear();
            // Each entry is a resource number behind one character, dropped by mid(1): "#120|#121"
            // gives the texts 120 and 121.
            for (const QString& e : U(c.liste).split(QLatin1Char('|')))
                b->addItem(T(e.mid(1).toInt()));
            if (index >= 0)
                b->setCurrentIndex(index);
            else
                b->setEditText(garde);
        }
    }
    controle<QPushButton>(QStringLiteral("CommandFermer"))->setText(T(14016));
    // The PowerMill unit label stands left of its check box.
    controle<QLabel>(QStringLiteral("LabelFormatImportationPowerMill"))->setText(T(4113));
    ajusterTaille();
}

// The window keeps a fixed size: the design size, or more where the
// current texts need it (the size is taken again after a language switch).
void FormOption::ajusterTaille()
{
    // Brings the layout up to date with the captions just set; the minimum size read below could
    // otherwise still be that of the old texts.
    layout()->activate();
    const QSize dessin(twips::enPixels(LargeurClient), twips::enPixels(HauteurClient));
    // expandedTo takes the larger width and the larger height separately, so long captions can
    // widen the window without making it taller.
    setFixedSize(dessin.expandedTo(layout()->totalMinimumSize()).expandedTo(sizeHint()));
}

// Shows a setting in its control.
void FormOption::remplir(const Controle& c)
{
    QWidget* w = controle(U(c.nom));
    const QString nom = U(c.nom);
    switch (c.genre) {
    case Genre::Case:
        qobject_cast<QCheckBox*>(w)->setChecked(reglageEntier(c.reglage) != 0);
        break;
    case Genre::Texte:
    case Genre::Nombre:
    case Genre::Fichier:
    case Genre::Dossier:
        qobject_cast<QLineEdit*>(w)->setText(reglageTexte(c.reglage));
        break;
    case Genre::Couleur:
        peindre(w, reglageEntier(c.reglage));
        break;
    case Genre::Liste: {
        auto* b = qobject_cast<QComboBox*>(w);
        // The language list pairs a number with a name, so it does not go through the index rules
        // below. A number not listed here gives an empty text and a box with nothing chosen.
        if (nom == QLatin1String("ComboLangue")) {
            // Every language is offered, the one in force shown chosen.
            const int id = settings().MYLangId;
            const QString texte = id == 1033   ? QStringLiteral("English US")
                                  : id == 1036 ? U("Français")
                                  : id == 1031 ? QStringLiteral("German")
                                  : id == 1096 ? QStringLiteral("Debug Menu")
                                               : QString();
            // Refilling does not switch the language: activated is emitted for a user's pick, not
            // for setCurrentIndex.
            b->clear();
            b->addItems(U(c.liste).split(QLatin1Char('|')));
            const int i = b->findText(texte);
            b->setCurrentIndex(i);
            if (i < 0)
                b->setEditText(texte);
            break;
        }
        int index = -1;
        // Texte and Nombre show the stored value itself, even if the list lacks it. The others
        // store a position: with IndexPlus1 a setting of 3 selects entry 2, and 0 selects none.
        switch (c.lecture) {
        case Lecture::Texte:
        case Lecture::Nombre:
            b->setCurrentIndex(-1);
            b->setEditText(reglageTexte(c.reglage));
            return;
        case Lecture::IndexPlus1: index = reglageEntier(c.reglage) - 1; break;
        case Lecture::Index:
        case Lecture::IndexOuGarde: index = reglageEntier(c.reglage); break;
        }
        // An index beyond the list shows the last entry for the WorkNC
        // version and nothing for the other lists.
        if (index >= b->count())
            index = nom == QLatin1String("ComboVersionWNC") ? b->count() - 1 : -1;
        // Blank box for a negative index. This is also how a -1 or, with IndexPlus1, a 0 reads
        // back after appliquer stored a text that was not in the list.
        b->setCurrentIndex(index < 0 ? -1 : index);
        if (index < 0)
            b->setEditText(QString());
        break;
    }
    }
    // This box makes sense only with ExportAllOccurence on; cliquer keeps the two in step after
    // the window has opened.
    if (nom == QLatin1String("CheckExportFullParamStructure"))
        w->setEnabled(settings().ExportAllOccurence);
}

// Text of a line edit or combo box; empty for a check box or a swatch.
QString FormOption::texteDe(const Controle& c) const
{
    QWidget* w = controle(U(c.nom));
    if (auto* t = qobject_cast<QLineEdit*>(w))
        return t->text();
    if (auto* b = qobject_cast<QComboBox*>(w))
        return b->currentText();
    return {};
}

void FormOption::montrerTexte(const Controle& c, const QString& texte)
{
    QWidget* w = controle(U(c.nom));
    if (auto* t = qobject_cast<QLineEdit*>(w))
        t->setText(texte);
    else if (auto* b = qobject_cast<QComboBox*>(w))
        b->setEditText(texte);
}

// ---- Applying ----

void FormOption::appliquer(const Controle& c)
{
    QWidget* w = controle(U(c.nom));
    switch (c.genre) {
    case Genre::Case:
        ecrireEntier(c.reglage, qobject_cast<QCheckBox*>(w)->isChecked() ? 1 : 0);
        break;
    case Genre::Texte:
    case Genre::Fichier:
    case Genre::Dossier:
        ecrireTexte(c.reglage, texteDe(c));
        break;
    case Genre::Nombre:
        ecrireNombre(c.reglage, texteDe(c));
        break;
    case Genre::Couleur:
        ecrireEntier(c.reglage, w->property("oleColour").toInt());
        break;
    case Genre::Liste: {
        auto* b = qobject_cast<QComboBox*>(w);
        const int index = indexListe(b);
        // Typed text that matches no entry has index -1: Index stores -1, IndexPlus1 stores 0, and
        // IndexOuGarde leaves the setting as it was.
        switch (c.lecture) {
        case Lecture::Texte: ecrireTexte(c.reglage, b->currentText()); break;
        case Lecture::Nombre: ecrireNombre(c.reglage, b->currentText()); break;
        case Lecture::Index: ecrireEntier(c.reglage, index); break;
        case Lecture::IndexPlus1: ecrireEntier(c.reglage, index + 1); break;
        case Lecture::IndexOuGarde:
            if (index >= 0)
                ecrireEntier(c.reglage, index);
            break;
        }
        break;
    }
    }
}

void FormOption::quitter(const QString& nom)
{
    // Unknown names are ignored. The name is passed as UTF-8 because some control names carry
    // accents.
    if (const Controle* c = trouver(nom.toUtf8().constData()))
        quitter(*c);
}

void FormOption::quitter(const Controle& c)
{
    // Reached on loss of focus, on Enter and on closing. The controls tested by name follow their
    // own rules and return before the flags in quand are looked at.
    const QString nom = U(c.nom);
    if (nom == QLatin1String("ComboLangue")) {
        changerLangue();
        return;
    }
    if (nom == QLatin1String("Text_LgChampPowerMill")) {
        longueurChampPowerMill();
        return;
    }
    if (nom == QLatin1String("Text_Chemin_Holder") || nom == QLatin1String("Text_ToolLibWnc")) {
        dossierWorkNC(c);
        return;
    }
    // The first flag that matches decides. If the file or folder is not found, the setting keeps
    // its old value while the box goes on showing what was typed.
    if (c.quand & Quitte) {
        appliquer(c);
    } else if (c.quand & QuitteSiFichier) {
        const QString texte = texteDe(c);
        const bool existe = nom == QLatin1String("Text_ProgramTexte") ? programmeExiste(texte)
                                                                        : Fonction::Fichier_Existe(texte);
        if (existe)
            appliquer(c);
    } else if (c.quand & QuitteSiDossier) {
        if (Fonction::Repertoire_Existe(texteDe(c)))
            appliquer(c);
    }
}

void FormOption::cliquer(const Controle& c)
{
    if (!(c.quand & Clic))
        return;
    const QString nom = U(c.nom);
    Settings& s = settings();
    // Read before appliquer overwrites it; it is the only way to tell below whether the click
    // really changed the setting. s refers to the live settings, so reading it after appliquer
    // gives the new values.
    const bool avant = reglageEntier(c.reglage) != 0;
    appliquer(c);
    const bool coche = controle<QCheckBox>(nom)->isChecked();
    if (nom == QLatin1String("CheckAfficheRepertoire")) {
        if (avant != coche)
            Chargement_outil::Remplir_Arbre_Librairie();
    } else if (nom == QLatin1String("CheckVueVertical")) {
        OpenGL::vue().EchelleDefaut = s.VueVertical ? 0.0005f : 0.0014f;
        if (TALLEMO_FRM* f = TALLEMO_FRM::instance())
            f->Form_Resize();
    } else if (nom == QLatin1String("CheckWintoolMirror")) {
        // The mirror and the cut/no-cut option exclude each other: ticking one clears the other,
        // here and in the next branch. setChecked does not run cliquer, so the other setting has
        // to be cleared by hand.
        if (coche && s.Action_Utilisation_CutNoCut) {
            s.Action_Utilisation_CutNoCut = false;
            controle<QCheckBox>(QStringLiteral("CheckCutNoCut"))->setChecked(false);
        }
    } else if (nom == QLatin1String("CheckCutNoCut")) {
        if (coche && s.Action_Mirror) {
            s.Action_Mirror = false;
            controle<QCheckBox>(QStringLiteral("CheckWintoolMirror"))->setChecked(false);
        }
    } else if (nom == QLatin1String("CheckExportAllOccurence")) {
        controle(QStringLiteral("CheckExportFullParamStructure"))->setEnabled(coche);
    }
}

void FormOption::changerLangue()
{
    const QString texte = controle<QComboBox>(QStringLiteral("ComboLangue"))->currentText();
    // 0 stands for a text that names no known language. The comparison is exact, so a name typed
    // in another case counts as unknown.
    int id = 0;
    if (texte == U("Français"))
        id = 1036;
    else if (texte == QLatin1String("German"))
        id = 1031;
    else if (texte == QLatin1String("English US"))
        id = 1033;
    else if (texte == QLatin1String("Debug Menu"))
        id = 1096;
    TALLEMO_FRM* f = TALLEMO_FRM::instance();
    // The language in force chosen again (the box left after a pick that
    // applied it): nothing changes, and the window is not laid out anew
    // under the button the user is clicking.
    if (id != 0 && id == settings().MYLangId)
        return;
    if (id != 0) {
        // With a main window open the whole switch is left to it. Without one, the setting and the
        // texts are changed here, and the last test finds f null and does nothing.
        if (f) {
            f->changerLangue(id);
            return;
        }
        settings().MYLangId = id;
        Ressource::Charger_Lexique();
    }
    // Any other text: the main window captioned again in the language in force.
    if (f)
        f->Langue();
}

void FormOption::longueurChampPowerMill()
{
    const Controle& c = *trouver("Text_LgChampPowerMill");
    // Keeps the length at 50 or more: 60 is applied, while 49 or a text read as less than 50 puts
    // 50 in both the box and the setting. Leaving the box and closing the window both come through
    // here.
    if (vb::Val(texteDe(c)) >= 50) {
        appliquer(c);
    } else {
        montrerTexte(c, QStringLiteral("50"));
        settings().LgChampPowerMill = 50;
    }
}

void FormOption::dossierWorkNC(const Controle& c)
{
    // A folder that is not found changes neither the setting nor the box.
    if (!Fonction::Repertoire_Existe(texteDe(c)))
        return;
    appliquer(c);
    QString v = reglageTexte(c.reglage);
    // Stored with a closing slash, added once: "D:/wnc/lib" becomes "D:/wnc/lib/" in the setting
    // and in the box, and a path that already ends in one stays as it is.
    if (!v.endsWith(QLatin1Char('/'))) {
        v += QLatin1Char('/');
        ecrireTexte(c.reglage, v);
        montrerTexte(c, v);
    }
}

// ---- Pickers ----

void FormOption::choisirFichier(const Controle& c)
{
    const QString nom = U(c.nom);
    const QString actuel = reglageTexte(c.reglage);
    ui::FileRequest r;
    r.title = T(1101);
    r.filter = c.filtre ? T(c.filtre) : QString();
    r.directory = places::programFolder();
    r.fileName = actuel;
    // Compared as UTF-8 because of the accent; read as Latin-1 the literal would not match.
    if (nom == U("Text_Dico_Matière")) {
        r.directory = places::programPath(QStringLiteral("cnf"));
    } else if (nom == QLatin1String("Text_ProgramTexte")) {
        r.title = T(1176);
    } else if (nom == QLatin1String("Text_DatabasePowerMill")) {
        r.title = T(1105);
        r.directory = Fonction::Texte_Avant_Dernier(actuel, QStringLiteral("/"));
    }
    const QString choisi = ui::current().openFileName(r);
    // A cancelled dialog changes nothing.
    if (choisi.isEmpty())
        return;
    // Written straight to the setting, without waiting for the box to be left, and before the box
    // so that the two agree whatever the box's own signals do.
    ecrireTexte(c.reglage, choisi);
    montrerTexte(c, choisi);
}

void FormOption::choisirDossier(const Controle& c)
{
    QString titre = c.etiquette ? controle<QLabel>(U(c.etiquette))->text() : QString();
    QString chemin = ui::current().folderName(titre, texteDe(c));
    // "D:/wnc//" becomes "D:/wnc". One character is kept at least, so that "/" alone survives to
    // be recognised as the root just below.
    while (chemin.size() > 1 && chemin.endsWith(QLatin1Char('/')))
        chemin.chop(1);
    // An empty answer and a root folder end the same way: a message, with the box and the setting
    // unchanged.
    if (chemin.isEmpty() || QDir(chemin).isRoot()) {
        ui::msgBox(T(1601));
        return;
    }
    // Forme::A stores the path without a closing slash, and at once.
    if (c.forme == Forme::A) {
        ecrireTexte(c.reglage, chemin);
        montrerTexte(c, chemin);
        return;
    }
    // Only the box is filled here. Its setting follows at the moments named in quand: at once
    // through textChanged for an entry marked Change, otherwise when the box is left or the window
    // closed.
    montrerTexte(c, chemin + QLatin1Char('/'));
    if (U(c.nom) == QLatin1String("Text_ToolLibWnc"))
        montrerTexte(*trouver("Text_Niveau"), chemin + QLatin1Char('/'));
}

void FormOption::choisirCouleur(const Controle& c)
{
    QWidget* pastille = controle(U(c.nom));
    int ole = pastille->property("oleColour").toInt();
    const bool choisi = choixCouleur ? choixCouleur(ole) : choixCouleurQt(ole);
    if (!choisi)
        return;
    // Paint first: appliquer takes the colour from the property that peindre sets.
    peindre(pastille, ole);
    appliquer(c);
}

// ---- Reload buttons ----

void FormOption::relirePlugList()
{
    // Reads the file named in the setting, not the text in the box. A result of 0 brings up a
    // message; otherwise the reload is silent.
    if (LECTURE_PLUGLIST_V33::Lecture_PlugList(settings().Fichier_PlugList) == 0)
        ui::msgBox(T(4301));
}

void FormOption::relireTraduction()
{
    Traduction::Lecture_Traduction(settings().Fichier_Traduction);
    const QString crlf = QStringLiteral("\r\n");
    ui::msgBox(T(4302) + crlf + QString::number(Traduction::TraductionFolder().count()) + T(4303) + crlf +
               QString::number(Traduction::TraductionOutil().count()) + T(4304) + crlf +
               QString::number(Traduction::TraductionComposant().count()) + T(4305));
}

void FormOption::relireMatiere()
{
    // Asks first, and does nothing unless the answer is Yes.
    if (ui::msgBox(T(9019), ui::Buttons::YesNo, ui::Icon::Question, T(9020)) == ui::Answer::Yes)
        Module_Gestion_Parametres::Lecture_Base_Matiere(settings().Fichier_Matiere);
}

// ---- Events ----

bool FormOption::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(event);
        // The list of a combo box opening is not leaving it; nor is focus
        // moving between a combo box and its own text.
        if (fe->reason() != Qt::PopupFocusReason && fe->reason() != Qt::ActiveWindowFocusReason) {
            // Only boxes registered in parObjet_ count. Switching to another window has been ruled
            // out above, so half-typed text is not applied just because the user looks elsewhere.
            const Controle* c = parObjet_.value(watched, nullptr);
            QWidget* w = controle(c ? U(c->nom) : QString());
            // Qt has already moved the focus when FocusOut is delivered, so this is the widget
            // that receives it, or null.
            QWidget* suivant = QApplication::focusWidget();
            const bool resteDedans = w && suivant && (suivant == w || w->isAncestorOf(suivant));
            // While the window closes, closeEvent has already applied the box being edited;
            // without fermeture_ the loss of focus could apply it a second time.
            if (c && !resteDedans && !fermeture_)
                quitter(*c);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FormOption::changeEvent(QEvent* event)
{
    // The test on TabStripOptions covers an event that arrives before creer has made the tabs.
    if (event->type() == QEvent::LanguageChange && TabStripOptions)
        Libelles();
    QWidget::changeEvent(event);
}

void FormOption::closeEvent(QCloseEvent* event)
{
    // Set before anything else, so that focus moving during the steps below does not reach quitter
    // through eventFilter.
    fermeture_ = true;
    // The box being edited is left first, as when the user moves out of it,
    // so that what was just typed is not lost.
    if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) {
        const Controle* c = parObjet_.value(f, nullptr);
        // The focus may rest on an inner widget of a control, so its parent is tried as well.
        if (!c && f->parentWidget())
            c = parObjet_.value(f->parentWidget(), nullptr);
        if (c)
            quitter(*c);
    }
    // Entries marked Fermeture are written as shown, whether or not they were edited, and without
    // the existence tests of quitter. The PowerMill length keeps its minimum.
    for (const Controle& c : table()) {
        if (!(c.quand & Fermeture))
            continue;
        if (U(c.nom) == QLatin1String("Text_LgChampPowerMill"))
            longueurChampPowerMill();
        else
            appliquer(c);
    }
    // Comes after all the writes above, so that the last edits are part of what is saved.
    Commun::Ecriture_Config_Registre();
    // Asked for again before the deferred deletion: a new window, loaded
    // from the settings as they are now.
    if (fenetreOuverte == this)
        fenetreOuverte = nullptr;
    event->accept();
}
