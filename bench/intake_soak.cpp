// intake_soak: one cell of the soak matrix of the program's serial intake.
// The whole program (its main window shown) on the real Qt event loop and
// real serial ports, against eight LEs of tools/le-sim on pseudo-terminals
// whose lines run on while a port is closed, sending numbered status frames
// at one period and handed to the PC by one delivery (le-sim --delivery).
// The ports are opened through the port window as a user does.
//
//   intake_soak [--period ms] [--delivery kind] [--seconds S] [--load K]
//               [--held] [--slips S] [--held-back] [--row]
//       --period: the time from one frame's start to the next (0, the
//       default: back to back; 100 leaves 17 ms of quiet between frames,
//       250 is an LE at rest); --delivery: how the characters are handed
//       over (default chars); --seconds: how long the ports stay open
//       (default 60); --load K: K processes that spin on the CPU for the
//       whole run (they share this process's CPUs: pin it with taskset and
//       they stand on its cores); --held: LE-1 to LE-6 hold 123 in fields 4,
//       10, 16, 24, 29 and 31; --slips S: every S seconds one of LE-1 to
//       LE-7, at random, gets one of every kind of slip at random (a
//       character lost or gained, stray bytes, the first 5 or 5(H+2)
//       characters lost, 5(H+2) lost from the middle, a field sent twice, the
//       last field missing) or a garbled field; --held-back: what reaches a
//       port in its first 60 ms after it opens comes only then, and the slips
//       include a frame whose characters from a random point on come 60 ms
//       late; --row: print the cell as a row of bench/README.md's table.
//
// Per cell it counts, against le-sim's trace and the program: the whole
// marked frames the LEs sent while the ports were open; the answers not
// built from one of them (each answer echoes its frame's number); the
// blocks reception applied that no LE sent (its byte copy of the frame,
// after every event of the port); the frames never answered, and when they
// were sent (in the 2.5 s after a slip was asked for, in the first second
// after the ports opened, otherwise); the history lines ("Frame out of
// step", "Frame boundary uncertain") against the slips made; and the ports
// that closed. le-sim itself runs on every core, so that the LEs keep time.
// Exits 1 when an answer or an applied block was not sent. Not a test: run
// it by hand, or every cell with bench/soak-matrix.sh.

#include "Machine.h"
#include "client/LeSimProcess.h"
#include "client/LineCheck.h"
#include "client/RealProgram.h"
#include "line/LineFeed.h"
#include "model/Frames.h"
#include "platform/CommPort.h"
#include "platform/TimeSource.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sched.h>
#include <unistd.h>
#include <vector>

namespace {

using benchmachine::loadAverage;
using benchmachine::monotonicUs;
using benchmachine::startLoad;
using benchmachine::stopLoad;

constexpr int LeCount = 8;
constexpr int FrameLineMs = 83;   // 160 characters at 19200 baud: 83.3 ms
constexpr int HeldFields[] = {4, 10, 16, 24, 29, 31};
constexpr qint64 AfterSlipUs = 2'500'000;

struct Options {
    int periodMs = 0;
    QString delivery = QStringLiteral("chars");
    double seconds = 60;
    int load = 0;
    bool held = false;
    int slipSeconds = 0;
    bool heldBack = false;
    bool row = false;
};

bool parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        const bool value = i + 1 < argc;
        lesim::LineFeed::Mode mode;
        if (arg == "--period" && value && std::atoi(argv[i + 1]) >= 0) o.periodMs = std::atoi(argv[++i]);
        else if (arg == "--delivery" && value && lesim::LineFeed::parse(QString::fromLocal8Bit(argv[i + 1]), mode))
            o.delivery = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--seconds" && value && std::atof(argv[i + 1]) > 0) o.seconds = std::atof(argv[++i]);
        else if (arg == "--load" && value && std::atoi(argv[i + 1]) >= 0) o.load = std::atoi(argv[++i]);
        else if (arg == "--slips" && value && std::atoi(argv[i + 1]) > 0) o.slipSeconds = std::atoi(argv[++i]);
        else if (arg == "--held") o.held = true;
        else if (arg == "--held-back") o.heldBack = true;
        else if (arg == "--row") o.row = true;
        else return false;
    }
    return true;
}

// The field LE n holds 123 in, or -1.
int heldField(const Options& o, int n) { return o.held && n <= 6 ? HeldFields[n - 1] : -1; }

// Slips and hold-ups asked of LE-1 to LE-7, one at a time at random.
class Slips {
public:
    Slips(const Options& o, lesim::LeSimProcess& sim) : o_(o), sim_(sim) {}
    void next()
    {
        const int le = std::uniform_int_distribution<int>(1, 7)(random_);
        const int h = heldField(o_, le) >= 0 ? heldField(o_, le) : std::uniform_int_distribution<int>(0, 29)(random_);
        const QString fields = QString::number(5 * (h + 2));
        std::vector<QString> kinds{"short",        "long",          "stray 7", "stray 23",
                                   "lose 5",       "lose " + fields, "short " + fields,
                                   QStringLiteral("repeat %1").arg(h), "cut", "garble"};
        if (o_.heldBack) kinds.push_back(QStringLiteral("delay 60 %1").arg(std::uniform_int_distribution<int>(1, 159)(random_)));
        const QString kind = kinds[size_t(std::uniform_int_distribution<int>(0, int(kinds.size()) - 1)(random_))];
        sim_.request(le, kind);
        asked[le].push_back(monotonicUs());
        // Garbled fields and hold-ups lose no character: no slip.
        if (kind != "garble" && !kind.startsWith("delay")) ++slips;
    }
    std::map<int, std::vector<qint64>> asked;   // per LE: when each request was made
    int slips = 0;

private:
    const Options& o_;
    lesim::LeSimProcess& sim_;
    std::mt19937 random_{2026};
};

// le-sim keeps the LEs' time on every core, whatever this process is pinned to.
void unpin(qint64 pid)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    for (long c = 0; c < sysconf(_SC_NPROCESSORS_CONF) && c < CPU_SETSIZE; ++c) CPU_SET(size_t(c), &all);
    sched_setaffinity(pid_t(pid), sizeof all, &all);
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: intake_soak [--period ms] [--delivery kind] [--seconds S] [--load K] [--held]"
                             " [--slips S] [--held-back] [--row]\n");
        return 2;
    }
    const QString loadBefore = loadAverage();
    // The load starts before anything else, so that it shares nothing of the
    // program but the CPUs.
    const std::vector<pid_t> loadPids = startLoad(o.load);

    plat::RealTimeSource::selectEventLoop();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QStringList simArgs{"--count", QString::number(LeCount), "--gap", QString::number(std::max(0, o.periodMs - FrameLineMs)),
                        "--delivery", o.delivery, "--run-on", "--number"};
    if (o.heldBack) simArgs << "--delay-open" << "60";
    for (int n = 1; n <= LeCount; ++n)
        if (heldField(o, n) >= 0) simArgs << "--fault" << QStringLiteral("%1:hold=%2:123").arg(n).arg(heldField(o, n));
    lesim::LeSimProcess sim(simArgs);
    if (!sim.ready()) {
        std::fprintf(stderr, "intake_soak: le-sim did not start\n%s", qPrintable(sim.stderrLog()));
        stopLoad(loadPids);
        return 1;
    }
    unpin(sim.pid());
    std::vector<lesim::RealProgram::PortChoice> ports;
    for (int n = 1; n <= LeCount; ++n) {
        qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim.device(n).toLocal8Bit());
        ports.push_back({n, n});
    }
    lesim::RealProgram rig;
    if (!rig.startUp()) {
        std::fprintf(stderr, "intake_soak: the program did not start up\n");
        stopLoad(loadPids);
        return 1;
    }
    rig.log().show();
    lesim::AppliedWatch applied(rig, LeCount);
    const qint64 openedUs = monotonicUs();
    rig.validatePorts(ports);
    std::array<int, LeCount> openings{};
    for (int i = 0; i < LeCount; ++i) openings[size_t(i)] = logPorts(rig.log()).MSComm(i).openings();

    Slips slips(o, sim);
    {
        QEventLoop loop;
        QTimer end, slip;
        end.setSingleShot(true);
        QObject::connect(&end, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&slip, &QTimer::timeout, [&] { slips.next(); });
        end.start(int(o.seconds * 1000));
        if (o.slipSeconds > 0) slip.start(o.slipSeconds * 1000);
        loop.exec();
    }

    long sent = 0, answersNotSent = 0, appliedNotSent = 0, unanswered = 0, afterSlip = 0, firstSecond = 0, closes = 0;
    long outOfStep = 0, uncertain = 0;
    QString firstWrong;
    for (int n = 1; n <= LeCount; ++n) {
        const lesim::AnswerCheck a = lesim::checkAnswers(sim.events(n), n);
        sent += a.marked;
        answersNotSent += a.notSent;
        appliedNotSent += applied.notSent(n);
        if (firstWrong.isEmpty() && a.notSent > 0) firstWrong = QStringLiteral("LE%1: %2").arg(n).arg(a.firstNotSent);
        if (firstWrong.isEmpty() && applied.notSent(n) > 0) firstWrong = applied.firstNotSent(n);
        for (qint64 us : a.unansweredUs) {
            ++unanswered;
            bool slipped = false;
            for (qint64 askedUs : slips.asked[n]) slipped = slipped || (us >= askedUs && us < askedUs + AfterSlipUs);
            if (slipped) ++afterSlip;
            else if (us < openedUs + 1'000'000) ++firstSecond;
        }
        const plat::CommPort& port = logPorts(rig.log()).MSComm(n - 1);
        closes += port.openings() - openings[size_t(n - 1)] + (port.portOpen() ? 0 : 1);
        outOfStep += lesim::historyLines(rig, n, QStringLiteral("  Frame out of step "));
        uncertain += lesim::historyLines(rig, n, QStringLiteral("  Frame boundary uncertain "));
    }
    stopLoad(loadPids);

    const QString period = o.periodMs <= FrameLineMs ? QStringLiteral("back to back") : QStringLiteral("%1 ms").arg(o.periodMs);
    std::printf("intake soak: %s, %s, %.0f s, %d spinning processes, load %s before, %s after\n", qPrintable(period),
                qPrintable(o.delivery), o.seconds, o.load, qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("  frames sent whole %ld, answers not from a frame sent %ld, blocks applied not sent %ld\n", sent,
                answersNotSent, appliedNotSent);
    std::printf("  unanswered %ld (after a slip %ld, first second %ld, otherwise %ld), port closes %ld\n", unanswered,
                afterSlip, firstSecond, unanswered - afterSlip - firstSecond, closes);
    std::printf("  history: %ld \"Frame out of step\" for %d slips, %ld \"Frame boundary uncertain\"\n", outOfStep,
                slips.slips, uncertain);
    if (!firstWrong.isEmpty()) std::printf("  first wrong: %s\n", qPrintable(firstWrong));
    if (o.row)
        std::printf("| %s | %s | %ld | %ld | %ld | %ld (%ld / %ld / %ld) | %ld / %d | %ld | %ld |\n", qPrintable(period),
                    qPrintable(o.delivery), sent, answersNotSent, appliedNotSent, unanswered, afterSlip, firstSecond,
                    unanswered - afterSlip - firstSecond, outOfStep, slips.slips, uncertain, closes);
    std::fflush(stdout);
    return answersNotSent == 0 && appliedNotSent == 0 ? 0 : 1;
}
