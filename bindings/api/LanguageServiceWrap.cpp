// Wrapper of LanguageService. Scripts hold the service as a shared owner, so a Clear (which drops
// the singleton) never leaves them with a freed object.
#include "bindings/api/DataWraps.h"
#include "data/LanguageService.h"
#include "lua/Wrap.h"

namespace bindings::wrap {

namespace {
using S = ::LanguageService;

// Gives scripts text lookup by type and id, along with the service's language settings. The free
// functions adapt the service to the binding templates: they provide the overloads of GetFromFile
// and Clear and turn mixed script arguments into format arguments. Languages, Instance and Default
// are read without a receiver, whereas Language belongs to the service it is read from.
std::string GetFromFile(S& s, ::TextType type, std::int32_t id) { return s.GetFromFile(type, id); }
// The third argument is accepted and ignored.
std::string GetFromFileNamed(S& s, ::TextType type, std::int32_t id, const std::optional<std::string>&) {
    return s.GetFromFile(type, id);
}

// Each script value becomes one format argument in the same order, so positions are preserved. Nil
// still takes a slot, as a default argument, and a table or function is reduced to the word for
// its kind. For example, the values 5, nil and {} become three arguments: the number 5, a default
// one and the text "table".
std::string GetFromFileWithParam(S& s, ::TextType type, std::int32_t id, lua::LuaParams params) {
    std::vector<base::FormatArg> args;
    args.reserve(params.values.size());
    for (const lua::ParamValue& v : params.values) {
        std::visit(
            [&](const auto& x) {
                using V = std::decay_t<decltype(x)>;
                // The branches must be if constexpr: std::visit instantiates the lambda for every
                // alternative, and x.node compiles only for the kind left to the last branch.
                if constexpr (std::is_same_v<V, std::monostate>) args.emplace_back();
                else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, double> ||
                                   std::is_same_v<V, std::string> || std::is_same_v<V, std::int64_t>)
                    args.emplace_back(x);
                else if constexpr (std::is_same_v<V, lua::LuaTable>) args.emplace_back("table");
                else if constexpr (std::is_same_v<V, lua::LuaFunction>) args.emplace_back("function");
                else args.emplace_back(x.node ? x.node->name : std::string("object"));
            },
            v);
    }
    return s.GetFromFileWithParam(type, id, std::span<const base::FormatArg>(args));
}

// The two forms let both LanguageService.Clear() and service:Clear() work; the second ignores its
// receiver and clears the same singleton.
void Clear() { S::Clear(); }
void ClearOn(S&) { S::Clear(); }
}  // namespace

void LanguageService(lua::LuaState& L) {
    lua::BeginClass<S, lua::RootObject>(L, "LanguageService");
    L.RegFunction("GetFromFile", lua::Overloads<lua::Method<&GetFromFile>, lua::Method<&GetFromFileNamed>>::Call);
    L.RegFunction("GetFromFileWithParam", lua::Method<&GetFromFileWithParam>::Call, {"type", "id", "args"});
    L.RegFunction("Clear", lua::Overloads<lua::Static<&Clear>, lua::Method<&ClearOn>>::Call);
    L.RegFunction("New", lua::Constructors<lua::Ctor<S>>::Call);
    // The getter returns the list by value, so editing a table that was read from here changes
    // nothing until it is assigned back. Assigning replaces the whole list.
    L.RegVar("Languages", lua::Getter<[] { return S::Languages(); }>::Call,
             lua::Setter<[](std::vector<std::string> v) { S::Languages() = std::move(v); }>::Call);
    L.RegVar("Instance", lua::Getter<[] { return S::SharedInstance(); }>::Call, nullptr);
    L.RegVar("Default", lua::Getter<[] { return S::Default(); }>::Call, nullptr);
    L.RegVar("Language", lua::Getter<[](S& s) { return s.Language(); }>::Call,
             lua::Setter<[](S& s, std::string name) { s.SetLanguage(name); }>::Call);
    L.EndClass();
}

}  // namespace bindings::wrap
