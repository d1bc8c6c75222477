// The probe: callgrind counts exactly one warm step of one path.
#include "probes.h"

#include "benchmarks.h"

#include <valgrind/callgrind.h>

void RunProbe(const TWorkload& workload, const std::string& pathName)
{
    SetCheckerboardFlags();
    const TMeasuredPath& path = workload.Path(pathName);
    path.Run(0);
    path.Run(1);
    CALLGRIND_TOGGLE_COLLECT;
    path.Run(2);
    CALLGRIND_TOGGLE_COLLECT;
}
