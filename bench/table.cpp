// The table: each path beside its limit, the ratio, the target and whether it is met; then the peers.
#include "table.h"

#include "benchmarks.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <optional>
#include <vector>

// OO_None passes the report on to the console without colour and without the tabular counter
// layout.
TMedianReporter::TMedianReporter() : benchmark::ConsoleReporter(OO_None) {}

// Records one figure per benchmark function and then hands the same runs to the console unchanged.
// Errored runs are skipped. A plain run is stored only when its name has no figure yet. A "median"
// aggregate always overwrites, and other aggregates such as mean or stddev are ignored. With three
// repetitions, the first repetition fills the slot, the next two leave it, and the median that
// arrives afterwards replaces it.
void TMedianReporter::ReportRuns(const std::vector<Run>& reports)
{
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        // The adjusted real time is in the run's own unit; dividing by that unit's multiplier
        // gives seconds, e.g. 2.5 in milliseconds over 1e3 is 0.0025 s.
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The path's name, without the settings Google Benchmark appends ("/min_time:...").
        const std::string name = run.run_name.function_name;
        // Without repetitions the single run stands for the median.
        if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : !Medians.count(name))
            Medians[name] = seconds;
    }
    // Forwarding comes after the recording, so the console shows every run, including the errored
    // ones skipped above.
    ConsoleReporter::ReportRuns(reports);
}

namespace {

using TRow = std::vector<std::string>;

// One double through a printf format into a 64-byte buffer; longer output is cut off by snprintf
// rather than overflowing.
std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Time(double seconds)
{
    // Milliseconds from 1 ms up, microseconds below: 0.0025 s shows as "2.500 ms", 0.0004 s as
    // "400.0 us".
    return seconds >= 1e-3 ? Format("%.3f ms", seconds * 1e3) : Format("%.1f us", seconds * 1e6);
}

std::string MiB(double value) { return Format("%.1f MiB", value); }
std::string Instructions(double value) { return Format("%.0f Ir", value); }
std::string Misses(double value) { return Format("%.0f misses", value); }

// A figure beside its limit; without a bound the ratio is reported, not held to a target. A figure that
// was not measured (a filtered run) shows as "-".
TRow Compared(const std::string& label, std::optional<double> ours, std::optional<double> limit,
              std::string (*show)(double), std::optional<double> bound)
{
    // Every returned row has six cells, matching the header's path, ours, limit, ratio, target and
    // met? columns.
    if (!ours || !limit)
        return {label, ours ? show(*ours) : "-", limit ? show(*limit) : "-", "-", "-", "-"};
    // Only a difference can be at or below zero (the cold cache's share, within noise): no ratio to it.
    if (*limit <= 0)
        return {label, show(*ours), show(*limit), "-", "-", "-"};
    // Example: ours 1.2 ms, limit 1.0 ms gives ratio "1.20"; with bound 1.10 the target reads "<=
    // 1.10" and met? reads "NO"; with no bound they read "(report)" and "-".
    const double ratio = *ours / *limit;
    return {label, show(*ours), show(*limit), Format("%.2f", ratio), bound ? Format("<= %.2f", *bound) : "(report)",
            bound ? (ratio <= *bound ? "yes" : "NO") : "-"};
}

// Missing names give nullopt, which Compared shows as "-". Integer counts such as callgrind
// instructions become doubles here so one Compared serves both seconds and counts.
template <class TValue>
std::optional<double> Find(const std::map<std::string, TValue>& values, const char* name)
{
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional<double>(static_cast<double>(found->second));
}

// A peer has no target: the figure, the limit and the ratio.
TRow Peer(TRow row)
{
    // Keeps label, figure, limit and ratio, dropping target and met?, so peer rows line up with
    // the four-column peer header.
    row.resize(4);
    return row;
}

// The costliest hostile PNG beside one load of the overlay it was made from.
TRow WorstBomb(const std::map<std::string, double>& seconds)
{
    // Only bombs that were measured compete. When none was, worst stays null, the label shows "-"
    // and the figure is missing, so Compared prints dashes in every cell except the limit.
    const char* worst = nullptr;
    for (const char* bomb : path::Bombs)
        if (Find(seconds, bomb) && (!worst || *Find(seconds, bomb) > *Find(seconds, worst)))
            worst = bomb;
    return Compared(std::string("a hostile PNG, the worst per load (") + (worst ? worst : "-") +
                        ") beside a good overlay's load",
                    worst ? Find(seconds, worst) : std::nullopt, Find(seconds, path::OverlayLoad), Time, {});
}

TRow PaintRow(const std::string& label, int passes)
{
    // The count goes in the "ours" column against a limit of one; met only at exactly one pass, so
    // 0 or 2 both show "NO".
    return {label, std::to_string(passes), "1", "-", "1 pass", passes == 1 ? "yes" : "NO"};
}

void PrintRows(const std::vector<TRow>& rows, std::ostream& out)
{
    // Column count comes from the first row, so rows must be non-empty and no later row may have
    // more cells than the header. Each width is the longest cell in that column.
    std::vector<std::size_t> widths(rows.front().size());
    for (const TRow& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Cells are left-aligned and padded to the column width, with one space either side inside
        // the bars.
        out << "|";
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            out << ' ' << std::left << std::setw(static_cast<int>(widths[i])) << rows[r][i] << " |";
        out << '\n';
        // The rule under the header row spans width + 2 dashes per column, covering the two
        // padding spaces.
        if (r == 0) {
            out << "|";
            for (std::size_t width : widths)
                out << std::string(width + 2, '-') << "|";
            out << '\n';
        }
    }
}

} // namespace

// Prints three tables: the targeted rows, the peers, and optionally the start-up phases. Notes on
// how the figures were gathered follow them.
void PrintTable(const TResults& results, std::ostream& out)
{
    const auto& s = results.Seconds;
    // Fixed rows come first; rows for tile sizes, platforms, callgrind counts and paint passes are
    // appended below in a fixed order.
    std::vector<TRow> rows = {
        {"path", "ours", "limit", "ratio", "target", "met?"},
        Compared("map-set switch: 88 JPEG loads into the tiles (limit: open+fstat+OFD read lock+read+close, libjpeg)", Find(s, path::SwitchLoads), Find(s, path::SwitchLimit), Time, 1.10),
        Compared("map-set switch: the loads + the repaint (limit decodes, paints once)", Find(s, path::Switch), Find(s, path::SwitchLimitPainted), Time, {}),
        Compared("overlay refresh: 88 PNG loads into the overlays (limit: the same read, libpng)", Find(s, path::RefreshLoads), Find(s, path::RefreshLimit), Time, 1.10),
        Compared("overlay refresh: the loads + the repaint (limit decodes, paints once)", Find(s, path::Refresh), Find(s, path::RefreshLimitPainted), Time, {}),
        Compared("one toggle: 1 PNG load + the cell repainted and flushed", Find(s, path::Toggle), Find(s, path::ToggleLimit), Time, {}),
        Compared("Open: table read (limit open+fstat+OFD read lock+pread+close)", Find(s, path::Open), Find(s, path::OpenLimit), Time, 1.10),
        Compared("Save: table written + commit (limit open+fstat+OFD write lock+pwrite+fsync+close)", Find(s, path::Save), Find(s, path::SaveLimit), Time, 1.10),
        Compared("Open, a 4 GiB sparse target (limit as above)", Find(s, path::OpenSparse), Find(s, path::OpenSparseLimit), Time, 1.10),
        Compared("Save, a 4 GiB sparse target (limit as above)", Find(s, path::SaveSparse), Find(s, path::SaveSparseLimit), Time, 1.10),
        WorstBomb(s),
    };
    // Label suffix for a tile size, e.g. ", 256-px tiles" for the first of TileSides.
    const auto tiles = [](std::size_t i) { return ", " + std::to_string(TileSides[i]) + "-px tiles"; };
    for (std::size_t i = 0; i < std::size(TileSides); ++i)
        rows.push_back(Compared("map-set switch" + tiles(i) + ": 88 JPEG loads (limit reads each file whole as above, decodes the 64 x 64 shown)",
                                Find(s, path::SwitchLoadsBySide[i]), Find(s, path::SwitchLimitBySide[i]), Time, 1.10));
    std::vector<TRow> peers = {{"peer", "peer", "limit", "ratio"},
        Peer(Compared("map-set switch: QImage::load", Find(s, path::SwitchQt), Find(s, path::SwitchLimit), Time, {})),
        Peer(Compared("overlay refresh: QImage::load", Find(s, path::RefreshQt), Find(s, path::RefreshLimit), Time, {})),
    };
    // TileStartup.at throws std::out_of_range for a platform missing there, so every platform in
    // Startup needs an entry in TileStartup.
    for (const auto& [platform, figures] : results.Startup) {
        const std::string on = ", " + platform;
        // Offscreen, start-up is held to its instruction count; on X, where the server and the window manager
        // take part, to the clock.
        const bool onX = platform == "xcb";
        // On xcb the program is held to 1.10 of the limit and 1.20 of the bare window; elsewhere
        // both ratios are only reported. Peak memory is held to 1.03 on every platform.
        rows.push_back(Compared("start-up to the first paint" + on, figures.Program.Seconds, figures.Limit.Seconds, Time,
                                onX ? std::optional(1.10) : std::nullopt));
        rows.push_back(Compared("start-up to the first paint" + on + " (limit: the bare window)", figures.Program.Seconds,
                                figures.Bare.Seconds, Time, onX ? std::optional(1.20) : std::nullopt));
        rows.push_back(Compared("start-up peak memory (VmHWM)" + on, figures.Program.PeakMiB, figures.Limit.PeakMiB, MiB, 1.03));
        for (const auto& [side, sized] : results.TileStartup.at(platform)) {
            const std::string of = on + ", " + std::to_string(side) + "-px tiles (limit decodes the 64 x 64 shown)";
            rows.push_back(Compared("start-up to the first paint" + of, sized.Program.Seconds, sized.Limit.Seconds, Time,
                                    onX ? std::optional(1.10) : std::nullopt));
            rows.push_back(Compared("start-up peak memory (VmHWM)" + of, sized.Program.PeakMiB, sized.Limit.PeakMiB, MiB, 1.03));
        }
        peers.push_back(Peer(Compared("start-up: the bare window" + on, figures.Bare.Seconds, figures.Limit.Seconds, Time, {})));
        peers.push_back(Peer(Compared("start-up: 176 QLabels, the tiles through QImage" + on, figures.Labels.Seconds, figures.Limit.Seconds, Time, {})));
        peers.push_back(Peer(Compared("start-up peak memory: the bare window" + on, figures.Bare.PeakMiB, figures.Limit.PeakMiB, MiB, {})));
        peers.push_back(Peer(Compared("start-up peak memory: 176 QLabels" + on, figures.Labels.PeakMiB, figures.Limit.PeakMiB, MiB, {})));
    }
    // The peer row compares the differences cold minus warm. A limit difference at or below zero
    // gets no ratio in Compared.
    for (const auto& [platform, cold] : results.ColdStartup) {
        const std::string on = ", " + platform;
        rows.push_back(Compared("cold start-up to the first paint" + on + " (limit: hints its tiles too)", cold.Program,
                                cold.Limit, Time, 1.10));
        peers.push_back(Peer(Compared("cold start-up: what the cold cache adds (cold - warm medians)" + on,
                                      cold.Program - cold.WarmProgram, cold.Limit - cold.WarmLimit, Time, {})));
    }
    for (const auto& [platform, ir] : results.Instructions) {
        const std::string on = " (" + platform + ")";
        rows.push_back(Compared("map-set switch, callgrind" + on, Find(ir, path::Switch), Find(ir, path::SwitchLimitPainted), Instructions, 1.05));
        rows.push_back(Compared("overlay refresh, callgrind" + on, Find(ir, path::Refresh), Find(ir, path::RefreshLimitPainted), Instructions, 1.05));
        // Tile-size rows appear only in the offscreen instruction counts.
        if (platform == "offscreen")
            for (std::size_t i = 0; i < std::size(TileSides); ++i)
                rows.push_back(Compared("map-set switch" + tiles(i) + ": the 88 loads, callgrind" + on, Find(ir, path::SwitchLoadsBySide[i]),
                                        Find(ir, path::SwitchLimitBySide[i]), Instructions, 1.05));
        rows.push_back(Compared("one toggle, callgrind" + on, Find(ir, path::Toggle), Find(ir, path::ToggleLimit), Instructions, 1.05));
    }
    const auto& misses = results.CacheMisses;
    // part selects I1 or D1 through a pointer to member; left null it sums both, e.g. I1 300 plus
    // D1 200 gives 500. An absent path gives nullopt.
    const auto l1 = [&](const char* name, std::uint64_t TCacheMisses::*part = nullptr) -> std::optional<double> {
        const auto found = misses.find(name);
        if (found == misses.end())
            return std::nullopt;
        const TCacheMisses& m = found->second;
        return static_cast<double>(part ? m.*part : m.I1 + m.D1);
    };
    rows.push_back(Compared("one toggle, simulated L1 misses (I1 + D1), callgrind", l1(path::Toggle), l1(path::ToggleLimit), Misses, 1.20));
    peers.push_back(Peer(Compared("one toggle, simulated I1 misses", l1(path::Toggle, &TCacheMisses::I1), l1(path::ToggleLimit, &TCacheMisses::I1), Misses, {})));
    peers.push_back(Peer(Compared("one toggle, simulated D1 misses", l1(path::Toggle, &TCacheMisses::D1), l1(path::ToggleLimit, &TCacheMisses::D1), Misses, {})));
    // The whole program and the bare window are each set against the limit's instruction count on
    // the same platform.
    for (const auto& [platform, sir] : results.StartupInstructions) {
        rows.push_back(Compared("start-up, callgrind (" + platform + ")", Find(sir, startup::Program), Find(sir, startup::Limit), Instructions, 1.05));
        peers.push_back(Peer(Compared("start-up, callgrind: the bare window (" + platform + ")", Find(sir, startup::Bare), Find(sir, startup::Limit), Instructions, {})));
    }
    // Paint-pass rows go last in the main table.
    rows.push_back(PaintRow("paint passes of the window per switch", results.SwitchPaints));
    rows.push_back(PaintRow("paint passes of the window per refresh", results.RefreshPaints));
    rows.push_back(PaintRow("paint passes of the window per toggle", results.TogglePaints));
    PrintRows(rows, out);
    out << '\n';
    PrintRows(peers, out);
    // When offscreen start-up was not counted, the empty static map makes total nullopt. Each
    // share then shows "-", and the closing "whole start-up" row is left out.
    if (!results.StartupPhases.empty()) {
        static const std::map<std::string, std::uint64_t> none;
        const auto offscreen = results.StartupInstructions.find("offscreen");
        const auto total = Find(offscreen == results.StartupInstructions.end() ? none : offscreen->second, startup::Program);
        std::vector<TRow> phases = {{"start-up phase (ours, offscreen)", "callgrind", "share"}};
        for (const auto& [name, count] : results.StartupPhases) {
            // Share example: a phase of 2,000,000 instructions out of a total of 10,000,000 shows
            // "20.0 %".
            phases.push_back({name, Instructions(static_cast<double>(count)),
                              total ? Format("%.1f %%", 100.0 * static_cast<double>(count) / *total) : "-"});
        }
        if (total)
            phases.push_back({"the whole start-up", Instructions(*total), "100 %"});
        out << '\n';
        PrintRows(phases, out);
    }
    out << "\nMedians of interleaved repetitions; start-up: medians of " << results.StartupRounds
        << " interleaved rounds per platform, spawn to exit after the first paint. The limits are the baselines in bench/.\n"
        << "Rows without a tile size have the shipped 64-px tiles; the bigger tiles repeat each shipped one over the side.\n";
    // The page count is taken from the first platform's figures, while the resident count reported
    // is the largest across all platforms.
    if (!results.ColdStartup.empty()) {
        const TColdFigures& any = results.ColdStartup.begin()->second;
        std::size_t resident = 0;
        for (const auto& [platform, cold] : results.ColdStartup)
            resident = std::max(resident, cold.MostResident);
        out << "Cold start-up: medians of " << results.ColdRounds << " rounds interleaved with warm runs of both programs;"
            << " before every cold run the 88 tiles of"
            << " map/ and the program's and the limit's executables (" << any.Pages << " pages) are dropped from the page"
            << " cache, at most " << resident << " of them still cached after a drop. The project links no shared object of"
            << " its own; the system's libraries (Qt, libjpeg, libpng) stay cached: this process and others map them.\n";
    }
}
