// intake_soak: one cell of the soak matrix of the program's serial intake.
// The whole program (its main window shown) on the real Qt event loop and
// real serial ports, against eight LEs of tools/le-sim on pseudo-terminals
// whose lines run on while a port is closed, sending numbered status frames
// at one period and handed to the PC by one delivery (le-sim --delivery).
// The ports are opened through the port window as a user does.
//
//   intake_soak [--period ms] [--delivery kind] [--seconds S] [--load K]
//               [--nice N] [--held] [--slips S] [--held-back] [--row] [--ticks]
//       --period: the time from one frame's start to the next (0, the
//       default: back to back; 100 leaves 17 ms of quiet between frames,
//       250 is an LE at rest); --delivery: how the characters are handed
//       over (default chars); --seconds: how long the ports stay open
//       (default 60); --load K: K processes that spin on the CPU for the
//       whole run (they share this process's CPUs: pin it with taskset and
//       they stand on its cores); --nice N: the program's threads at nice N,
//       its spinning processes and le-sim at the nice it was started with;
//       --held: LE-1 to LE-6 hold 123 in fields 4,
//       10, 16, 24, 29 and 31; --slips S: every S seconds one of LE-1 to
//       LE-7, at random, gets one of every kind of slip at random (a
//       character lost or gained, stray bytes, the first 5 or 5(H+2)
//       characters lost, 5(H+2) lost from the middle, a field sent twice, the
//       last field missing) or a garbled field; --held-back: what reaches a
//       port in its first 60 ms after it opens comes only then, and the slips
//       include a frame whose characters from a random point on come 60 ms
//       late; --row: print the cell as a row of bench/README.md's table;
//       --ticks: per LE, from the second second on, the frames answered at
//       their tick (before the LE's next frame was complete), answered late
//       (and how many of them the PC held back: the port handed the frame
//       over too late for an answer to reach the LE before its next frame
//       was complete) and not answered, and the longest time the LE went
//       without an answer.
//
// Per cell it counts, against le-sim's trace and the program: the whole
// marked frames the LEs sent while the ports were open; the answers not
// built from one of them (each answer echoes its frame's number and its
// fields 0-30 but those the PC writes: an answer that carries a real
// frame's number beside fields of another frame, built from a spliced
// block, is not from a frame sent); the
// blocks reception applied that no LE sent (its byte copy of the frame,
// after every event of the port); the frames never answered, and when they
// were sent (in the 2.5 s after a slip was asked for, in the first second
// after the ports opened, otherwise) and, for the others, why (see
// Otherwise); the history lines ("Frame out of step", "Frame boundary
// uncertain") against the slips made; and the ports that closed. le-sim
// itself runs on the cores this process is not pinned to (on every core
// when it is pinned to none), so that the LEs keep time, and its trace goes
// to a file read only after the run, so that reading it costs the program
// nothing.
// Exits 1 when an answer or an applied block was not sent. Not a test: run
// it by hand, or every cell with bench/soak-matrix.sh.

#include "Machine.h"
#include "client/BusyCore.h"
#include "client/LeSimProcess.h"
#include "client/LineCheck.h"
#include "client/RealProgram.h"
#include "line/LineFeed.h"
#include "link/LinkState.h"
#include "model/Frames.h"
#include "platform/CommPort.h"
#include "platform/TimeSource.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"
#include "shell/State.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <unistd.h>
#include <vector>

namespace {

using benchmachine::loadAverage;
using benchmachine::monotonicUs;
using lesim::BusyLoops;
using lesim::placeApart;
using lesim::reniceAll;

constexpr int LeCount = 8;
constexpr int FrameLineMs = 83;   // 160 characters at 19200 baud: 83.3 ms
constexpr int HeldFields[] = {4, 10, 16, 24, 29, 31};
constexpr qint64 AfterSlipUs = 2'500'000;

struct Options {
    int periodMs = 0;
    QString delivery = QStringLiteral("chars");
    double seconds = 60;
    int load = 0;
    std::optional<int> nice;
    bool held = false;
    int slipSeconds = 0;
    bool heldBack = false;
    bool row = false;
    bool ticks = false;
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
        else if (arg == "--nice" && value && std::atoi(argv[i + 1]) >= 0 && std::atoi(argv[i + 1]) <= 19)
            o.nice = std::atoi(argv[++i]);
        else if (arg == "--slips" && value && std::atoi(argv[i + 1]) > 0) o.slipSeconds = std::atoi(argv[++i]);
        else if (arg == "--held") o.held = true;
        else if (arg == "--held-back") o.heldBack = true;
        else if (arg == "--row") o.row = true;
        else if (arg == "--ticks") o.ticks = true;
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

// What each LE's line was doing, as reception left it after each event of
// its port: which opening of the port it reads, in step or searching, and
// whether its search found two places that fit as well (Line::uncertain).
class LineStates {
public:
    struct State {
        qint64 us;
        int opening;
        bool inStep;
        bool uncertain;
    };
    explicit LineStates(lesim::RealProgram& rig) : rig_(rig)
    {
        for (int i = 0; i < LeCount; ++i) {
            plat::CommPort& port = logPorts(rig_.log()).MSComm(i);
            first_[size_t(i)] = port.openings();
            comm_[size_t(i)] = port.onComm;
            quiet_[size_t(i)] = port.onQuiet;
            port.onComm = [this, i] {
                if (comm_[size_t(i)]) comm_[size_t(i)]();
                note(i);
            };
            // A quiet event of a port reopened since the line's last receive
            // event finds the line as it was before (it follows the opening
            // at its next receive event): it is not noted.
            port.onQuiet = [this, i] {
                if (quiet_[size_t(i)]) quiet_[size_t(i)]();
                const std::vector<State>& v = states_[size_t(i)];
                if (v.empty() || v.back().opening == logPorts(rig_.log()).MSComm(i).openings()) note(i);
            };
        }
    }
    ~LineStates()
    {
        for (int i = 0; i < LeCount; ++i) {
            plat::CommPort& port = logPorts(rig_.log()).MSComm(i);
            port.onComm = comm_[size_t(i)];
            port.onQuiet = quiet_[size_t(i)];
        }
    }
    LineStates(const LineStates&) = delete;
    LineStates& operator=(const LineStates&) = delete;

    // Why LE n's frame number `seq`, which went on the line from `fromUs` to
    // `toUs`, had no answer, judged by the line's states from its start
    // until `toUs` + `decideUs` (when its answer was due at the latest); in
    // step, whether reception applied it (its answer missed its tick) or
    // not (the reader held it past its tick or dropped it).
    enum Cause { Ambiguous, Reopened, Searching, Held, Missed };
    Cause why(int n, int seq, qint64 fromUs, qint64 toUs, qint64 decideUs) const
    {
        const std::vector<State>& v = states_[size_t(n - 1)];
        auto it = std::upper_bound(v.begin(), v.end(), fromUs, [](qint64 us, const State& st) { return us < st.us; });
        if (it != v.begin()) --it;
        bool uncertain = false, searching = false, reopened = false;
        for (; it != v.end() && it->us <= toUs + decideUs; ++it) {
            uncertain = uncertain || it->uncertain;
            if (it->inStep) continue;
            searching = true;
            // A search the port's reopening began: no state of this opening
            // before it was in step.
            if (it->opening == first_[size_t(n - 1)]) continue;
            bool stepped = false;
            for (auto b = v.begin(); b != it; ++b) stepped = stepped || (b->opening == it->opening && b->inStep);
            reopened = reopened || !stepped;
        }
        if (uncertain) return Ambiguous;
        if (reopened) return Reopened;
        if (searching) return Searching;
        return applied_[size_t(n - 1)].count(seq) ? Missed : Held;
    }

private:
    void note(int i)
    {
        const plat::CommPort& port = logPorts(rig_.log()).MSComm(i);
        const orv::Line& line = rig_.prog().s.link->Intake[size_t(i)];
        const State st{monotonicUs(), port.openings(), line.inStep(), line.uncertain()};
        std::vector<State>& v = states_[size_t(i)];
        if (v.empty() || v.back().opening != st.opening || v.back().inStep != st.inStep ||
            v.back().uncertain != st.uncertain)
            v.push_back(st);
        // Reception's byte copy of the frame it applied last, by its number.
        const QByteArray& io = rig_.prog().s.link->IOStampToPC[size_t(i)];
        if (io.size() < le::kFieldCount || io == row_[size_t(i)]) return;
        row_[size_t(i)] = io;
        le::Fields f{};
        for (int k = 0; k < le::kFieldCount; ++k) f[size_t(k)] = uint8_t(io[k]);
        const std::optional<le::FrameNumber> number = le::frameNumber(le::composeFrame(f));
        if (number && number->le == i + 1) applied_[size_t(i)].insert(number->seq);
    }

    lesim::RealProgram& rig_;
    std::array<int, LeCount> first_{};
    std::array<std::function<void()>, LeCount> comm_, quiet_;
    std::array<std::vector<State>, LeCount> states_;
    std::array<QByteArray, LeCount> row_;
    std::array<std::set<int>, LeCount> applied_;
};

// Why the frames sent outside a slip's aftermath and the first second went
// unanswered: the line nothing tells apart (its search found two places
// that fit as well), the search the watchdog's reopening of the port began,
// le-sim itself stalled inside the frame (its last character later than
// the frame at the line's rate after the frame before: to the reader a
// possible slip), the line searching otherwise, the line in step but the
// frame not applied by its answer's time (held past its tick or dropped),
// or the frame applied and its answer missing.
struct Otherwise {
    long ambiguous = 0, reopened = 0, stalled = 0, searching = 0, held = 0, missed = 0;
    void add(const Otherwise& o)
    {
        ambiguous += o.ambiguous;
        reopened += o.reopened;
        stalled += o.stalled;
        searching += o.searching;
        held += o.held;
        missed += o.missed;
    }
    long* of(LineStates::Cause c)
    {
        switch (c) {
        case LineStates::Ambiguous: return &ambiguous;
        case LineStates::Reopened: return &reopened;
        case LineStates::Searching: return &searching;
        case LineStates::Held: return &held;
        case LineStates::Missed: break;
        }
        return &missed;
    }
    QString text() const
    {
        return QStringLiteral("%1 / %2 / %3 / %4 / %5 / %6")
            .arg(ambiguous).arg(reopened).arg(stalled).arg(searching).arg(held).arg(missed);
    }
};

// The most characters the delivery hands over at once.
int pieceChars(const QString& delivery)
{
    using lesim::LineFeed;
    LineFeed::Mode mode;
    int fifoPiece = LineFeed::kFifoPiece;
    if (!LineFeed::parse(delivery, mode, fifoPiece)) return LineFeed::kPacketMax;
    switch (mode) {
    case LineFeed::Mode::Chars: return 1;
    case LineFeed::Mode::Even: return 2;
    case LineFeed::Mode::Fifo: return fifoPiece;
    default: return LineFeed::kPacketMax;
    }
}

// When each frame of an LE's trace went on the line (its last character).
std::vector<qint64> frameEnds(const std::vector<lesim::LeSimProcess::Event>& events)
{
    std::vector<qint64> ends;
    for (const lesim::LeSimProcess::Event& e : events)
        if (e.kind != lesim::LeSimProcess::Event::Command) ends.push_back(e.us);
    return ends;
}

// An LE's answers by their timing, for its marked frames that went on the
// line in [fromUs, toUs) and have a next frame: at the tick (the answer
// reached the LE before its next frame was complete), late, or never; and
// the longest time in [fromUs, toUs) with no answer reaching the LE. A late
// answer's frame was held back by the PC where the program's port handed
// its characters over too late for an answer (34 characters on the line)
// to reach the LE before its next frame was complete: its first hand-over
// (`handOvers`, in order) after the frame's last character went on the
// line came that late. The program's thread had not run to see it before.
constexpr qint64 AnswerLineUs = 34LL * 10'000'000 / 19200, StampSlackUs = 1000;

struct Ticks {
    long frames = 0, atTick = 0, late = 0, unanswered = 0;
    long lateHeldBack = 0;          // of the late, those the PC held back
    qint64 lateMaxUs = 0;           // the latest answer, after the next frame's end
    qint64 longestWithoutUs = 0;
};

Ticks ticksOf(const std::vector<lesim::LeSimProcess::Event>& events, const std::vector<qint64>& handOvers,
              qint64 fromUs, qint64 toUs)
{
    using Event = lesim::LeSimProcess::Event;
    std::vector<qint64> ends, answers;
    std::vector<bool> marked;
    for (const Event& e : events) {
        if (e.kind == Event::Command) {
            answers.push_back(e.us);
            continue;
        }
        ends.push_back(e.us);
        marked.push_back(e.kind == Event::Marked);
    }
    std::map<qint64, qint64> answeredAt;
    for (const auto& [frameUs, answerUs] : lesim::answeredFrom(events, fromUs)) answeredAt.emplace(frameUs, answerUs);
    Ticks t;
    for (size_t i = 0; i + 1 < ends.size(); ++i) {
        if (ends[i] < fromUs || ends[i] >= toUs || !marked[i]) continue;
        ++t.frames;
        const auto answer = answeredAt.find(ends[i]);
        if (answer == answeredAt.end()) ++t.unanswered;
        else if (answer->second < ends[i + 1]) ++t.atTick;
        else {
            ++t.late;
            t.lateMaxUs = std::max(t.lateMaxUs, answer->second - ends[i + 1]);
            // le-sim stamps a piece once written; the port may see it first.
            const auto handed = std::lower_bound(handOvers.begin(), handOvers.end(), ends[i] - StampSlackUs);
            if (handed != handOvers.end() && *handed + AnswerLineUs >= ends[i + 1]) ++t.lateHeldBack;
        }
    }
    qint64 since = fromUs;
    for (qint64 us : answers) {
        if (us < fromUs || us >= toUs) continue;
        t.longestWithoutUs = std::max(t.longestWithoutUs, us - since);
        since = us;
    }
    t.longestWithoutUs = std::max(t.longestWithoutUs, toUs - since);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: intake_soak [--period ms] [--delivery kind] [--seconds S] [--load K] [--nice N]"
                             " [--held] [--slips S] [--held-back] [--row] [--ticks]\n");
        return 2;
    }
    const QString loadBefore = loadAverage();
    // The load starts before anything else, so that it shares nothing of the
    // program but the CPUs.
    const BusyLoops load(o.load);

    plat::RealTimeSource::selectEventLoop();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QStringList simArgs{"--count", QString::number(LeCount), "--gap", QString::number(std::max(0, o.periodMs - FrameLineMs)),
                        "--delivery", o.delivery, "--run-on", "--number"};
    if (o.heldBack) simArgs << "--delay-open" << "60";
    for (int n = 1; n <= LeCount; ++n)
        if (heldField(o, n) >= 0) simArgs << "--fault" << QStringLiteral("%1:hold=%2:123").arg(n).arg(heldField(o, n));
    const QTemporaryDir scratch;
    lesim::LeSimProcess sim(simArgs, scratch.filePath(QStringLiteral("le-sim-trace.txt")));
    if (!sim.ready()) {
        std::fprintf(stderr, "intake_soak: le-sim did not start\n%s", qPrintable(sim.stderrLog()));
        return 1;
    }
    placeApart(sim.pid());
    // The program lowered below its load and le-sim, both started before.
    if (o.nice && !reniceAll(*o.nice)) {
        std::fprintf(stderr, "intake_soak: could not set the program's nice to %d\n", *o.nice);
        return 1;
    }
    std::vector<lesim::RealProgram::PortChoice> ports;
    for (int n = 1; n <= LeCount; ++n) {
        qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim.device(n).toLocal8Bit());
        ports.push_back({n, n});
    }
    lesim::RealProgram rig;
    if (!rig.startUp()) {
        std::fprintf(stderr, "intake_soak: the program did not start up\n");
        return 1;
    }
    rig.log().show();
    lesim::AppliedWatch applied(rig, LeCount);
    const qint64 openedUs = monotonicUs();
    rig.validatePorts(ports);
    std::array<int, LeCount> openings{};
    for (int i = 0; i < LeCount; ++i) openings[size_t(i)] = logPorts(rig.log()).MSComm(i).openings();

    Slips slips(o, sim);
    LineStates lineStates(rig);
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
    const qint64 endUs = monotonicUs();

    long sent = 0, answersNotSent = 0, answersToCut = 0, appliedNotSent = 0, unanswered = 0, afterSlip = 0, firstSecond = 0, closes = 0;
    long outOfStep = 0, uncertain = 0;
    Otherwise otherwise;
    QString firstWrong, perLe, ticks;
    // A frame at the line's rate ends no later than this after the one
    // before it: its 160 characters, the gap before it, and the largest
    // piece the delivery hands over at once (le-sim traces a frame's end
    // when it hands over the piece holding its last character) with 3 ms of
    // slack. Its answer is due by then too.
    const qint64 frameUs = 160LL * 10'000'000 / 19200, gapUs = 1000LL * std::max(0, o.periodMs - FrameLineMs);
    const qint64 atRateUs = frameUs + gapUs + pieceChars(o.delivery) * 10'000'000LL / 19200 + 3'000;
    for (int n = 1; n <= LeCount; ++n) {
        const lesim::AnswerCheck a = lesim::checkAnswers(sim.events(n), n);
        sent += a.marked;
        answersNotSent += a.notSent;
        answersToCut += a.toCut;
        appliedNotSent += applied.notSent(n);
        if (firstWrong.isEmpty() && a.notSent > 0) firstWrong = QStringLiteral("LE%1: %2").arg(n).arg(a.firstNotSent);
        if (firstWrong.isEmpty() && applied.notSent(n) > 0) firstWrong = applied.firstNotSent(n);
        const std::vector<qint64> ends = frameEnds(sim.events(n));
        std::map<qint64, int> seqAt;
        for (const lesim::LeSimProcess::Event& e : sim.events(n))
            if (e.kind == lesim::LeSimProcess::Event::Marked) seqAt[e.us] = e.seq;
        long leSlip = 0, leFirst = 0;
        Otherwise le;
        for (qint64 us : a.unansweredUs) {
            ++unanswered;
            bool slipped = false;
            for (qint64 askedUs : slips.asked[n]) slipped = slipped || (us >= askedUs && us < askedUs + AfterSlipUs);
            if (slipped) ++leSlip;
            else if (us < openedUs + 1'000'000) ++leFirst;
            else {
                const auto at = std::lower_bound(ends.begin(), ends.end(), us);
                const qint64 before = at != ends.begin() ? *(at - 1) : us - frameUs;
                // A line nothing tells apart leaves every frame unanswered,
                // whatever le-sim did inside it.
                const LineStates::Cause cause = lineStates.why(n, seqAt[us], us - frameUs, us, atRateUs);
                if (cause != LineStates::Ambiguous && us - before > atRateUs) ++le.stalled;
                else ++*le.of(cause);
            }
        }
        afterSlip += leSlip;
        firstSecond += leFirst;
        otherwise.add(le);
        const plat::CommPort& port = logPorts(rig.log()).MSComm(n - 1);
        const long leCloses = port.openings() - openings[size_t(n - 1)] + (port.portOpen() ? 0 : 1);
        const int leOutOfStep = lesim::historyLines(rig, n, QStringLiteral("  Frame out of step "));
        const int leUncertain = lesim::historyLines(rig, n, QStringLiteral("  Frame boundary uncertain "));
        closes += leCloses;
        outOfStep += leOutOfStep;
        uncertain += leUncertain;
        if (!a.unansweredUs.empty() || leCloses > 0 || leOutOfStep > 0 || leUncertain > 0 || applied.notSent(n) > 0)
            perLe += QStringLiteral("  LE%1: sent %2, unanswered %3 (%4 / %5 / %6), closes %7, out of step %8,"
                                    " uncertain %9, applied not sent %10%11\n")
                         .arg(n).arg(a.marked).arg(a.unansweredUs.size()).arg(leSlip).arg(leFirst).arg(le.text())
                         .arg(leCloses).arg(leOutOfStep).arg(leUncertain).arg(applied.notSent(n))
                         .arg(applied.notSent(n) > 0 ? QStringLiteral(" (first: %1)").arg(applied.firstNotSent(n)) : QString());
        if (o.ticks) {
            // The frames the run sent, its first second left to the opening.
            const Ticks t = ticksOf(sim.events(n), applied.handOvers(n), openedUs + 1'000'000, endUs);
            const QString heldBack = QStringLiteral("%1 held back by the PC; ").arg(t.lateHeldBack);
            ticks += QStringLiteral("  LE%1: frames %2, answered at the tick %3, late %4 (%5the latest %6 ms after the"
                                    " next frame), not answered %7, longest without an answer %8 ms\n")
                         .arg(n).arg(t.frames).arg(t.atTick).arg(t.late).arg(heldBack)
                         .arg(double(t.lateMaxUs) / 1000, 0, 'f', 1).arg(t.unanswered)
                         .arg(double(t.longestWithoutUs) / 1000, 0, 'f', 1);
        }
    }

    const QString period = o.periodMs <= FrameLineMs ? QStringLiteral("back to back") : QStringLiteral("%1 ms").arg(o.periodMs);
    std::printf("intake soak: %s, %s, %.0f s, %d spinning processes, load %s before, %s after\n", qPrintable(period),
                qPrintable(o.delivery), o.seconds, o.load, qPrintable(loadBefore), qPrintable(loadAverage()));
    std::printf("  frames sent whole %ld, answers not from a frame sent %ld, blocks applied not sent %ld\n", sent,
                answersNotSent, appliedNotSent);
    std::printf("  answers at the tick to a marked frame sent without its last field (from its fields 0-30) %ld\n",
                answersToCut);
    std::printf("  unanswered %ld (after a slip %ld, first second %ld, otherwise %ld), port closes %ld\n", unanswered,
                afterSlip, firstSecond, unanswered - afterSlip - firstSecond, closes);
    std::printf("  otherwise: nothing tells apart %ld, search after a reopen %ld, le-sim stalled %ld, searching %ld,"
                " in step held or dropped %ld, applied and not answered %ld\n",
                otherwise.ambiguous, otherwise.reopened, otherwise.stalled, otherwise.searching, otherwise.held,
                otherwise.missed);
    std::printf("  per LE (unanswered after a slip / first second / otherwise as above):\n%s", qPrintable(perLe));
    std::printf("  history: %ld \"Frame out of step\" for %d slips, %ld \"Frame boundary uncertain\"\n", outOfStep,
                slips.slips, uncertain);
    if (!firstWrong.isEmpty()) std::printf("  first wrong: %s\n", qPrintable(firstWrong));
    if (o.ticks)
        std::printf("  answers by their time, from the second second on%s:\n%s",
                    o.nice ? qPrintable(QStringLiteral(" (the program at nice %1)").arg(*o.nice)) : "", qPrintable(ticks));
    if (o.row)
        std::printf("| %s | %s | %ld | %ld%s | %ld | %ld (%ld / %ld / %ld) | %s | %ld / %d | %ld | %ld |\n",
                    qPrintable(period), qPrintable(o.delivery), sent, answersNotSent,
                    answersToCut > 0 ? qPrintable(QStringLiteral(" (%1 to a frame cut short)").arg(answersToCut)) : "",
                    appliedNotSent, unanswered,
                    afterSlip, firstSecond, unanswered - afterSlip - firstSecond, qPrintable(otherwise.text()),
                    outOfStep, slips.slips, uncertain, closes);
    std::fflush(stdout);
    return answersNotSent == 0 && appliedNotSent == 0 ? 0 : 1;
}
