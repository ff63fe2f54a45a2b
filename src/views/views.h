#pragma once

// The views of the model: the plan drawing and the design report.
#include "views/drawingview.h"
#include "views/outputview.h"
