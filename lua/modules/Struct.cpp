// Binary packing: struct.pack(fmt, ...), struct.unpack(fmt, data [, pos]), struct.size(fmt).
// Format: '<' little endian, '>' big endian, '=' native; 'b'/'B' 1-byte, 'h'/'H' 2-byte,
// 'i'/'I' with an optional size (default 4), 'l'/'L' 8-byte, 'f' float, 'd' double,
// 's' zero-terminated text, 'c<n>' fixed-size text, 'x' one zero byte. Eight-byte integers unpack
// as int64 objects so they are never rounded.

#include <cstdint>
#include <cstring>
#include <string>

#include "lua/Int64.h"
#include "lua/Wrap.h"
#include "lua/modules/NativeModules.h"

namespace {

// Walks a format string one item at a time for Pack, Unpack and Size. The byte order is part of
// its state: a mark holds for the items after it until the next mark.
struct Reader {
    const char* fmt;
    bool little = true;

    // Next item: its code and size; returns false at the end.
    bool Next(char* code, size_t* size) {
        for (;;) {
            char c = *fmt;
            // The pointer stays on the terminator, so further calls keep returning false.
            if (c == '\0') return false;
            ++fmt;
            switch (c) {
                case ' ':
                    // `continue` goes on with the outer loop, so spaces and marks never come out
                    // as items; only the default case leaves the switch with an item.
                    continue;
                case '<':
                case '=':
                    little = true;
                    continue;
                case '>':
                    little = false;
                    continue;
                case '!':
                    while (*fmt >= '0' && *fmt <= '9') ++fmt;  // alignment is not applied
                    continue;
                default:
                    break;
            }
            *code = c;
            size_t n = 0;
            bool hasN = false;
            while (*fmt >= '0' && *fmt <= '9') {
                n = n * 10 + static_cast<size_t>(*fmt++ - '0');
                hasN = true;
            }
            switch (c) {
                case 'b': case 'B': case 'x': *size = 1; break;
                case 'h': case 'H': *size = 2; break;
                case 'i': case 'I':
                    *size = hasN ? n : 4;
                    // Integers travel in a 64-bit value, which limits them to 8 bytes; "i0" is
                    // refused as well.
                    if (*size < 1 || *size > 8) throw std::runtime_error("integral size out of limits");
                    break;
                case 'l': case 'L': *size = 8; break;
                case 'f': *size = 4; break;
                case 'd': *size = 8; break;
                // The length is known only from the data, so callers treat 's' apart.
                case 's': *size = 0; break;
                case 'c':
                    if (!hasN) throw std::runtime_error("size of 'c' missing");
                    *size = n;
                    break;
                default:
                    throw std::runtime_error(std::string("invalid format option '") + c + "'");
            }
            return true;
        }
    }
};

// Writes the low `size` bytes of `v` and drops higher ones. For 258 in 2 bytes, little endian
// shifts by 0 then 8 and writes 2, 1; big endian writes 1, 2.
void PutInt(std::string& out, std::uint64_t v, size_t size, bool little) {
    for (size_t i = 0; i < size; ++i) {
        size_t shift = little ? i : size - 1 - i;
        out.push_back(static_cast<char>((v >> (8 * shift)) & 0xFF));
    }
}

// The inverse of PutInt: big-endian bytes 1, 2 give 2 + (1 << 8) = 258. The result is not
// sign-extended; Unpack does that.
std::uint64_t GetInt(const unsigned char* p, size_t size, bool little) {
    std::uint64_t v = 0;
    for (size_t i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(p[little ? i : size - 1 - i]) << (8 * i);
    return v;
}

int Pack(lua_State* L) {
    Reader r{luaL_checkstring(L, 1)};
    std::string out;
    int arg = 2;
    char code;
    size_t size;
    while (r.Next(&code, &size)) {
        // `arg` advances only for items that take a value, so 'x' uses no argument.
        switch (code) {
            case 'x':
                out.push_back('\0');
                break;
            case 'f': {
                float f = static_cast<float>(lua::ReadNumber(L, arg++));
                std::uint32_t u;
                // Copies the bit pattern into an integer so that PutInt can apply the byte order
                // to it.
                std::memcpy(&u, &f, 4);
                PutInt(out, u, 4, r.little);
                break;
            }
            case 'd': {
                double d = lua::ReadNumber(L, arg++);
                std::uint64_t u;
                std::memcpy(&u, &d, 8);
                PutInt(out, u, 8, r.little);
                break;
            }
            case 's':
            case 'c': {
                std::string s = lua::Stack<std::string>::Read(L, arg++);
                if (code == 's') {
                    out += s;
                    out.push_back('\0');
                } else {
                    // Longer text is refused, not cut, and shorter text is padded with zeros that
                    // Unpack returns as part of the string.
                    if (s.size() > size) throw std::runtime_error("string longer than the 'c' size");
                    out += s;
                    out.append(size - s.size(), '\0');
                }
                break;
            }
            // Only integer codes get here, as Reader rejects unknown ones. Signed and unsigned
            // share the path because two's complement gives them the same low bytes.
            default: {
                std::int64_t v = lua::ReadInt64(L, arg++);
                PutInt(out, static_cast<std::uint64_t>(v), size, r.little);
            }
        }
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

int Unpack(lua_State* L) {
    Reader r{luaL_checkstring(L, 1)};
    size_t len = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(luaL_checklstring(L, 2, &len));
    lua_Integer start = luaL_optinteger(L, 3, 1);
    if (start < 1) throw lua::ArgError(3, "offset must be positive");
    // Lua positions start at 1, offsets into the data at 0.
    size_t pos = static_cast<size_t>(start - 1);
    int results = 0;
    char code;
    size_t size;
    while (r.Next(&code, &size)) {
        if (code == 's') {
            // The start position may lie beyond the data; testing it first keeps len - pos from
            // wrapping around.
            const void* end = pos <= len ? std::memchr(data + pos, '\0', len - pos) : nullptr;
            if (end == nullptr) throw std::runtime_error("unfinished string in data");
            size_t n = static_cast<const unsigned char*>(end) - (data + pos);
            lua_pushlstring(L, reinterpret_cast<const char*>(data + pos), n);
            // Steps over the text and its zero: "hi" at offset 0 has n = 2, so the next offset is
            // 3.
            pos += n + 1;
            ++results;
            continue;
        }
        // Compares with the bytes left instead of adding pos + size, which could overflow for a
        // huge 'c' size.
        if (pos > len || size > len - pos) throw std::runtime_error("data string too short");
        const unsigned char* p = data + pos;
        pos += size;
        if (code == 'x') continue;
        luaL_checkstack(L, 2, "too many results");
        ++results;
        switch (code) {
            case 'c':
                lua_pushlstring(L, reinterpret_cast<const char*>(p), size);
                break;
            case 'f': {
                auto u = static_cast<std::uint32_t>(GetInt(p, 4, r.little));
                float f;
                std::memcpy(&f, &u, 4);
                lua_pushnumber(L, f);
                break;
            }
            case 'd': {
                std::uint64_t u = GetInt(p, 8, r.little);
                double d;
                std::memcpy(&d, &u, 8);
                lua_pushnumber(L, d);
                break;
            }
            default: {
                std::uint64_t u = GetInt(p, size, r.little);
                bool isSigned = code == 'b' || code == 'h' || code == 'i' || code == 'l';
                // Sign extension: -5 in 3 bytes reads as 0xFFFFFB, bit 23 is set, and filling the
                // bits from 24 up gives -5 again. The size test comes first because shifting by 64
                // is undefined.
                if (isSigned && size < 8 && (u >> (8 * size - 1)) & 1) u |= ~std::uint64_t(0) << (8 * size);
                // Holds for any 8-byte integer, "i8" included. An unsigned value above INT64_MAX
                // shows as negative.
                if (size == 8) {
                    lua::PushInt64(L, static_cast<std::int64_t>(u));
                } else if (isSigned) {
                    lua_pushnumber(L, static_cast<lua_Number>(static_cast<std::int64_t>(u)));
                } else {
                    lua_pushnumber(L, static_cast<lua_Number>(u));
                }
            }
        }
    }
    // The last result is the 1-based position of the first unread byte, ready to be the third
    // argument of the next unpack; the + 1 below counts it.
    lua_pushinteger(L, static_cast<lua_Integer>(pos + 1));
    return results + 1;
}

int Size(lua_State* L) {
    Reader r{luaL_checkstring(L, 1)};
    size_t total = 0, size;
    char code;
    while (r.Next(&code, &size)) {
        // Its length depends on the data, so no total can be given.
        if (code == 's') throw std::runtime_error("options 's' have no fixed size");
        total += size;
    }
    lua_pushinteger(L, static_cast<lua_Integer>(total));
    return 1;
}

}  // namespace

// Pack, Unpack and Size throw C++ exceptions, so each is registered through lua::Protected.
extern "C" int luaopen_struct(lua_State* L) {
    const luaL_Reg fns[] = {{"pack", [](lua_State* S) { return lua::Protected(S, Pack); }},
                            {"unpack", [](lua_State* S) { return lua::Protected(S, Unpack); }},
                            {"size", [](lua_State* S) { return lua::Protected(S, Size); }},
                            {nullptr, nullptr}};
    luaL_register(L, "struct", fns);
    return 1;
}
