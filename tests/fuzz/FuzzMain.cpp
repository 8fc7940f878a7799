// FuzzMain.cpp — the fuzzers' command line: runs seeded cases of one target for a number of cases
// or seconds and prints the operations run; a failing case is written to a file that --replay runs
// again, and shrunk first unless --no-shrink is given.
//
//   kl_fuzz --target storage|field [--seed N] [--cases N | --seconds S] [--ops N] [--slice US] [--out DIR]
//
// Field cases at slice 0 switch threads at every yield point and replay exactly; other slices
// are timed by the clock, so a case may need several replays to show its failure again.
//   kl_fuzz --replay FILE [--shrink]
#include "FieldFuzz.h"
#include "StorageFuzz.h"

#include "platform/Application.h"
#include "platform/Thread.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

/// Hands every exception that reaches the application to the running case instead of a dialog.
class FuzzApplication : public Application {
public:
    using Application::Application;

protected:
    bool UnhandledException(const RuntimeException& error) override {
        FieldFuzz::ReportUnhandled(std::string(error.TypeName()) + ": " + error.what());
        return true;
    }
};

/// True when the case fails. A case with a time slice is timed by the clock, so it may pass
/// once and fail the next time: the shrinker gives such a case three tries.
bool Fails(const FuzzCase& c);

/// The failure a case shows, empty when it passes.
std::string Failure(const FuzzCase& c, long long* operations = nullptr) {
    try {
        const long long run = c.target == "field" ? FieldFuzz::Run(c) : StorageFuzz::Run(c);
        if (operations) *operations += run;
        return {};
    } catch (const Finding& f) {
        return f.what();
    }
}

bool Fails(const FuzzCase& c) {
    const int tries = c.slice > 0 ? 3 : 1;
    for (int i = 0; i < tries; ++i)
        if (!Failure(c).empty()) return true;
    return false;
}

int Usage() {
    std::cerr << "usage: kl_fuzz --target storage|field [--seed N] [--cases N | --seconds S] [--ops N] "
                 "[--slice US] [--out DIR] [--no-shrink]\n       kl_fuzz --replay FILE [--shrink]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    FuzzApplication app(argc, argv);
    Thread::setSliceMicroseconds(60'000'000);

    std::string target;
    std::string replay;
    std::string out = ".";
    std::uint64_t seed = 1;
    long long cases = -1;
    double seconds = -1;
    int ops = -1;
    int slice = -1; /// -1: each case's slice comes from its seed
    bool shrink = true;
    bool shrinkReplay = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) std::exit(Usage());
            return argv[++i];
        };
        if (arg == "--target")
            target = value();
        else if (arg == "--seed")
            seed = std::stoull(value());
        else if (arg == "--cases")
            cases = std::stoll(value());
        else if (arg == "--seconds")
            seconds = std::stod(value());
        else if (arg == "--ops")
            ops = std::stoi(value());
        else if (arg == "--out")
            out = value();
        else if (arg == "--slice")
            slice = std::stoi(value());
        else if (arg == "--replay")
            replay = value();
        else if (arg == "--no-shrink")
            shrink = false;
        else if (arg == "--shrink")
            shrinkReplay = true;
        else
            return Usage();
    }

    if (!replay.empty()) {
        FuzzCase c = ReadCase(replay);
        std::string failure = Failure(c);
        if (failure.empty()) {
            std::cout << replay << ": passes (" << c.ops.size() << " operations)\n";
            return 0;
        }
        std::cout << replay << ": " << failure << "\n";
        if (shrinkReplay) {
            c = Shrink(c, Fails);
            failure = Failure(c);
            const std::string path = replay + ".min";
            WriteCase(c, path, failure);
            std::cout << "shrunk to " << c.ops.size() << " operations: " << path << "\n" << failure << "\n";
        }
        return 1;
    }

    if (target != "storage" && target != "field") return Usage();
    if (ops < 0) ops = target == "field" ? 300 : 2000;
    if (cases < 0 && seconds < 0) cases = 1;
    const auto begin = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    };
    long long operations = 0;
    long long run = 0;
    for (; cases < 0 ? elapsed() < seconds : run < cases; ++run, ++seed) {
        FuzzCase c = target == "field" ? FieldFuzz::Generate(seed, ops) : StorageFuzz::Generate(seed, ops);
        if (slice >= 0) c.slice = slice;
        const std::string failure = Failure(c, &operations);
        if (failure.empty()) continue;
        std::filesystem::create_directories(out);
        const std::string path = out + "/" + target + "-" + std::to_string(seed) + ".case";
        WriteCase(c, path, failure);
        std::cout << target << ": seed " << seed << " fails: " << failure << "\nreplay: kl_fuzz --replay "
                  << path << "\n";
        if (shrink) {
            const FuzzCase smaller = Shrink(c, Fails);
            const std::string minPath = out + "/" + target + "-" + std::to_string(seed) + ".min.case";
            const std::string minFailure = Failure(smaller);
            WriteCase(smaller, minPath, minFailure);
            std::cout << "shrunk to " << smaller.ops.size() << " operations: " << minPath << "\n"
                      << minFailure << "\n";
        }
        std::cout << target << ": " << operations << " operations in " << run + 1 << " cases, 1 finding\n";
        return 1;
    }
    std::cout << target << ": " << operations << " operations in " << run << " cases ("
              << static_cast<long long>(elapsed()) << " s), 0 findings\n";
    return 0;
}
