// A design means the same to every user, whatever their decimal separator, and after every save
// and reopen: a cell that is a number stays the same number, one that is not stays not one.

#include <string>

#include <gtest/gtest.h>

#include "document/document.h"

namespace {

// What a design computes, as far as a separator could change it.
struct TMeaning {
    bool invalidInput = false;
    std::size_t piles = 0;
    int computableFactored = 0;

    bool operator==(const TMeaning&) const = default;
};

TMeaning MeaningOf(const TDesign& design, char separator)
{
    TMemoryForm form;
    TModel model(&form);
    model.SetDecimalSeparator(separator);
    model.LoadDesign(design);
    TMeaning meaning;
    meaning.invalidInput = model.HasInvalidInput();
    meaning.piles = model.GetPileFoundation().GetPiles().size();
    for (const TLoadRow& row : model.GetLoadGroup(TGrid::FactoredLoads)) {
        meaning.computableFactored += row.Computable() ? 1 : 0;
    }
    return meaning;
}

// Opened by a user of a point and by a user of a comma, saved by each and reopened by the
// other, a file computes the same. The expected meanings are read off the file by hand.
TEST(DesignMeaning, AFileComputesTheSameUnderEverySeparatorAndAfterSaveAndReopen)
{
    struct Case {
        const char* name;
        const char* file;
        TMeaning meaning;
    };
    const Case cases[] = {
        {"a load cell 1, is not a number",
         R"({"loads":{"factored":[["","1,","0","0"]]}})",
         {false, 4, 0}},
        {"a load cell 1,000 is not a number",
         R"({"loads":{"factored":[["LC","1,000","0","0"],["LC2","1.5","0","0"]]}})",
         {false, 4, 1}},
        {"a depth 2500,75 is refused", R"({"inputs":{"pileCapDepth":"2500,75"}})", {true, 4, 0}},
        {"a depth 2500.75 is accepted", R"({"inputs":{"pileCapDepth":"2500.75"}})", {false, 4, 0}},
        // Two rows of 3 piles at 1000 mm, doubled about the x axis.
        {"a layout offset 2000,5 places no row",
         R"({"pileLayout":[["3","1000","2000,5"],["3","1000","1000"]]})",
         {false, 6, 0}},
        {"a layout offset 2000.5 is a number",
         R"({"pileLayout":[["3","1000","2000.5"],["3","1000","1000"]]})",
         {false, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TDesign withPoint = ParseDesign(c.file, "point.orvane", '.');
        const TDesign withComma = ParseDesign(c.file, "comma.orvane", ',');
        EXPECT_EQ(MeaningOf(withPoint, '.'), c.meaning);
        EXPECT_EQ(MeaningOf(withComma, ','), c.meaning);

        const std::string savedByComma = DesignText(withComma, ',');
        EXPECT_EQ(savedByComma, DesignText(withPoint, '.'));
        EXPECT_EQ(MeaningOf(ParseDesign(savedByComma, "saved.orvane", '.'), '.'), c.meaning);
        EXPECT_EQ(MeaningOf(ParseDesign(savedByComma, "saved.orvane", ','), ','), c.meaning);
    }
}

// Typed under a comma, "0.5" is not a number; saved and reopened it must not become one.
TEST(DesignMeaning, ATextThatIsNotANumberWhereTypedStaysSoInTheFile)
{
    struct Case {
        const char* typed;
        char separator;
        const char* inFile;
    };
    const Case cases[] = {
        {"0.5", ',', "0,5"},     // not a number under a comma, nor in the file
        {"1.000", ',', "1,000"}, // the same
        {"0,5", ',', "0.5"},     // a number, written with a point
        {"1,000", '.', "1,000"}, // a file is written with a point: no change
        {"1.5", '.', "1.5"},     {"abc,d", ',', "abc,d"}, // a number under neither stays as typed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TDesign design = DefaultDesign();
        design = WithDecimalSeparator(design, '.', c.separator);
        design.pileLayout = {{"2", "7000", c.typed}};
        const TDesign inFile = WithDecimalSeparator(design, c.separator, '.');
        EXPECT_EQ(inFile.pileLayout[0][2], c.inFile);
        EXPECT_EQ(WithDecimalSeparator(inFile, '.', c.separator).pileLayout[0][2], c.typed);
    }
}

} // namespace
