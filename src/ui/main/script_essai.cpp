#include "ui/main/script_essai.h"

#include "ui/main/apres_commande.h"
#include "ui/main/tallemo_frm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <deque>

namespace ScriptEssai {

namespace {

struct Etape {
    QString verbe;
    QString argument;
};

struct Etat {
    bool actif = false;
    std::deque<Etape> etapes;
};

Etat& etat()
{
    static Etat e;
    return e;
}

void ecrire(const QString& ligne)
{
    std::fprintf(stderr, "%s\n", ligne.toUtf8().constData());
    std::fflush(stderr);
}

[[noreturn]] void arreter(const QString& raison)
{
    ecrire(QStringLiteral("script: ") + raison);
    std::_Exit(3);
}

QString uneLigne(QString texte)
{
    texte.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
    texte.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return texte;
}

bool splashVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen)
            return true;
    return false;
}

QMessageBox::StandardButton bouton(const QString& nom)
{
    if (nom.compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0)
        return QMessageBox::Yes;
    if (nom.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0)
        return QMessageBox::No;
    if (nom.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0)
        return QMessageBox::Cancel;
    return QMessageBox::Ok;
}

// Answers each message box as it is shown.
class Repondeur : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        auto* box = qobject_cast<QMessageBox*>(o);
        if (!box || box->property("scriptVu").toBool())
            return false;
        box->setProperty("scriptVu", true);
        ecrire(QStringLiteral("box: ") + box->windowTitle() + QStringLiteral(" | ") + uneLigne(box->text()) +
               (splashVisible() ? QStringLiteral(" [behind splash]") : QString()));
        auto& etapes = etat().etapes;
        if (etapes.empty() || etapes.front().verbe != QLatin1String("answer"))
            arreter(QStringLiteral("no answer for the box"));
        const QString reponse = etapes.front().argument;
        etapes.pop_front();
        QPointer<QMessageBox> garde(box);
        QTimer::singleShot(0, box, [garde, reponse] {
            if (!garde)
                return;
            QAbstractButton* b = garde->button(bouton(reponse));
            if (!b)
                arreter(QStringLiteral("the box has no button ") + reponse);
            b->click();
        });
        return false;
    }
};

void suivante(QPointer<TALLEMO_FRM> fenetre);

// The next step runs as a user's next command would: once the one before
// has returned, never inside the events it lets run or a box it shows.
void suivre(QPointer<TALLEMO_FRM> fenetre)
{
    if (fenetre)
        ApresCommande::Lancer(fenetre.data(), [fenetre] { suivante(fenetre); });
}

void suivante(QPointer<TALLEMO_FRM> fenetre)
{
    if (!fenetre)
        return;
    auto& etapes = etat().etapes;
    if (etapes.empty()) {
        fenetre->close();
        return;
    }
    const Etape e = etapes.front();
    if (e.verbe == QLatin1String("answer") || e.verbe == QLatin1String("file"))
        arreter(QStringLiteral("nothing asked for: ") + e.verbe + QLatin1Char(' ') + e.argument);
    etapes.pop_front();
    if (e.verbe == QLatin1String("menu")) {
        QAction* a = fenetre->action(e.argument);
        if (!a || !a->isEnabled())
            arreter(QStringLiteral("no enabled menu entry ") + e.argument);
        ecrire(QStringLiteral("menu: ") + e.argument);
        a->trigger();
    } else if (e.verbe == QLatin1String("close")) {
        ecrire(QStringLiteral("close"));
        if (fenetre->close())
            return;
    } else {
        arreter(QStringLiteral("unknown step ") + e.verbe);
    }
    suivre(fenetre);
}

} // namespace

bool Installer()
{
    const QString chemin = qEnvironmentVariable("TALLEMO_TEST_SCRIPT");
    if (chemin.isEmpty())
        return false;
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        arreter(QStringLiteral("cannot read ") + chemin);
    Etat& e = etat();
    for (const QString& brut : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString ligne = brut.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#')))
            continue;
        const int blanc = ligne.indexOf(QLatin1Char(' '));
        e.etapes.push_back(blanc < 0 ? Etape{ligne, QString()}
                                     : Etape{ligne.left(blanc), ligne.mid(blanc + 1).trimmed()});
    }
    e.actif = true;
    qApp->installEventFilter(new Repondeur(qApp));
    return true;
}

bool Actif() { return etat().actif; }

QString Fichier(const QString& titre)
{
    auto& etapes = etat().etapes;
    ecrire(QStringLiteral("dialog: ") + titre);
    if (etapes.empty() || etapes.front().verbe != QLatin1String("file"))
        arreter(QStringLiteral("no file for the dialog"));
    const QString chemin = etapes.front().argument;
    etapes.pop_front();
    return chemin;
}

void Demarrer(TALLEMO_FRM& fenetre)
{
    if (!Actif())
        return;
    suivre(QPointer<TALLEMO_FRM>(&fenetre));
}

} // namespace ScriptEssai
