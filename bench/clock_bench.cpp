// clock_bench: the main window's one-second refresh (the clock) on the real
// Qt event loop, as the program runs: the whole program started up, with
// no LE, or with LEs of tools/le-sim talking on pseudo-terminals (their
// ports opened through the port window), and optionally beside processes
// that spin on the program's core, the program at a lower priority. It
// records each tick of the refresh on the machine's monotonic clock and the
// time the clock then showed, and reports the mean period, the longest and
// shortest period, and the seconds the clock skipped or showed twice.
//
//   clock_bench [--seconds S] [--les N] [--busy K] [--nice P]
//       S seconds of ticks (default 60), N LEs talking every 100 ms
//       (default 0), K spinning processes on the program's core (default
//       0; with K > 0 the program runs at nice P, default 10, and le-sim on
//       the other cores)
//
// Not a test: run it by hand and note the machine's load beside its figures.

#include "Machine.h"
#include "client/BusyCore.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/TimeSource.h"
#include "shell/LinkStatus.h"
#include "shell/LogPorts.h"
#include "shell/LogTimers.h"
#include "shell/State.h"
#include "shell/WindowLabels.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using benchmachine::loadAverage;
using benchmachine::monotonicUs;

struct Tick {
    int64_t us;
    QTime shown;
};

int usage()
{
    std::fprintf(stderr, "usage: clock_bench [--seconds S] [--les N] [--busy K] [--nice P]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 60, les = 0, busy = 0, nice = 10;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        int* value = a == "--seconds" ? &seconds : a == "--les" ? &les : a == "--busy" ? &busy : a == "--nice" ? &nice : nullptr;
        if (!value || i + 1 >= argc) return usage();
        *value = std::atoi(argv[++i]);
    }
    if (seconds < 2 || les < 0 || les > 8 || busy < 0) return usage();
    plat::RealTimeSource::selectEventLoop();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    std::unique_ptr<lesim::BusyLoops> loops;
    if (busy > 0) {
        if (lesim::pinToThisCore() < 0) std::fprintf(stderr, "clock_bench: could not pin to one core\n");
        loops = std::make_unique<lesim::BusyLoops>(busy);
        if (!lesim::reniceAll(nice)) std::fprintf(stderr, "clock_bench: could not renice\n");
    }
    std::unique_ptr<lesim::LeSimProcess> sim;
    std::vector<lesim::RealProgram::PortChoice> ports;
    if (les > 0) {
        sim = std::make_unique<lesim::LeSimProcess>(QStringList{"--count", QString::number(les), "--period", "100"});
        if (!sim->ready()) {
            std::fprintf(stderr, "clock_bench: le-sim did not start\n");
            return 1;
        }
        if (busy > 0) lesim::placeApart(sim->pid());
        for (int n = 1; n <= les; ++n) {
            qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim->device(n).toLocal8Bit());
            ports.push_back({n, n});
        }
    }
    lesim::RealProgram rig;
    if (!rig.startUp()) {
        std::fprintf(stderr, "clock_bench: the program did not start up\n");
        return 1;
    }
    if (!ports.empty()) {
        rig.validatePorts(ports);
        orv::State& s = rig.prog().s;
        if (!lesim::waitUntil([&] {
                for (int n = 1; n <= les; ++n)
                    if (s.status->SynchroRS232[n - 1] != 123 || !logPorts(rig.log()).MSComm(n - 1).portOpen()) return false;
                return true;
            })) {
            std::fprintf(stderr, "clock_bench: the LEs did not come in step\n");
            return 1;
        }
    }

    plat::FormTimer& refresh = orv::logTimers(rig.log()).Timer3;
    plat::Label& clock = orv::windowLabels(rig.log()).Label25;
    std::vector<Tick> ticks;
    QEventLoop loop;
    const auto refreshTick = refresh.onTimer;
    refresh.onTimer = [&] {
        refreshTick();
        ticks.push_back({monotonicUs(), QTime::fromString(clock.caption().section("  /  ", 0, 0), "HH:mm:ss")});
        if (int(ticks.size()) > seconds) loop.quit();
    };
    const QString loadBefore = loadAverage();
    QTimer::singleShot((seconds + 60) * 1000, &loop, [&] { loop.quit(); });
    loop.exec();
    refresh.onTimer = refreshTick;
    if (int(ticks.size()) <= seconds) {
        std::fprintf(stderr, "clock_bench: %zu ticks only\n", ticks.size());
        return 1;
    }

    int64_t longest = 0, shortest = INT64_MAX;
    int skipped = 0, twice = 0;
    for (size_t k = 1; k < ticks.size(); ++k) {
        const int64_t d = ticks[k].us - ticks[k - 1].us;
        longest = std::max(longest, d);
        shortest = std::min(shortest, d);
        const int apart = (ticks[k - 1].shown.secsTo(ticks[k].shown) + 86400) % 86400;
        if (apart > 1) skipped += apart - 1;
        if (apart == 0) ++twice;
    }
    const double mean = double(ticks.back().us - ticks.front().us) / 1000.0 / double(ticks.size() - 1);
    std::printf("clock benchmark: the main window's refresh (Log.Timer3), %zu periods, %d LEs talking, %d spinning "
                "processes%s\n",
                ticks.size() - 1, les, busy, busy > 0 ? qPrintable(QStringLiteral(" (program at nice %1)").arg(nice)) : "");
    std::printf("  mean period %.2f ms   shortest %.1f ms   longest %.1f ms   seconds skipped %d   shown twice %d\n", mean,
                shortest / 1000.0, longest / 1000.0, skipped, twice);
    std::printf("  machine load %s before, %s after (1, 5, 15 min)\n", qPrintable(loadBefore), qPrintable(loadAverage()));
    return 0;
}
