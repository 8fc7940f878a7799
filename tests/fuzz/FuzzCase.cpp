// FuzzCase.cpp — random texts, the case file format and the shrinker.
#include "FuzzCase.h"

#include <fstream>
#include <sstream>

// Each call draws a piece count from 0 to maxPieces, then each piece uniformly from the table, so
// the same generator state always gives the same text; pieces are one to eight characters long, so
// the text length varies more than the count.
std::u32string RandomText(std::mt19937_64& random, int maxPieces) {
    static const std::u32string kPieces[] = {
        U"a",    U"b",    U"x",        U"7",      U" ",      U"  ",     U"\t",         U"\r",
        U"\n",   U"\r\n", U"\r",       U"(",      U")",      U"{",      U"}",          U"/*",
        U"*/",   U";",    U":",        U"MOVE",   U"END",    U"BEGIN",  U"WAIT(1)",    U"\"",
        U"<#",   U"#>",   U"\x03",     U"\uFEFF", U"\u00E9", U"\u65E5", U"\U0001F600", U"\r\r",
        U"\n\r", U":L1",  U"JUMP(L1)", U"IF",     U"ENDIF",  U",",
    };
    constexpr std::size_t kCount = sizeof(kPieces) / sizeof(kPieces[0]);
    // Taking the remainder by maxPieces + 1 lets maxPieces itself be drawn; for example, maxPieces
    // 4 gives 0 to 4 pieces, and 0 gives empty text.
    const int pieces = static_cast<int>(random() % static_cast<std::uint64_t>(maxPieces + 1));
    std::u32string text;
    for (int i = 0; i < pieces; ++i) text += kPieces[random() % kCount];
    return text;
}

std::string Shown(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c == U'\r') {
            out += "\\r";
        } else if (c == U'\n') {
            out += "\\n";
        } else if (c == U'\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7F) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\u{%X}", static_cast<unsigned>(c));
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Failure lines are prefixed with "# ", which ReadCase skips. Each operation's text is written as
// decimal code points, so breaks and spaces stay on one line; for example, kind 0, a 5, b 7 and
// text "a\n" give "op 0 5 7 97 10".
void WriteCase(const FuzzCase& c, const std::string& path, const std::string& failure) {
    std::ofstream out(path);
    // The failure goes first, as comment lines, so the file says what it shows.
    std::istringstream lines(failure);
    for (std::string line; std::getline(lines, line);) out << "# " << line << "\n";
    out << "target " << c.target << "\nseed " << c.seed << "\nslice " << c.slice << "\n";
    for (const auto& op : c.ops) {
        out << "op " << op.kind << " " << op.a << " " << op.b;
        for (const char32_t ch : op.text) out << " " << static_cast<std::uint32_t>(ch);
        out << "\n";
    }
    // The stream state is checked only once, after every write, so a failed write leaves a partial
    // file behind the exception.
    if (!out) throw std::runtime_error("could not write " + path);
}

FuzzCase ReadCase(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("could not read " + path);
    FuzzCase c;
    for (std::string line; std::getline(in, line);) {
        // Keys may come in any order, and op lines append in file order.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "target") {
            words >> c.target;
        } else if (key == "seed") {
            words >> c.seed;
        } else if (key == "slice") {
            words >> c.slice;
        } else if (key == "op") {
            FuzzOp op;
            words >> op.kind >> op.a >> op.b;
            // Code points are read until the line ends.
            for (std::uint32_t ch; words >> ch;) op.text.push_back(static_cast<char32_t>(ch));
            c.ops.push_back(std::move(op));
        } else {
            throw std::runtime_error(path + ": unknown line: " + line);
        }
    }
    // Only the target is required; seed and slice may be absent and keep their defaults.
    if (c.target.empty()) throw std::runtime_error(path + ": no target");
    return c;
}

FuzzCase Shrink(FuzzCase c, const std::function<bool(const FuzzCase&)>& fails) {
    // Runs of operations, from half the case down to one operation.
    for (std::size_t run = c.ops.size() / 2; run >= 1; run /= 2) {
        // After a removal that still fails, the same position is tried again, because the later
        // operations have moved down into it. For example, 10 operations are tried in runs of 5,
        // then 2, then 1.
        for (std::size_t from = 0; from + run <= c.ops.size();) {
            FuzzCase smaller = c;
            smaller.ops.erase(smaller.ops.begin() + static_cast<std::ptrdiff_t>(from),
                              smaller.ops.begin() + static_cast<std::ptrdiff_t>(from + run));
            if (fails(smaller)) {
                c = std::move(smaller);
            } else {
                from += run;
            }
        }
        if (run == 1) break;
    }
    // Shorter texts and smaller numbers.
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
        // Characters are tried from the end backwards, so erasing one never shifts a position
        // still to be tried.
        for (std::size_t cut = c.ops[i].text.size(); cut > 0; --cut) {
            FuzzCase smaller = c;
            smaller.ops[i].text.erase(cut - 1, 1);
            if (fails(smaller)) c = std::move(smaller);
        }
        // Each number is halved toward zero until a halving makes the case pass; for example, 100
        // becomes 50, then 25, then 12.
        for (int FuzzOp::*number : {&FuzzOp::a, &FuzzOp::b}) {
            while (c.ops[i].*number != 0) {
                FuzzCase smaller = c;
                smaller.ops[i].*number /= 2;
                if (!fails(smaller)) break;
                c = std::move(smaller);
            }
        }
    }
    return c;
}
