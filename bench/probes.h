// One step of a path run under callgrind, with counting switched on for that step only.
#pragma once

#include <string>

class TWorkload;

// Two steps to warm up (first loads, lazily built caches), then one counted step.
void RunProbe(const TWorkload& workload, const std::string& pathName);
