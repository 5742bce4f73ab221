#pragma once
// A writer that looks at its own lines (the line writer of the library
// files) refuses a number that is not finite before its bytes reach the
// checked save routine. It notes its refusal here, named with the file and
// the line, so that the box of the command that wrote (an export, a save)
// says it as it says the routine's own (textlines::takeRefusedNumber).

#include <QString>

namespace textlines {

void noteRefusedNumber(const QString& message);

} // namespace textlines
