/*
 * Switches a window's stay-on-top flag, doing nothing when it already has the wanted value.
 */
#include "ui/main/toujours_dessus.h"

#include <QWidget>

namespace ToujoursDessus {

void Appliquer(QWidget& fenetre, bool dessus)
{
    if (fenetre.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == dessus)
        return;
    // Both are read before the flag change, which would alter them.
    const QRect place = fenetre.geometry();
    const bool visible = fenetre.isVisible();
    fenetre.setWindowFlag(Qt::WindowStaysOnTopHint, dessus);
    fenetre.setGeometry(place);
    if (visible)
        fenetre.show();
}

} // namespace ToujoursDessus
