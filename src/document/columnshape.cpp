#include "document/columnshape.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "datatype/parse.h"

const TColumnShapeRule& RuleOf(TColumnShape shape)
{
    for (const TColumnShapeRule& rule : kColumnShapes) {
        if (rule.shape == shape) {
            return rule;
        }
    }
    return kColumnShapes[0];
}

const TColumnShapeRule* FindColumnShapeByKey(std::string_view key)
{
    for (const TColumnShapeRule& rule : kColumnShapes) {
        if (key == rule.key) {
            return &rule;
        }
    }
    return nullptr;
}

bool IsDerived(TColumnShape shape, TField field)
{
    switch (shape) {
    case TColumnShape::UserDefined: return false;
    case TColumnShape::Rectangular: return field == TField::ColumnArea;
    case TColumnShape::Round: return field == TField::ColumnArea || field == TField::ColumnLength;
    }
    return false;
}

namespace {

// Ten significant digits: exact for every product of typed dimensions a user meets, and no
// trailing noise ("2000000", "785398.1634").
std::string Written(double value, char decimalSeparator)
{
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, 10);
    std::string text(buffer.data(), error == std::errc() ? end : buffer.data());
    for (char& c : text) {
        if (c == '.') {
            c = decimalSeparator;
        }
    }
    return text;
}

std::optional<double> Positive(const std::string& text, char decimalSeparator)
{
    const std::optional<double> value = datatype::ParseDouble(text, decimalSeparator);
    if (!value || *value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

} // namespace

TDerivedColumn DeriveColumn(TColumnShape shape, const std::string& width,
                            const std::string& length, char decimalSeparator)
{
    TDerivedColumn derived;
    const std::optional<double> w = Positive(width, decimalSeparator);
    switch (shape) {
    case TColumnShape::UserDefined: break;
    case TColumnShape::Rectangular: {
        const std::optional<double> l = Positive(length, decimalSeparator);
        if (w && l && std::isfinite(*w * *l)) {
            derived.area = Written(*w * *l, decimalSeparator);
        }
        break;
    }
    case TColumnShape::Round:
        if (w && std::isfinite(*w * *w)) {
            derived.length = width;
            derived.area = Written(std::numbers::pi * *w * *w / 4.0, decimalSeparator);
        }
        break;
    }
    return derived;
}
