// The end of every start-up program: once the window's first paint pass is done, the program reports
// its peak memory and leaves.
#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>
#include <cstring>
#include <unistd.h>

// Prints "VmHWM: <n> kB", the peak resident set of this program since its exec.
inline void PrintPeakMemory()
{
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, "VmHWM:", 6) == 0)
                std::fputs(line, stdout);
        std::fclose(status);
    }
    std::fflush(stdout);
}

// No teardown is timed in any of the programs: they leave without closing windows or destroying objects.
[[noreturn]] inline void EndAfterFirstPaint()
{
    PrintPeakMemory();
    ::_exit(0);
}

class TEndAtFirstPaint : public QObject {
public:
    explicit TEndAtFirstPaint(QObject* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Queued: the paint pass, the flush included, finishes before the loop comes to the end.
        // (Quitting from here would close the window in the middle of its pass.)
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(this, [] { EndAfterFirstPaint(); }, Qt::QueuedConnection);
        return false;
    }
};
