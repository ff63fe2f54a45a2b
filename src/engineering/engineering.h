#pragma once

// The pile cap: its data and pile layout, pile reactions, critical sections and design; the
// reinforced-concrete section and its design to the AASHTO 16th edition.
#include "engineering/aashto16beam.h"
#include "engineering/pilefoundation.h"
#include "engineering/pilelayout.h"
#include "engineering/pilereaction.h"
#include "engineering/rcbeam.h"
#include "engineering/solver.h"
