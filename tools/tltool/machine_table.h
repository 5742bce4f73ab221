#pragma once
// The machine magazine (MagasinCourant) as the magazine readers print it
// after the library dump.

#include <QString>

namespace tltool {

QString machineTable();

} // namespace tltool
