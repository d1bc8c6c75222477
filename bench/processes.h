// Other programs run to their end and measured from outside: the start-up programs and the
// instruction counter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Runs the program (looked up in PATH when the name has no slash) with the current environment, its
// output going to logFile; raises with the log's end unless it exits with 0. Returns the seconds from
// the spawn to the end.
double RunToEnd(const std::vector<std::string>& arguments, const std::string& logFile);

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
    TProcessFigures Bare;    // the bare window without pictures
    TProcessFigures Labels;  // the bare window with 176 labels showing pictures through QImage
};

// Medians over the rounds; each round runs the three programs once, in an order that rotates, after
// one round that is not counted.
TStartupFigures MeasureStartup(int rounds);

// Instructions executed by one step of a path, counted by callgrind running this program with --probe.
std::uint64_t CountInstructions(const std::string& pathName);
