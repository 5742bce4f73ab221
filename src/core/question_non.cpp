#include "core/question_non.h"

namespace ui {

namespace {
bool& drapeau()
{
    static bool d = false;
    return d;
}
} // namespace

Answer questionNonParDefaut(const QString& text, Buttons b, Icon i, const QString& title)
{
    const bool avant = drapeau();
    drapeau() = true;
    struct Retour {
        bool valeur;
        ~Retour() { drapeau() = valeur; }
    } retour{avant};
    return current().messageBox(text, b, i, title);
}

bool nonParDefaut() { return drapeau(); }

} // namespace ui
