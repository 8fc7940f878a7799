// FuzzCase.h — one case of the differential fuzzers: operations drawn from a seed, written to a
// file that replays them exactly, and shrunk to fewer and shorter operations while it still fails.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

/// One operation. Its numbers are reduced against the document as it stands when the operation
/// runs (an offset modulo the text length plus one, ...), so any subset of a case still runs.
struct FuzzOp {
    int kind = 0;
    int a = 0;
    int b = 0;
    std::u32string text;
};

struct FuzzCase {
    std::string target; /// "storage" or "field"
    std::uint64_t seed = 0;
    int slice = 0; /// the threads' time slice in microseconds (field target)
    std::vector<FuzzOp> ops;
};

/// A difference from the model or a broken rule, found after operation `step`.
class Finding : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Random text from pieces that matter to the editor: line breaks of every kind, brackets,
/// comment marks, block words, symbols, tabs, U+0003, U+FEFF and characters outside ASCII.
std::u32string RandomText(std::mt19937_64& random, int maxPieces);
/// The UTF-8 form of `text`, with control characters escaped, for messages.
std::string Shown(const std::u32string& text);

/// Writes the case and what it found; the file replays it with --replay.
void WriteCase(const FuzzCase& c, const std::string& path, const std::string& failure);
/// Reads a file WriteCase wrote; throws std::runtime_error when it cannot.
FuzzCase ReadCase(const std::string& path);

/// Removes operations (halves, then smaller runs, then single ones) and shortens texts for as
/// long as `fails` still answers true; returns the smallest failing case found.
FuzzCase Shrink(FuzzCase c, const std::function<bool(const FuzzCase&)>& fails);

/// Runs the case's operations on `session`: Apply, then Trace (printing the state, when the
/// environment sets KL_FUZZ_TRACE), then Check(step). The first failure becomes a Finding that
/// names the step and the kind; returns the number of operations run. Documents stay small, so
/// every check walks few lines: one that outgrows `maxLength` is cut back by the session's
/// CutBack, which every run does at the same places.
template <class Session>
long long RunSteps(Session& session, const FuzzCase& c, int kinds, std::size_t maxLength) {
    const bool trace = std::getenv("KL_FUZZ_TRACE") != nullptr;
    long long step = 0;
    for (const auto& op : c.ops) {
        const std::string where =
            "step " + std::to_string(step) + " (kind " + std::to_string(op.kind % kinds) + "): ";
        try {
            session.Apply(op);
            if (trace) session.Trace(op);
            session.Check(step);
            if (session.model.size() > maxLength) session.CutBack();
        } catch (const Finding& f) {
            throw Finding(where + f.what());
        } catch (const std::exception& e) {
            throw Finding(where + "exception: " + e.what());
        }
        ++step;
    }
    return step;
}
