#pragma once

#include <string>

class TModel;
struct TDesignResults;
struct TOutputUnits;
struct TSummary;

// The whole result of a design as one JSON document, for scripts: the verdict, the warnings and,
// for every load group and case, the pile reactions and every check (demand, capacity, ratio,
// status, the rule that fixed the steel, the steel and the code article). Numbers are in the
// output units of the design's system (kN, kN m, mm, mm^2; or kip, kip ft, in, in^2), which
// "units" and "unitNames" name; a number that is not finite is written null. The schema is
// described in the user guide ("Machine-readable results"); "schema" changes only when a key
// changes meaning or goes away. Only formats: computes nothing, keeps nothing.
std::string JsonReport(const TDesignResults& results, const TSummary& summary,
                       const TOutputUnits& units);

// The same for the model's committed design. Call it when the model has no invalid field: the
// results are those of the committed inputs.
std::string JsonReport(TModel& model);
