#pragma once
// Work started from the event loop (a scripted step, the refresh after a
// change, a tree rebuilt after a rename) waits until no command runs.
//
// A command lets events run while it works (a status message, a progress
// count): the window repaints and user input is eaten meanwhile, but timers
// and posted calls would still run there, in the middle of the command, and
// could change the library under it. A modal box of a command is another
// such place. Work queued through Lancer runs only from the event loop once
// the command has returned, in the order it was queued.

#include <QObject>
#include <functional>

namespace ApresCommande {

// Whether a command is running: events are being let run inside one, or a
// modal dialog is open.
bool Commande_En_Cours();
// Runs `f` once no command runs (at once from the event loop when none
// does); never when `contexte` is gone by then. `malgreDialogue`: a modal
// dialog does not hold it back (only events let run inside a command do).
void Lancer(QObject* contexte, std::function<void()> f, bool malgreDialogue = false);

// Events let run inside a command: InterfaceQt counts them here.
struct Evenements {
    Evenements();
    ~Evenements();
    Evenements(const Evenements&) = delete;
    Evenements& operator=(const Evenements&) = delete;
};
bool Evenements_En_Cours();

} // namespace ApresCommande
