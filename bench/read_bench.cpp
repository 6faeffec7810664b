// read_bench: START LE past an LE that never sends its parameter read-back,
// on the real Qt event loop and real serial ports against two LEs of
// tools/le-sim (LE-1 with readback=never, LE-2 answering), both in "Normal"
// mode chosen in their labels' pop-up. LE-1's read fails once its time limit
// has passed, and START LE then asks for LE-2's read. For each run it
// reports how long after that time limit LE-2's read request reached the LE
// (from just before the press on START LE to le-sim's stamp of the request,
// less the limit), with the machine's load.
//
//   read_bench [--runs N]      runs (default 3), each with a new program and le-sim
//
// Not a test: run it by hand and note the machine's load beside its figures.

#include "Machine.h"
#include "client/LeSimProcess.h"
#include "client/RealProgram.h"
#include "model/Frames.h"
#include "platform/TimeSource.h"
#include "run/ParamRead.h"
#include "run/RunState.h"
#include "scheduler/SelectionStart.h"
#include "shell/LeStrips.h"
#include "shell/LinkStatus.h"
#include "shell/LogTimers.h"
#include "shell/State.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

using lesim::LeSimProcess;
using lesim::waitUntil;
using benchmachine::loadAverage;
using benchmachine::monotonicUs;

// LE-2's first read request at or after `fromUs`, on le-sim's clock; -1 if none.
int64_t readRequestUs(LeSimProcess& sim, int le, int64_t fromUs)
{
    for (const LeSimProcess::Event& e : sim.events(le))
        if (e.us >= fromUs && e.kind == LeSimProcess::Event::Command
            && uint8_t(e.command[le::pos::Bank]) == le::BankReadParam)
            return e.us;
    return -1;
}

// One run: the delay past the time limit in ms (`ms`), or false with where
// the run stopped (`why`).
bool oneRun(double& ms, const char*& why)
{
    const auto fail = [&why](const char* where) {
        why = where;
        return false;
    };
    LeSimProcess sim({"--count", "2", "--period", "100", "--start-scale", "0.02", "--fault", "1:readback=never"});
    if (!sim.ready()) return fail("le-sim did not start");
    qputenv("ORVANE_COM1", sim.device(1).toLocal8Bit());
    qputenv("ORVANE_COM2", sim.device(2).toLocal8Bit());
    lesim::RealProgram rig;
    if (!rig.startUp()) return fail("the program did not start up");
    orv::Program& prog = rig.prog();
    orv::Log& log = rig.log();
    orv::State& s = prog.s;
    rig.validatePorts({{1, 1}, {2, 2}});
    // Both LEs talk, and the port watchdog's first pass is over.
    orv::LogTimers& timers = logTimers(log);
    if (!waitUntil([&] {
            return s.status->SynchroRS232[0] == 123 && s.status->SynchroRS232[1] == 123 && !timers.Timer57.enabled()
                && !timers.Timer58.enabled() && !timers.Timer59.enabled();
        }))
        return fail("the LEs did not come in step");
    for (int le = 0; le < 2; ++le) {
        rig.dialogs.popupChoices.push_back("MListeNormal");
        plat::Label& label = leStrips(log).Label26[le];
        label.raiseMouse(label.onMouseDown, {plat::LeftButton, 0, 300, 120});
    }
    orv::SelectionStart& start = *prog.form<orv::SelectionStart>();
    if (!waitUntil([&] { return start.modeLabel(1).caption() == "Normal"; }))
        return fail("the run modes were not shown");
    const int64_t pressedUs = monotonicUs();
    start.StartSortie.click();
    if (!waitUntil([&] { return readRequestUs(sim, 2, pressedUs) >= 0; }))
        return fail("LE-2's read was never asked for");
    ms = double(readRequestUs(sim, 2, pressedUs) - pressedUs) / 1000.0 - orv::ParamReadTimeoutMs;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 3;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
            runs = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: read_bench [--runs N]\n");
            return 2;
        }
    }
    plat::RealTimeSource::selectEventLoop();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    std::printf("read benchmark: START LE past an LE that never sends its read-back (time limit %d ms)\n",
                orv::ParamReadTimeoutMs);
    std::printf("  machine load       %s (1, 5, 15 min) before\n", qPrintable(loadAverage()));
    std::vector<double> late;
    for (int r = 1; r <= runs; ++r) {
        const char* why = "";
        double ms = 0;
        if (!oneRun(ms, why)) {
            std::fprintf(stderr, "read_bench: run %d: %s\n", r, why);
            return 1;
        }
        late.push_back(ms);
        std::printf("  run %d              next LE's read request %.1f ms after the time limit   (load %s)\n", r, ms,
                    qPrintable(loadAverage()));
        std::fflush(stdout);
    }
    std::sort(late.begin(), late.end());
    std::printf("  median             %.1f ms   max %.1f ms\n", late[late.size() / 2], late.back());
    return 0;
}
