#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "document/form.h"
#include "document/inputunits.h"
#include "engineering/pilefoundation.h"

// What a field accepts: a number above zero, or a number not below zero.
enum class TAcceptance { Positive, NonNegative };

// The part of the pile cap a field describes. Files and pages list the fields part by part in
// this order, and within a part in TField order.
enum class TFieldGroup {
    Material,
    Column,
    PileCap,
    Soil,
    Piles,
    ServiceCapacity,
    UltimateCapacity,
};

// One input field: how it is named on its page and in a design file, what it opens with, how
// its text is judged, what its tool tip says and where a committed value goes.
struct TFieldRule {
    TField field;
    TFieldGroup group;
    const char* key;         // the design file's name for it
    const char* label;       // the text left of the field
    TQuantity quantity;      // what the number measures: its unit, right of the field
    const char* defaultText; // what the program opens with
    TAcceptance acceptance;
    const char* acceptedHint; // the field's name in its hints: "Concrete Strength"
    // Stores a committed number, typed in the field's input unit, in the pile cap.
    void (*store)(TPileFoundation& cap, const TInputUnits& units, double value);
};

namespace fieldtable {

using P = TPileFoundation;
using U = TInputUnits;
using G = TFieldGroup;
using Q = TQuantity;
constexpr TAcceptance kP = TAcceptance::Positive;
constexpr TAcceptance kN = TAcceptance::NonNegative;

// Column sizes and area must be positive: a zero dimension leaves the equivalent column
// undefined. Unit weights, clearances, soil depth, pile diameter and capacities may be zero.
// Row i describes TField i; a new field is a new row at the end and its setter in the cap.
inline constexpr auto kRules = std::to_array<TFieldRule>({
    {TField::ConcreteStrength, G::Material, "concreteStrength", "Concrete Strength (f'c)",
     Q::Stress, "25", kP, "Concrete Strength",
     [](P& c, const U& u, double v) { c.SetConcreteStrength(v, u.concreteStrength); }},
    {TField::RebarYieldStrength, G::Material, "rebarYieldStrength", "Rebar Yield (fy)", Q::Stress,
     "420", kP, "Rebar Yield Strength",
     [](P& c, const U& u, double v) { c.SetRebarYieldStrength(v, u.rebarYieldStrength); }},
    {TField::ConcreteDensity, G::Material, "concreteDensity", "Concrete Density", Q::Density, "25",
     kN, "Concrete Density",
     [](P& c, const U& u, double v) { c.SetConcreteDensity(v, u.density); }},
    {TField::ColumnWidth, G::Column, "columnWidth", " Width", Q::Length, "1000", kP, "Column Width",
     [](P& c, const U& u, double v) { c.SetColumnWidth(v, u.length); }},
    {TField::ColumnLength, G::Column, "columnLength", "Length", Q::Length, "2000", kP,
     "Column Length", [](P& c, const U& u, double v) { c.SetColumnLength(v, u.length); }},
    {TField::ColumnArea, G::Column, "columnArea", "Area", Q::Area, "2000000", kP, "Column Area",
     [](P& c, const U& u, double v) { c.SetColumnArea(v, u.columnArea); }},
    {TField::SoilDensity, G::Soil, "soilDensity", "Density", Q::Density, "20", kN, "Soil Density",
     [](P& c, const U& u, double v) { c.SetSoilDensity(v, u.density); }},
    {TField::SoilDepth, G::Soil, "soilDepth", "Depth", Q::Length, "150", kN, "Soil Depth",
     [](P& c, const U& u, double v) { c.SetSoilDepth(v, u.length); }},
    {TField::PileDiameter, G::Piles, "pileDiameter", "Diameter", Q::Length, "450.0", kN,
     "Pile Diameter", [](P& c, const U& u, double v) { c.SetPileDiameter(v, u.length); }},
    {TField::PileEdgeDistance, G::Piles, "edgeDistance", "Edge Dist", Q::Length, "675.0", kP,
     "Edge Distance", [](P& c, const U& u, double v) { c.SetEdgeDistance(v, u.edgeDistance); }},
    {TField::PileCapWidth, G::PileCap, "pileCapWidth", "Width", Q::Length, "10000", kP,
     "Pile Cap Width (Transverse)",
     [](P& c, const U& u, double v) { c.SetPileCapWidth(v, u.pileCapWidth); }},
    {TField::PileCapLength, G::PileCap, "pileCapLength", "Length", Q::Length, "10000", kP,
     "Pile Cap Length", [](P& c, const U& u, double v) { c.SetPileCapLength(v, u.pileCapLength); }},
    {TField::PileCapDepth, G::PileCap, "pileCapDepth", "Depth", Q::Length, "2500", kP,
     "Pile Cap Depth", [](P& c, const U& u, double v) { c.SetPileCapDepth(v, u.pileCapDepth); }},
    {TField::PileCapSerTen, G::ServiceCapacity, "serviceTension", "Tension", Q::Force, "500.0", kN,
     "Service Tension Capacity",
     [](P& c, const U& u, double v) { c.SetServiceTension(v, u.force); }},
    {TField::PileCapSerComp, G::ServiceCapacity, "serviceCompression", "Compression", Q::Force,
     "1000.0", kN, "Service Compression Capacity",
     [](P& c, const U& u, double v) { c.SetServiceCompression(v, u.force); }},
    {TField::PileCapUltTen, G::UltimateCapacity, "ultimateTension", "Tension", Q::Force, "1000.0",
     kN, "Ultimate Tension Capacity",
     [](P& c, const U& u, double v) { c.SetUltimateTension(v, u.force); }},
    {TField::PileCapUltComp, G::UltimateCapacity, "ultimateCompression", "Compression", Q::Force,
     "2000.0", kN, "Ultimate Compression Capacity",
     [](P& c, const U& u, double v) { c.SetUltimateCompression(v, u.force); }},
    {TField::TopReinfClr, G::PileCap, "topReinfClr", "Top clr", Q::Length, "75", kN,
     "Rebar Clearance Top", [](P& c, const U& u, double v) { c.SetTopReinfClr(v, u.length); }},
    {TField::BottomReinfClr, G::PileCap, "bottomReinfClr", "Bottom clr", Q::Length, "150", kN,
     "Rebar Clearance Bottom",
     [](P& c, const U& u, double v) { c.SetBottomReinfClr(v, u.length); }},
});

constexpr bool HasText(const char* text)
{
    return text != nullptr && text[0] != '\0';
}

// Every row complete and in its place; keys unique, since a file names fields by them. (Whether
// a row has its store function is left to the tests: under the sanitizers the address of a
// function is no constant expression.)
constexpr bool IsWellFormed()
{
    for (std::size_t i = 0; i < kRules.size(); ++i) {
        const TFieldRule& rule = kRules[i];
        if (rule.field != static_cast<TField>(i) || !HasText(rule.key) || !HasText(rule.label) ||
            rule.quantity == TQuantity::None || !HasText(rule.defaultText) ||
            !HasText(rule.acceptedHint)) {
            return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (std::string_view(kRules[j].key) == rule.key) {
                return false;
            }
        }
    }
    return true;
}

static_assert(kRules.size() == kFieldCount, "one rule for every input field");
static_assert(IsWellFormed(), "row i is TField i, complete with its unit, with a key of its own");

constexpr bool CommitsAfterLayout(TFieldGroup group)
{
    return group == TFieldGroup::ServiceCapacity || group == TFieldGroup::UltimateCapacity;
}

constexpr std::size_t CountAfterLayout()
{
    std::size_t count = 0;
    for (const TFieldRule& rule : kRules) {
        count += CommitsAfterLayout(rule.group) ? 1 : 0;
    }
    return count;
}

enum class TPick { All, BeforeLayout, AfterLayout };

// The picked fields part by part, each part in TField order.
template <std::size_t N> constexpr std::array<TField, N> InReadingOrder(TPick pick)
{
    std::array<TField, N> order{};
    std::size_t next = 0;
    for (int group = 0; group <= static_cast<int>(TFieldGroup::UltimateCapacity); ++group) {
        for (const TFieldRule& rule : kRules) {
            if (static_cast<int>(rule.group) == group &&
                (pick == TPick::All ||
                 CommitsAfterLayout(rule.group) == (pick == TPick::AfterLayout))) {
                order[next++] = rule.field;
            }
        }
    }
    return order;
}

constexpr bool NamesEachFieldOnce(const std::array<TField, kFieldCount>& order)
{
    std::array<int, kFieldCount> seen{};
    for (TField field : order) {
        ++seen[static_cast<std::size_t>(field)];
    }
    for (int count : seen) {
        if (count != 1) {
            return false;
        }
    }
    return true;
}

} // namespace fieldtable

// The rules of all input fields, in TField order.
constexpr const std::array<TFieldRule, kFieldCount>& FieldRules()
{
    return fieldtable::kRules;
}
constexpr const TFieldRule& RuleOf(TField field)
{
    return fieldtable::kRules[static_cast<std::size_t>(field)];
}
// The field a design file names `key`; null for a key no field has.
const TFieldRule* FindFieldByKey(std::string_view key);

// The order in which people read a pile cap, part by part: a design file lists its inputs in
// it and the pages show the fields in it.
inline constexpr std::array<TField, kFieldCount> kReadingOrder =
    fieldtable::InReadingOrder<kFieldCount>(fieldtable::TPick::All);

// The capacity fields are committed after the pile layout is read, every other field before
// it; each set in reading order. Loading a design commits kCommitOrder, reads the pile layout,
// then commits kCapacityFields.
inline constexpr auto kCommitOrder =
    fieldtable::InReadingOrder<kFieldCount - fieldtable::CountAfterLayout()>(
        fieldtable::TPick::BeforeLayout);
inline constexpr auto kCapacityFields =
    fieldtable::InReadingOrder<fieldtable::CountAfterLayout()>(fieldtable::TPick::AfterLayout);

static_assert(fieldtable::NamesEachFieldOnce(kReadingOrder),
              "every part of the cap is in the order");
static_assert(kCommitOrder.size() + kCapacityFields.size() == kFieldCount);

constexpr bool IsCapacity(TField field)
{
    return fieldtable::CommitsAfterLayout(RuleOf(field).group);
}

// The magnitudes a field takes, in its input unit: beyond a billion (a thousand kilometres, a
// million megapascals) or, for a positive field, below a millionth, no pile cap is meant, and
// the section arithmetic would overflow or divide by a denormal and print inf or nan.
constexpr double kLargestFieldValue = 1e9;
constexpr double kSmallestPositiveFieldValue = 1e-6;

// True when `value` passes the field's acceptance rule.
constexpr bool Accepts(TAcceptance acceptance, double value)
{
    if (!(value <= kLargestFieldValue)) {
        return false;
    }
    return acceptance == TAcceptance::Positive ? value >= kSmallestPositiveFieldValue
                                               : value >= 0.0;
}
