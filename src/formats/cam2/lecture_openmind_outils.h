#pragma once
// The element readers of the hyperMILL export: "tool" (a listed cutter with
// its parameters, contours and cutting-data sets), "toolHolder" (a turning
// holder, a listed turning cutter of its own) and "insert" (read, kept
// nowhere). They are the ones Remise() holds unless a caller installs others.

#include "formats/cam2/lecture_openmind.h"

#include <QString>
#include <vector>

namespace LECTURE_OPENMIND {

// One row of the tool type names: the name in upper case, the type code and
// the sub-type it sets (-1: left as it was).
struct Type_OMTDX {
    const char* nom;
    int code;
    int sousType = -1;
};
// Every name known, the turning ones included (the SolidCAM reader shares it).
const std::vector<Type_OMTDX>& Types_OMTDX();

// The type code of a type name (any case); the sub-type is set where the
// table gives one. An unknown name is logged and gives 1.
int Code_Type_Outil_OMTDX(const QString& type, int& sousType);

// The reader's default element readers: tools, turning holders, inserts.
Elements_Outils Elements_Defaut();

} // namespace LECTURE_OPENMIND
