// vellmark-bench: runs every benchmark interleaved, the start-up rounds and the instruction counts, and
// prints one table. With --probe=PATH it instead runs one step of PATH for callgrind.
#include "benchmarks.h"
#include "probes.h"
#include "processes.h"
#include "table.h"

#include "platform/forms.h"

#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The defaults of a full run: an empty Probe means no probe, 21 timed rounds each for warm and
// cold start-up, callgrind counting on, and the offscreen platform only.
struct TOptions {
    std::string Probe;
    int StartupRounds = 21;
    int ColdRounds = 21;
    bool CountInstructions = true;
    std::vector<std::string> Platforms = {"offscreen"};
};

// Example: "offscreen,xcb" gives {"offscreen", "xcb"}. An empty text gives one empty part, and
// "a," gives {"a", ""}, so the result always holds at least one element.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Each comma found closes the part before it, and start moves just past it; the text after the
    // last comma is added below.
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1)
        parts.push_back(text.substr(start, comma - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The Functions are passed to callgrind as --toggle-collect patterns, so the phase's count covers
// only what runs inside them.
struct TPhase {
    const char* Name;
    std::vector<std::string> Functions; // callgrind's patterns; none of them calls another
};

// The program's start-up in the order it runs. Each phase counts what its functions call, so the fonts
// are counted again inside the controls' creation (their size hints) and inside the about window.
const TPhase StartupPhases[] = {
    {"loading and relocating the libraries", {"_dl_start"}},
    {"Qt start (QApplication)", {"QApplication::QApplication(*"}},
    {"fonts: the database and the font engines", {"QFontDatabasePrivate::load(*"}},
    {"the designs: parsing", {"ParseDesign(*"}},
    {"widget creation: the controls, each put in its window (the first size hint loads the fonts)", {"*CreateComponent<*", "TControl::SetParent(*"}},
    {"the 88 tile loads (read, decode, hand to the widget)", {"TPicture::LoadFromFile(*"}},
    {"  of which the 88 decodes", {"picture_readers::DecodeJpeg(*"}},
    {"the about window, hidden (its label sized to its text loads the serif face)", {"TForm2::TForm2(*"}},
    {"showing the main window", {"TForm::SetVisible*"}},
    {"the first paint (paint and flush)", {"QWidgetRepaintManager::sync(*"}},
};

// Takes this program's own options out of argv and leaves the rest to Google Benchmark, after defaults
// that a later flag overrides.
TOptions TakeOptions(std::vector<char*>& args)
{
    // Short repetitions, many of them, in random order: drift in the machine's speed hits every path alike.
    static char defaults[][64] = {"--benchmark_repetitions=25", "--benchmark_min_time=0.05",
                                  "--benchmark_enable_random_interleaving=true",
                                  "--benchmark_report_aggregates_only=true"};
    // The defaults are static because rest keeps pointers to them after this function returns.
    TOptions options;
    // args[0] stays first because Google Benchmark reads it as the program's name.
    std::vector<char*> rest = {args[0]};
    for (char* flag : defaults)
        rest.push_back(flag);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string arg = args[i];
        // rfind(prefix, 0) == 0 tests whether arg starts with prefix; the substr offsets are the
        // prefix lengths. std::stoi throws on a non-number, and main reports that.
        if (arg.rfind("--probe=", 0) == 0)
            options.Probe = arg.substr(8);
        else if (arg.rfind("--startup-rounds=", 0) == 0)
            options.StartupRounds = std::stoi(arg.substr(17));
        else if (arg.rfind("--cold-rounds=", 0) == 0)
            options.ColdRounds = std::stoi(arg.substr(14));
        else if (arg.rfind("--platforms=", 0) == 0)
            options.Platforms = SplitAtCommas(arg.substr(12));
        else if (arg == "--no-callgrind")
            options.CountInstructions = false;
        else
            rest.push_back(args[i]);
    }
    // From here on, args holds only what Google Benchmark is to parse.
    args = rest;
    return options;
}

// Handles events for a while before and after the action and counts the window's paint passes in between.
int PaintPassesFor(TShownEditor& editor, const std::function<void()>& action)
{
    // Settling first keeps repaints still owed from earlier steps out of this action's count.
    editor.Settle();
    const int before = editor.PaintPasses();
    action();
    editor.Settle();
    // Example: 5 passes before and 7 after gives 2 paint passes for the action.
    return editor.PaintPasses() - before;
}

int Run(std::vector<char*> args)
{
    const TOptions options = TakeOptions(args);
    // The workload and the probes open the tiles by paths relative to the current directory.
    if (!std::filesystem::exists("map/000.jpg") || !std::filesystem::exists("map2/000.jpg"))
        throw std::runtime_error("run from the folder that holds map/ and map2/");
    // A platform the user set is kept; the child processes get theirs set for each run further on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application->Initialize();
    TWorkload workload;
    CheckLimitsDecodeAlike(workload.TileSets());

    // A probe is the child that callgrind runs. It returns before Google Benchmark is set up, so
    // the leftover flags are never parsed in that mode.
    if (!options.Probe.empty()) {
        RunProbe(workload, options.Probe);
        return 0;
    }

    int argc = static_cast<int>(args.size());
    // The array is terminated with a null pointer, as argv is, while argc leaves that pointer out.
    args.push_back(nullptr);
    benchmark::Initialize(&argc, args.data());
    // Initialize removes the flags it knows, so anything still left past the program's name is
    // unrecognised.
    if (benchmark::ReportUnrecognizedArguments(argc, args.data()))
        return 2;
    RegisterBenchmarks(workload);
    // Progress goes to stderr so that stdout holds only the final table.
    TMedianReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    TResults results;
    results.Seconds = reporter.Medians;
    TShownEditor& editor = workload.Editor();
    // The three counts run in this order on the same window: the switch to map2 comes first, so
    // the refresh and the toggle work on map2's tiles.
    results.SwitchPaints = PaintPassesFor(editor, [&] { editor.SwitchMapSet("map2"); });
    results.RefreshPaints = PaintPassesFor(editor, [&] { editor.RefreshOverlays(); });
    results.TogglePaints = PaintPassesFor(editor, [&] { editor.ToggleCell(0); });

    results.StartupRounds = options.StartupRounds;
    // Zero or fewer rounds skip the timing, but the number is still recorded for the table.
    if (options.StartupRounds > 0)
        for (const std::string& platform : options.Platforms) {
            std::cerr << "start-up on " << platform << ": " << options.StartupRounds << " rounds\n";
            results.Startup[platform] = MeasureStartup(options.StartupRounds, platform);
            for (const int side : TileSides)
                results.TileStartup[platform][side] =
                    MeasureTileStartup(options.StartupRounds, platform, workload.TileSets().Folder(side));
        }
    results.ColdRounds = options.ColdRounds;
    if (options.ColdRounds > 0)
        for (const std::string& platform : options.Platforms) {
            std::cerr << "cold start-up on " << platform << ": " << options.ColdRounds << " rounds\n";
            results.ColdStartup[platform] = MeasureColdStartup(options.ColdRounds, platform);
        }
    // Each count below spawns this executable, or a start-up program, under valgrind, one after
    // another.
    if (options.CountInstructions) {
        for (const std::string& platform : options.Platforms)
            for (const char* name : {path::Switch, path::SwitchLimitPainted, path::Refresh,
                                     path::RefreshLimitPainted, path::Toggle, path::ToggleLimit}) {
                std::cerr << "callgrind: " << name << " on " << platform << "\n";
                results.Instructions[platform][name] = CountInstructions(name, platform);
            }
        // The counts for each tile side are taken on offscreen only, whatever platforms were asked
        // for.
        for (std::size_t i = 0; i < std::size(TileSides); ++i)
            for (const char* name : {path::SwitchLoadsBySide[i], path::SwitchLimitBySide[i]}) {
                std::cerr << "callgrind: " << name << "\n";
                results.Instructions["offscreen"][name] = CountInstructions(name, "offscreen");
            }
        // CountCacheMisses sets no platform itself; the loop above always runs at least once,
        // because Platforms is never empty, and it leaves QT_QPA_PLATFORM set to offscreen.
        for (const char* name : {path::Toggle, path::ToggleLimit}) {
            std::cerr << "callgrind, simulated caches: " << name << "\n";
            results.CacheMisses[name] = CountCacheMisses(name);
        }
        for (const std::string& platform : options.Platforms)
            for (const char* program : {startup::Program, startup::Limit, startup::Bare}) {
                std::cerr << "callgrind: " << program << " on " << platform << "\n";
                results.StartupInstructions[platform][program] = CountStartupInstructions(program, platform);
            }
        // Each phase is counted in a separate callgrind run of the whole program, with collection
        // limited to that phase's functions.
        for (const TPhase& phase : StartupPhases) {
            std::cerr << "callgrind: start-up phase " << phase.Name << "\n";
            results.StartupPhases.emplace_back(phase.Name, CountStartupInstructions(startup::Program, "offscreen", phase.Functions));
        }
    }
    PrintTable(results, std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The copy of argv lets TakeOptions rewrite its list without touching argv. Any
    // std::exception, including those from std::stoi and the runtime errors above, ends the
    // program with exit code 1 and its message.
    try {
        return Run(std::vector<char*>(argv, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "vellmark-bench: " << error.what() << "\n";
        return 1;
    }
}
