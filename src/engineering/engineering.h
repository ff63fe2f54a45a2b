#pragma once

// The pile cap: its data and pile layout, pile reactions and critical sections.
#include "engineering/pilefoundation.h"
#include "engineering/pilelayout.h"
#include "engineering/pilereaction.h"
