#include "ui/main/apres_commande.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace ApresCommande {

namespace {

int& profondeur()
{
    static int p = 0;
    return p;
}

struct Tache {
    QPointer<QObject> contexte;
    std::function<void()> f;
    bool malgreDialogue = false;
};

struct File {
    std::deque<Tache> taches;
    bool prevue = false;
};

File& file()
{
    static File f;
    return f;
}

bool bloquee(const Tache& t)
{
    return Evenements_En_Cours() || (!t.malgreDialogue && QApplication::activeModalWidget() != nullptr);
}

void prevoir(int delai);

void distribuer()
{
    File& q = file();
    q.prevue = false;
    while (!q.taches.empty() && !q.taches.front().contexte)
        q.taches.pop_front();
    if (q.taches.empty())
        return;
    if (bloquee(q.taches.front())) {
        // Inside events let run the call comes back on the next of them or
        // once the command returns; a modal dialog may stay open for long, so
        // its loop is not kept busy.
        prevoir(Evenements_En_Cours() ? 0 : 20);
        return;
    }
    Tache t = std::move(q.taches.front());
    q.taches.pop_front();
    if (!q.taches.empty())
        prevoir(0);
    t.f();
}

void prevoir(int delai)
{
    File& q = file();
    if (q.prevue || !QCoreApplication::instance())
        return;
    q.prevue = true;
    QTimer::singleShot(delai, QCoreApplication::instance(), distribuer);
}

} // namespace

Evenements::Evenements() { ++profondeur(); }
Evenements::~Evenements() { --profondeur(); }
bool Evenements_En_Cours() { return profondeur() > 0; }

bool Commande_En_Cours() { return Evenements_En_Cours() || QApplication::activeModalWidget() != nullptr; }

void Lancer(QObject* contexte, std::function<void()> f, bool malgreDialogue)
{
    file().taches.push_back({QPointer<QObject>(contexte), std::move(f), malgreDialogue});
    prevoir(0);
}

} // namespace ApresCommande
