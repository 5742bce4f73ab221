/*
 * Serves the build's version and one product name callers can replace.
 */
#include "core/version.h"
#include "core/nom_produit.h"

#ifndef TALLEMO_VERSION
#error "TALLEMO_VERSION must be set by the build"
#endif

QString VersionProgramme()
{
    return QStringLiteral(TALLEMO_VERSION);
}

QString& NomProduit()
{
    // Built on first call, so static initialisers can use it.
    static QString nom = QStringLiteral("TALLEMO");
    return nom;
}
