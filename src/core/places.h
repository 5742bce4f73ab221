#pragma once
// Where the program keeps its files: the program folder (error log, default
// library, lexicon, temporary files, the copied cnf/ folder), the registry
// store, the shipped cnf/ folder, and case-insensitive file look-up.

#include <QString>

namespace places {

// $TALLEMO_HOME, else $XDG_DATA_HOME/tallemo (default ~/.local/share/tallemo).
// Without a trailing "/".
QString programFolder();
// $TALLEMO_REGISTRY, else $XDG_CONFIG_HOME/tallemo/registry.ini.
QString registryFile();
// The cnf/ folder shipped with the program: beside the executable, else
// <prefix>/share/tallemo/cnf. Empty when neither exists.
QString shippedCnfFolder();
// programFolder() + "/cnf/" + name (name may be empty: the folder itself, with "/").
QString cnfPath(const QString& name = QString());
// programFolder() + "/" + name.
QString programPath(const QString& name);

// Creates the program folder and, when it has no cnf/, copies the shipped one
// there (files only missing ones; nothing is overwritten). Returns false when
// the folder cannot be created.
bool ensureProgramFolder();

// Forget the cached folders (tests change the environment between cases).
void reset();

// Finds an existing file or folder whose path matches `path` ignoring case,
// component by component ("\" and "/" both separate). Returns the real path, or
// an empty string when nothing matches. An exact match is preferred.
QString findCaseInsensitive(const QString& path);
// Same, for `name` (which may hold sub-folders) inside `directory`.
QString findCaseInsensitive(const QString& directory, const QString& name);

} // namespace places
