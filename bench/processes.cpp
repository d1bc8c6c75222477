// Spawning the start-up programs and callgrind, timing them and reading their peak memory.
#include "processes.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

double Now()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string LogEnd(const std::string& logFile)
{
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// A fresh file name in the temporary folder; the file is left to the caller.
std::string TemporaryFile(const char* stem)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        throw std::runtime_error("cannot create a temporary file");
    ::close(fd);
    return pattern;
}

} // namespace

double RunToEnd(const std::vector<std::string>& arguments, const std::string& logFile, const std::string& folder)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());

    const double start = Now();
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + arguments[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        throw std::runtime_error("lost " + arguments[0]);
    const double end = Now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(arguments[0] + " failed:\n" + LogEnd(logFile));
    return end - start;
}

double ReportedPeakMiB(const std::string& logFile)
{
    std::ifstream in(logFile);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    throw std::runtime_error("no peak memory reported:\n" + LogEnd(logFile));
}

namespace {

std::filesystem::path ThisExecutable()
{
    return std::filesystem::read_symlink("/proc/self/exe");
}

} // namespace

std::string ProgramFolder()
{
    return ThisExecutable().parent_path().string();
}

namespace {

// The programs' medians over the rounds, each round running every program once in an order that rotates,
// after one round that is not counted.
std::vector<TProcessFigures> MeasureRounds(const std::vector<std::string>& names, int rounds,
                                           const std::string& platform, const std::string& folder = {})
{
    std::vector<std::string> programs;
    for (const std::string& name : names)
        programs.push_back(ProgramFolder() + "/" + name);
    // The children take the platform from the environment; this process has chosen its own already.
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const std::string log = TemporaryFile("vellmark-startup");
    std::vector<std::vector<double>> seconds(programs.size()), peaks(programs.size());
    for (int round = -1; round < rounds; ++round)
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const std::size_t which = (i + static_cast<std::size_t>(std::max(round, 0))) % programs.size();
            const double elapsed = RunToEnd({programs[which]}, log, folder);
            if (round < 0)
                continue;
            seconds[which].push_back(elapsed);
            peaks[which].push_back(ReportedPeakMiB(log));
        }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::remove(log);
    std::vector<TProcessFigures> medians;
    for (std::size_t which = 0; which < programs.size(); ++which)
        medians.push_back({Median(seconds[which]), Median(peaks[which])});
    return medians;
}

} // namespace

TStartupFigures MeasureStartup(int rounds, const std::string& platform)
{
    const std::vector<TProcessFigures> f =
        MeasureRounds({startup::Program, startup::Limit, startup::Bare, startup::Labels}, rounds, platform);
    return {f[0], f[1], f[2], f[3]};
}

TTileStartupFigures MeasureTileStartup(int rounds, const std::string& platform, const std::string& folder)
{
    const std::vector<TProcessFigures> f = MeasureRounds({startup::Program, startup::Limit}, rounds, platform, folder);
    return {f[0], f[1]};
}

namespace {

// Runs callgrind with the options on the command and returns its totals by event name ("Ir", ...).
std::map<std::string, std::uint64_t> Callgrind(std::vector<std::string> options, const std::vector<std::string>& command)
{
    const std::string out = TemporaryFile("vellmark-callgrind");
    const std::string log = TemporaryFile("vellmark-callgrind-log");
    options.insert(options.begin(), {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out});
    options.insert(options.end(), command.begin(), command.end());
    RunToEnd(options, log);
    std::ifstream in(out);
    std::vector<std::string> events;
    std::map<std::string, std::uint64_t> totals;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "events:")
            for (std::string event; fields >> event;)
                events.push_back(event);
        else if (key == "totals:")
            for (const std::string& event : events)
                fields >> totals[event];
    }
    std::filesystem::remove(out);
    std::filesystem::remove(log);
    if (totals["Ir"] == 0)
        throw std::runtime_error("callgrind counted nothing for " + command.back());
    return totals;
}

std::vector<std::string> ProbeCommand(const std::string& pathName)
{
    return {ThisExecutable().string(), "--probe=" + pathName};
}

} // namespace

std::uint64_t CountInstructions(const std::string& pathName)
{
    // Counting starts and stops where the probe says; everything before its measured step is left out.
    return Callgrind({"--collect-atstart=no"}, ProbeCommand(pathName))["Ir"];
}

TCacheMisses CountCacheMisses(const std::string& pathName)
{
    // The caches are simulated from the start, so the counted step meets them as the warm-up left them.
    std::map<std::string, std::uint64_t> totals =
        Callgrind({"--collect-atstart=no", "--cache-sim=yes"}, ProbeCommand(pathName));
    return {totals["Ir"], totals["I1mr"], totals["D1mr"] + totals["D1mw"]};
}

std::uint64_t CountStartupInstructions(const std::string& program, const std::vector<std::string>& functions)
{
    std::vector<std::string> options;
    if (!functions.empty())
        options.push_back("--collect-atstart=no");
    for (const std::string& function : functions)
        options.push_back("--toggle-collect=" + function);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return Callgrind(options, {ProgramFolder() + "/" + program})["Ir"];
}
