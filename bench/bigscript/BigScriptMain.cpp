// BigScriptMain.cpp — large documents in the editor beside QPlainTextEdit. For each size the run
// writes a script, then measures each editor in a process of its own (this program started again
// with --case), so that each peak-memory figure belongs to one editor and one size, and prints the
// figures side by side with their ratio and how they grow with the size.
//
// KL_BENCH_QUICK=1 leaves out the 100 MB script and the 50 MB one-line file.
// KL_BIGSCRIPT_SIZES=1,10 picks the script sizes in MB; KL_BIGSCRIPT_ONELINE=1,50 the one-line
// files' sizes (0: none); KL_BIGSCRIPT_FIND_MB=N the size of the script that find and replace run in
// (0: none; 10 by default); KL_BIGSCRIPT_COMMENT=N the length in characters of the line a comment
// takes whole, KL_BIGSCRIPT_JAPANESE=N that of the line a run of Japanese without blanks takes
// whole (0: none; 1,000,000 each by default).
// To profile one case: `--write script|find|oneline MB PATH` writes the file, `--case
// editor|plain|oneline|find|segment PATH` measures it (`--write comment|japanese CHARACTERS PATH`
// for the lines of one segment).
#include "Cases.h"
#include "ScriptFile.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Figures = std::map<std::string, double>;

// Decimal megabytes: a size of 10 asks the writers for 10,000,000 bytes.
constexpr std::int64_t kMB = 1000 * 1000;
// Used when KL_BIGSCRIPT_FIND_MB is unset or empty; a value of 0 or below skips the find case.
constexpr int kFindMB = 10;
constexpr int kSegmentCharacters = 1'000'000;
// Handed to alarm() in each child: after 1800 seconds, SIGALRM ends it, so its pclose status is
// nonzero and the parent counts a failure.
constexpr unsigned kCaseSecondsLimit = 1800; /// a case that hangs ends here, without figures

// Set by RunCase on any nonzero child status; Parent then returns 1 before deleting the temporary
// folder, so the logs stay.
bool gCaseFailed = false; /// the logs are then kept for a look

// An unset or empty variable gives `fallback`; any other value except exactly "0" reads as true,
// so "no" also turns the flag on.
bool EnvFlag(const char* name, bool fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::string(value) != "0";
}

// atoi turns text that is not a number into 0, which the callers read as "none".
int EnvNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return fallback;
    return std::atoi(value);
}

/// The sizes in MB listed in the variable `name`, or `fallback` when it is not set.
std::vector<int> Sizes(const char* name, std::vector<int> fallback) {
    const char* list = std::getenv(name);
    if (list == nullptr || *list == '\0') return fallback;
    std::vector<int> sizes;
    std::stringstream in(list);
    std::string item;
    // Items parsing to 0 or less are dropped: "1,abc,10" gives {1, 10}, and "0" gives an empty
    // list, so no case of that kind runs.
    while (std::getline(in, item, ','))
        if (const int mb = std::atoi(item.c_str()); mb > 0) sizes.push_back(mb);
    return sizes;
}

// Single-quotes `s` for the shell that popen starts; an inner quote closes, escapes and reopens,
// so a'b becomes 'a'\''b'.
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

/// Runs one case in a child process and collects the figures it prints.
Figures RunCase(const std::string& kind, const std::string& path, const std::string& log) {
    // The child is this same program, found through the Linux /proc link to the running
    // executable.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Only the child's stdout comes back through the pipe; its stderr goes to the log file.
    const std::string command = Quoted(self) + " --case " + kind + " " + Quoted(path) + " 2>" + Quoted(log);
    Figures figures;
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) return figures;
    char line[512];
    while (std::fgets(line, sizeof line, child) != nullptr) {
        char name[128];
        double value = 0;
        // Only lines of the form "figure NAME VALUE" count; other output is skipped, and a name
        // reported twice keeps its last value.
        if (std::sscanf(line, "figure %127s %lf", name, &value) == 2) figures[name] = value;
    }
    // pclose gives the wait status, so a child ended by a signal such as the alarm also counts as
    // failed; figures read before that are kept.
    if (const int status = pclose(child); status != 0) {
        gCaseFailed = true;
        std::fprintf(stderr, "case %s on %s ended with status %d; its messages are in %s\n", kind.c_str(),
                     path.c_str(), status, log.c_str());
    }
    return figures;
}

std::string Formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// 1500 gives "1.50 s", 25 gives "25.0 ms", 0.4 gives "0.40 ms".
std::string Time(double ms) {
    if (ms >= 1000) return Formatted("%.2f s", ms / 1000);
    return Formatted(ms >= 10 ? "%.1f ms" : "%.2f ms", ms);
}

// Decimal gigabytes: 1234 gives "1.23 GB", 650 gives "650 MB".
std::string Memory(double mb) {
    return mb >= 1000 ? Formatted("%.2f GB", mb / 1000) : Formatted("%.0f MB", mb);
}

std::string Count(double n) {
    return Formatted("%.0f", n);
}

// 1,200,000 gives "1.20 M lines/s", 850,000 gives "850 k lines/s".
std::string Rate(double linesPerSecond) {
    return linesPerSecond >= 1e6 ? Formatted("%.2f M lines/s", linesPerSecond / 1e6)
                                 : Formatted("%.0f k lines/s", linesPerSecond / 1e3);
}

// One printed row: `figure` is the name the child reports, `what` the label, `format` renders the
// value, and `goal` is printed beside it as text and never compared.
struct Row {
    const char* figure;
    const char* what;
    std::string (*format)(double);
    const char* goal;
};

// The order here is the print order of both the per-size table and the growth table.
const Row kRows[] = {
    {"open_ms", "open -> first paint, visible lines highlighted", Time, "<= 1.5 s"},
    {"open_call_ms", "  of which the open command (read, decode, lines)", Time, ""},
    {"rss_mb", "peak RSS once highlighting is done", Memory, "<= 650 MB"},
    {"highlight_lines_per_s", "highlighting the whole document", Rate, ">= 1.2 M lines/s"},
    {"block_ms", "longest GUI-thread block while highlighting", Time, "<= 10 ms"},
    {"return_p50", "Return at the end, p50", Time, "<= 1 ms"},
    {"backspace_p50", "Backspace at the end, p50", Time, "<= 1 ms"},
    {"letter_p50", "a letter anywhere, p50", Time, "<= 0.5 ms"},
    {"letter_p99", "a letter anywhere, p99", Time, "<= 4 ms"},
    {"jump_p99", "jump start -> end, then a letter, p99", Time, "<= 4 ms"},
};

// Printed with one column per one-line file size.
const Row kOneLineRows[] = {
    {"shown_ms", "window shown", Time, "<= 2 s (50 MB)"},
    {"key_start_ms", "a letter at the line's start, p50", Time, "<= 16 ms (50 MB)"},
    {"caret_middle_ms", "the caret put in the middle, as a find puts it", Time, "<= a letter there"},
    {"key_middle_ms", "a letter in the line's middle, p50", Time, "<= the start"},
    {"caret_end_ms", "Ctrl+Right from the start to the end", Time, "<= a letter there"},
    {"key_end_ms", "a letter at the line's end, p50", Time, "<= the start"},
    {"repaint_ms", "a full repaint at the line's start, p50", Time, ""},
    {"find_after_replace_ms", "Find Next after a Replace in the line, p50", Time, ""},
    {"rss_mb", "peak RSS", Memory, "<= 500 MB (50 MB)"},
};

// Printed for the editor alone, with no comparison column.
const Row kFindRows[] = {
    {"find_miss_ms", "Find Next that finds nothing (wraps, ends), p50", Time, "<= 30 ms"},
    {"replace_all_ms", "Replace All of WAIT(200) by WAIT(201)", Time, "<= 0.5 s"},
    {"replaced", "  matches it replaced", Count, ""},
    {"replace_all_block_ms", "longest GUI-thread block during Replace All", Time, ""},
};

// A reported figure comes first; failing that, the watchdog's "<figure>_capped_s" in seconds is
// shown as a lower bound, so 120 becomes "> 120.00 s (cut)"; otherwise "-".
std::string Cell(const Figures& f, const Row& row) {
    const auto it = f.find(row.figure);
    if (it != f.end()) return row.format(it->second);
    // A place that took too long was given up at a limit, and the case ended there.
    const auto capped = f.find(std::string(row.figure) + "_capped_s");
    if (capped != f.end()) return "> " + Time(capped->second * 1000) + " (cut)";
    return "-";
}

// An open_ms of 3000 against 1500 gives "2.00x"; a figure missing on either side, or a zero
// divisor, gives "-".
std::string Ratio(const Figures& a, const Figures& b, const char* figure) {
    const auto x = a.find(figure);
    const auto y = b.find(figure);
    if (x == a.end() || y == b.end() || y->second == 0) return "-";
    return Formatted("%.2fx", x->second / y->second);
}

/// The machine's 1-minute load average: timings from a busy machine read high.
double LoadAverage() {
    // Stays 0 when the file cannot be opened or read.
    double load = 0;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

void PrintSize(int mb, const Figures& editor, const Figures& plain) {
    // The line count comes from the editor's figures, else the plain editor's, else 0.
    const auto lines = editor.count("lines")  ? editor.at("lines")
                       : plain.count("lines") ? plain.at("lines")
                                              : 0;
    std::printf("\nZUTA script of %d MB, %.0f lines (plain text: %.0f blocks); load average now %.1f\n", mb,
                lines, plain.count("lines") ? plain.at("lines") : 0.0, LoadAverage());
    // The widths match those of the row lines below, so the columns line up.
    std::printf("%-48s %16s %16s %14s %18s\n", "what", "editor", "QPlainTextEdit", "editor/QPTE",
                "goal (100 MB)");
    for (const Row& row : kRows)
        std::printf("%-48s %16s %16s %14s %18s\n", row.what, Cell(editor, row).c_str(),
                    Cell(plain, row).c_str(), Ratio(editor, plain, row.figure).c_str(), row.goal);
    std::fflush(stdout);
}

// Each ratio compares one size with the size before it: with 1, 10 and 100 MB, a figure that grows
// in step with the size shows 10.00x twice.
void PrintGrowth(const std::vector<int>& sizes, const std::vector<Figures>& editor) {
    if (sizes.size() < 2) return;
    std::printf("\nHow the editor's figures grow with the size\n%-48s", "what");
    for (const int mb : sizes) std::printf(" %14d MB", mb);
    std::printf("   growth per size step\n");
    for (const Row& row : kRows) {
        std::printf("%-48s", row.what);
        for (const Figures& f : editor) std::printf(" %17s", Cell(f, row).c_str());
        std::printf("  ");
        for (std::size_t i = 1; i < editor.size(); ++i)
            std::printf(" %s", Ratio(editor[i], editor[i - 1], row.figure).c_str());
        std::printf("\n");
    }
}

int Parent() {
    const bool quick = EnvFlag("KL_BENCH_QUICK", false);
    // Quick mode drops the 100 MB script, but a set KL_BIGSCRIPT_SIZES overrides either default.
    const std::vector<int> sizes =
        Sizes("KL_BIGSCRIPT_SIZES", quick ? std::vector{1, 10} : std::vector{1, 10, 100});
    const std::vector<int> oneLineSizes =
        Sizes("KL_BIGSCRIPT_ONELINE", quick ? std::vector{1} : std::vector{1, 50});
    // mkdtemp writes the made name over the X characters, so the template must be a writable
    // array.
    char pattern[] = "/tmp/kl_bigscript.XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder(made);
    std::printf("Big scripts: the editor's main window (real open path, ZUTA definition, key events on the\n"
                "shown field) beside QPlainTextEdit with a trivial QSyntaxHighlighter, each size and editor\n"
                "in a process of its own. Ratios are editor / QPlainTextEdit.\n");
    std::fflush(stdout);

    std::vector<Figures> editorFigures;
    for (const int mb : sizes) {
        // Each script is written, measured by both editors and removed before the next size, so
        // only one script is on disk at a time.
        const std::string path = (folder / ("script" + std::to_string(mb) + "MB.txt")).string();
        bigscript::WriteScript(path, mb * kMB);
        const std::string size = std::to_string(mb) + "MB";
        // The editors run one after the other, each in its own child, so each peak RSS belongs to
        // a single editor.
        const Figures editor = RunCase("editor", path, (folder / ("editor" + size + ".log")).string());
        const Figures plain = RunCase("plain", path, (folder / ("plain" + size + ".log")).string());
        std::filesystem::remove(path);
        PrintSize(mb, editor, plain);
        editorFigures.push_back(editor);
    }
    PrintGrowth(sizes, editorFigures);

    // The size is read in the if-initialiser; 0 or below skips the whole find section.
    if (const int findMB = EnvNumber("KL_BIGSCRIPT_FIND_MB", kFindMB); findMB > 0) {
        const std::string path = (folder / "find.txt").string();
        bigscript::WriteFindScript(path, findMB * kMB);
        const Figures editor = RunCase("find", path, (folder / "find.log").string());
        std::filesystem::remove(path);
        std::printf(
            "\nFind and replace in a ZUTA script of %d MB, from the find window's buttons\n%-48s %16s %18s\n",
            findMB, "what", "editor", "goal (10 MB)");
        for (const Row& row : kFindRows)
            std::printf("%-48s %16s %18s\n", row.what, Cell(editor, row).c_str(), row.goal);
        std::fflush(stdout);
    }

    std::vector<Figures> oneLineFigures;
    for (const int mb : oneLineSizes) {
        const std::string size = std::to_string(mb) + "MB";
        const std::string path = (folder / ("oneline" + size + ".txt")).string();
        bigscript::WriteOneLine(path, mb * kMB);
        oneLineFigures.push_back(RunCase("oneline", path, (folder / ("oneline" + size + ".log")).string()));
        std::filesystem::remove(path);
    }
    // The table is printed only if at least one one-line size ran.
    if (!oneLineFigures.empty()) {
        std::printf("\nFiles on one line, in the editor (a letter is timed from its key press to the end of "
                    "its repaint)\n%-48s",
                    "what");
        for (const int mb : oneLineSizes) std::printf(" %14d MB", mb);
        std::printf(" %20s\n", "goal");
        for (const Row& row : kOneLineRows) {
            std::printf("%-48s", row.what);
            for (const Figures& f : oneLineFigures) std::printf(" %17s", Cell(f, row).c_str());
            std::printf(" %20s\n", row.goal);
        }
    }
    // A click far along one segment finds its place by measuring the segment from its start: these
    // show that it measures a few times, not once for every character before the point.
    struct LongSegment {
        const char* file;
        const char* variable;
        const char* what;
        void (*write)(const std::string&, std::int64_t);
    };
    // The writers here take a length in characters, not megabytes.
    const LongSegment segments[] = {
        {"comment", "KL_BIGSCRIPT_COMMENT", "A comment", bigscript::WriteCommentLine},
        {"japanese", "KL_BIGSCRIPT_JAPANESE", "A run of Japanese without blanks",
         bigscript::WriteJapaneseLine},
    };
    for (const LongSegment& segment : segments) {
        const int characters = EnvNumber(segment.variable, kSegmentCharacters);
        // A length of 0 or below skips that segment.
        if (characters <= 0) continue;
        const std::string name = segment.file;
        const std::string path = (folder / (name + ".txt")).string();
        segment.write(path, characters);
        const Figures editor = RunCase("segment", path, (folder / (name + ".log")).string());
        std::filesystem::remove(path);
        std::printf("\n%s of %d characters on one line, in the editor\n%-48s %16s %18s\n", segment.what,
                    characters, "what", "editor", "goal");
        // A row built on the spot, so Cell also shows a capped click as "> ... (cut)".
        std::printf("%-48s %16s %18s\n", "a click near its end, to the repaint, p50",
                    Cell(editor, {"click_end_ms", "", Time, ""}).c_str(), "< 1 s");
        std::fflush(stdout);
    }
    // Returning here leaves the folder and its logs in place for a look.
    if (gCaseFailed) return 1;
    // The error_code overload keeps a failed removal from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Child mode: argv[2] names the case and argv[3] the file.
    if (argc == 4 && std::string(argv[1]) == "--case") {
        // Arms the limit before anything else can hang.
        alarm(kCaseSecondsLimit);
        // Offscreen unless the caller chose a platform, so the cases run without a display.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const std::string kind = argv[2];
        const std::string path = argv[3];
        if (kind == "editor") return bigscript::RunEditorCase(path);
        if (kind == "oneline") return bigscript::RunOneLineCase(path);
        if (kind == "find") return bigscript::RunFindCase(path);
        if (kind == "segment") return bigscript::RunLongSegmentCase(path);
        if (kind == "plain") return bigscript::RunPlainTextCase(path);
        std::fprintf(stderr, "unknown case %s\n", kind.c_str());
        // An unknown kind exits with 2, which the parent counts as a failed case.
        return 2;
    }
    if (argc == 5 && std::string(argv[1]) == "--write") {
        // argv[3] is megabytes for the script, find and one-line files, but a character count for
        // comment and japanese, which read it directly.
        const std::int64_t bytes = std::atoll(argv[3]) * kMB;
        if (std::string(argv[2]) == "oneline")
            bigscript::WriteOneLine(argv[4], bytes);
        else if (std::string(argv[2]) == "comment")
            bigscript::WriteCommentLine(argv[4], std::atoll(argv[3]));
        else if (std::string(argv[2]) == "japanese")
            bigscript::WriteJapaneseLine(argv[4], std::atoll(argv[3]));
        else if (std::string(argv[2]) == "find")
            std::printf("%lld lines\n", static_cast<long long>(bigscript::WriteFindScript(argv[4], bytes)));
        else
            std::printf("%lld lines\n", static_cast<long long>(bigscript::WriteScript(argv[4], bytes)));
        // Any other kind, "script" included, writes an ordinary script.
        return 0;
    }
    // Any other argument list starts the full parent run.
    return Parent();
}
