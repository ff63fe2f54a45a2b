#pragma once

// The document: the model and its views, the input fields and their rules, the form interface
// with its in-memory implementation, and design files.
#include "document/design.h"
#include "document/designfile.h"
#include "document/designunits.h"
#include "document/fields.h"
#include "document/form.h"
#include "document/grids.h"
#include "document/inputunits.h"
#include "document/loadcases.h"
#include "document/memoryform.h"
#include "document/model.h"
#include "document/paste.h"
#include "document/savefile.h"
#include "document/summary.h"
#include "document/unitsystem.h"
