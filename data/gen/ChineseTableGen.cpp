// Build-time generator: turns the character dictionaries (text form, "key<TAB>value [value...]")
// into the simplified-form and traditional-form tables over U+4E00..U+9FA5.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr char32_t kFirst = 0x4E00, kLast = 0x9FA5;

// Decodes the first UTF-8 code point of `s` starting at `i`; advances `i`.
char32_t Next(const std::string& s, size_t& i) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// Fills table[key - kFirst] with the first candidate when both are single BMP characters.
bool Load(const char* path, std::vector<char16_t>& table) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        size_t i = 0;
        char32_t key = Next(line, i);
        if (i != tab || key < kFirst || key > kLast) continue;
        size_t j = tab + 1;
        if (j >= line.size()) continue;
        char32_t value = Next(line, j);
        if (j < line.size() && line[j] != ' ') continue;  // multi-character candidate
        if (value > 0xFFFF) continue;
        table[key - kFirst] = static_cast<char16_t>(value);
    }
    return true;
}

void Emit(std::ostream& out, const char* name, const std::vector<char16_t>& table) {
    out << "extern const char16_t " << name << "[" << table.size() << "] = {\n";
    for (size_t i = 0; i < table.size(); ++i) {
        out << "0x" << std::hex << static_cast<unsigned>(table[i]) << std::dec << (i + 1 < table.size() ? "," : "");
        if (i % 16 == 15) out << '\n';
    }
    out << "};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: ChineseTableGen <trad-to-simp.txt> <simp-to-trad.txt> <out.cpp>\n";
        return 2;
    }
    const size_t n = kLast - kFirst + 1;
    std::vector<char16_t> simplified(n), traditional(n);
    for (size_t i = 0; i < n; ++i) simplified[i] = traditional[i] = static_cast<char16_t>(kFirst + i);
    if (!Load(argv[1], simplified) || !Load(argv[2], traditional)) {
        std::cerr << "ChineseTableGen: cannot read dictionaries\n";
        return 1;
    }
    std::ofstream out(argv[3]);
    out << "// Generated at build time from the character dictionaries; do not edit.\n"
           "namespace Tovik::Util::detail {\n";
    Emit(out, "kSimplifiedForms", simplified);
    Emit(out, "kTraditionalForms", traditional);
    out << "}  // namespace Tovik::Util::detail\n";
    return out ? 0 : 1;
}
