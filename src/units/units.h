#pragma once

// Dimensioned quantities: their arithmetic and dimension checks, the kinds and unit objects,
// and their text in any unit (numbers, feet and inches, angles, bearings, temperatures).
#include "units/direction.h"
#include "units/errors.h"
#include "units/kinds.h"
#include "units/numbertext.h"
#include "units/physical.h"
#include "units/unit.h"
#include "units/unitclasses.h"
