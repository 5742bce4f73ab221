#pragma once
// The gamme file writer: the editor's header boxes and grid as a .gxml file.

#include "gammes/grillegamme.h"

#include <QByteArray>
#include <QString>

namespace ECRITURE_XML_TALLEMO {

// The lines of the file (CR LF, Windows-1252), header and grid as the editor
// holds them; `feuilleXsl` is the stylesheet named on line 3.
QByteArray Texte_Gamme(const QString& feuilleXsl, const GestGammes::EnteteGamme& entete,
                       const GestGammes::GrilleGamme& grille);

// Writes the file through a temporary file (a failure leaves the previous
// file whole). The stylesheet is the setting Fichier_XSL_Gamme. Returns 0
// written, else the number of the error met (75 when the file could not be
// written).
qint16 Ecriture_Gamme(const QString& chemin, const GestGammes::EnteteGamme& entete,
                      const GestGammes::GrilleGamme& grille);

} // namespace ECRITURE_XML_TALLEMO
