#pragma once
// The module AA_Module_Conversion: the tool vocabulary, the reader and writer
// upkeep routines and the connection helpers, one header per part.

#include "model/aa_module_conversion_upkeep.h"
#include "model/aa_module_conversion_threads.h"
#include "model/aa_module_conversion_vocabulary.h"
#include "model/aa_module_conversion_tournage.h"
