#include "document/summary.h"

#include <gtest/gtest.h>

#include "document/document.h"

namespace {

// The default cap on its four piles with service capacities no case here comes near: P 1000 kN
// gives (1000 + 6250 + 294) / 4 = 1886 kN a pile against 3000 kN.
TDesign PassingDesign()
{
    TDesign design = DefaultDesign();
    design.Input(TField::PileCapSerComp) = "3000";
    design.loads[0] = {{"Light", "1000", "0", "0"}};
    return design;
}

TSummary SummaryOf(const TDesign& design)
{
    TMemoryForm form;
    TModel model(&form);
    model.LoadDesign(design);
    return model.GetSummary();
}

// A design passes only when every check passes, every row was computed and it could be designed
// at all: a verdict never stands on cases nobody checked.
TEST(Verdict, PassesOnlyAWholeDesignThatHoldsEverywhere)
{
    struct Case {
        const char* name;
        TDesign design;
        bool pass;
        std::string verdict;
    };
    TDesign unread = PassingDesign();
    unread.loads[1] = {{"EQ", "1000", "1,5", ""}};
    TDesign failing = unread;
    failing.loads[0].push_back({"Heavy", "9000", "0", "0"});
    TDesign noPiles = PassingDesign();
    noPiles.pileLayout = {{"1", "7000", "3500"}};
    const Case cases[] = {
        {"every check passes", PassingDesign(), true, "ALL CHECKS PASS"},
        {"a row not computed", unread, false, "1 LOAD ROW NOT COMPUTED"},
        // 9000 kN: (9000 + 6544) / 4 = 3886 kN > 3000 kN on the pile max line.
        {"a failing check and a row", failing, false, "1 CHECKS FAIL; 1 LOAD ROW NOT COMPUTED"},
        {"no pile row is valid", noPiles, false, "NOT DESIGNED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TSummary summary = SummaryOf(c.design);
        EXPECT_EQ(summary.Pass(), c.pass);
        EXPECT_EQ(summary.Verdict(), c.verdict);
    }
}

} // namespace
