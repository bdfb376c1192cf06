#include "lua/Registration.h"

#include <string>
#include <string_view>
#include <vector>

namespace lua {

namespace {

// The module names of a dotted path, outermost first ("" has none).
void SplitModule(std::string_view path, std::vector<std::string_view>& out) {
    out.clear();
    while (!path.empty()) {
        const std::size_t dot = path.find('.');
        out.push_back(path.substr(0, dot));
        if (dot == std::string_view::npos) break;
        path.remove_prefix(dot + 1);
    }
}

}  // namespace

void RunRegistrations(LuaState& state, std::span<const Registration> lines) {
    std::vector<std::string_view> open, wanted;
    state.BeginModule(nullptr);
    for (const Registration& line : lines) {
        if (line.Supplied()) continue;
        SplitModule(line.module, wanted);
        std::size_t common = 0;
        while (common < open.size() && common < wanted.size() && open[common] == wanted[common]) ++common;
        for (; open.size() > common; open.pop_back()) state.EndModule();
        for (; open.size() < wanted.size(); open.push_back(wanted[open.size()]))
            state.BeginModule(std::string(wanted[open.size()]).c_str());
        if (line.kind == Registration::Kind::Constructor)
            line.ctor(state, line.name);
        else
            line.reg(state);
    }
    for (; !open.empty(); open.pop_back()) state.EndModule();
    state.EndModule();
}

}  // namespace lua
