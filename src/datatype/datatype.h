#pragma once

// The tolerant value types: scalars, points, sizes, rectangles, margins and point lists.
#include "datatype/geometry.h"
#include "datatype/parse.h"
#include "datatype/scalar.h"
#include "datatype/tolerance.h"
