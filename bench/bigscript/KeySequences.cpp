// KeySequences.cpp — the keys both editors get, in the same order at the same places: Return and
// Backspace at the end of the document, bursts of letters all over it, and jumps from the start to
// the end followed by a letter.
#include "Cases.h"
#include "Probes.h"

#include <cstdint>

namespace bigscript {

namespace {

constexpr int kEndPairs = 40;         /// Return + Backspace pairs at the end
constexpr int kPlaces = 25;           /// places the letters are typed at
constexpr int kLettersPerPlace = 8;   /// a short word at each place
constexpr int kJumps = 30;            /// start-to-end jumps, each followed by a letter
constexpr int kSettleBetweenKeys = 2; /// ms of event loop after each key, as between a person's keys

/// The same places for both editors: a fixed sequence over the document's lines.
class Places {
public:
    int Next(int lines) {
        mState = mState * 2862933555777941757ULL + 3037000493ULL;
        return lines > 0 ? static_cast<int>((mState >> 33) % static_cast<std::uint64_t>(lines)) : 0;
    }

private:
    std::uint64_t mState = 19;
};

} // namespace

void RunKeys(KeyedEditor& editor) {
    QWidget& target = editor.KeyTarget();

    TimedKey(target, editor.DocumentEndKey(), Qt::ControlModifier);
    Settle(20);
    std::vector<double> returns;
    std::vector<double> backspaces;
    for (int i = 0; i < kEndPairs; ++i) {
        returns.push_back(TimedKey(target, Qt::Key_Return));
        Settle(kSettleBetweenKeys);
        backspaces.push_back(TimedKey(target, Qt::Key_Backspace));
        Settle(kSettleBetweenKeys);
    }
    Report("return_p50", Percentile(returns, 50));
    Report("backspace_p50", Percentile(backspaces, 50));

    // The first letter after the caret arrives somewhere far is the jump's cost, measured below;
    // these are the letters of typing in place, wherever that place is.
    Places places;
    std::vector<double> letters;
    for (int p = 0; p < kPlaces; ++p) {
        editor.PlaceCaret(places.Next(editor.Lines()));
        TimedKey(target, Qt::Key_E);
        Settle(5);
        for (int k = 0; k < kLettersPerPlace; ++k) {
            letters.push_back(TimedKey(target, Qt::Key_E));
            Settle(kSettleBetweenKeys);
        }
    }
    Report("letter_p50", Percentile(letters, 50));
    Report("letter_p99", Percentile(letters, 99));

    // A letter typed at the start first, so that the one after the jump edits far from the last edit.
    std::vector<double> jumps;
    for (int j = 0; j < kJumps; ++j) {
        TimedKey(target, editor.DocumentStartKey(), Qt::ControlModifier);
        TimedKey(target, Qt::Key_B);
        Settle(5);
        const double jump = TimedKey(target, editor.DocumentEndKey(), Qt::ControlModifier);
        jumps.push_back(jump + TimedKey(target, Qt::Key_B));
        Settle(5);
    }
    Report("jump_p99", Percentile(jumps, 99));
}

} // namespace bigscript
