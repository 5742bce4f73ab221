#pragma once
// The pictures of the image list that the library tree, the detail tree and
// the assembly tree share (ImageListTOOL). Every picture is painted here from
// a table of shapes and colours, so the program carries no image files: a
// cutter is drawn as its silhouette (shank above, cutting part below), an
// assembly as a holder with its cutter, a component by its class, a pocket as
// a coloured disc with its letter.

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace Icones {

// The image list's keys in their order (104 keys).
const QStringList& clesImageList();
// Whether a key is one of the list.
bool existe(const QString& cle);
// The key that is drawn for a key: the key itself when listed; otherwise the
// generic picture of its family ("Comp_X" -> "Comp", "Tool_X" -> "Tool",
// "Assm_X" -> "Assm") or "File". The builders never stop on an unknown key.
QString cleAffichee(const QString& cle);
// The picture of a key at a size in pixels (square, transparent background).
QImage image(const QString& cle, int taille = 16);
// The icon of a key (16 and 32 pixel forms), cached.
QIcon icone(const QString& cle);

} // namespace Icones
