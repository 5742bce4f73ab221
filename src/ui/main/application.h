#pragma once
// The program's application object. An event whose handling runs out of
// memory outside any command (a paint of a tree of a million nodes, a
// refresh posted after a read) would end the program through Qt, which does
// not let an exception leave an event handler: the event is dropped, the
// user is told, and the program goes on with what it holds.

#include <QApplication>

#include <new>

class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinataire, QEvent* evenement) override;
};

namespace Memoire {

// The memory that ran out, on the status line (and the error log) at once,
// and in one box shown from the event loop: failures that follow while that
// box is waiting or open are not boxed again (a paint that fails would
// otherwise open a box at each repaint).
void Signaler_Epuisee();

// Runs `traiter` (the handling of one event); a failed allocation in it is
// told (Signaler_Epuisee) and gives false, as for an event not handled.
template <typename F>
bool Traiter_Evenement(F&& traiter)
{
    try {
        return traiter();
    } catch (const std::bad_alloc&) {
        Signaler_Epuisee();
        return false;
    }
}

} // namespace Memoire
