#pragma once
// Text routines of the shared module Commun (its settings catalogue lives in
// core/commun.h).

#include <QString>

namespace Commun {

// Field `numero` (from 1) of a line cut at a one-character separator. A
// separator between quotes (the straight double quote and the typographic
// “ ” toggle an inside-quotes flag, opening and closing alike) does not cut.
// The field is returned unchanged: its quotes stay, blanks are not trimmed.
// An empty line, field 0, or a field beyond the last gives "".
QString Extraire_Champ(const QString& ligne, qint16 numero, const QString& separateur);

} // namespace Commun
