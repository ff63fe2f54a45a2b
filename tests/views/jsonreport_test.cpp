#include "views/jsonreport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "document/document.h"

namespace {

using nlohmann::json;

// The start-up design (four piles at (+-3500, +-3500) mm under a 10 m square cap) with the
// factored cases given, on an in-memory form.
class JsonOfModel : public ::testing::Test {
protected:
    JsonOfModel() : model(&form) {}

    json Load(const TDesign::Rows& factored, TDesign design = DefaultDesign())
    {
        design.loads[0] = factored;
        model.LoadDesign(design);
        text = JsonReport(model);
        return json::parse(text); // throws, and fails the test, on anything that is not JSON
    }

    TMemoryForm form;
    TModel model;
    std::string text;
};

// Names come from the user's cells: whatever they hold, the document parses and gives each name
// back; bytes that are not UTF-8 read as U+FFFD, one for each byte that starts no sequence.
TEST_F(JsonOfModel, GivesBackEveryCaseNameThroughValidJson)
{
    struct Case {
        const char* label;
        std::string typed;
        std::string read;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const std::vector<Case> cases = {
        {"quotes and backslashes", R"(LC "a" \ b\n)", R"(LC "a" \ b\n)"},
        {"control characters", "tab\there\x01\x1f", "tab\there\x01\x1f"},
        {"UTF-8 of two, three and four bytes", "\xC3\x89t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80",
         "\xC3\x89t\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
        {"a lone byte of Latin-1",
         "Stra\xDF"
         "e",
         "Stra" + fffd + "e"},
        {"a cut sequence", "x\xE2\x82", "x" + fffd + fffd},
        {"an overlong slash", "\xC0\xAF", fffd + fffd},
        {"a surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
    };
    TDesign::Rows rows;
    for (const Case& c : cases) {
        rows.push_back({c.typed, "100", "0", "0"});
    }

    const json doc = Load(rows);

    const json& factored = doc.at("groups").at(0).at("cases");
    ASSERT_EQ(factored.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].label);
        EXPECT_EQ(factored[i].at("name").get<std::string>(), cases[i].read);
    }
}

// Two piles on the line y = 0 cannot resist Mxx: the case is written, not computed, with the
// reason; the checks that need the reactions about X-X say so, those about Y-Y are computed.
TEST_F(JsonOfModel, WritesACaseThePileGroupCannotCarryWithItsReason)
{
    TDesign design = DefaultDesign();
    design.pileLayout = {{"2", "7000", "0"}};
    design.symmetricAboutXX = false;

    const json doc = Load({{"M", "1000", "500", "0"}}, design);

    const json& c = doc.at("groups").at(0).at("cases").at(0);
    EXPECT_FALSE(c.at("computed").get<bool>());
    EXPECT_NE(c.at("reason").get<std::string>().find("Mxx"), std::string::npos) << c.dump();
    EXPECT_TRUE(c.at("reactions").empty());
    std::vector<std::string> notComputed;
    for (const json& check : c.at("checks")) {
        if (!check.at("computed").get<bool>()) {
            notComputed.push_back(check.at("check").get<std::string>());
            EXPECT_EQ(check.at("status"), "NG");
            EXPECT_TRUE(check.at("ratio").is_null());
            EXPECT_TRUE(check.at("rule").is_null());
            EXPECT_EQ(check.at("reason"), c.at("reason"));
        }
    }
    EXPECT_EQ(notComputed,
              (std::vector<std::string>{"pile-max", "pile-min", "flexure-top-xx", "flexure-bot-xx",
                                        "shear-x", "pile-punching"}));
    EXPECT_FALSE(doc.at("verdict").at("pass").get<bool>());
}

// A row with a cell that does not read is listed, not computed, with no load and no checks.
TEST_F(JsonOfModel, WritesARowWithAnUnreadableCellAsNotComputed)
{
    const json doc = Load({{"LC1", "100", "0", "0"}, {"LC7", "100", "1,000", ""}});

    const json& c = doc.at("groups").at(0).at("cases").at(1);
    EXPECT_EQ(c.at("name"), "LC7");
    EXPECT_EQ(c.at("row"), 2);
    EXPECT_FALSE(c.at("computed").get<bool>());
    EXPECT_EQ(c.at("reason"), "Mxx \"1,000\" is not a number; Myy is empty");
    EXPECT_TRUE(c.at("load").is_null());
    EXPECT_TRUE(c.at("reactions").empty());
    EXPECT_TRUE(c.at("checks").empty());
}

// A design with no valid pile row cannot be analysed: it carries its problem and does not pass,
// though no check fails.
TEST_F(JsonOfModel, ADesignThatCannotBeAnalysedDoesNotPass)
{
    TDesign design = DefaultDesign();
    design.pileLayout = {};

    const json doc = Load({{"LC1", "100", "0", "0"}}, design);

    EXPECT_FALSE(doc.at("verdict").at("pass").get<bool>());
    EXPECT_EQ(doc.at("verdict").at("text"), "NOT DESIGNED");
    EXPECT_NE(doc.at("problem").get<std::string>().find("No piles"), std::string::npos);
    const json& c = doc.at("groups").at(0).at("cases").at(0);
    EXPECT_FALSE(c.at("computed").get<bool>());
    EXPECT_EQ(c.at("reason"), doc.at("problem"));
}

// JSON has no infinity nor NaN: such a number is written null and the document still parses.
TEST_F(JsonOfModel, WritesNumbersThatAreNotFiniteAsNull)
{
    Load({{"LC1", "100", "0", "0"}});
    TDesignResults results = model.GetResults();
    TLoadCaseResult& r = *results.groups[0].at(0).result;
    TCheckResult& shear = r.checks[static_cast<std::size_t>(TCheck::ShearX)];
    shear.ratio = std::numeric_limits<double>::infinity();
    shear.demand = std::numeric_limits<double>::quiet_NaN();
    r.reactionsKn.at(0) = -std::numeric_limits<double>::infinity();

    const json doc = json::parse(JsonReport(results, model.GetSummary(), model.GetOutputUnits()));

    const json& c = doc.at("groups").at(0).at("cases").at(0);
    EXPECT_TRUE(c.at("reactions").at(0).at("R").is_null());
    EXPECT_TRUE(c.at("reactions").at(1).at("R").is_number());
    for (const json& check : c.at("checks")) {
        if (check.at("check") == "shear-x") {
            EXPECT_TRUE(check.at("ratio").is_null());
            EXPECT_TRUE(check.at("demand").is_null());
            EXPECT_TRUE(check.at("capacity").is_number());
        }
    }
}

} // namespace
