// The table: each path beside its limit, the ratio, the target and whether it is met; then the peers.
#include "table.h"

#include "benchmarks.h"

#include <cstdio>
#include <iomanip>
#include <optional>
#include <vector>

TMedianReporter::TMedianReporter() : benchmark::ConsoleReporter(OO_None) {}

void TMedianReporter::ReportRuns(const std::vector<Run>& reports)
{
    for (const Run& run : reports) {
        if (run.error_occurred)
            continue;
        const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        const std::string name = run.run_name.str();
        // Without repetitions the single run stands for the median.
        if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : !Medians.count(name))
            Medians[name] = seconds;
    }
    ConsoleReporter::ReportRuns(reports);
}

namespace {

using TRow = std::vector<std::string>;

std::string Format(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Time(double seconds)
{
    return seconds >= 1e-3 ? Format("%.3f ms", seconds * 1e3) : Format("%.1f us", seconds * 1e6);
}

std::string MiB(double value) { return Format("%.1f MiB", value); }
std::string Instructions(double value) { return Format("%.0f Ir", value); }

// A figure beside its limit; without a bound the ratio is reported, not held to a target. A figure that
// was not measured (a filtered run) shows as "-".
TRow Compared(const std::string& label, std::optional<double> ours, std::optional<double> limit,
              std::string (*show)(double), std::optional<double> bound)
{
    if (!ours || !limit)
        return {label, ours ? show(*ours) : "-", limit ? show(*limit) : "-", "-", "-", "-"};
    const double ratio = *ours / *limit;
    return {label, show(*ours), show(*limit), Format("%.2f", ratio), bound ? Format("<= %.2f", *bound) : "(report)",
            bound ? (ratio <= *bound ? "yes" : "NO") : "-"};
}

template <class TValue>
std::optional<double> Find(const std::map<std::string, TValue>& values, const char* name)
{
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional<double>(static_cast<double>(found->second));
}

// A peer has no target: the figure, the limit and the ratio.
TRow Peer(TRow row)
{
    row.resize(4);
    return row;
}

TRow PaintRow(const std::string& label, int passes)
{
    return {label, std::to_string(passes), "1", "-", "1 pass", passes == 1 ? "yes" : "NO"};
}

void PrintRows(const std::vector<TRow>& rows, std::ostream& out)
{
    std::vector<std::size_t> widths(rows.front().size());
    for (const TRow& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out << "|";
        for (std::size_t i = 0; i < rows[r].size(); ++i)
            out << ' ' << std::left << std::setw(static_cast<int>(widths[i])) << rows[r][i] << " |";
        out << '\n';
        if (r == 0) {
            out << "|";
            for (std::size_t width : widths)
                out << std::string(width + 2, '-') << "|";
            out << '\n';
        }
    }
}

} // namespace

void PrintTable(const TResults& results, std::ostream& out)
{
    const auto& s = results.Seconds;
    const auto& ir = results.Instructions;
    using TFigures = TStartupFigures;
    const auto startup = [&results](TProcessFigures TFigures::*program, double TProcessFigures::*figure) {
        return results.Startup ? std::optional<double>((*results.Startup).*program.*figure) : std::nullopt;
    };
    const auto programSeconds = startup(&TFigures::Program, &TProcessFigures::Seconds);
    const auto bareSeconds = startup(&TFigures::Bare, &TProcessFigures::Seconds);
    const auto labelsSeconds = startup(&TFigures::Labels, &TProcessFigures::Seconds);
    const auto programPeak = startup(&TFigures::Program, &TProcessFigures::PeakMiB);
    const auto barePeak = startup(&TFigures::Bare, &TProcessFigures::PeakMiB);
    const auto labelsPeak = startup(&TFigures::Labels, &TProcessFigures::PeakMiB);
    PrintRows(
        {
            {"path", "ours", "limit", "ratio", "target", "met?"},
            Compared("map-set switch: 88 JPEG loads into the tiles", Find(s, path::SwitchLoads), Find(s, path::SwitchLimit), Time, 1.15),
            Compared("map-set switch: the loads + the repaint", Find(s, path::Switch), Find(s, path::SwitchLimit), Time, {}),
            Compared("overlay refresh: 88 PNG loads into the overlays", Find(s, path::RefreshLoads), Find(s, path::RefreshLimit), Time, 1.15),
            Compared("overlay refresh: the loads + the repaint", Find(s, path::Refresh), Find(s, path::RefreshLimit), Time, {}),
            Compared("one toggle: 1 PNG load + 1 cell repainted", Find(s, path::Toggle), Find(s, path::ToggleLimit), Time, 1.30),
            Compared("Open: table read (limit open+pread+close)", Find(s, path::Open), Find(s, path::OpenLimit), Time, {}),
            Compared("Save: table written + commit (limit pwrite)", Find(s, path::Save), Find(s, path::SaveLimit), Time, {}),
            Compared("Save: the same (limit pwrite+fsync)", Find(s, path::Save), Find(s, path::SaveLimitSynced), Time, {}),
            Compared("start-up to the first paint", programSeconds, bareSeconds, Time, 1.15),
            Compared("start-up peak memory (VmHWM)", programPeak, barePeak, MiB, 1.10),
            Compared("map-set switch, callgrind", Find(ir, path::Switch), Find(ir, path::SwitchLimit), Instructions, {}),
            Compared("overlay refresh, callgrind", Find(ir, path::Refresh), Find(ir, path::RefreshLimit), Instructions, {}),
            Compared("one toggle, callgrind", Find(ir, path::Toggle), Find(ir, path::ToggleLimit), Instructions, {}),
            PaintRow("paint passes of the window per switch", results.SwitchPaints),
            PaintRow("paint passes of the window per refresh", results.RefreshPaints),
            PaintRow("paint passes of the window per toggle", results.TogglePaints),
        },
        out);
    out << '\n';
    PrintRows(
        {
            {"peer", "peer", "limit", "ratio"},
            Peer(Compared("map-set switch: QImage::load", Find(s, path::SwitchQt), Find(s, path::SwitchLimit), Time, {})),
            Peer(Compared("overlay refresh: QImage::load", Find(s, path::RefreshQt), Find(s, path::RefreshLimit), Time, {})),
            Peer(Compared("start-up: 176 QLabels through QImage", labelsSeconds, bareSeconds, Time, {})),
            Peer(Compared("start-up peak memory: 176 QLabels", labelsPeak, barePeak, MiB, {})),
        },
        out);
    out << "\nMedians of interleaved repetitions; start-up: medians of " << results.StartupRounds
        << " interleaved rounds, spawn to exit after the first paint. The limits are the baselines in bench/.\n";
}
