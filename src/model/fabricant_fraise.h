#pragma once
// A cutter's catalogue data: its maker, the maker's reference and its price.
// Few exchange files have a place for them; the writers that have none
// count the cutters that hold some, and their result box names them.

#include "model/cutter.h"

namespace model {

inline bool fabricantFraise(const Cutter& c)
{
    return !c.Fabricant.trimmed().isEmpty() || !c.REF_Fabricant.trimmed().isEmpty() || !c.Price.trimmed().isEmpty();
}

} // namespace model
