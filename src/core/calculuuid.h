#pragma once
// New globally unique identifiers as text.

#include <QString>

namespace CalculUUID {

// A new random identifier in its registry form, lower case, with double
// quotes in place of the braces: "\"xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx\""
// (38 characters).
QString Nouveau_UUID();

} // namespace CalculUUID
