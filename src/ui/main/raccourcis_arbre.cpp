#include "ui/main/raccourcis_arbre.h"

#include "ui/main/arbrecles.h"
#include "ui/main/tallemo_frm.h"
#include "ui/panels/selection_arbre.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>

namespace RaccourcisArbre {

namespace {

enum Touche { Renommer, Supprimer, Copier, Couper, Coller, NbTouches };

const QKeySequence& sequence(int t)
{
    static const QKeySequence s[NbTouches] = {
        QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_C),
        QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_V)};
    return s[t];
}

// The commands of each kind of node, in the order of Touche (nullptr: none).
struct Commandes {
    const char* noms[NbTouches];
};
const Commandes Element = {{"mnuEditionElement(1)", "mnuEditionElement(6)", "mnuEditionElement(3)",
                            "mnuEditionElement(2)", nullptr}};
const Commandes Dossier = {
    {"mnuRenomerFolder", "MnuDeleteFolder", "mnuCopierFolder", "mnuCouperFolder", "mnuCollerFolder"}};
const Commandes Racine = {{"mnuRenommerRacine", nullptr, nullptr, nullptr, "mnuCollerRacine"}};
const Commandes Groupe = {{nullptr, nullptr, nullptr, nullptr, "mnuCollerRacine"}};
const Commandes Poche = {{nullptr, "mnuSupprimerTset", "mnuCopierTset", "mnuCouperTset", "mnuCollerTset"}};

const Commandes* commandes(const QString& cle)
{
    if (cle.isEmpty())
        return nullptr;
    const QString type = SelectionArbre::typeNoeud(cle);
    if (type == QLatin1String("Comp") || type == QLatin1String("Outil") || type == QLatin1String("Assm"))
        return &Element;
    if (type == QLatin1String("Tset"))
        return &Poche;
    if (cle == QLatin1String("LIB"))
        return &Racine;
    if (cle == QLatin1String("LIB_TSET"))
        return nullptr;
    if (type == QLatin1String("LIB"))
        return &Groupe;
    return SelectionArbre::estDossier(cle) ? &Dossier : nullptr;
}

// The window is looked up at each key rather than kept: the tree still gets
// events (activation changes) while the window is torn down, when its own
// part is already gone and a kept pointer to it would name a dead object.
class Clavier : public QObject {
public:
    explicit Clavier(QWidget* arbre) : QObject(arbre) {}

    bool eventFilter(QObject* cible, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride)
            return false;
        auto* arbre = qobject_cast<QWidget*>(cible);
        auto* f = arbre ? qobject_cast<TALLEMO_FRM*>(arbre->window()) : nullptr;
        if (!f)
            return false;
        auto* k = static_cast<QKeyEvent*>(ev);
        const QString nom = Commande(ArbreCles::cle(f->TreeViewTOOL->currentItem()),
                                     QKeySequence(k->keyCombination()));
        if (nom.isEmpty())
            return false;
        // Taken from any shortcut of the window, and from the tree's own
        // copy of the node's text.
        ev->accept();
        if (ev->type() == QEvent::ShortcutOverride)
            return false;
        QAction* a = f->action(nom);
        if (a && a->isEnabled() && a->isVisible())
            a->trigger();
        return true;
    }
};

} // namespace

QString Commande(const QString& cleNoeud, const QKeySequence& touche)
{
    const Commandes* c = commandes(cleNoeud);
    if (!c)
        return QString();
    for (int t = 0; t < NbTouches; ++t)
        if (touche == sequence(t) && c->noms[t])
            return QString::fromLatin1(c->noms[t]);
    return QString();
}

void Connecter(TALLEMO_FRM& f)
{
    // The keys are shown in the menus; they act through the tree alone, so
    // that they never reach a text box or another window.
    for (const Commandes* c : {&Element, &Dossier, &Racine, &Poche})
        for (int t = 0; t < NbTouches; ++t)
            if (c->noms[t])
                if (QAction* a = f.action(QString::fromLatin1(c->noms[t]))) {
                    a->setShortcut(sequence(t));
                    a->setShortcutContext(Qt::WidgetShortcut);
                }
    f.TreeViewTOOL->installEventFilter(new Clavier(f.TreeViewTOOL));
}

} // namespace RaccourcisArbre
