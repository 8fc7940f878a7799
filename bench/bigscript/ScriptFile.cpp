// ScriptFile.cpp — deterministic script text: a small linear congruential generator picks each
// line's kind and numbers, so every run and both editors see the same bytes.
#include "ScriptFile.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace bigscript {

namespace {

// The state wraps modulo 2^64 and starts from a fixed seed, so every Numbers object yields the
// same sequence. Next takes bit 33 and above of the state modulo n, so n must be positive.
class Numbers {
public:
    /// A number in 0..n-1.
    int Next(int n) {
        mState = mState * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((mState >> 33) % static_cast<std::uint64_t>(n));
    }

private:
    std::uint64_t mState = 0x2009'0418;
};

const std::array<const char*, 6> kJapaneseComments = {
    "; ホームポジションを設定", "; トルクを設定",         "; 右腕を上げる",
    "; 前に歩く（ゆっくり）",   "; 起き上がりモーション", "; リモコン待ち",
};
const std::array<const char*, 8> kCommands = {
    "HOMEPOS", "POWER", "SOUND", "TORQUESET", "CALL(SETVVALUE)", "MOTORSPEED(1)", "RETURN", "SVREAD",
};

/// One 25-value motion: the servo values of a pose, X where a servo keeps its angle, then the speed.
std::string Motion(Numbers& n) {
    // One motion in five is written in mixed case.
    std::string line = n.Next(5) == 0 ? "Move(" : "MOVE(";
    for (int a = 0; a < 24; ++a) {
        // Per servo: kinds 0 to 2 (30%) write X, kind 3 (10%) writes 0, and the rest write a value
        // from -1801 to 1801.
        const int kind = n.Next(10);
        line += kind < 3   ? std::string("X")
                : kind < 4 ? std::string("0")
                           : std::to_string(n.Next(3603) - 1801);
        line += ',';
    }
    // The speed ends the motion, from 10 to 99.
    line += std::to_string(10 + n.Next(90));
    line += ')';
    return line;
}

/// The next line, in about the proportions of a hand-written remote-control program.
std::string Line(Numbers& n, int index) {
    // kind picks the line by percentage: 3 comment, 3 separator, 3 empty, 4 label, 32 motion, 15
    // WAIT, 14 JUMPIF, 12 assignment, 6 JUMP, 8 a plain command.
    const int kind = n.Next(100);
    const std::string label = "MOTION" + std::to_string(index / 40 % 760 + 1);
    if (kind < 3) return std::string(kJapaneseComments[static_cast<std::size_t>(n.Next(6))]) + " " + label;
    if (kind < 6) return ";--------------------------------------------------------";
    if (kind < 9) return "";
    if (kind < 13) return ":" + label;
    if (kind < 45) return Motion(n);
    if (kind < 60) return "WAIT(" + std::to_string(5 + n.Next(300)) + ")";
    if (kind < 74)
        return "JUMPIF(V12" + std::to_string(n.Next(6)) + ",=," + std::to_string(n.Next(32)) + "," + label +
               ")";
    if (kind < 86) {
        const int v = n.Next(126);
        // Values below 10 get a leading zero, so 7 gives V07 and 42 gives V42.
        std::string assignment = v < 10 ? "V0" : "V";
        assignment += std::to_string(v);
        assignment += '=';
        assignment += std::to_string(n.Next(1000));
        return assignment;
    }
    if (kind < 92) return "JUMP(REMOCONMAIN)";
    return kCommands[static_cast<std::size_t>(n.Next(static_cast<int>(kCommands.size())))];
}

std::ofstream OpenForWriting(const std::string& path) {
    // Binary mode writes each '\r' unchanged, and trunc drops any earlier content of the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path);
    return out;
}

/// The script of WriteScript; with `repeatedPause`, a WAIT on three lines in 23 waits 200 ms.
std::int64_t Write(const std::string& path, std::int64_t bytes, bool repeatedPause) {
    std::ofstream out = OpenForWriting(path);
    Numbers n;
    std::string chunk;
    std::int64_t written = 0;
    std::int64_t lines = 0;
    while (written < bytes) {
        chunk.clear();
        // A chunk holds at most 4096 lines and stops once it reaches the bytes still wanted, so
        // the file can overrun `bytes` by at most one line.
        for (int k = 0; k < 4096 && written + static_cast<std::int64_t>(chunk.size()) < bytes; ++k) {
            std::string line = Line(n, static_cast<int>(lines));
            // rfind at position 0 is a prefix test, so only the WAIT lines among the first three
            // of every 23 are rewritten.
            if (repeatedPause && lines % 23 < 3 && line.rfind("WAIT(", 0) == 0) line = "WAIT(200)";
            chunk += line;
            // Each line ends with a lone carriage return.
            chunk += '\r';
            ++lines;
        }
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        written += static_cast<std::int64_t>(chunk.size());
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
    return lines;
}

} // namespace

std::int64_t WriteScript(const std::string& path, std::int64_t bytes) {
    return Write(path, bytes, false);
}

std::int64_t WriteFindScript(const std::string& path, std::int64_t bytes) {
    return Write(path, bytes, true);
}

void WriteOneLine(const std::string& path, std::int64_t bytes) {
    std::ofstream out = OpenForWriting(path);
    Numbers n;
    std::string chunk;
    std::int64_t written = 0;
    int index = 0;
    while (written < bytes) {
        chunk.clear();
        // Statements are joined by spaces with no line break, and each chunk grows to at least
        // 65536 bytes before it is written.
        while (chunk.size() < 65536) {
            std::string statement = Line(n, index++);
            // A comment would swallow the rest of the line and leave nothing to colour.
            if (statement.empty() || statement[0] == ';') continue;
            chunk += statement;
            chunk += ' ';
        }
        // The last chunk is cut to the bytes still wanted, so the file is exactly `bytes` long and
        // may end partway through a statement.
        const auto take = std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), bytes - written);
        out.write(chunk.data(), static_cast<std::streamsize>(take));
        written += take;
    }
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteCommentLine(const std::string& path, std::int64_t characters) {
    std::ofstream out = OpenForWriting(path);
    std::string line;
    line.reserve(static_cast<std::size_t>(characters));
    while (static_cast<std::int64_t>(line.size()) < characters) line += "WAIT(3);";
    line.resize(static_cast<std::size_t>(characters));
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void WriteJapaneseLine(const std::string& path, std::int64_t characters) {
    // Ten characters of three bytes each in UTF-8.
    const std::string unit = "右腕を上げる前に歩く";
    constexpr std::int64_t kUnitCharacters = 10;
    constexpr std::size_t kCharacterBytes = 3;
    std::ofstream out = OpenForWriting(path);
    std::string line;
    line.reserve(static_cast<std::size_t>(characters) * kCharacterBytes);
    for (std::int64_t n = 0; n < characters; n += kUnitCharacters) line += unit;
    // Each character is three bytes, so cutting at characters * 3 stays on a character boundary:
    // 25 characters take three units (90 bytes), cut to 75.
    line.resize(static_cast<std::size_t>(characters) * kCharacterBytes);
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

} // namespace bigscript
