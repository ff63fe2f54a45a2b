// The limits that keep every accepted design finite and quick: field magnitudes a pile cap can
// have, and the most load cases a group holds.

#include <string>

#include <gtest/gtest.h>

#include "document/document.h"

namespace {

class Limits : public ::testing::Test {
protected:
    Limits() { model.LoadDefaults(); }

    bool Accepted(TField field, const std::string& text)
    {
        form.SetText(field, text);
        model.ValidateField(field, true);
        return !form.IsInvalid(field);
    }

    TMemoryForm form;
    TModel model{&form};
};

// Beyond a billion input units, or below a millionth for a positive field, no cap is meant:
// a depth of 1e300 mm printed inf and nan, a column of 5e-324 mm overflowed the critical
// section.
TEST_F(Limits, AFieldTakesOnlyMagnitudesAPileCapCanHave)
{
    struct Case {
        TField field;
        const char* text;
        bool accepted;
    };
    const Case cases[] = {
        {TField::PileCapDepth, "1e300", false},
        {TField::PileCapDepth, "1000000001", false},
        {TField::PileCapDepth, "1e9", true},
        {TField::PileCapDepth, "2500", true},
        {TField::ColumnLength, "5e-324", false},
        {TField::ColumnLength, "0.0000009", false},
        {TField::ColumnLength, "0.000001", true},
        {TField::ConcreteStrength, "1e10", false},
        {TField::SoilDepth, "0", true},
        {TField::SoilDepth, "1e-300", true}, // a non-negative field may be small
        {TField::PileCapSerTen, "1e12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RuleOf(c.field).key) + " " + c.text);
        EXPECT_EQ(Accepted(c.field, c.text), c.accepted);
        model.LoadDefaults();
    }
}

// A coordinate of 1e300 mm made the second moments of the group inf; beyond a billion of the
// length unit a spacing, offset or coordinate places no pile, and its cell says why.
TEST_F(Limits, APlanDistanceBeyondABillionPlacesNoPile)
{
    struct Case {
        const char* name;
        TDesign::Rows layout;
        TDesign::Rows piles;
        std::size_t placed;
    };
    const Case cases[] = {
        {"a layout spacing of 1e300", {{"2", "1e300", "1000"}, {"2", "1000", "0"}}, {}, 2},
        {"a layout offset of -1e10", {{"2", "1000", "-1e10"}, {"2", "1000", "0"}}, {}, 2},
        {"a layout within the limit", {{"2", "1000", "1e9"}, {"2", "1000", "0"}}, {}, 6},
        {"a coordinate of 1e300", {}, {{"1e300", "0"}, {"0", "0"}, {"1000", "0"}}, 2},
        {"a coordinate of -1e200", {}, {{"0", "-1e200"}, {"0", "0"}, {"1000", "0"}}, 2},
        {"coordinates within the limit", {}, {{"1e9", "0"}, {"0", "0"}, {"1000", "0"}}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDesign design = DefaultDesign();
        design.pileLayout = c.layout;
        design.piles = c.piles;
        design.pileCoordinates = !c.piles.empty();
        model.LoadDesign(design);
        EXPECT_EQ(model.GetPileFoundation().GetPiles().size(), c.placed);
    }
    EXPECT_EQ(model.GetCellHint(TGrid::PileCoordinates, 1, "1e300"), "x: beyond 10^9, no pile cap");
    EXPECT_EQ(model.GetCellHint(TGrid::PileLayout, 2, "-1e10"),
              "Y Offset: beyond 10^9, no pile cap");
    EXPECT_EQ(model.GetCellHint(TGrid::PileCoordinates, 1, "1e9"), std::nullopt);
}

TDesign WithFactoredCases(int count)
{
    TDesign design = DefaultDesign();
    for (int i = 1; i <= count; ++i) {
        design.loads[0].push_back({"LC" + std::to_string(i), "1000", "0", "0"});
    }
    return design;
}

TEST_F(Limits, AGroupPastTheMostLoadCasesIsNotAnalysedAndSaysWhy)
{
    model.LoadDesign(WithFactoredCases(kMaxLoadCases));
    EXPECT_TRUE(model.GetResults().design->problem.empty());
    EXPECT_EQ(model.GetResults().groups[0].size(), static_cast<std::size_t>(kMaxLoadCases));
    EXPECT_TRUE(model.GetResults().groups[0].back().result.has_value());

    model.LoadDesign(WithFactoredCases(kMaxLoadCases + 1));
    EXPECT_EQ(model.GetResults().design->problem,
              "loads.factored: 1001 load cases; a group holds at most 1000 (split the design, "
              "or delete rows)");
    for (const auto& group : model.GetResults().groups) {
        EXPECT_TRUE(group.empty());
    }
    // Blank rows are no load cases.
    TDesign blanks = WithFactoredCases(kMaxLoadCases);
    blanks.loads[0].insert(blanks.loads[0].begin(), 50, {"", " ", "", ""});
    model.LoadDesign(blanks);
    EXPECT_TRUE(model.GetResults().design->problem.empty());
}

} // namespace
