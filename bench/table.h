// The results gathered from one run and the one table that shows them.
#pragma once

#include "processes.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Passes Google Benchmark's report on to the console and keeps each benchmark's median wall time.
class TMedianReporter : public benchmark::ConsoleReporter {
public:
    TMedianReporter();
    void ReportRuns(const std::vector<Run>& reports) override;

    // Seconds per step, by path name.
    std::map<std::string, double> Medians;
};

struct TResults {
    std::map<std::string, double> Seconds;
    std::map<std::string, TStartupFigures> Startup; // by platform; empty when no rounds were run
    std::map<std::string, TColdFigures> ColdStartup; // likewise
    std::map<std::string, std::map<int, TTileStartupFigures>> TileStartup; // by platform, then tile side
    std::map<std::string, std::map<std::string, std::uint64_t>> Instructions; // by platform and path; empty when not counted
    std::map<std::string, TCacheMisses> CacheMisses;    // by path name, likewise
    // Start-up under callgrind: whole programs by platform and name, and the program's phases on the
    // offscreen platform in order (name, instructions).
    std::map<std::string, std::map<std::string, std::uint64_t>> StartupInstructions;
    std::vector<std::pair<std::string, std::uint64_t>> StartupPhases;
    int SwitchPaints = 0;
    int RefreshPaints = 0;
    int TogglePaints = 0;
    int StartupRounds = 0;
    int ColdRounds = 0;
};

void PrintTable(const TResults& results, std::ostream& out);
