// Spawning the start-up programs and callgrind, timing them and reading their peak memory.
#include "processes.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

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

struct TSeries {
    std::vector<std::vector<double>> Seconds, Peaks; // per command, one value per counted round
};

// Each round runs every command once, in an order that rotates, after one round that is not counted;
// before every run, prepare(the command's index). The commands start in folder, or in this one when it is
// empty.
TSeries RunInterleaved(const std::vector<std::vector<std::string>>& commands, int rounds, const std::string& platform,
                       const std::function<void(std::size_t)>& prepare, const std::string& folder = {})
{
    // The children take the platform from the environment; this process has chosen its own already.
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const std::string log = TemporaryFile("vellmark-startup");
    TSeries series{std::vector<std::vector<double>>(commands.size()), std::vector<std::vector<double>>(commands.size())};
    for (int round = -1; round < rounds; ++round)
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const std::size_t which = (i + static_cast<std::size_t>(std::max(round, 0))) % commands.size();
            prepare(which);
            const double elapsed = RunToEnd(commands[which], log, folder);
            if (round < 0)
                continue;
            series.Seconds[which].push_back(elapsed);
            series.Peaks[which].push_back(ReportedPeakMiB(log));
        }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::remove(log);
    return series;
}

// Pages of the file in the page cache now.
std::size_t ResidentPages(int fd, std::size_t bytes)
{
    if (bytes == 0)
        return 0;
    void* map = ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        throw std::runtime_error("cannot map a file to count its cached pages");
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    const int counted = ::mincore(map, bytes, resident.data());
    ::munmap(map, bytes);
    if (counted != 0)
        throw std::runtime_error("cannot count a file's cached pages");
    return static_cast<std::size_t>(std::count_if(resident.begin(), resident.end(), [](unsigned char r) { return r & 1; }));
}

// Drops the files' clean pages from the page cache (pages a running process maps stay); returns how many
// pages the files have and how many of them are still cached.
std::pair<std::size_t, std::size_t> Evict(const std::vector<std::string>& files)
{
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t pages = 0, resident = 0;
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            throw std::runtime_error("cannot open " + file);
        struct stat info {};
        // Written back first: dirty pages (a freshly built executable's) would stay.
        const bool dropped = ::fstat(fd, &info) == 0 && ::fdatasync(fd) == 0
                             && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
        const auto bytes = static_cast<std::size_t>(info.st_size);
        const std::size_t cached = dropped ? ResidentPages(fd, bytes) : 0;
        ::close(fd);
        if (!dropped)
            throw std::runtime_error("cannot evict " + file);
        pages += (bytes + page - 1) / page;
        resident += cached;
    }
    return {pages, resident};
}

// Reads the files whole, so that they are all in the page cache again.
void Warm(const std::vector<std::string>& files)
{
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        }
        if (in.bad())
            throw std::runtime_error("cannot read " + file);
    }
}

} // namespace

TStartupFigures MeasureStartup(int rounds, const std::string& platform)
{
    const std::string folder = ProgramFolder();
    const TSeries series = RunInterleaved({{folder + "/" + startup::Program}, {folder + "/" + startup::Limit},
                                           {folder + "/" + startup::Bare}, {folder + "/" + startup::Labels}},
                                          rounds, platform, [](std::size_t) {});
    const auto medians = [&](std::size_t which) {
        return TProcessFigures{Median(series.Seconds[which]), Median(series.Peaks[which])};
    };
    return {medians(0), medians(1), medians(2), medians(3)};
}

TTileStartupFigures MeasureTileStartup(int rounds, const std::string& platform, const std::string& folder)
{
    const TSeries series = RunInterleaved({{ProgramFolder() + "/" + startup::Program}, {ProgramFolder() + "/" + startup::Limit}},
                                          rounds, platform, [](std::size_t) {}, folder);
    const auto medians = [&](std::size_t which) {
        return TProcessFigures{Median(series.Seconds[which]), Median(series.Peaks[which])};
    };
    return {medians(0), medians(1)};
}

TColdFigures MeasureColdStartup(int rounds, const std::string& platform)
{
    const std::string program = ProgramFolder() + "/" + startup::Program;
    const std::string limit = ProgramFolder() + "/" + startup::Limit;
    std::vector<std::string> evicted = {program, limit};
    for (int row = 0; row <= 10; ++row)
        for (int column = 0; column < 8; ++column)
            evicted.push_back("map/" + std::to_string(row / 10) + std::to_string(row % 10) + std::to_string(column) + ".jpg");
    TColdFigures figures;
    // Warm runs in the same rounds give what the cold cache adds, free of the machine's drift between series;
    // each finds the files cached again, whatever ran before it.
    const TSeries series = RunInterleaved({{program}, {limit, "--read-ahead"}, {program}, {limit}}, rounds, platform,
                                          [&](std::size_t which) {
                                              if (which >= 2)
                                                  return Warm(evicted);
                                              const auto [pages, resident] = Evict(evicted);
                                              figures.Pages = pages;
                                              figures.MostResident = std::max(figures.MostResident, resident);
                                          });
    figures.Program = Median(series.Seconds[0]);
    figures.Limit = Median(series.Seconds[1]);
    figures.WarmProgram = Median(series.Seconds[2]);
    figures.WarmLimit = Median(series.Seconds[3]);
    return figures;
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

std::uint64_t CountInstructions(const std::string& pathName, const std::string& platform)
{
    // Counting starts and stops where the probe says; everything before its measured step is left out.
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const std::uint64_t counted = Callgrind({"--collect-atstart=no"}, ProbeCommand(pathName))["Ir"];
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return counted;
}

TCacheMisses CountCacheMisses(const std::string& pathName)
{
    // The caches are simulated from the start, so the counted step meets them as the warm-up left them.
    std::map<std::string, std::uint64_t> totals =
        Callgrind({"--collect-atstart=no", "--cache-sim=yes"}, ProbeCommand(pathName));
    return {totals["Ir"], totals["I1mr"], totals["D1mr"] + totals["D1mw"]};
}

std::uint64_t CountStartupInstructions(const std::string& program, const std::string& platform,
                                       const std::vector<std::string>& functions)
{
    std::vector<std::string> options;
    if (!functions.empty())
        options.push_back("--collect-atstart=no");
    for (const std::string& function : functions)
        options.push_back("--toggle-collect=" + function);
    ::setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const std::uint64_t counted = Callgrind(options, {ProgramFolder() + "/" + program})["Ir"];
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return counted;
}
