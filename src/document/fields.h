#pragma once

#include <array>

#include "document/form.h"

class TPileFoundation;
struct TInputUnits;

// What a field accepts: a number above zero, or a number not below zero.
enum class TAcceptance { Positive, NonNegative };

// One input field: how its text is judged, what its tool tip says, where a committed value
// goes, and how it is named in a design file.
struct TFieldRule {
    TField field;
    const char* key;         // the design file's name for it
    const char* defaultText; // what the program opens with
    TAcceptance acceptance;
    const char* rejectedHint;
    const char* acceptedHint;
    // Stores a committed number, typed in the field's input unit, in the pile cap.
    void (*store)(TPileFoundation& cap, const TInputUnits& units, double value);
};

// The rules of all 19 fields, in TField order.
const std::array<TFieldRule, kFieldCount>& FieldRules();
const TFieldRule& RuleOf(TField field);

// True when `value` passes the field's acceptance rule.
bool Accepts(TAcceptance acceptance, double value);
