/*
 * Checks the codec against bodies written out as hex, so the expected bytes do not come from the
 * codec itself. A table of messages is run in both directions; separate tests then cover lenient
 * reading, the open logout reason, raw bytes in text fields, unknown fields and refused bodies.
 * Log captures prove that accepted bodies log nothing and that each refused one logs a single
 * line. The last test reaches the same message types from Lua.
 */
#include "net/ProtoSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "lua/testing/TestSupport.h"
#include "lua/modules/NativeModules.h"
#include "net/proto/Login.pb.h"
#include "net/proto/Sync.pb.h"

using WrenGame::Network::Bytes;
namespace pb = google::protobuf;

namespace {

// Turns spaced hex text into bytes; empty text gives an empty body.
Bytes Hex(const std::string& text) {
    Bytes out;
    std::string digits;
    for (char c : text)
        if (c != ' ') digits.push_back(c);
    // Takes two digits at a time, so "1A 03" becomes 26 and 3. The bound i + 1 leaves out a lone
    // last digit.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// One body and its bytes on the wire; both directions hold for every row.
struct WireCase {
    const char* name;
    // A factory and not a message, because pb::Message is abstract and the table test needs two
    // separate objects of the row's concrete type.
    std::function<std::unique_ptr<pb::Message>()> make;
    const char* hex;
};

template <class T>
std::function<std::unique_ptr<pb::Message>()> Body(std::function<void(T&)> fill = nullptr) {
    // The lambda holds its own copy of fill, since the parameter is gone by the time the test
    // calls the factory.
    return [fill] {
        auto m = std::make_unique<T>();
        // Without an argument fill is an empty function, which tests false; calling it would
        // throw. The message then keeps its defaults.
        if (fill) fill(*m);
        return std::unique_ptr<pb::Message>(std::move(m));
    };
}

// In the hex, a tag byte is the field number times 8 plus the wire type, 0 for a varint and 2 for
// length-delimited data. Fields that were not set leave no bytes, so a message without set fields
// is the empty string.
const WireCase kWireTable[] = {
    {"LoginReq register", Body<Packet::LoginReq>([](auto& m) {
         // 1A is 26 = 3 * 8 + 2, field 3 with a length: three bytes, "abc". 28 is field 5 with 0B
         // = 11, and 30 is field 6 with the mode.
         m.set_zone(3); m.set_account("abc"); m.set_sdk_id(11); m.set_mode(Packet::LoginReq::MODE_LOGIN_REGISTER);
     }), "08 03 1A 03 61 62 63 28 0B 30 01"},
    {"LoginReq login only", Body<Packet::LoginReq>([](auto& m) { m.set_zone(3); m.set_account("abc"); m.set_sdk_id(11); }),
     "08 03 1A 03 61 62 63 28 0B"},
    {"LoginReq defaults", Body<Packet::LoginReq>(), ""},
    {"LoginRep password error", Body<Packet::LoginRep>([](auto& m) { m.set_errcode(Packet::LoginRep::PASSWORD_ERROR); }), "08 02"},
    {"LoginRep first create", Body<Packet::LoginRep>([](auto& m) { m.set_errcode(Packet::LoginRep::FIRSTCREATE_ERROR); }), "08 04"},
    {"TokenLoginReq first", Body<Packet::TokenLoginReq>([](auto& m) { m.mutable_token(); m.set_isfirst(true); }), "0A 00 10 01"},
    {"TokenLoginReq again", Body<Packet::TokenLoginReq>([](auto& m) { m.mutable_token(); }), "0A 00"},
    {"TokenLoginReq no token", Body<Packet::TokenLoginReq>(), ""},
    {"ListRoleRep", Body<Packet::ListRoleRep>([](auto& m) {
         // The first entry is eight bytes long: three for the id, three for the nickname, two for
         // the role. 1001 is 7 * 128 + 105, so its varint is E9 (105 with the continuation bit)
         // and then 07.
         auto* a = m.add_rolelist(); a->set_id(1001); a->set_nickname("A"); a->set_role(2);
         m.add_rolelist()->set_id(1002);
     }), "12 08 08 E9 07 12 01 41 18 02 12 03 08 EA 07"},
    {"ServerTimeSync", Body<Packet::ServerTimeSync>([](auto& m) { m.set_time(1700000000000); m.set_local_time(1700028800000); }),
     "08 80 D0 95 FF BC 31 10 80 B8 F3 8C BD 31"},
    {"QueueInfoSync", Body<Packet::QueueInfoSync>([](auto& m) { m.set_waitnum(25); }), "08 19"},
    {"RemoveRoleReq 2^40+5", Body<Packet::RemoveRoleReq>([](auto& m) { m.set_roleid(1099511627781ull); }), "08 85 80 80 80 80 20"},
    {"CreateRoleReq UTF-8", Body<Packet::CreateRoleReq>([](auto& m) { m.set_nickname("\xE5\xB0\x8F\xE6\x98\x8E"); }),
     "0A 06 E5 B0 8F E6 98 8E"},
    {"ClientPing", Body<Packet::ClientPing>(), ""},
    {"LogoutReq", Body<Packet::LogoutReq>(), ""},
    {"ListRoleReq", Body<Packet::ListRoleReq>(), ""},
    {"QueueInfoReq", Body<Packet::QueueInfoReq>(), ""},
    {"GameReadyNtf", Body<Packet::GameReadyNtf>(), ""},
    {"GuildValuesSync", Body<Packet::GuildValuesSync>([](auto& m) {
         // The tag 10 appears twice with different meanings: inside the four-byte entry it is the
         // value, 64 hex = 100, and after the entry it is the source of the outer message.
         auto* v = m.add_values(); v->set_key(5); v->set_value(100); m.set_source(2);
     }), "0A 04 08 05 10 64 10 02"},
    {"PlayerValuesSync negative source", Body<Packet::PlayerValuesSync>([](auto& m) { m.set_source(-1); }),
     "10 FF FF FF FF FF FF FF FF FF 01"},
    {"PlayerValuesSync three values", Body<Packet::PlayerValuesSync>([](auto& m) {
         // The list is not a map: two entries with key 5 both stay, in the order they were added.
         m.add_values()->set_key(5); m.add_values()->set_key(5); m.add_values()->set_key(6);
     }), "0A 02 08 05 0A 02 08 05 0A 02 08 06"},
    {"PlayerVarsSync key 3:7", Body<Packet::PlayerVarsSync>([](auto& m) { m.add_vars()->set_key((3ull << 32) + 7); }),
     "0A 06 08 87 80 80 80 30"},
    {"ScriptCallNtf empty buffer", Body<Packet::ScriptCallNtf>([](auto& m) { m.set_buff(""); }), "0A 00"},
    {"ScriptCallNtf no buffer", Body<Packet::ScriptCallNtf>(), ""},
    {"GuildValuesSync value 0", Body<Packet::GuildValuesSync>([](auto& m) { m.add_values()->set_key(5); }), "0A 02 08 05"},
    {"ListRoleRep no roles", Body<Packet::ListRoleRep>([](auto& m) { m.set_errcode(Packet::ListRoleRep::UNKNOWN_ERROR); }), "08 02"},
    {"EnterRoleRep param error", Body<Packet::EnterRoleRep>([](auto& m) { m.set_errcode(Packet::EnterRoleRep::PARAM_ERROR); }), "08 01"},
    {"GuildBaseInfoSync", Body<Packet::GuildBaseInfoSync>([](auto& m) {
         // A negative joinlimit is widened to 64 bits before encoding, so -1 takes ten bytes after
         // its tag 20, nine FF and a 01.
         m.set_id(9); m.set_name("A"); m.set_joinlimit(-1); m.set_flag(5); }),
     "08 09 12 01 41 20 FF FF FF FF FF FF FF FF FF 01 30 05"},
    {"PlayerBaseInfoSync", Body<Packet::PlayerBaseInfoSync>([](auto& m) {
         // Tags 08, 10, 1A and 28 are fields 1, 2, 3 and 5; field 4 was not set and leaves a gap
         // in the numbers.
         m.set_id(1001); m.set_role(2); m.set_nickname("A"); m.set_createtime(1); }),
     "08 E9 07 10 02 1A 01 41 28 01"},
    {"ScriptCallNtf abc", Body<Packet::ScriptCallNtf>([](auto& m) { m.set_buff("abc"); }), "0A 03 61 62 63"},
};

}  // namespace

TEST(ProtoSerializer, WireTableBothWays) {
    for (const WireCase& row : kWireTable) {
        SCOPED_TRACE(row.name);
        auto body = row.make();
        auto bytes = ProtoSerializer::SerializeMessage(*body);
        ASSERT_TRUE(bytes.has_value());
        // Comparing exact bytes also fixes the field order and the leaving out of unset fields,
        // which a round trip alone would not show.
        EXPECT_EQ(*bytes, Hex(row.hex));
        auto decoded = row.make();
        // The factory is used here for the type alone. Clearing its values ensures that whatever
        // is compared below came from the bytes.
        decoded->Clear();
        ASSERT_TRUE(ProtoSerializer::DeserializeInto(*decoded, Hex(row.hex)));
        // Messages have no equality operator, so the two are compared in their encoded form.
        EXPECT_EQ(decoded->SerializeAsString(), body->SerializeAsString());
    }
}

TEST(ProtoSerializer, ReadingRules) {
    // Field 1 appears twice, first as 1 and then as 2.
    auto rep = ProtoSerializer::Deserialize<Packet::LoginRep>(Hex("08 01 08 02"));
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->errcode(), Packet::LoginRep::PASSWORD_ERROR) << "the later value wins";
    EXPECT_FALSE(rep->has_token());
    // An empty body is valid and decodes to a message of defaults, so callers get a message here
    // and not null.
    auto empty = ProtoSerializer::Deserialize<Packet::LoginRep>({});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->errcode(), Packet::LoginRep::SUCCESS);
    auto absent = ProtoSerializer::Deserialize<Packet::ScriptCallNtf>({});
    ASSERT_TRUE(absent);
    // Absence stays distinct from an empty buffer, which the table encodes as 0A 00.
    EXPECT_FALSE(absent->has_buff());
    // 28 is field 5. Field 1, the error code, is missing from the bytes and so reads as SUCCESS.
    auto enter = ProtoSerializer::Deserialize<Packet::EnterRoleRep>(Hex("28 01"));
    ASSERT_TRUE(enter);
    EXPECT_EQ(enter->errcode(), Packet::EnterRoleRep::SUCCESS);
    // A field the body does not know is kept and written back after the known ones.
    auto guild = ProtoSerializer::Deserialize<Packet::GuildBaseInfoSync>(Hex("48 07 08 05"));
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->id(), 5u);
    // 48 is 72 = 9 * 8, field 9 as a varint. It arrived first but is written after field 1, so the
    // bytes come back in another order than they came.
    EXPECT_EQ(*ProtoSerializer::Serialize(*guild), Hex("08 05 48 07"));
    // A ClientPing with nothing set encodes to no bytes, so the 08 01 written back must have been
    // kept from the input.
    auto ping = ProtoSerializer::Deserialize<Packet::ClientPing>(Hex("08 01"));
    ASSERT_TRUE(ping);
    EXPECT_EQ(*ProtoSerializer::Serialize(*ping), Hex("08 01"));
}

// The logout reason is the one open enumeration field: its handler passes any value on.
TEST(ProtoSerializer, TheLogoutReasonTakesAValueOutsideItsList) {
    // The first element is spelled as std::pair so that the type of the list can be deduced; the
    // braced ones then convert to it. The middle case is -1 in its ten-byte form.
    for (auto [hex, reason] : {std::pair("08 07", 7), {"08 FF FF FF FF FF FF FF FF FF 01", -1}, {"08 04", 4}}) {
        SCOPED_TRACE(hex);
        engine::LogCapture log;
        auto ntf = ProtoSerializer::Deserialize<Packet::LogoutNtf>(Hex(hex));
        ASSERT_TRUE(ntf);
        EXPECT_EQ(static_cast<int>(ntf->reason()), reason);
        // Accepting the value is not enough: it must also be written back unchanged.
        EXPECT_EQ(*ProtoSerializer::Serialize(*ntf), Hex(hex));
        EXPECT_TRUE(log.entries().empty());
    }
}

// Text fields hold whatever bytes the server sent: one byte that is not UTF-8 in a nickname
// drops neither the role nor the list, and a token's signature goes back as it came.
TEST(ProtoSerializer, TextFieldsHoldBytesThatAreNotUtf8) {
    engine::LogCapture log;
    // Roles (1001, nickname FF 41) and (1002, nickname C3 28).
    const Bytes roles = Hex("12 07 08 E9 07 12 02 FF 41 12 07 08 EA 07 12 02 C3 28");
    auto list = ProtoSerializer::Deserialize<Packet::ListRoleRep>(roles);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->rolelist_size(), 2);
    // The literal is split because A is a hex digit: "\xFFA" would be read as one escape. In the
    // next name the character after C3 is a parenthesis, which ends the escape by itself.
    EXPECT_EQ(list->rolelist(0).nickname(), "\xFF" "A");
    EXPECT_EQ(list->rolelist(1).nickname(), "\xC3(");
    EXPECT_EQ(*ProtoSerializer::Serialize(*list), roles);
    // A token with the signature 80 FE and accname "a\xE9" inside a login reply.
    auto rep = ProtoSerializer::Deserialize<Packet::LoginRep>(Hex("12 08 0A 02 80 FE 32 02 61 E9"));
    // The token is eight bytes: 0A 02 with the signature, then 32 02, field 6, with the account
    // name.
    ASSERT_TRUE(rep);
    Packet::TokenLoginReq req;
    *req.mutable_token() = rep->token();
    // The token is field 2 in the reply and field 1 in the request, so its tag changes from 12 to
    // 0A while the length and the eight bytes stay the same.
    EXPECT_EQ(*ProtoSerializer::Serialize(req), Hex("0A 08 0A 02 80 FE 32 02 61 E9"));
    // 1A is the nickname, holding FF, and 22 is field 4, the autograph, holding FE.
    auto base = ProtoSerializer::Deserialize<Packet::PlayerBaseInfoSync>(Hex("1A 01 FF 22 01 FE"));
    ASSERT_TRUE(base);
    EXPECT_EQ(base->autograph(), "\xFE");
    auto guild = ProtoSerializer::Deserialize<Packet::GuildBaseInfoSync>(Hex("12 01 FF 1A 01 FE"));
    ASSERT_TRUE(guild);
    EXPECT_TRUE(log.entries().empty()) << "no line, from the codec or from libprotobuf";
}

TEST(ProtoSerializer, TokenGoesBackWithItsUnknownField) {
    // A token with signature "s", accid 7 and an extra field 9 (varint 1), inside a login reply.
    auto rep = ProtoSerializer::Deserialize<Packet::LoginRep>(Hex("12 07 48 01 0A 01 73 10 07"));
    // Inside the token the unknown field 48 01 comes first, ahead of the signature and the accid.
    ASSERT_TRUE(rep);
    EXPECT_EQ(rep->token().accid(), 7u);
    Packet::TokenLoginReq req;
    *req.mutable_token() = rep->token();
    req.set_isfirst(true);
    // The token is still seven bytes, with 48 01 now moved behind its known fields. The closing 10
    // 01 lies outside the token and is the isfirst flag.
    EXPECT_EQ(*ProtoSerializer::Serialize(req), Hex("0A 07 0A 01 73 10 07 48 01 10 01"));
}

TEST(ProtoSerializer, RefusesWhatDoesNotDecode) {
    // The cases fail at two stages. Cut or overlong data, such as 0A 05 61 with five bytes
    // promised and one present, fails in the parser. Values outside an enumeration and unsuitable
    // wire types parse without error and are caught by CheckDecoded; for 12 02 08 05 that happens
    // one level down, inside the token.
    struct Bad {
        const char* name;
        std::function<std::unique_ptr<pb::Message>()> make;
        const char* hex;
    } cases[] = {
        {"enum value 7", Body<Packet::LoginRep>(), "08 07"},
        {"enum value 3 (not a member)", Body<Packet::LoginRep>(), "08 03"},
        {"enum value -1", Body<Packet::LoginRep>(), "08 FF FF FF FF FF FF FF FF FF 01"},
        {"role reply code 9", Body<Packet::ListRoleRep>(), "08 09"},
        {"entry reply code 5", Body<Packet::EnterRoleRep>(), "08 05"},
        {"creation reply code -1", Body<Packet::CreateRoleRep>(), "08 FF FF FF FF FF FF FF FF FF 01"},
        {"cut varint inside a value", Body<Packet::GuildValuesSync>(), "0A 02 08 80"},
        {"role entry past the end", Body<Packet::ListRoleRep>(), "12 08 08 E9 07"},
        {"int field as bytes", Body<Packet::QueueInfoSync>(), "0A 00"},
        {"message field as varint", Body<Packet::LoginRep>(), "10 01"},
        {"wrong wire type inside the token", Body<Packet::LoginRep>(), "12 02 08 05"},
        {"truncated varint", Body<Packet::QueueInfoSync>(), "08 80"},
        {"length past the end", Body<Packet::ScriptCallNtf>(), "0A 05 61"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the line count below from including earlier cases.
        engine::LogCapture log;
        auto message = c.make();
        EXPECT_FALSE(ProtoSerializer::DeserializeInto(*message, Hex(c.hex)));
        auto lines = log.Messages(engine::LogType::Log);
        ASSERT_EQ(lines.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(lines[0].rfind("Protobuf deserialize error ", 0), 0u) << lines[0];
    }
    engine::LogCapture log;
    // The template form reports the same failure as a null pointer, not as a message of defaults.
    EXPECT_EQ(ProtoSerializer::Deserialize<Packet::LoginRep>(Hex("08 07")), nullptr);
}

TEST(ProtoSerializer, GeneratedBodiesReachTheLuaPbModule) {
    Packet::QueueInfoSync linked;  // keeps the generated descriptors in the program
    (void)linked;
    lua::LuaState state;
    lua::OpenHostModules(state.L());
    EXPECT_EQ(lua::testing::Eval(state, "return pb.type('Packet.QueueInfoSync')"), "Packet.QueueInfoSync");
    // The result reads as length, first byte, second byte: tag 08 for field 1, then 25, the same
    // bytes as the 08 19 row of the table.
    EXPECT_EQ(lua::testing::Eval(state, "local b = pb.encode('Packet.QueueInfoSync', {waitnum = 25}) return #b .. ':' .. b:byte(1) .. ',' .. b:byte(2)"),
              "2:8,25");
    // Lua's escapes are decimal, so \10 is the tag 0A and \3 is the length of "abc".
    EXPECT_EQ(lua::testing::Eval(state, "return pb.decode('Packet.ScriptCallNtf', '\\10\\3abc').buff"), "abc");
}
