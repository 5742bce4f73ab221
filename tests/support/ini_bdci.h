#pragma once

// The shipped BDCI name table put where a fresh program folder has it,
// writable (the import learns new names into it).

#include "formats/tables/lecture_bdci.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testenv {

// The table's path, or "" when it could not be put there.
inline QString installerIniBdci()
{
    const QString ini = LECTURE_BDCI::Chemin_Import_BDCI();
    QDir().mkpath(QFileInfo(ini).path());
    QFile::remove(ini);
    if (!QFile::copy(sourcePath(QStringLiteral("cnf/Import_BDCI.ini")), ini))
        return {};
    QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner);
    return ini;
}

} // namespace testenv
