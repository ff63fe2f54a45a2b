#include "document/fields.h"

#include "document/inputunits.h"
#include "engineering/pilefoundation.h"

namespace {

using P = TPileFoundation;
using U = TInputUnits;

constexpr TAcceptance kP = TAcceptance::Positive;
constexpr TAcceptance kN = TAcceptance::NonNegative;

// Column sizes and area must be positive: a zero dimension leaves the equivalent column
// undefined. Unit weights, clearances, soil depth, pile diameter and capacities may be zero.
const std::array<TFieldRule, kFieldCount> kRules = {{
    {TField::ConcreteStrength, "concreteStrength", "25", kP, "Concrete Strength Not Valid",
     "Concrete Strength",
     [](P& c, const U& u, double v) { c.SetConcreteStrength(v, u.concreteStrength); }},
    {TField::RebarYieldStrength, "rebarYieldStrength", "420", kP, "Rebar Yield Strength Not Valid",
     "Rebar Yield Strength",
     [](P& c, const U& u, double v) { c.SetRebarYieldStrength(v, u.rebarYieldStrength); }},
    {TField::ConcreteDensity, "concreteDensity", "25", kN, "Concrete Density", "Concrete Density",
     [](P& c, const U& u, double v) { c.SetConcreteDensity(v, u.density); }},
    {TField::ColumnWidth, "columnWidth", "1000", kP, "Column Width Not Valid", "Column Width",
     [](P& c, const U& u, double v) { c.SetColumnWidth(v, u.length); }},
    {TField::ColumnLength, "columnLength", "2000", kP, "Column Length Not Valid", "Column Length",
     [](P& c, const U& u, double v) { c.SetColumnLength(v, u.length); }},
    {TField::ColumnArea, "columnArea", "2000000", kP, "Column Area Not Valid", "Column Area",
     [](P& c, const U& u, double v) { c.SetColumnArea(v, u.columnArea); }},
    {TField::SoilDensity, "soilDensity", "20", kN, "Soil Density Not Valid", "Soil Density",
     [](P& c, const U& u, double v) { c.SetSoilDensity(v, u.density); }},
    {TField::SoilDepth, "soilDepth", "150", kN, "Soil Depth Not Valid", "Soil Depth",
     [](P& c, const U& u, double v) { c.SetSoilDepth(v, u.length); }},
    {TField::PileDiameter, "pileDiameter", "450.0", kN, "Pile Diameter Not Valid", "Pile Diameter",
     [](P& c, const U& u, double v) { c.SetPileDiameter(v, u.length); }},
    {TField::PileEdgeDistance, "edgeDistance", "675.0", kP, "Edge Distance Not Valid",
     "Edge Distance", [](P& c, const U& u, double v) { c.SetEdgeDistance(v, u.edgeDistance); }},
    {TField::PileCapWidth, "pileCapWidth", "10000", kP, "Width Not Valid",
     "Pile Cap Width (Transverse)",
     [](P& c, const U& u, double v) { c.SetPileCapWidth(v, u.pileCapWidth); }},
    {TField::PileCapLength, "pileCapLength", "10000", kP, "Length Not Valid", "Pile Cap Length",
     [](P& c, const U& u, double v) { c.SetPileCapLength(v, u.pileCapLength); }},
    {TField::PileCapDepth, "pileCapDepth", "2500", kP, "Depth Not Valid", "Pile Cap Depth",
     [](P& c, const U& u, double v) { c.SetPileCapDepth(v, u.pileCapDepth); }},
    {TField::PileCapSerTen, "serviceTension", "500.0", kN, "Service Tension Capacity Not Valid",
     "Service Tension Capacity",
     [](P& c, const U& u, double v) { c.SetServiceTension(v, u.force); }},
    {TField::PileCapSerComp, "serviceCompression", "1000.0", kN,
     "Service Compression Capacity Not Valid", "Service Compression Capacity",
     [](P& c, const U& u, double v) { c.SetServiceCompression(v, u.force); }},
    {TField::PileCapUltTen, "ultimateTension", "1000.0", kN, "Ultimate Tension Capacity Not Valid",
     "Ultimate Tension Capacity",
     [](P& c, const U& u, double v) { c.SetUltimateTension(v, u.force); }},
    {TField::PileCapUltComp, "ultimateCompression", "2000.0", kN,
     "Ultimate Compression Capacity Not Valid", "Ultimate Compression Capacity",
     [](P& c, const U& u, double v) { c.SetUltimateCompression(v, u.force); }},
    {TField::TopReinfClr, "topReinfClr", "75", kN, "Rebar Clearance Top Not Valid",
     "Rebar Clearance Top", [](P& c, const U& u, double v) { c.SetTopReinfClr(v, u.length); }},
    {TField::BottomReinfClr, "bottomReinfClr", "150", kN, "Rebar Clearance Bottom Not Valid",
     "Rebar Clearance Bottom",
     [](P& c, const U& u, double v) { c.SetBottomReinfClr(v, u.length); }},
}};

} // namespace

const std::array<TFieldRule, kFieldCount>& FieldRules()
{
    return kRules;
}

const TFieldRule& RuleOf(TField field)
{
    return kRules[static_cast<std::size_t>(field)];
}

bool Accepts(TAcceptance acceptance, double value)
{
    return acceptance == TAcceptance::Positive ? value > 0.0 : value >= 0.0;
}
