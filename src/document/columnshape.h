#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/form.h"

// How the column's three fields relate:
// - UserDefined: width, length and area are typed freely (any section, by its area and the
//   ratio of its sides);
// - Rectangular: width and length are typed; the area is width x length;
// - Round: the width field holds the diameter D; the length is D and the area pi D^2 / 4, so
//   that the checks use the equivalent square of the same area, of side D sqrt(pi) / 2.
enum class TColumnShape { UserDefined, Rectangular, Round };

struct TColumnShapeRule {
    TColumnShape shape;
    const char* key;   // in design files
    const char* label; // in the window's Shape list and the report
};
inline constexpr TColumnShapeRule kColumnShapes[] = {
    {TColumnShape::UserDefined, "userDefined", "User Defined"},
    {TColumnShape::Rectangular, "rectangular", "Rectangular"},
    {TColumnShape::Round, "round", "Round"},
};

const TColumnShapeRule& RuleOf(TColumnShape shape);
const TColumnShapeRule* FindColumnShapeByKey(std::string_view key);

// True when the shape computes `field` from the others, so that the user does not type it.
bool IsDerived(TColumnShape shape, TField field);

// The text of each field the shape derives, from the typed width (and length), written with
// `decimalSeparator`; nothing when the typed values do not read as positive numbers.
struct TDerivedColumn {
    std::optional<std::string> length;
    std::optional<std::string> area;
};
TDerivedColumn DeriveColumn(TColumnShape shape, const std::string& width,
                            const std::string& length, char decimalSeparator);
