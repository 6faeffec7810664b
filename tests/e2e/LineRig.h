#pragma once
// The end-to-end rig of the line tests: tools/le-sim --trace --number plays
// LEs on pseudo-terminals, the whole program runs on the real clock with
// their ports opened through the port window, and every answer and every
// frame reception applies is checked against the frames the LE sent
// (client/LineCheck.h).

#include "client/LeSimProcess.h"
#include "client/Wait.h"
#include "client/LineCheck.h"
#include "client/RealProgram.h"
#include "link/ConfigurationRS232.h"
#include "platform/CommPort.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace linerig {

using lesim::LeSimProcess;
using lesim::waitUntil;

constexpr char OutOfStep[] = "  Frame out of step ";

using lesim::monotonicUs;

// When each frame in an LE's trace went on the line (its last character's
// time), in order.
inline std::vector<qint64> frameEnds(const std::vector<LeSimProcess::Event>& events)
{
    std::vector<qint64> ends;
    for (const LeSimProcess::Event& e : events)
        if (e.kind != LeSimProcess::Event::Command) ends.push_back(e.us);
    return ends;
}

// Whether frame `i` of `ends` went on the line at the line's rate: its last
// character came no later than its 160 characters at 19200 baud, the gap of
// `gapMs` before it and 3 ms after the frame before it's. A frame whose line
// paused inside it (le-sim given no CPU for a few milliseconds, every later
// character as late) is one the reader rightly weighs as a possible slip: it
// may wait for the block at the pause, past its tick, or drop it.
inline bool atLineRate(const std::vector<qint64>& ends, size_t i, int gapMs)
{
    constexpr qint64 FrameUs = 160 * 10'000'000LL / 19200;
    return i > 0 && i < ends.size() && ends[i] - ends[i - 1] <= FrameUs + 1000LL * gapMs + 3'000;
}

// Of the frames `unansweredUs` names (their last character's time), how many
// went on the line at its rate.
inline int unansweredAtLineRate(const std::vector<LeSimProcess::Event>& events,
                                const std::vector<qint64>& unansweredUs, int gapMs)
{
    const std::vector<qint64> ends = frameEnds(events);
    int count = 0;
    for (qint64 us : unansweredUs) {
        const auto it = std::lower_bound(ends.begin(), ends.end(), us);
        if (it != ends.end() && *it == us && atLineRate(ends, size_t(it - ends.begin()), gapMs)) ++count;
    }
    return count;
}

// The spells in which the test's thread, which is the program's, handled no
// event for longer than `thresholdMs`: the loaded machine gave the process no
// CPU, or a handler held the thread. The characters of the line reached the
// program late across such a spell, all at once after it, as the PC's late
// hand-overs do, which the reader rightly weighs as a possible slip.
class StallWatch {
public:
    // It looks every `intervalMs`: each look is a wake-up of the thread.
    explicit StallWatch(int thresholdMs = 10, int intervalMs = 2) : thresholdUs_(thresholdMs * 1000LL)
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(intervalMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = monotonicUs();
            if (now - lastUs_ > thresholdUs_) stalls_.emplace_back(lastUs_, now);
            lastUs_ = now;
        });
        lastUs_ = monotonicUs();
        timer_.start();
    }
    // Whether a spell overlapped [fromUs, toUs].
    bool during(qint64 fromUs, qint64 toUs) const
    {
        for (const auto& [begin, end] : stalls_)
            if (begin <= toUs && end >= fromUs) return true;
        return false;
    }

private:
    qint64 thresholdUs_;
    qint64 lastUs_ = 0;
    QTimer timer_;
    std::vector<std::pair<qint64, qint64>> stalls_;
};

// Whether each marked frame an LE put on the line was answered at its tick:
// the answer reached the LE before the LE's next frame was complete.
struct TickCheck {
    int judged = 0;       // marked frames judged
    int excused = 0;      // not judged: the program stalled between their start and their tick
    int unanswered = 0;   // of them, never answered
    int late = 0;         // answered only once the next frame was complete
    int heldBack = 0;     // answered late, but the PC handed the frame over too late for an answer in time
    // The frames unanswered or late, by their numbers (le-sim --number):
    // "16 unanswered", "17 late by 12 ms".
    std::vector<std::string> missed;
};

// The marked frames of `events` whose last character went on the line in
// [fromUs, toUs) and that have a next frame, judged when they and the frame
// before them went on the line at its rate with `gapMs` of quiet between
// frames (see atLineRate: a frame le-sim paused inside is one the reader
// may rightly hold past its tick), and, given `stalls`, when no stall of the
// program's thread fell within the frame or before its tick. The tick comes
// 30 ms after the port handed the frame over, which a device may do up to
// its latency timer (16 ms) and the port's millisecond after the frame's
// last character went on the line. Given `handOvers` (AppliedWatch: when
// the program's port handed the LE's characters over), a frame answered late
// whose first hand-over after its last character went on the line came too
// late for an answer (34 characters on the line) to reach the LE before its
// next frame was complete counts as held back by the PC, not as late.
inline TickCheck checkTicks(const std::vector<LeSimProcess::Event>& events, qint64 fromUs, qint64 toUs, int gapMs,
                            const StallWatch* stalls = nullptr, const std::vector<qint64>* handOvers = nullptr)
{
    constexpr qint64 FrameUs = 160 * 10'000'000LL / 19200;
    constexpr qint64 TickUs = 30'000, HandOverUs = 17'000;
    // An answer's time on the line; le-sim stamps a piece once written, and
    // the port may see it first.
    constexpr qint64 AnswerLineUs = 34LL * 10'000'000 / 19200, StampSlackUs = 1000;
    const std::vector<qint64> ends = frameEnds(events);
    std::map<qint64, qint64> answeredAt;
    for (const auto& [frameUs, answerUs] : lesim::answeredFrom(events, fromUs))
        answeredAt.emplace(frameUs, answerUs);
    TickCheck out;
    for (const LeSimProcess::Event& e : events) {
        if (e.kind != LeSimProcess::Event::Marked || e.us < fromUs || e.us >= toUs) continue;
        const size_t i = size_t(std::lower_bound(ends.begin(), ends.end(), e.us) - ends.begin());
        if (i + 1 >= ends.size() || !atLineRate(ends, i, gapMs) || !atLineRate(ends, i - 1, gapMs)) continue;
        if (stalls && stalls->during(e.us - FrameUs, e.us + HandOverUs + TickUs)) {
            ++out.excused;
            continue;
        }
        ++out.judged;
        // When the port handed the frame's last characters over, after they
        // went on the line (-1: not known).
        qint64 handedAfterUs = -1;
        if (handOvers) {
            const auto handed = std::lower_bound(handOvers->begin(), handOvers->end(), e.us - StampSlackUs);
            if (handed != handOvers->end()) handedAfterUs = *handed - e.us;
        }
        const std::string handedText =
            handedAfterUs < 0 ? "" : " (handed over " + std::to_string(handedAfterUs / 1000) + " ms after its end)";
        const auto answer = answeredAt.find(e.us);
        if (answer == answeredAt.end()) {
            ++out.unanswered;
            out.missed.push_back(std::to_string(e.seq) + " unanswered" + handedText);
        } else if (answer->second >= ends[i + 1]) {
            if (handedAfterUs >= 0 && e.us + handedAfterUs + AnswerLineUs >= ends[i + 1]) {
                ++out.heldBack;
                continue;
            }
            ++out.late;
            out.missed.push_back(std::to_string(e.seq) + " late by " +
                                 std::to_string((answer->second - ends[i + 1]) / 1000) + " ms" + handedText);
        }
    }
    return out;
}

// le-sim playing `count` LEs with `args` (--number is added), and the
// program started with the LEs' devices as its ports; open() opens them.
class LineRig {
public:
    LineRig(const QStringList& args, int count) : sim(args + QStringList{"--number"}), count_(count)
    {
        if (!sim.ready()) return;
        for (int n = 1; n <= count; ++n)
            qputenv(QStringLiteral("ORVANE_COM%1").arg(n).toLatin1(), sim.device(n).toLocal8Bit());
        rig_ = std::make_unique<lesim::RealProgram>();
        if (!rig_->startUp()) return;
        applied_ = std::make_unique<lesim::AppliedWatch>(*rig_, count);
        ok_ = true;
    }
    bool ok() const { return ok_; }
    lesim::RealProgram& rig() { return *rig_; }
    int count() const { return count_; }

    // The user ticks LEs `from` to `to` in the port window and presses OK.
    void open(int from = 1, int to = 0)
    {
        std::vector<lesim::RealProgram::PortChoice> ports;
        for (int n = from; n <= (to ? to : count_); ++n) ports.push_back({n, n});
        rig_->validatePorts(ports);
    }
    // The user unticks LE n in the port window and presses OK: its port closes.
    void close(int n)
    {
        orv::ConfigurationRS232& window = *rig_->prog().form<orv::ConfigurationRS232>();
        window.Check1[n - 1].userClick();
        window.Command1.click();
    }

    plat::CommPort& port(int le) { return logPorts(rig_->log()).MSComm(le - 1); }
    // When the program's port handed LE `le`'s characters over, in order.
    const std::vector<qint64>& handOvers(int le) const { return applied_->handOvers(le); }
    lesim::AnswerCheck answers(int le) { return lesim::checkAnswers(sim.events(le), le); }
    int answerCount(int le) { return int(sim.commands(le).size()); }
    bool eachAnswered(int atLeast)
    {
        for (int n = 1; n <= count_; ++n)
            if (answerCount(n) < atLeast) return false;
        return true;
    }
    int outOfStepLines(int le) { return lesim::historyLines(*rig_, le, QString::fromLatin1(OutOfStep)); }

    // Every answer was built from a whole marked frame the LE sent, in order,
    // and every frame reception applied is one the LE sent.
    void expectOnlyFramesSent()
    {
        for (int n = 1; n <= count_; ++n) {
            SCOPED_TRACE(n);
            const lesim::AnswerCheck a = answers(n);
            EXPECT_EQ(a.notSent, 0) << a.firstNotSent.toStdString() << " (" << a.answers << " answers)";
            EXPECT_EQ(applied_->notSent(n), 0) << applied_->firstNotSent(n).toStdString();
        }
    }

    LeSimProcess sim;

private:
    int count_;
    std::unique_ptr<lesim::RealProgram> rig_;
    std::unique_ptr<lesim::AppliedWatch> applied_;
    bool ok_ = false;
};

} // namespace linerig
