// Wrapper of RoleController, a game module reached through its read-only Instance. Role ids take
// Lua numbers or int64 objects (never rounded). OnListRoleResponse takes an array of tables
// {id = ..., nickname = ..., role = ...}, the form of the list reply's entries.
#include "bindings/api/MessageWraps.h"
#include "lua/Int64.h"
#include "lua/Stack.h"
#include "lua/Wrap.h"
#include "messages/RoleController.h"

namespace bindings::wrap {

namespace {
using R = ::RoleController;

// Reports bad input by throwing C++ exceptions, so it must be entered through lua::Protected, as
// OnListRoleResponse does, and not registered directly.
int OnListRoleResponseBody(lua_State* L) {
    // Exactly two values are accepted, self and the list. A nil list passes this count and leads
    // to an empty list below, while leaving the argument out is an error.
    if (lua_gettop(L) != 2) lua::ThrowCountError(L);
    R* self = lua::ReadObject<R>(L, 1);
    if (self == nullptr) throw lua::ArgError(1, "RoleController expected");
    auto list = std::make_shared<R::RoleList::element_type>();
    if (!lua_isnil(L, 2)) {
        if (!lua_istable(L, 2)) throw lua::ArgError(2, "role list (table) expected");
        // Reads from index 1 to the first nil, so entries after a gap are not seen: {a, nil, b}
        // yields just a.
        for (int i = 1;; ++i) {
            lua_rawgeti(L, 2, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            if (!lua_istable(L, -1)) throw lua::ArgError(2, "role list entries must be tables");
            // An absolute index is needed, since every lua_getfield below pushes a value and would
            // shift a relative one.
            int entry = lua_gettop(L);
            auto* role = list->Add();
            lua_getfield(L, entry, "id");
            // A missing field is skipped and leaves the entry's default. The cast keeps all 64
            // bits, so an id read as -1 becomes the largest unsigned value.
            if (!lua_isnil(L, -1)) role->set_id(static_cast<std::uint64_t>(lua::ReadInt64(L, -1)));
            lua_getfield(L, entry, "nickname");
            if (!lua_isnil(L, -1)) role->set_nickname(lua::Stack<std::string>::Read(L, -1));
            lua_getfield(L, entry, "role");
            if (!lua_isnil(L, -1)) role->set_role(lua::Stack<std::int32_t>::Read(L, -1));
            // Drops the entry table and its three field values together. With self and the list in
            // slots 1 and 2, the entry is in 3 and the fields in 4 to 6, and the stack returns to
            // 2.
            lua_settop(L, entry - 1);
        }
    }
    self->OnListRoleResponse(std::move(list));
    return 0;
}
int OnListRoleResponse(lua_State* L) { return lua::Protected(L, OnListRoleResponseBody); }
// Runs during static initialisation for its side effect, which ties the description to the
// function's address. The constant itself is never read, hence the attribute.
[[maybe_unused]] const bool kListRoleDescribed = lua::FileDescription(
    &OnListRoleResponse, lua::Calling::Instance, &lua::Written<"({{id = integer, nickname = string, role = number}})">);
}  // namespace

void RoleController(lua::LuaState& L) {
    lua::BeginClass<R, ::GameModule>(L, "RoleController");
    L.RegFunction("ListRole", lua::Method<&R::ListRole>::Call);
    L.RegFunction("OnListRoleResponse", &OnListRoleResponse);
    L.RegFunction("CreateRole", lua::Method<&R::CreateRole>::Call, {"nickname", "role"});
    L.RegFunction("OnCreateRoleResponse", lua::Method<&R::OnCreateRoleResponse>::Call, {"roleId"});
    L.RegFunction("RemoveRole", lua::Method<&R::RemoveRole>::Call, {"roleId"});
    L.RegFunction("OnRemoveRoleResponse", lua::Method<&R::OnRemoveRoleResponse>::Call, {"roleId"});
    L.RegVar("Instance", lua::Getter<[] { return R::Instance(); }>::Call, nullptr);
    L.EndClass();
}

}  // namespace bindings::wrap
