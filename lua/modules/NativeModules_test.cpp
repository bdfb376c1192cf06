/*
 * Runs the native modules inside a real Lua state and checks what scripts see. Most checks
 * evaluate a Lua expression and compare its text, or match part of an error message. The protobuf
 * tests also carry bytes between Lua and C++, so the encoder and decoder are checked against
 * libprotobuf itself and not just against each other.
 */
#include "lua/modules/NativeModules.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/duration.pb.h>

#include "lua/testing/TestSupport.h"

namespace {

namespace gpb = google::protobuf;
using lua::LuaState;
using lua::testing::ErrorOf;
using lua::testing::Eval;
using ::testing::HasSubstr;

class ModulesTest : public ::testing::Test {
protected:
    // Each test gets its own fixture and so its own Lua state; globals such as `I`, `S` or `wire`
    // do not leak from one test to the next.
    void SetUp() override { lua::OpenHostModules(state.L()); }
    LuaState state;
};

TEST_F(ModulesTest, HostModulesAndPreloadsAreRequireable) {
    // Opening the modules must leave nothing behind on the stack of the new state.
    EXPECT_EQ(lua_gettop(state.L()), 0);
    // The last type is nil because cjson is stored in the loaded table without a global.
    EXPECT_EQ(Eval(state, "return type(pb) .. type(lpeg) .. type(bit) .. type(cjson)"), "tabletabletablenil");
    // This compares table identity, not contents: both names must lead to one table.
    EXPECT_EQ(Eval(state, "return require('protobuf.c') == require('pb')"), "true");
    EXPECT_EQ(Eval(state, "return require('cjson').encode({1, 2})"), "[1,2]");
    EXPECT_EQ(Eval(state, "return tostring(require('cjson.safe').decode('{bad'))"), "nil");
    EXPECT_EQ(Eval(state, "return lpeg.match(lpeg.C(lpeg.R('09')^1), '42abc')"), "42");
    EXPECT_EQ(Eval(state, "return bit.band(0xff, 0x0f)"), "15");
    EXPECT_EQ(Eval(state, "return type(require('socket.core').gettime())"), "number");
    EXPECT_EQ(Eval(state, "return (require('mime.core').b64('hi'))"), "aGk=");
    // The host does not open mime.core, struct or int64, so requiring them here proves that the
    // preload entries work.
    EXPECT_EQ(Eval(state, "return type(require('struct').pack) .. type(require('int64').new)"), "functionfunction");
}

TEST_F(ModulesTest, Int64ArithmeticComparisonAndText) {
    state.DoString("I = require('int64')");
    struct Case {
        const char* expr;
        const char* result;
    };
    // Division truncates toward zero and the remainder takes the sign of the dividend: -7 is -3 *
    // 2 + -1. Overflow wraps, so max + 1 is min. The "-18" in the last case is two results joined:
    // -1 from compare, then 8 from tonumber.
    const Case cases[] = {
        {"tostring(I.new('9007199254740993') + 1)", "9007199254740994"},  // beyond a double's 2^53
        {"tostring(I.new(7) - 10)", "-3"},
        {"tostring(I.new(6) * I.new(7))", "42"},
        {"tostring(I.new(-7) / 2) .. ' ' .. tostring(I.new(-7) % 2)", "-3 -1"},
        {"tostring(I.max + 1 == I.min)", "true"},
        {"tostring(I.min / -1 == I.min)", "true"},
        {"tostring(I.new(3) < I.new(4)) .. tostring(I.new(4) <= I.new(4))", "truetrue"},
        {"tostring(I.new('12') == I.new(12))", "true"},
        {"'id:' .. I.new(5)", "id:5"},
        {"tostring(-I.new(5))", "-5"},
        {"I.compare(I.new(5), 6) .. I.tonumber(I.new(8))", "-18"},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(Eval(state, std::string("return ") + tc.expr), tc.result) << tc.expr;
    }
    EXPECT_THAT(ErrorOf(state, "return I.new(1) / 0"), HasSubstr("division by zero"));
    EXPECT_THAT(ErrorOf(state, "return I.new('12x')"), HasSubstr("int64 expected, got string"));
}

TEST_F(ModulesTest, StructPackUnpackSize) {
    state.DoString("S = require('struct')");
    // No alignment padding is added: 1 + 2 + 4 + 4 + 8 = 19.
    EXPECT_EQ(Eval(state, "return S.size('<bhiId')"), "19");
    // 258 is 0x0102, so big endian puts the byte 1 first and the byte 2 after it.
    EXPECT_EQ(Eval(state, "local s = S.pack('>H', 258) return s:byte(1) .. ',' .. s:byte(2)"), "1,2");
    // The sizes are 1 + 2 + 3 + 4 + 3 (hi and its zero) + 2 = 15 bytes, so the closing position is
    // 16. The -5 in three bytes needs sign extension, and 'x' in a two-byte field comes back with
    // its zero padding, as 120 and 0.
    EXPECT_EQ(Eval(state, "local a, b, c, d, e, f, n = S.unpack('<bHi3fsc2', S.pack('<bHi3fsc2', -2, 65535, -5, 0.5, 'hi', 'x')) "
                          "return table.concat({a, b, c, d, e, f:byte(1), f:byte(2), n}, ',')"),
              "-2,65535,-5,0.5,hi,120,0,16");
    // This value has no exact double, so it survives only if both directions stay in 64-bit
    // integers.
    EXPECT_EQ(Eval(state, "return tostring((S.unpack('<l', S.pack('<l', require('int64').new('-9007199254740993')))))"),
              "-9007199254740993");
    // Skipping a byte yields no value, so the first result is already the next position: start 2
    // plus 1.
    EXPECT_EQ(Eval(state, "return (S.unpack('<x', 'ab', 2))"), "3");
    EXPECT_THAT(ErrorOf(state, "S.unpack('<i', 'ab')"), HasSubstr("data string too short"));
    EXPECT_THAT(ErrorOf(state, "S.pack('<q', 1)"), HasSubstr("invalid format option 'q'"));
    EXPECT_THAT(ErrorOf(state, "S.pack('<c1', 'long')"), HasSubstr("longer"));
}

// Builds the schema in code so that the Lua module and the C++ pool in the test get the same
// definition.
gpb::FileDescriptorProto PlayerProto() {
    gpb::FileDescriptorProto file;
    file.set_name("player.proto");
    file.set_package("game");
    file.set_syntax("proto3");
    auto* e = file.add_enum_type();
    e->set_name("Job");
    for (auto [name, n] : {std::pair{"NONE", 0}, std::pair{"MAGE", 1}}) {
        auto* v = e->add_value();
        v->set_name(name);
        v->set_number(n);
    }
    auto* item = file.add_message_type();
    item->set_name("Item");
    auto add = [](gpb::DescriptorProto* m, const char* name, int n, gpb::FieldDescriptorProto::Type t,
                  bool repeated = false, const char* typeName = nullptr) {
        auto* f = m->add_field();
        f->set_name(name);
        f->set_number(n);
        f->set_type(t);
        f->set_label(repeated ? gpb::FieldDescriptorProto::LABEL_REPEATED : gpb::FieldDescriptorProto::LABEL_OPTIONAL);
        // Enum and message fields refer to their type by its full name; the leading dot marks it
        // as absolute.
        if (typeName) f->set_type_name(typeName);
    };
    add(item, "count", 1, gpb::FieldDescriptorProto::TYPE_INT32);
    auto* player = file.add_message_type();
    player->set_name("Player");
    add(player, "id", 1, gpb::FieldDescriptorProto::TYPE_INT64);
    add(player, "name", 2, gpb::FieldDescriptorProto::TYPE_STRING);
    add(player, "job", 3, gpb::FieldDescriptorProto::TYPE_ENUM, false, ".game.Job");
    add(player, "items", 4, gpb::FieldDescriptorProto::TYPE_MESSAGE, true, ".game.Item");
    add(player, "scores", 5, gpb::FieldDescriptorProto::TYPE_SINT32, true);
    add(player, "online", 6, gpb::FieldDescriptorProto::TYPE_BOOL);
    return file;
}

TEST_F(ModulesTest, PbMessageCrossesBetweenLuaAndCpp) {
    gpb::FileDescriptorSet set;
    *set.add_file() = PlayerProto();
    std::string bytes = set.SerializeAsString();
    lua_pushlstring(state.L(), bytes.data(), bytes.size());
    lua_setglobal(state.L(), "schema");
    lua_settop(state.L(), 0);
    // The second load of the same schema must succeed too, since a known file is skipped. The id
    // is above 2^53 to show that it never passes through a double.
    state.DoString("assert(pb.load(schema)) assert(pb.load(schema))"
                   "wire = pb.encode('game.Player', {id = require('int64').new('9007199254740993'), name = 'Ann',"
                   " job = 'MAGE', items = {{count = 2}, {count = 3}}, scores = {-1, 5}, online = true})");

    // A pool of its own, apart from the one inside the Lua module, makes this an independent
    // reading of the bytes.
    gpb::DescriptorPool pool;
    ASSERT_NE(pool.BuildFile(PlayerProto()), nullptr);
    gpb::DynamicMessageFactory factory(&pool);
    const gpb::Descriptor* d = pool.FindMessageTypeByName("game.Player");
    // Declared after the factory and therefore destroyed before it, as a dynamic message needs its
    // factory alive.
    std::unique_ptr<gpb::Message> msg(factory.GetPrototype(d)->New());
    lua_getglobal(state.L(), "wire");
    size_t n = 0;
    const char* wire = lua_tolstring(state.L(), -1, &n);
    // Parsing comes before the pop, while the string is still on the stack and its pointer valid.
    ASSERT_TRUE(msg->ParseFromArray(wire, static_cast<int>(n)));
    lua_pop(state.L(), 1);
    const gpb::Reflection* r = msg->GetReflection();
    EXPECT_EQ(r->GetInt64(*msg, d->FindFieldByName("id")), 9007199254740993LL);
    EXPECT_EQ(r->GetString(*msg, d->FindFieldByName("name")), "Ann");
    EXPECT_EQ(r->GetEnumValue(*msg, d->FindFieldByName("job")), 1);
    EXPECT_EQ(r->FieldSize(*msg, d->FindFieldByName("items")), 2);
    EXPECT_EQ(r->GetRepeatedInt32(*msg, d->FindFieldByName("scores"), 0), -1);

    // Back: changed in C++, decoded in Lua.
    r->SetString(msg.get(), d->FindFieldByName("name"), "Bo");
    // False is the proto3 default and is not written to the wire, so the "false" expected below
    // comes from the decoder filling in unset fields.
    r->SetBool(msg.get(), d->FindFieldByName("online"), false);
    std::string back = msg->SerializeAsString();
    lua_pushlstring(state.L(), back.data(), back.size());
    lua_setglobal(state.L(), "back");
    // The enum comes back as its number, 1, although Lua encoded it by name.
    EXPECT_EQ(Eval(state, "local p = pb.decode('game.Player', back) return table.concat({tostring(p.id), p.name, p.job,"
                          " p.items[2].count, p.scores[2], tostring(p.online), #p.items}, ',')"),
              "9007199254740993,Bo,1,3,5,false,2");
    EXPECT_THAT(ErrorOf(state, "pb.encode('game.Player', {nick = 'x'})"), HasSubstr("unknown field 'nick' in game.Player"));
    EXPECT_THAT(ErrorOf(state, "pb.encode('game.Player', {name = {}})"), HasSubstr("string expected, got table"));
    EXPECT_THAT(ErrorOf(state, "pb.encode('game.Nope', {})"), HasSubstr("unknown message type 'game.Nope'"));
    // Malformed bytes give nil and a message instead of an error, hence select(2). Two 255 bytes
    // are an unfinished varint, because each one announces a further byte.
    EXPECT_EQ(Eval(state, "return select(2, pb.decode('game.Player', '\\255\\255'))"), "cannot decode game.Player");
}

// Nothing is loaded here: the Duration type must be found in the generated pool of the program.
TEST_F(ModulesTest, PbFindsCompiledTypes) {
    state.DoString("wire = pb.encode('google.protobuf.Duration', {seconds = require('int64').new('-9007199254740993'), nanos = 7})");
    lua_getglobal(state.L(), "wire");
    size_t n = 0;
    const char* wire = lua_tolstring(state.L(), -1, &n);
    gpb::Duration d;
    ASSERT_TRUE(d.ParseFromArray(wire, static_cast<int>(n)));
    EXPECT_EQ(d.seconds(), -9007199254740993LL);
    EXPECT_EQ(d.nanos(), 7);
}

}  // namespace
