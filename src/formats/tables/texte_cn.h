#pragma once
// Texts put into an NC program (tool names in MSG(...), TOOL_NAME="...",
// T="...", comment lines): a double quote would close the string early and a
// control character (a line end above all) would start a new block, so a
// name could alter the program the control runs.

#include <QString>

namespace TexteCN {

// The text without double quotes and control characters; *change (when
// given) tells whether anything was dropped.
QString Nettoie_Texte_CN(const QString& s, bool* change);

} // namespace TexteCN
