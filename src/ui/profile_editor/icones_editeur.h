#pragma once
// The pictures of the profile editor's buttons, drawn here: each is named
// after its control ("optCommand3", "cmdZoomIn", ...). An unknown name gives
// a picture of a plain frame.

#include <QIcon>
#include <QString>

namespace IconesEditeur {

QIcon icone(const QString& controle);
// The hand pointer of the "Translation" command.
QCursor curseurMain();

} // namespace IconesEditeur
