// The column's Shape: which fields a shape derives, the texts it writes, the equivalent
// column the checks then use, and the design file's "columnShape" key.

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "document/document.h"
#include "engineering/analysis.h"

namespace {

TEST(ColumnShape, DerivesTheAreaOfARectangleAndTheLengthAndAreaOfACircle)
{
    struct Case {
        const char* name;
        TColumnShape shape;
        const char* width;
        const char* length;
        char separator;
        std::optional<std::string> length_;
        std::optional<std::string> area;
    };
    const Case cases[] = {
        // 1000 x 2000 = 2 000 000 mm^2.
        {"rectangle", TColumnShape::Rectangular, "1000", "2000", '.', std::nullopt, "2000000"},
        // 450.5 x 600 = 270 300 mm^2, written with the user's comma.
        {"comma", TColumnShape::Rectangular, "450,5", "600", ',', std::nullopt, "270300"},
        // pi / 4 x 1000^2 = 785 398.1634 mm^2, to ten digits; the length is the diameter.
        {"circle", TColumnShape::Round, "1000", "2000", '.', "1000", "785398.1634"},
        // pi / 4 x 1.5^2 = 1.767145868 (any unit: the rule has none).
        {"small circle", TColumnShape::Round, "1.5", "", '.', "1.5", "1.767145868"},
        {"free fields", TColumnShape::UserDefined, "1000", "2000", '.', std::nullopt,
         std::nullopt},
        {"unreadable width", TColumnShape::Rectangular, "1000 mm", "2000", '.', std::nullopt,
         std::nullopt},
        {"zero diameter", TColumnShape::Round, "0", "", '.', std::nullopt, std::nullopt},
        {"negative length", TColumnShape::Rectangular, "1000", "-5", '.', std::nullopt,
         std::nullopt},
        {"product beyond a double", TColumnShape::Rectangular, "1e200", "1e200", '.',
         std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDerivedColumn derived = DeriveColumn(c.shape, c.width, c.length, c.separator);
        EXPECT_EQ(derived.length, c.length_);
        EXPECT_EQ(derived.area, c.area);
    }
    EXPECT_TRUE(IsDerived(TColumnShape::Rectangular, TField::ColumnArea));
    EXPECT_FALSE(IsDerived(TColumnShape::Rectangular, TField::ColumnLength));
    EXPECT_TRUE(IsDerived(TColumnShape::Round, TField::ColumnLength));
    EXPECT_FALSE(IsDerived(TColumnShape::UserDefined, TField::ColumnArea));
}

class ColumnShapeModel : public ::testing::Test {
protected:
    ColumnShapeModel() { model.LoadDefaults(); }

    void Commit(TField field, const std::string& text)
    {
        form.SetText(field, text);
        model.ValidateField(field, true);
    }

    TMemoryForm form;
    TModel model{&form};
};

// A round column of diameter 1000 mm is checked as the square of the same area: side
// 1000 x sqrt(pi) / 2 = 886.2269 mm in both directions.
TEST_F(ColumnShapeModel, ARoundColumnIsCheckedAsTheSquareOfItsArea)
{
    Commit(TField::ColumnWidth, "1000");
    model.SetColumnShape(TColumnShape::Round);
    EXPECT_EQ(form.GetText(TField::ColumnLength), "1000");
    EXPECT_EQ(form.GetText(TField::ColumnArea), "785398.1634");
    EXPECT_FALSE(form.IsInvalid(TField::ColumnArea));

    const TCriticalSections sections = model.GetPileFoundation().GetCriticalSections();
    const double side = 1.0 * std::sqrt(std::numbers::pi) / 2.0;
    EXPECT_NEAR(sections.equivalentLengthM, side, 1e-9);
    EXPECT_NEAR(sections.equivalentWidthM, side, 1e-9);

    // A new diameter carries its length and area with it: pi / 4 x 1200^2 = 1 130 973.355.
    Commit(TField::ColumnWidth, "1200");
    EXPECT_EQ(form.GetText(TField::ColumnLength), "1200");
    EXPECT_EQ(form.GetText(TField::ColumnArea), "1130973.355");
}

TEST_F(ColumnShapeModel, ARectangularColumnsAreaFollowsItsSidesAndUserDefinedLeavesItAlone)
{
    model.SetColumnShape(TColumnShape::Rectangular);
    Commit(TField::ColumnLength, "1500");
    EXPECT_EQ(form.GetText(TField::ColumnArea), "1500000"); // 1000 x 1500
    EXPECT_NEAR(model.GetPileFoundation().GetCriticalSections().equivalentLengthM, 1.5, 1e-12);

    model.SetColumnShape(TColumnShape::UserDefined);
    Commit(TField::ColumnWidth, "800");
    EXPECT_EQ(form.GetText(TField::ColumnArea), "1500000") << "typed fields stay as typed";
    Commit(TField::ColumnArea, "1000000");
    EXPECT_EQ(form.GetText(TField::ColumnArea), "1000000");
}

TEST(ColumnShapeFile, IsWrittenOnlyWhenChosenAndReadBack)
{
    TDesign design = DefaultDesign();
    const std::string free = DesignText(design, '.');
    EXPECT_EQ(free.find("columnShape"), std::string::npos)
        << "a design of free column fields saves as it did before shapes";
    EXPECT_EQ(ParseDesign(free, "old.orvane", '.').columnShape, TColumnShape::UserDefined);

    for (TColumnShape shape : {TColumnShape::Rectangular, TColumnShape::Round}) {
        design.columnShape = shape;
        const std::string text = DesignText(design, '.');
        EXPECT_NE(text.find(std::string("\"columnShape\": \"") + RuleOf(shape).key + "\""),
                  std::string::npos);
        EXPECT_EQ(ParseDesign(text, "cap.orvane", '.').columnShape, shape);
    }
    for (const char* bad : {R"({"columnShape": "oval"})", R"({"columnShape": 2})"}) {
        SCOPED_TRACE(bad);
        try {
            ParseDesign(bad, "cap.orvane", '.');
            ADD_FAILURE() << "accepted";
        } catch (const TDesignFileError& error) {
            EXPECT_NE(std::string(error.what()).find("columnShape"), std::string::npos)
                << error.what();
        }
    }
}

// A round design loads with its derived fields recomputed, whatever a hand-edited file says.
TEST_F(ColumnShapeModel, LoadingARoundDesignRecomputesItsDerivedFields)
{
    TDesign design = DefaultDesign();
    design.columnShape = TColumnShape::Round;
    design.Input(TField::ColumnWidth) = "600";
    design.Input(TField::ColumnArea) = "1";
    model.LoadDesign(design);
    EXPECT_EQ(model.GetColumnShape(), TColumnShape::Round);
    EXPECT_EQ(form.GetText(TField::ColumnLength), "600");
    EXPECT_EQ(form.GetText(TField::ColumnArea), "282743.3388"); // pi / 4 x 600^2
    EXPECT_EQ(model.CaptureDesign().columnShape, TColumnShape::Round);
}

} // namespace
