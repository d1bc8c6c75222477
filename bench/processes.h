// Other programs run to their end and measured from outside: the start-up programs and the
// instruction counter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs the program (looked up in PATH when the name has no slash) with the current environment, in
// folder when one is given, its output going to logFile; raises with the log's end unless it exits
// with 0. Returns the seconds from the spawn to the end.
double RunToEnd(const std::vector<std::string>& arguments, const std::string& logFile, const std::string& folder = {});

// The peak a start-up program printed as "VmHWM: <n> kB" before its end. The rusage of the child would
// not do: the kernel carries the spawning process's own peak over the exec into it.
double ReportedPeakMiB(const std::string& logFile);

// The folder this executable lies in: the start-up programs are built beside it.
std::string ProgramFolder();

struct TProcessFigures {
    double Seconds = 0; // from the spawn to the end, by the monotonic clock
    double PeakMiB = 0; // the maximum resident set
};

struct TStartupFigures {
    TProcessFigures Program; // the program's own start-up
    TProcessFigures Limit;   // the bare window plus the 88 cells' parts of the tiles decoded with libjpeg, painted by one widget
    TProcessFigures Bare;    // the bare window without pictures
    TProcessFigures Labels;  // the bare window with 176 labels showing pictures through QImage
};

// Medians over the rounds on one Qt platform ("offscreen", or "xcb" on the X server that DISPLAY names);
// each round runs the four programs once, in an order that rotates, after one round that is not counted.
TStartupFigures MeasureStartup(int rounds, const std::string& platform);
// The same for the program and the limit alone, started in a folder that holds other tiles.
struct TTileStartupFigures {
    TProcessFigures Program;
    TProcessFigures Limit;
};
TTileStartupFigures MeasureTileStartup(int rounds, const std::string& platform, const std::string& folder);

// Start-up from a cold page cache: before every run the 88 tiles of map/ and the executables of the program
// and of the limit are dropped from it, the same files for both. The system's libraries cannot be: this
// process and others on the machine map them. The limit is told to hint its tiles as the program does.
// Warm runs of both, in the same rounds, give what the cold cache adds.
struct TColdFigures {
    double Program = 0; // median seconds, as MeasureStartup times them
    double Limit = 0;
    double WarmProgram = 0;
    double WarmLimit = 0;
    std::size_t Pages = 0;        // the evicted files' pages
    std::size_t MostResident = 0; // the most of them still cached right after an eviction
};
TColdFigures MeasureColdStartup(int rounds, const std::string& platform);

// Instructions executed by one step of a path, counted by callgrind running this program with --probe on
// the Qt platform given.
std::uint64_t CountInstructions(const std::string& pathName, const std::string& platform);

// One step of a path in callgrind's simulated caches: first-level misses of instruction fetches and of
// data reads and writes.
struct TCacheMisses {
    std::uint64_t Instructions = 0; // executed, as CountInstructions counts them
    std::uint64_t I1 = 0;
    std::uint64_t D1 = 0;
};
TCacheMisses CountCacheMisses(const std::string& pathName);

// Instructions a start-up program executes on the Qt platform given: all of them without functions, or
// only inside the functions given (callgrind's --toggle-collect, so each must not call another).
std::uint64_t CountStartupInstructions(const std::string& program, const std::string& platform,
                                       const std::vector<std::string>& functions = {});

// The start-up programs, by file name.
namespace startup {
inline const char* const Program = "vellmark-startup-probe";
inline const char* const Limit = "vellmark-startup-limit";
inline const char* const Bare = "vellmark-startup-bare";
inline const char* const Labels = "vellmark-startup-qlabels";
} // namespace startup
