#pragma once
// The end-to-end rig of the line tests: tools/le-sim --trace --number plays
// LEs on pseudo-terminals, the whole program runs on the real clock with
// their ports opened through the port window, and every answer and every
// frame reception applies is checked against the frames the LE sent
// (client/LineCheck.h).

#include "client/LeSimProcess.h"
#include "client/LineCheck.h"
#include "client/RealProgram.h"
#include "link/ConfigurationRS232.h"
#include "platform/CommPort.h"
#include "shell/Log.h"
#include "shell/LogPorts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

namespace linerig {

using lesim::LeSimProcess;
using lesim::waitUntil;

constexpr char OutOfStep[] = "  Frame out of step ";

inline qint64 monotonicUs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1'000'000 + t.tv_nsec / 1000;
}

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
