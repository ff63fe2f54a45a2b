#pragma once

// The views of the model: the design report.
#include "views/outputview.h"
