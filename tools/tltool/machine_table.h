#pragma once
// The machine magazine (MagasinCourant) as `read tset` prints it after the
// library; the other readers that fill it print it the same way.

#include <QString>

namespace tltool {
QString machineTable();
}
