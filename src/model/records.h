#pragma once
// All records of the library in one include.

#include "model/cutparam.h"
#include "model/cutter.h"
#include "model/holder.h"
#include "model/toolliste.h"
