// The scripts' contract with the bound state: every table and member that bindings/contract/*.json
// lists must be there with its kind, access and base, and an exhaustive table must hold nothing
// more. Known mismatches are listed in contract/known-gaps.txt; a listed gap that is closed fails
// too, so that list only shrinks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bindings/testing/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContractDir = fs::path(ORBIT_SOURCE_DIR) / "bindings" / "contract";

// The engine bases the contract names by what they are rather than by their Lua path.
const std::map<std::string, std::string> kEngineBases = {
    {"engine:object", "OrbitEngine.Object"},
    {"engine:component", "OrbitEngine.Component"},
    {"engine:script", "OrbitEngine.Behaviour"},
    {"engine:uibehaviour", "OrbitEngine.EventSystems.UIBehaviour"},
    {"engine:graphic", "OrbitEngine.UI.Graphic"},
    {"engine:maskablegraphic", "OrbitEngine.UI.MaskableGraphic"},
    {"engine:selectable", "OrbitEngine.UI.Selectable"},
    {"engine:mesheffect", "OrbitEngine.UI.BaseMeshEffect"},
    {"engine:scrollview", "OrbitEngine.UI.ScrollRect"},
    {"engine:text", "OrbitEngine.UI.Text"},
    {"engine:dataasset", "OrbitEngine.DataAsset"},
};

// Describes a table as the state holds it: a first line "found <kind> <base>" (or "missing"), then
// one line per own member, "<name> <kind> <access> <static> <value>". Variables are read on the table
// itself to tell static ones from instance ones; enumeration members carry their number.
const char* kDescribe = R"lua(
return function(path)
  local t = _G
  for part in path:gmatch('[^.]+') do
    if type(t) ~= 'table' then return 'missing' end
    t = rawget(t, part)
  end
  if type(t) ~= 'table' then return 'missing' end
  local kind
  if rawget(t, '.names') then kind = 'enum'
  elseif rawget(t, '.name') == nil then kind = 'module'
  elseif rawget(t, '__tostring') == nil then kind = 'static'
  else kind = 'class' end
  local base = rawget(t, '.base')
  local out = {'found ' .. kind .. ' ' .. (base and rawget(base, '.name') or '-')}
  for k, v in pairs(t) do
    if type(k) == 'string' and k:sub(1, 1) ~= '.' then
      if type(v) == 'function' then
        if k:sub(1, 2) ~= '__' or k == '__eq' or k == '__tostring' then out[#out + 1] = k .. ' function - - -' end
      elseif type(v) == 'number' or type(v) == 'boolean' then
        out[#out + 1] = k .. ' constant - - ' .. tostring(v)
      end
    end
  end
  local g, s, vars = rawget(t, '.get') or {}, rawget(t, '.set') or {}, {}
  for k in pairs(g) do vars[k] = true end
  for k in pairs(s) do vars[k] = true end
  for k in pairs(vars) do
    if kind == 'enum' and g[k] then
      local ok, n = pcall(function() return t.ToInt(t[k]) end)
      local same = ok and t.ToInt(t.IntToEnum(n)) == n and rawget(t, '.names')[n] == k
      out[#out + 1] = k .. ' enumvalue - - ' .. (ok and string.format('%d', n) or '?') .. (same and '' or '(IntToEnum-disagrees)')
    else
      local access = (g[k] and 'r' or '') .. (s[k] and 'w' or '')
      if access == 'r' then access = 'ro' elseif access == 'w' then access = 'wo' end
      local static = g[k] and pcall(function() return t[k] end)
      out[#out + 1] = k .. ' variable ' .. access .. ' ' .. (g[k] and tostring(static) or '-') .. ' -'
    end
  end
  return table.concat(out, '\n')
end
)lua";

struct StateMember {
    std::string kind, access, isStatic, value;
};

std::string FormatNumber(double v) {
    std::ostringstream out;
    out.precision(9);
    out << v;
    return out.str();
}

class ContractTest : public bindingstest::BoundLuaHostTest {
protected:
    // The state's view of one table: its kind and base, and its members by name.
    bool Describe(const std::string& path, std::string& kind, std::string& base,
                  std::map<std::string, StateMember>& members) {
        std::istringstream lines(Eval("__describe('" + path + "')"));
        std::string line;
        std::getline(lines, line);
        std::istringstream head(line);
        std::string found;
        head >> found >> kind >> base;
        if (found != "found") return false;
        if (base == "-") base.clear();
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string name;
            StateMember m;
            words >> name >> m.kind >> m.access >> m.isStatic >> m.value;
            members[name] = m;
        }
        return true;
    }

    // Every mismatch of one table, each "<path>[.<member>]: <what>".
    void Compare(const json& table, std::vector<std::string>& out) {
        const std::string path = table.at("path");
        std::string kind, base;
        std::map<std::string, StateMember> state;
        if (!Describe(path, kind, base, state)) {
            out.push_back(path + ": table missing");
            return;
        }
        if (kind != table.at("kind").get<std::string>()) out.push_back(path + ": kind is " + kind);
        std::string wantBase;
        if (table.contains("base") && !table["base"].is_null()) {
            wantBase = table["base"].get<std::string>();
            if (auto it = kEngineBases.find(wantBase); it != kEngineBases.end()) wantBase = it->second;
        }
        if (base != wantBase) out.push_back(path + ": base is " + (base.empty() ? "none" : base));
        std::set<std::string> listed;
        for (const auto& member : table.value("members", json::array())) {
            const std::string name = member.at("name");
            const std::string want = member.at("kind");
            const std::string where = path + "." + name;
            listed.insert(name);
            auto it = state.find(name);
            if (it == state.end()) {
                out.push_back(where + ": missing");
                continue;
            }
            const StateMember& got = it->second;
            // A delegate constructor is a plain function as the scripts see it.
            const std::string wantKind = want == "delegate" ? "function" : want;
            if (got.kind != wantKind) {
                out.push_back(where + ": kind is " + got.kind);
                continue;
            }
            if (want == "variable") {
                const std::string access = member.value("access", "rw");
                if (got.access != access) out.push_back(where + ": access is " + got.access);
                // Only a readable variable tells from the table whether it is static; the engine's
                // own types are listed without saying.
                if (got.isStatic != "-" && member.contains("static") &&
                    (got.isStatic == "true") != member["static"].get<bool>())
                    out.push_back(where + ": " + (got.isStatic == "true" ? "is static" : "is an instance member"));
            } else if (want == "enumvalue") {
                const std::string value = std::to_string(member.at("value").get<long long>());
                if (got.value != value) out.push_back(where + ": value is " + got.value);
            } else if (want == "constant") {
                const json& v = member.at("value");
                const std::string value = v.is_boolean() ? (v.get<bool>() ? "true" : "false")
                                                         : FormatNumber(v.get<double>());
                const std::string gotValue =
                    got.value == "true" || got.value == "false" ? got.value : FormatNumber(std::stod(got.value));
                if (gotValue != value) out.push_back(where + ": value is " + got.value);
            }
        }
        if (table.value("kind", "") == "enum") {
            // Enumeration values count from 0 in the listed order.
            long long next = 0;
            for (const auto& member : table.value("members", json::array())) {
                if (member.value("kind", "") != "enumvalue") continue;
                if (member.at("value").get<long long>() != next)
                    out.push_back(path + "." + member.at("name").get<std::string>() + ": listed out of order");
                ++next;
            }
        }
        if (table.value("exhaustive", false)) {
            for (const auto& [name, m] : state) {
                if (!listed.count(name)) out.push_back(path + "." + name + ": unlisted " + m.kind);
            }
        }
    }

    void SetUp() override {
        BoundLuaHostTest::SetUp();
        lua->DoString(std::string("__describe = (function() ") + kDescribe + " end)()");
    }
};

// The key of a mismatch or a gap line: the text before ": ".
std::string KeyOf(const std::string& line) { return line.substr(0, line.find(": ")); }

TEST_F(ContractTest, StateHoldsEveryListedTableAndMember) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kContractDir))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << kContractDir;

    std::vector<std::string> mismatches;
    std::set<std::string> seen;
    for (const auto& file : files) {
        std::ifstream in(file);
        const json doc = json::parse(in);
        for (const auto& table : doc.at("tables")) {
            const std::string path = table.at("path");
            if (!seen.insert(path).second) mismatches.push_back(path + ": listed twice");
            Compare(table, mismatches);
        }
    }

    std::map<std::string, std::string> gaps;
    std::ifstream gapFile(kContractDir / "known-gaps.txt");
    for (std::string line; std::getline(gapFile, line);) {
        if (line.empty() || line[0] == '#') continue;
        gaps[KeyOf(line)] = line;
    }

    std::string unexpected, closed;
    std::set<std::string> open;
    for (const auto& m : mismatches) {
        open.insert(KeyOf(m));
        if (!gaps.count(KeyOf(m))) unexpected += "\n  " + m;
    }
    for (const auto& [key, line] : gaps)
        if (!open.count(key)) closed += "\n  " + line;
    EXPECT_TRUE(unexpected.empty()) << "mismatches not in known-gaps.txt:" << unexpected;
    EXPECT_TRUE(closed.empty()) << "known gaps that no longer mismatch (remove them):" << closed;
}

}  // namespace
