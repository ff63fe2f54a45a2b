#include "views/jsonreport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

#include "document/loadcases.h"
#include "document/model.h"
#include "document/summary.h"
#include "units/unitclasses.h"

namespace {

constexpr int kSchema = 1;
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD"; // U+FFFD

// The length of the well-formed UTF-8 sequence that starts at text[i], or 0 when the bytes there
// are not one (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (std::size_t k = i + 2; k < i + length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// A JSON string: quotes, backslashes and control characters escaped; bytes that are not UTF-8
// (a name typed in another encoding) become U+FFFD, so the document stays valid JSON.
void AppendString(std::string& out, std::string_view text)
{
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text, i);
            if (length == 0) {
                out += kReplacementCharacter;
                ++i;
            } else {
                out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
        ++i;
    }
    out += '"';
}

// Writes a JSON document with two-space indents; a container opened inline keeps all it holds
// on one line, so that a reaction or a check reads as one line.
class TJsonWriter {
public:
    TJsonWriter& BeginObject(bool inlined = false) { return Begin('{', inlined); }
    TJsonWriter& EndObject() { return End('}'); }
    TJsonWriter& BeginArray(bool inlined = false) { return Begin('[', inlined); }
    TJsonWriter& EndArray() { return End(']'); }

    TJsonWriter& Key(std::string_view key)
    {
        BeforeValue();
        AppendString(out, key);
        out += ": ";
        afterKey = true;
        return *this;
    }
    TJsonWriter& String(std::string_view text)
    {
        BeforeValue();
        AppendString(out, text);
        return *this;
    }
    // The shortest text that reads back as the same double; null when it is not finite, as
    // JSON has no infinity.
    TJsonWriter& Number(double value)
    {
        if (!std::isfinite(value)) {
            return Null();
        }
        BeforeValue();
        char digits[32];
        // -0 reads as 0 to a person and to every parser.
        const auto [end, error] =
            std::to_chars(digits, digits + sizeof digits, value == 0.0 ? 0.0 : value);
        out.append(digits, error == std::errc() ? end : digits);
        return *this;
    }
    TJsonWriter& Integer(int value)
    {
        BeforeValue();
        out += std::to_string(value);
        return *this;
    }
    TJsonWriter& Bool(bool value)
    {
        BeforeValue();
        out += value ? "true" : "false";
        return *this;
    }
    TJsonWriter& Null()
    {
        BeforeValue();
        out += "null";
        return *this;
    }

    std::string Text()
    {
        out += '\n';
        return std::move(out);
    }

private:
    struct TLevel {
        bool inlined;
        bool empty;
    };
    std::string out;
    std::vector<TLevel> levels;
    bool afterKey = false;

    void NewLine(std::size_t depth)
    {
        out += '\n';
        out.append(2 * depth, ' ');
    }
    void BeforeValue()
    {
        if (afterKey) {
            afterKey = false;
            return;
        }
        if (levels.empty()) {
            return;
        }
        TLevel& level = levels.back();
        if (!level.empty) {
            out += ',';
            if (level.inlined) {
                out += ' ';
            }
        }
        level.empty = false;
        if (!level.inlined) {
            NewLine(levels.size());
        }
    }
    TJsonWriter& Begin(char open, bool inlined)
    {
        BeforeValue();
        out += open;
        levels.push_back({inlined || (!levels.empty() && levels.back().inlined), true});
        return *this;
    }
    TJsonWriter& End(char close)
    {
        const TLevel level = levels.back();
        levels.pop_back();
        if (!level.empty && !level.inlined) {
            NewLine(levels.size());
        }
        out += close;
        return *this;
    }
};

const char* StatusText(TStatus status)
{
    return status == TStatus::Ok ? "OK" : "NG";
}

// The summary line of each check of a case, in the summary's order.
TSummaryCheck SummaryCheckOf(TCheck check)
{
    return static_cast<TSummaryCheck>(static_cast<int>(check) + 2);
}

bool IsFlexure(TCheck check)
{
    return check == TCheck::FlexureTopXX || check == TCheck::FlexureTopYY ||
           check == TCheck::FlexureBotXX || check == TCheck::FlexureBotYY;
}

// How many core units (kN, kN m, m, m^2) one output unit is: a core value divided by its scale
// is in the output unit.
struct TScales {
    double force;
    double moment;
    double length;
    double area;

    explicit TScales(const TOutputUnits& units)
        : force(units::ValueIn(units.force, units::kN())),
          moment(units::ValueIn(units.moment, units::kN_m())),
          length(units::ValueIn(units.length, units::m())),
          area(units::ValueIn(units.area, units::Pow(units::m(), 2)))
    {
    }
};

class TJsonReport {
public:
    TJsonReport(const TDesignResults& results, const TSummary& summary, const TOutputUnits& units)
        : results(results), summary(summary), units(units), scale(units)
    {
    }

    std::string Write()
    {
        const TCapDesign& design = *results.design;
        json.BeginObject();
        json.Key("schema").Integer(kSchema);
        json.Key("units").String(UnitSystemName(units.system));
        json.Key("unitNames").BeginObject(true);
        json.Key("force").String(units.force.GetName());
        json.Key("moment").String(units.moment.GetName());
        json.Key("length").String(units.length.GetName());
        json.Key("area").String(units.area.GetName());
        json.EndObject();
        // A design that cannot be analysed at all has nothing that fails, and yet no answer.
        json.Key("verdict").BeginObject(true);
        json.Key("pass").Bool(summary.Pass() && design.problem.empty());
        json.Key("failing").Integer(summary.failing);
        json.Key("text").String(design.problem.empty() ? summary.Verdict() : "NOT DESIGNED");
        json.EndObject();
        json.Key("problem");
        if (design.problem.empty()) {
            json.Null();
        } else {
            json.String(design.problem);
        }
        json.Key("warnings").BeginArray();
        for (const std::string& warning : summary.warnings) {
            json.String(warning);
        }
        json.EndArray();
        json.Key("groups").BeginArray();
        for (std::size_t g = 0; g < results.groups.size(); ++g) {
            WriteGroup(summary.groups[g], results.groups[g]);
        }
        json.EndArray();
        json.Key("asBuilt");
        if (builtResults == nullptr || builtSummary == nullptr || comparison == nullptr) {
            json.Null();
        } else {
            WriteAsBuilt();
        }
        json.EndObject();
        return json.Text();
    }

    // The piles as built (x + dx, y + dy): their verdict, every check beside the design's with
    // the flag of a check that passes as designed but fails as built, and every case.
    void SetAsBuilt(const TDesignResults* built, const TSummary* builtSum,
                    const TAsBuiltComparison* compared)
    {
        builtResults = built;
        builtSummary = builtSum;
        comparison = compared;
    }

private:
    const TDesignResults* builtResults = nullptr;
    const TSummary* builtSummary = nullptr;
    const TAsBuiltComparison* comparison = nullptr;

    void WriteAsBuilt()
    {
        json.BeginObject();
        json.Key("verdict").BeginObject(true);
        json.Key("pass").Bool(builtSummary->Pass());
        json.Key("failing").Integer(builtSummary->failing);
        json.Key("text").String(builtSummary->Verdict());
        json.EndObject();
        json.Key("failsAsBuilt").Integer(comparison->failsAsBuilt);
        json.Key("comparison").BeginArray();
        for (std::size_t g = 0; g < comparison->groups.size(); ++g) {
            for (const TAsBuiltLine& line : comparison->groups[g]) {
                if (!line.any) {
                    continue;
                }
                json.BeginObject(true);
                json.Key("group").String(summary.groups[g].name);
                json.Key("check").String(SummaryKey(line.check));
                json.Key("case").String(line.caseName);
                json.Key("designRatio").Number(line.designRatio);
                json.Key("asBuiltRatio").Number(line.builtRatio);
                json.Key("status").String(StatusText(line.builtStatus));
                json.Key("failsAsBuilt").Bool(line.FailsAsBuilt());
                json.EndObject();
            }
        }
        json.EndArray();
        json.Key("groups").BeginArray();
        for (std::size_t g = 0; g < builtResults->groups.size(); ++g) {
            WriteGroup(builtSummary->groups[g], builtResults->groups[g]);
        }
        json.EndArray();
        json.EndObject();
    }

    const TDesignResults& results;
    const TSummary& summary;
    const TOutputUnits& units;
    TScales scale;
    TJsonWriter json;

    void WriteGroup(const TGroupSummary& group, const std::vector<TCaseResult>& cases)
    {
        json.BeginObject();
        json.Key("name").String(group.name);
        json.Key("governing").BeginArray();
        for (const TSummaryLine& line : group.lines) {
            if (line.any) {
                WriteGoverning(line);
            }
        }
        json.EndArray();
        json.Key("cases").BeginArray();
        for (const TCaseResult& c : cases) {
            WriteCase(c);
        }
        json.EndArray();
        json.EndObject();
    }

    void WriteGoverning(const TSummaryLine& line)
    {
        const double demandScale = line.moment ? scale.moment : scale.force;
        json.BeginObject(true);
        json.Key("check").String(SummaryKey(line.check));
        json.Key("case").String(line.caseName);
        json.Key("computed").Bool(line.computed);
        if (line.computed) {
            json.Key("demand").Number(line.demand / demandScale);
            json.Key("capacity").Number(line.strength / demandScale);
            json.Key("ratio").Number(line.ratio);
        } else {
            json.Key("demand").Null();
            json.Key("capacity").Null();
            json.Key("ratio").Null();
        }
        json.Key("status").String(StatusText(line.status));
        json.Key("failingCases").Integer(line.failingCases);
        if (!line.computed) {
            json.Key("reason").String(line.reason);
        }
        json.EndObject();
    }

    void WriteCase(const TCaseResult& c)
    {
        const TCapDesign& design = *results.design;
        json.BeginObject();
        json.Key("name").String(c.input.loadCase.name);
        json.Key("row").Integer(c.input.row);
        json.Key("load");
        if (c.input.Computable()) {
            json.BeginObject(true);
            json.Key("P").Number(c.input.loadCase.axialKn / scale.force);
            json.Key("Mxx").Number(c.input.loadCase.mxxKnM / scale.moment);
            json.Key("Myy").Number(c.input.loadCase.myyKnM / scale.moment);
            json.EndObject();
        } else {
            json.Null();
        }

        if (!c.result) {
            std::string reason = design.problem;
            for (const TCellProblem& problem : c.input.problems) {
                reason += (reason.empty() ? "" : "; ") + problem.Describe();
            }
            json.Key("computed").Bool(false);
            json.Key("reason").String(reason);
            json.Key("reactions").BeginArray(true).EndArray();
            json.Key("checks").BeginArray(true).EndArray();
            json.EndObject();
            return;
        }

        const TLoadCaseResult& r = *c.result;
        json.Key("computed").Bool(r.reactionsComputed);
        if (!r.reactionsComputed) {
            json.Key("reason").String(r.reactionsError);
        }
        json.Key("reactions").BeginArray();
        if (r.reactionsComputed) {
            const std::vector<TPile>& piles = *r.piles;
            for (std::size_t i = 0; i < piles.size() && i < r.reactionsKn.size(); ++i) {
                json.BeginObject(true);
                json.Key("pile").Integer(piles[i].number);
                json.Key("x").Number(piles[i].xM / scale.length);
                json.Key("y").Number(piles[i].yM / scale.length);
                json.Key("R").Number(r.reactionsKn[i] / scale.force);
                json.EndObject();
            }
        }
        json.EndArray();
        json.Key("checks").BeginArray();
        WritePileChecks(r);
        for (const TCheckResult& check : r.checks) {
            WriteCheck(check);
        }
        json.EndArray();
        json.EndObject();
    }

    // The extremes of the reactions against the service capacities, as the summary weighs them:
    // compression against the compression capacity, uplift against the tension capacity (typed
    // positive), in every load group.
    void WritePileChecks(const TLoadCaseResult& r)
    {
        struct TPileLine {
            TSummaryCheck check;
            const TPileCheck& pile;
        };
        const TPileLine lines[] = {
            {TSummaryCheck::PileMax, r.compression},
            {TSummaryCheck::PileMin, r.uplift},
        };
        for (const TPileLine& line : lines) {
            json.BeginObject(true);
            json.Key("check").String(SummaryKey(line.check));
            json.Key("computed").Bool(r.reactionsComputed);
            if (r.reactionsComputed) {
                json.Key("demand").Number(line.pile.demandKn / scale.force);
                json.Key("capacity").Number(line.pile.capacityKn / scale.force);
                json.Key("ratio").Number(line.pile.ratio);
                json.Key("status").String(StatusText(line.pile.status));
            } else {
                json.Key("demand").Null();
                json.Key("capacity").Null();
                json.Key("ratio").Null();
                json.Key("status").String("NG");
            }
            json.Key("rule");
            if (r.reactionsComputed) {
                json.String("service capacity");
            } else {
                json.Null();
            }
            json.Key("steel").Null();
            json.Key("article").Null();
            if (!r.reactionsComputed) {
                json.Key("reason").String(r.reactionsError);
            }
            json.EndObject();
        }
    }

    void WriteCheck(const TCheckResult& check)
    {
        const bool flexure = IsFlexure(check.check);
        const double demandScale = flexure ? scale.moment : scale.force;
        json.BeginObject(true);
        json.Key("check").String(SummaryKey(SummaryCheckOf(check.check)));
        json.Key("computed").Bool(check.computed);
        if (check.computed) {
            // Magnitudes: a top check is for a hogging moment by definition.
            json.Key("demand").Number(std::fabs(check.demand) / demandScale);
            json.Key("capacity").Number(check.strength / demandScale);
            json.Key("ratio").Number(check.ratio);
        } else {
            json.Key("demand").Null();
            json.Key("capacity").Null();
            json.Key("ratio").Null();
        }
        json.Key("status").String(StatusText(check.status));
        json.Key("rule");
        if (check.computed) {
            json.String(RuleName(check.rule));
        } else {
            json.Null();
        }
        // The steel a passing check provides; a failing one has no design to give, and the
        // concrete alone carries pile punching.
        json.Key("steel");
        if (check.computed && check.status == TStatus::Ok && check.check != TCheck::PilePunching) {
            json.Number(check.steelM2 / scale.area);
        } else {
            json.Null();
        }
        json.Key("article").String(check.article);
        if (check.check == TCheck::PilePunching) {
            json.Key("pile");
            if (check.computed && check.pile > 0) {
                json.Integer(check.pile);
            } else {
                json.Null();
            }
        }
        if (!check.reason.empty()) {
            json.Key("reason").String(check.reason);
        }
        json.EndObject();
    }
};

} // namespace

std::string JsonReport(const TDesignResults& results, const TSummary& summary,
                       const TOutputUnits& units)
{
    return TJsonReport(results, summary, units).Write();
}

std::string JsonReport(TModel& model)
{
    const TDesignResults& results = model.GetResults();
    TJsonReport report(results, model.GetSummary(), model.GetOutputUnits());
    report.SetAsBuilt(model.GetAsBuiltResults(), model.GetAsBuiltSummary(),
                      model.GetAsBuiltComparison());
    return report.Write();
}
