#pragma once
// The program's own version, as the build set it.

#include <QString>

// The program's version, major and minor joined by a point ("2.0"). It comes
// from the build, so it is the same with or without an application object.
QString VersionProgramme();
