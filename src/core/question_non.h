#pragma once
// Questions whose Yes would replace or delete something (a file, an element,
// a contour): their No button is the default, so that a stray Return keeps
// what is there.

#include "core/userinterface.h"

namespace ui {

Answer questionNonParDefaut(const QString& text, Buttons b, Icon i = Icon::None, const QString& title = QString());
// True while such a question is asked: the interfaces make No the default.
bool nonParDefaut();

} // namespace ui
