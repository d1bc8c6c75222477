// The measured paths, the program's and the baselines', each as one step that a benchmark repeats and
// that a probe runs once under the instruction counter.
#pragma once

#include "baselines.h"
#include "paths.h"
#include "tile_sets.h"

#include <functional>
#include <string>
#include <vector>

// The names the table looks results up by.
namespace path {
inline const char* const Switch = "switch/ours";
inline const char* const SwitchLoads = "switch/ours-loads";
inline const char* const SwitchLimit = "switch/limit";
inline const char* const SwitchLimitPainted = "switch/limit-painted";
inline const char* const SwitchQt = "switch/qimage";
// The same loads with the tiles of each side of TileSides, in that order.
inline const char* const SwitchLoadsBySide[] = {"switch/ours-loads-256", "switch/ours-loads-2048"};
inline const char* const SwitchLimitBySide[] = {"switch/limit-256", "switch/limit-2048"};
inline const char* const Refresh = "refresh/ours";
inline const char* const RefreshLoads = "refresh/ours-loads";
inline const char* const RefreshLimit = "refresh/limit";
inline const char* const RefreshLimitPainted = "refresh/limit-painted";
inline const char* const RefreshQt = "refresh/qimage";
inline const char* const Toggle = "toggle/ours";
inline const char* const ToggleLimit = "toggle/limit";
inline const char* const Open = "open/ours";
inline const char* const OpenLimit = "open/limit";
inline const char* const Save = "save/ours";
inline const char* const SaveLimit = "save/limit";
inline const char* const OpenSparse = "open/4gib-sparse-ours";
inline const char* const OpenSparseLimit = "open/4gib-sparse-limit";
inline const char* const SaveSparse = "save/4gib-sparse-ours";
inline const char* const SaveSparseLimit = "save/4gib-sparse-limit";
inline const char* const OverlayLoad = "overlay/one-load";
// One load of a hostile PNG made from the overlay; the table shows the worst of them.
inline const char* const Bombs[] = {"bomb/declared-2gib-chunk", "bomb/999-ztxt-of-4mib", "bomb/1gib-after-rows",
                                    "bomb/60mib-exif"};
} // namespace path

struct TMeasuredPath {
    std::string Name;
    // Step n of a run; consecutive steps alternate what they load, as a user going back and forth does.
    std::function<void(int step)> Run;
    // Seconds a repetition runs for at least, when more than the command's: a step of tens of
    // milliseconds would otherwise be timed once or twice per repetition.
    double MinSeconds = 0;
};

// A fresh temporary folder, removed with the object.
class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    // The file of that name written with those bytes; its full name.
    std::string Write(const std::string& name, const std::string& content) const;

private:
    std::string FFolder;
};

// A target file in a temporary folder of its own: 6 MB of data, or a sparse file of 4 GiB that holds
// nothing but a flag table at the release's offset.
class TTargetFile {
public:
    enum TKind { Dense, Sparse };
    explicit TTargetFile(TKind kind);
    const std::string& Name() const { return FName; }

private:
    TTempFolder FFolder;
    std::string FName;
};

// Everything the paths work on: the shown main window, the baselines' pictures and the target file.
class TWorkload {
public:
    TWorkload();

    const std::vector<TMeasuredPath>& Paths() const { return FPaths; }
    const TMeasuredPath& Path(const std::string& name) const;
    TShownEditor& Editor() { return FEditor; }
    const TTileSets& TileSets() const { return FTileSets; }

private:
    TTileSets FTileSets;
    TShownEditor FEditor;
    baseline::TDirectPictures FTiles;
    baseline::TDirectPictures FOverlays;
    baseline::TDirectPictures FSizedTiles;
    baseline::TQtPictures FQtTiles;
    baseline::TQtPictures FQtOverlays;
    baseline::TPaintedWindow FWindow;
    TTargetFile FTarget{TTargetFile::Dense};
    TTargetFile FSparseTarget{TTargetFile::Sparse};
    TTempFolder FBombs;
    std::vector<TMeasuredPath> FPaths;
};

// Raises unless the limits decode the program's pictures, the bigger tiles too, to exactly the pixels the
// program's readers keep for a cell: a limit that did less work would flatter nobody.
void CheckLimitsDecodeAlike(const TTileSets& tileSets);

// Registers every path with Google Benchmark.
void RegisterBenchmarks(const TWorkload& workload);
