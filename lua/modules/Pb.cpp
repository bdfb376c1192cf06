// pb: message descriptors loaded at run time, Lua tables encoded and decoded through libprotobuf's
// reflection. pb.load(FileDescriptorSet bytes), pb.encode(type, table) -> bytes,
// pb.decode(type, bytes) -> table, pb.type(name) -> name or nil. Types compiled into the program
// (the generated pool) are found too.
//
// Decoded tables hold every scalar and enum field (its default when unset), repeated fields as
// sequences, maps as tables and set message fields as tables; 64-bit integers are int64 objects.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <memory>
#include <new>
#include <string>

#include "lua/Int64.h"
#include "lua/Wrap.h"
#include "lua/modules/NativeModules.h"

namespace pb = google::protobuf;

namespace {

// Only the address matters: as a light userdata it is a registry key that no other code can
// collide with.
char kPbKey;

// Loaded files go into `loaded`; the pool builds types on demand from it and from the compiled-in
// types.
struct PbState {
    // Member order matters. Each later member holds pointers to earlier ones, so they must be
    // built from top to bottom and are destroyed in reverse, factory first. The merged database
    // asks `loaded` before `generated`.
    pb::SimpleDescriptorDatabase loaded;
    pb::DescriptorPoolDatabase generated{*pb::DescriptorPool::generated_pool()};
    pb::MergedDescriptorDatabase merged{&loaded, &generated};
    pb::DescriptorPool pool{&merged};
    pb::DynamicMessageFactory factory{&pool};
};

// Runs the destructor alone, because the memory belongs to Lua, which frees it after the
// finalizer.
int PbGc(lua_State* L) {
    static_cast<PbState*>(lua_touserdata(L, 1))->~PbState();
    return 0;
}

// Returns the state's single PbState, creating it on first use. It lives in a userdata held by the
// registry, so it stays at the same address until the Lua state closes.
PbState& StateOf(lua_State* L) {
    lua_pushlightuserdata(L, &kPbKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* s = static_cast<PbState*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    // On the first call the registry gives nil, for which lua_touserdata returns null.
    if (s != nullptr) return *s;
    s = new (lua_newuserdata(L, sizeof(PbState))) PbState();
    lua_newtable(L);
    // The finalizer is attached only once the object is fully constructed, so it cannot run on raw
    // memory.
    lua_pushcfunction(L, PbGc);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, &kPbKey);
    // Moves the key below the userdata, since rawset takes the value from the top and the key
    // beneath it.
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return *s;
}

// Accepts ".game.Player" as well as "game.Player", because the pool knows names without the
// leading dot. An unknown name throws, so callers never get null.
const pb::Descriptor* FindType(lua_State* L, const std::string& name) {
    std::string n = !name.empty() && name[0] == '.' ? name.substr(1) : name;
    const pb::Descriptor* d = StateOf(L).pool.FindMessageTypeByName(n);
    if (d == nullptr) throw std::runtime_error("unknown message type '" + n + "'");
    return d;
}

// Copies by length, so zero bytes inside binary data survive. Numbers are accepted as well, since
// lua_tolstring turns them into text; other types throw.
std::string Text(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    if (s == nullptr) throw std::runtime_error(std::string("string expected, got ") + luaL_typename(L, idx));
    return std::string(s, n);
}

void EncodeMessage(lua_State* L, int idx, pb::Message* msg);

// One value at `idx` into field `f` (appended when repeated).
void SetValue(lua_State* L, int idx, pb::Message* msg, const pb::FieldDescriptor* f) {
    const pb::Reflection* r = msg->GetReflection();
    bool rep = f->is_repeated();
    // Always throws, so the lambdas below never go on to return a value they failed to read.
    auto fail = [&](const char* want) {
        throw std::runtime_error("field '" + f->full_name() + "': " + want + " expected, got " + luaL_typename(L, idx));
    };
    auto number = [&]() {
        // Tests the exact type, because lua_tonumber would also take numeric text and give 0 for
        // anything else.
        if (lua_type(L, idx) != LUA_TNUMBER) fail("number");
        return lua_tonumber(L, idx);
    };
    auto integer = [&]() {
        std::int64_t v;
        if (!lua::TryReadInt64(L, idx, &v, true)) fail("integer");
        return v;
    };
    switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            rep ? r->AddInt32(msg, f, static_cast<std::int32_t>(integer())) : r->SetInt32(msg, f, static_cast<std::int32_t>(integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            rep ? r->AddUInt32(msg, f, static_cast<std::uint32_t>(integer())) : r->SetUInt32(msg, f, static_cast<std::uint32_t>(integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            rep ? r->AddInt64(msg, f, integer()) : r->SetInt64(msg, f, integer());
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            // The cast keeps the bit pattern: -1 becomes 18446744073709551615. PushValue does the
            // reverse, so large unsigned values survive a round trip through Lua.
            rep ? r->AddUInt64(msg, f, static_cast<std::uint64_t>(integer())) : r->SetUInt64(msg, f, static_cast<std::uint64_t>(integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            rep ? r->AddDouble(msg, f, number()) : r->SetDouble(msg, f, number());
            break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
            rep ? r->AddFloat(msg, f, static_cast<float>(number())) : r->SetFloat(msg, f, static_cast<float>(number()));
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            // The type must match exactly; lua_toboolean alone would count 0 and empty text as
            // true.
            if (lua_type(L, idx) != LUA_TBOOLEAN) fail("boolean");
            rep ? r->AddBool(msg, f, lua_toboolean(L, idx)) : r->SetBool(msg, f, lua_toboolean(L, idx));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            // Checked before Text so that the error names the field.
            if (lua_type(L, idx) != LUA_TSTRING && lua_type(L, idx) != LUA_TNUMBER) fail("string");
            rep ? r->AddString(msg, f, Text(L, idx)) : r->SetString(msg, f, Text(L, idx));
            break;
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
            int value;
            // Text is looked up as a value name, even if it consists of digits; anything else is
            // read as the enum's number.
            if (lua_type(L, idx) == LUA_TSTRING) {
                const pb::EnumValueDescriptor* ev = f->enum_type()->FindValueByName(lua_tostring(L, idx));
                if (ev == nullptr) throw std::runtime_error("field '" + f->full_name() + "': unknown enum value '" + lua_tostring(L, idx) + "'");
                value = ev->number();
            } else {
                value = static_cast<int>(integer());
            }
            rep ? r->AddEnumValue(msg, f, value) : r->SetEnumValue(msg, f, value);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            if (!lua_istable(L, idx)) fail("table");
            // The new submessage belongs to `msg` and is filled in place by recursion.
            // MutableMessage marks the field as present, so an empty Lua table still encodes as a
            // set, empty message.
            EncodeMessage(L, idx, rep ? r->AddMessage(msg, f) : r->MutableMessage(msg, f));
            break;
    }
}

void EncodeMessage(lua_State* L, int idx, pb::Message* msg) {
    // Makes a relative index absolute, because the pushes below would shift it. With 5 values on
    // the stack, -1 becomes 5 - 1 + 1 = 5.
    idx = idx < 0 ? lua_gettop(L) + idx + 1 : idx;
    // Each nesting level keeps its keys and values on the Lua stack while it recurses, so every
    // level must reserve its own slots.
    luaL_checkstack(L, 6, "message nested too deeply");
    const pb::Descriptor* d = msg->GetDescriptor();
    lua_pushnil(L);
    while (lua_next(L, idx) != 0) {
        // The type is tested before lua_tostring, which would convert a numeric key in place and
        // confuse the next lua_next.
        if (lua_type(L, -2) != LUA_TSTRING) throw std::runtime_error("message " + d->full_name() + " has a non-text key");
        std::string key = lua_tostring(L, -2);
        const pb::FieldDescriptor* f = d->FindFieldByName(key);
        if (f == nullptr) throw std::runtime_error("unknown field '" + key + "' in " + d->full_name());
        // An absolute index, still right when the loops below push more values.
        int value = lua_gettop(L);
        // Maps must be handled first, since is_repeated is true for them as well.
        if (f->is_map()) {
            if (!lua_istable(L, value)) throw std::runtime_error("field '" + f->full_name() + "': table expected");
            const pb::Descriptor* entry = f->message_type();
            lua_pushnil(L);
            while (lua_next(L, value) != 0) {
                // Protobuf represents a map as repeated entry messages with a key and a value
                // field, so each Lua pair becomes one added entry.
                pb::Message* e = msg->GetReflection()->AddMessage(msg, f);
                SetValue(L, lua_gettop(L) - 1, e, entry->map_key());
                SetValue(L, lua_gettop(L), e, entry->map_value());
                lua_pop(L, 1);
            }
        } else if (f->is_repeated()) {
            if (!lua_istable(L, value)) throw std::runtime_error("field '" + f->full_name() + "': table expected");
            // Only elements 1 to n are sent; other keys in the table are ignored.
            int n = static_cast<int>(lua_objlen(L, value));
            for (int i = 1; i <= n; ++i) {
                lua_rawgeti(L, value, i);
                SetValue(L, lua_gettop(L), msg, f);
                lua_pop(L, 1);
            }
        } else {
            SetValue(L, value, msg, f);
        }
        // Drops the value and leaves the key, from which lua_next continues.
        lua_pop(L, 1);
    }
}

void PushMessage(lua_State* L, const pb::Message& msg);

// Pushes exactly one value. `i` is the element index of a repeated field, and a negative `i` means
// a singular field; reflection has separate getters for the two, and the wrong kind is a fatal
// error.
void PushValue(lua_State* L, const pb::Message& msg, const pb::FieldDescriptor* f, int i) {
    const pb::Reflection* r = msg.GetReflection();
    bool rep = i >= 0;
    switch (f->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            // Every 32-bit integer fits a double exactly, so a plain Lua number is enough here.
            lua_pushnumber(L, rep ? r->GetRepeatedInt32(msg, f, i) : r->GetInt32(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            lua_pushnumber(L, rep ? r->GetRepeatedUInt32(msg, f, i) : r->GetUInt32(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            lua::PushInt64(L, rep ? r->GetRepeatedInt64(msg, f, i) : r->GetInt64(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            // Values above INT64_MAX wrap into the negative range; int64 has no unsigned form.
            lua::PushInt64(L, static_cast<std::int64_t>(rep ? r->GetRepeatedUInt64(msg, f, i) : r->GetUInt64(msg, f)));
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            lua_pushnumber(L, rep ? r->GetRepeatedDouble(msg, f, i) : r->GetDouble(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
            lua_pushnumber(L, rep ? r->GetRepeatedFloat(msg, f, i) : r->GetFloat(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            lua_pushboolean(L, rep ? r->GetRepeatedBool(msg, f, i) : r->GetBool(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING: {
            std::string s = rep ? r->GetRepeatedString(msg, f, i) : r->GetString(msg, f);
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            // Gives the number and not the name, so values unknown to the schema are kept.
            // SetValue accepts numbers too, so the result can be encoded again.
            lua_pushnumber(L, rep ? r->GetRepeatedEnumValue(msg, f, i) : r->GetEnumValue(msg, f));
            break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            PushMessage(L, rep ? r->GetRepeatedMessage(msg, f, i) : r->GetMessage(msg, f));
            break;
    }
}

void PushMessage(lua_State* L, const pb::Message& msg) {
    luaL_checkstack(L, 6, "message nested too deeply");
    const pb::Descriptor* d = msg.GetDescriptor();
    const pb::Reflection* r = msg.GetReflection();
    lua_newtable(L);
    // Walks the fields of the descriptor and not just those that are set, which is how unset
    // scalars appear with their defaults.
    for (int k = 0; k < d->field_count(); ++k) {
        const pb::FieldDescriptor* f = d->field(k);
        if (f->is_map()) {
            lua_newtable(L);
            for (int i = 0; i < r->FieldSize(msg, f); ++i) {
                const pb::Message& e = r->GetRepeatedMessage(msg, f, i);
                // Key and value are singular fields of the entry message, hence -1. When entries
                // repeat a key, the later one overwrites the earlier.
                PushValue(L, e, e.GetDescriptor()->map_key(), -1);
                PushValue(L, e, e.GetDescriptor()->map_value(), -1);
                lua_rawset(L, -3);
            }
        } else if (f->is_repeated()) {
            lua_newtable(L);
            for (int i = 0; i < r->FieldSize(msg, f); ++i) {
                PushValue(L, msg, f, i);
                // Protobuf counts elements from 0 and Lua from 1.
                lua_rawseti(L, -2, i + 1);
            }
        } else if (f->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE && !r->HasField(msg, f)) {
            continue;
        } else {
            PushValue(L, msg, f, -1);
        }
        lua_setfield(L, -2, f->name().c_str());
    }
}

int Load(lua_State* L) {
    std::string bytes = Text(L, 1);
    pb::FileDescriptorSet set;
    if (!set.ParseFromString(bytes)) throw std::runtime_error("invalid descriptor set");
    PbState& s = StateOf(L);
    for (const auto& file : set.file()) {
        // A file loaded before (or compiled in) is kept as it is.
        pb::FileDescriptorProto known;
        if (s.merged.FindFileByName(file.name(), &known)) continue;
        if (!s.loaded.Add(file)) throw std::runtime_error("cannot load " + file.name());
        // Building the file now reports a bad schema at load time, not at first use. The pool can
        // resolve imports only from files already added, so within a set a file must come after
        // those it imports.
        if (s.pool.FindFileByName(file.name()) == nullptr) throw std::runtime_error("invalid file " + file.name());
    }
    lua_pushboolean(L, 1);
    return 1;
}

int Encode(lua_State* L) {
    const pb::Descriptor* d = FindType(L, Text(L, 1));
    if (!lua_istable(L, 2)) lua::ThrowTypeError(L, 2, "table");
    // The prototype belongs to the factory; New makes a separate message, which the unique_ptr
    // frees even when encoding throws.
    std::unique_ptr<pb::Message> msg(StateOf(L).factory.GetPrototype(d)->New());
    EncodeMessage(L, 2, msg.get());
    std::string out;
    if (!msg->SerializeToString(&out)) throw std::runtime_error("cannot encode " + d->full_name());
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int Decode(lua_State* L) {
    const pb::Descriptor* d = FindType(L, Text(L, 1));
    std::string bytes = Text(L, 2);
    std::unique_ptr<pb::Message> msg(StateOf(L).factory.GetPrototype(d)->New());
    // Bad bytes are an ordinary result, nil plus a message, while an unknown type or a wrong
    // argument throws.
    if (!msg->ParseFromString(bytes)) {
        lua_pushnil(L);
        lua_pushstring(L, ("cannot decode " + d->full_name()).c_str());
        return 2;
    }
    PushMessage(L, *msg);
    return 1;
}

int Type(lua_State* L) {
    std::string name = Text(L, 1);
    // An empty name is fine: name[0] is then the terminating zero, and the lookup finds nothing.
    // Unlike FindType, a miss gives nil instead of an exception.
    const pb::Descriptor* d = StateOf(L).pool.FindMessageTypeByName(name[0] == '.' ? name.substr(1) : name);
    if (d == nullptr) lua_pushnil(L);
    else lua_pushstring(L, d->full_name().c_str());
    return 1;
}

// The functions above throw C++ exceptions, so each is registered through lua::Protected and not
// directly. luaL_register reuses a table already loaded under `name`.
int OpenAs(lua_State* L, const char* name) {
    const luaL_Reg fns[] = {{"load", [](lua_State* S) { return lua::Protected(S, Load); }},
                            {"encode", [](lua_State* S) { return lua::Protected(S, Encode); }},
                            {"decode", [](lua_State* S) { return lua::Protected(S, Decode); }},
                            {"type", [](lua_State* S) { return lua::Protected(S, Type); }},
                            {nullptr, nullptr}};
    luaL_register(L, name, fns);
    return 1;
}

}  // namespace

extern "C" int luaopen_pb(lua_State* L) { return OpenAs(L, "pb"); }

extern "C" int luaopen_protobuf_c(lua_State* L) {
    // The same implementation and the same table as pb.
    luaopen_pb(L);
    // With pb's table below the loaded table, -2 copies pb's table for the new entry. The pop
    // leaves that table as the return value.
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "protobuf.c");
    lua_pop(L, 1);
    return 1;
}
