// flagrun-solve: finds a stored replay for each map named on the command line
// by playing the game itself (see BeamSearch.h), writes it to
// assets-src/replays/<Map>.txt and checks it in a fresh run.
//
//   flagrun-solve [--assets DIR] [--out DIR] [--beam N] [--jobs N] [--verbose] MAP... | --all | --missing
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AtomicFile.h"
#include "BeamSearch.h"
#include "ForkTree.h"
#include "GameNode.h"

namespace {

namespace fs = std::filesystem;

// States kept per step in the first try at a map.
constexpr int kFirstBeamWidth = 8;

// What parse collects from the command line; `search` keeps the defaults of SearchSettings where
// no option changes it.
struct Options {
    std::string assetDir, outDir = FLAGRUN_REPLAY_DIR;
    SearchSettings search;
    std::vector<std::string> maps;
    bool all = false, missing = false;
};

constexpr const char* kUsage =
    "usage: flagrun-solve [--assets DIR] [--out DIR] [--beam N] [--jobs N] [--verbose] MAP... | --all | --missing\n"
    "  MAP is a map name (Level7, AdventureLevel2, boss1); --all takes every map in assets-src/levels,\n"
    "  --missing those without a replay in the output folder (default assets-src/replays).\n"
    "  --beam: the widest beam tried after a narrow one fails (default 32); --jobs: states\n"
    "  expanded at once, each into a handful of processes (default 4).\n";

// Level7 -> adventure 7, AdventureLevel2 -> challenge 2, boss1 -> boss 1.
std::optional<LevelChoice> levelOfMap(const std::string& map) {
    // Each prefix must match from the first character, so Level cannot claim AdventureLevel12;
    // that name leaves the digits 12 and gives {2, 12}.
    const std::pair<const char*, int> prefixes[] = {{"AdventureLevel", 2}, {"Level", 1}, {"boss", 3}};
    for (const auto& [prefix, mode] : prefixes) {
        const std::string p = prefix;
        // With position 0, rfind is a starts-with test. A bare prefix such as Level has no number,
        // so it is skipped and ends as nullopt.
        if (map.rfind(p, 0) != 0 || map.size() == p.size()) continue;
        const std::string digits = map.substr(p.size());
        // Digits only and at most three of them keep std::stoi from throwing: Level7b and
        // Level1000 are both refused here.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) return std::nullopt;
        return LevelChoice{mode, std::stoi(digits)};
    }
    return std::nullopt;
}

// The link names the running binary, so the folder is found from any working directory. If the
// link cannot be read, the result is the relative path "assets".
std::string assetsBesideBinary() {
    std::error_code error;
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return (exe.parent_path() / "assets").string();
}

// Returns nullopt for whatever should print the usage: an unknown option, a missing value, a bad
// number or no maps. With --missing an empty list is a valid outcome, as every map may already
// have its replay.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves the loop index past it, so the loop does not read it
        // again as an option or a map.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        // Accepts digits only, so an empty value or "-3" is refused; 0 is raised to 1.
        auto number = [&](int& into) {
            const auto v = value();
            if (!v || v->find_first_not_of("0123456789") != std::string::npos || v->empty()) return false;
            into = std::max(1, std::atoi(v->c_str()));
            return true;
        };
        if (a == "--assets") {
            if (const auto v = value()) o.assetDir = *v;
            else return std::nullopt;
        } else if (a == "--out") {
            if (const auto v = value()) o.outDir = *v;
            else return std::nullopt;
        } else if (a == "--beam") {
            if (!number(o.search.beamWidth)) return std::nullopt;
        } else if (a == "--jobs") {
            if (!number(o.search.jobs)) return std::nullopt;
        } else if (a == "--verbose") {
            o.search.verbose = true;
        } else if (a == "--all") {
            o.all = true;
        } else if (a == "--missing") {
            o.missing = true;
        } else if (!a.empty() && a[0] != '-') {
            o.maps.push_back(a);
        } else {
            return std::nullopt;
        }
    }
    if (o.assetDir.empty()) o.assetDir = assetsBesideBinary();
    // Waits until all arguments are read because --out may follow --missing and decides which
    // replays exist. The maps found are added to those named on the command line.
    if (o.all || o.missing) {
        for (const auto& entry : fs::directory_iterator(FLAGRUN_LEVEL_SOURCES)) {
            if (entry.path().extension() != ".txt") continue;
            const std::string map = entry.path().stem().string();
            if (o.missing && fs::exists(fs::path(o.outDir) / (map + ".txt"))) continue;
            o.maps.push_back(map);
        }
    }
    if (o.maps.empty() && !o.missing) return std::nullopt;
    return o;
}

// mkdtemp writes the final name over the X's in the string's own buffer and creates the folder. An
// empty result means it could not.
std::string freshDataDir() {
    std::string pattern = (fs::temp_directory_path() / "flagrun-solve-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Plays the stored file in a fresh process, as flagrun would.
bool checkInFreshProcess(const Options& o, LevelChoice level, const std::string& file, std::string& error) {
    const std::string data = freshDataDir();
    // The level runs in a child, so the searcher itself stays without a game. Only the exit status
    // comes back; `why` lives in the child's memory, so the child prints it.
    const pid_t pid = fork();
    if (pid == 0) {
        std::string why;
        const bool ok = scriptPassesLevel(levelRunOptions(o.assetDir, data, level, 0), file, why);
        if (!ok) std::fprintf(stderr, "flagrun-solve: %s: %s\n", file.c_str(), why.c_str());
        // _exit leaves out the exit handlers and the flushing of stdio buffers copied from the
        // parent, which could otherwise print the parent's pending output twice.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::error_code ignored;
    fs::remove_all(data, ignored);
    // A failed fork gives pid -1 and may leave status at 0, which would look like success, so pid
    // is tested too. A child killed by a signal fails WIFEXITED.
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error = "the stored replay does not pass the level in a fresh run";
    return false;
}

SearchResult searchFromTheStart(const Options& o, LevelChoice level, const SearchSettings& settings) {
    const std::string data = freshDataDir();
    SearchResult result;
    {
        // The inner block destroys the tree before its data folder is removed. If the tree does
        // not start, the default result is returned and the caller goes by its `found`.
        ForkTree tree;
        std::string error;
        // The run gets two segments more than the search limit: with maxFrames 3000 and
        // segmentFrames 12, for example, that is 3024 frames.
        const long frames = settings.maxFrames + 2L * settings.segmentFrames;
        if (tree.start(levelRunOptions(o.assetDir, data, level, frames), error)) result = searchReplay(tree, settings);
        else std::fprintf(stderr, "flagrun-solve: %s\n", error.c_str());
    }
    std::error_code ignored;
    fs::remove_all(data, ignored);
    return result;
}

// True only when a replay was found, stored and passed again from the stored file. The check reads
// the file back, so saving has to come first.
bool solve(const Options& o, const std::string& map) {
    const auto level = levelOfMap(map);
    if (!level) {
        std::fprintf(stderr, "flagrun-solve: %s is not a map name (Level7, AdventureLevel2, boss1)\n", map.c_str());
        return false;
    }
    // A narrow beam finds most maps quickly; a wide one is tried when it fails.
    std::vector<int> widths{std::min(kFirstBeamWidth, o.search.beamWidth)};
    // --beam 32 gives the widths 8 and 32; --beam 8 or less gives that one width, so no search is
    // repeated.
    if (o.search.beamWidth > widths.front()) widths.push_back(o.search.beamWidth);
    SearchResult result;
    for (int width : widths) {
        SearchSettings settings = o.search;
        settings.beamWidth = width;
        // Each width starts again from a new tree and data folder; nothing carries over from the
        // narrower try.
        result = searchFromTheStart(o, *level, settings);
        if (result.found) break;
        std::fprintf(stderr, "flagrun-solve: %s: a beam of %d finds no run (the hero got to x %.0f in %ld steps)\n",
                     map.c_str(), width, result.bestX, result.steps);
    }
    if (!result.found) return false;
    std::ostringstream text;
    text << "# " << map << ": passed at frame " << result.passFrame << " (found by flagrun-solve)\n";
    for (const InputEvent& e : result.script) text << formatInputEvent(e) << "\n";
    const std::string file = (fs::path(o.outDir) / (map + ".txt")).string();
    std::error_code ignored;
    fs::create_directories(o.outDir, ignored);
    // An empty string from the save means success.
    if (const std::string error = tools::saveTextAtomically(file, text.str()); !error.empty()) {
        std::fprintf(stderr, "flagrun-solve: %s\n", error.c_str());
        return false;
    }
    std::string error;
    if (!checkInFreshProcess(o, *level, file, error)) {
        std::fprintf(stderr, "flagrun-solve: %s: %s\n", file.c_str(), error.c_str());
        return false;
    }
    std::printf("%s: passed at frame %ld, %zu events, %ld segments played -> %s\n", map.c_str(), result.passFrame,
                result.script.size(), result.playedSegments, file.c_str());
    // Shows the line at once even when stdout is a pipe, and leaves nothing in the buffer for the
    // next map's forks to inherit.
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // A game process that ends while told something must not end the searcher.
    signal(SIGPIPE, SIG_IGN);
    int failed = 0;
    // One map's failure does not stop the others; it only turns the exit code into 1, while 2 is
    // kept for wrong usage.
    for (const std::string& map : options->maps) failed += solve(*options, map) ? 0 : 1;
    return failed == 0 ? 0 : 1;
}
