#pragma once
// The product name the program's own files carry, defined beside
// VersionProgramme() in version.cpp. Kept out of version.h, which nearly
// every source includes.

#include <QString>

// "TALLEMO" until the start-up sets the application's name.
QString& NomProduit();
