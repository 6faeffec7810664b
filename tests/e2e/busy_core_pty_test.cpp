// Eight LEs at rest on a PC whose core the program shares, at a lower
// priority, with two processes that never stop computing, end to end through
// tools/le-sim: every frame is answered, none after the LE's next frame is
// complete, from the second second on.
#include "e2e/LineRig.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using linerig::LineRig;
using linerig::monotonicUs;
using lesim::waitUntil;

// While it lives: this process (the program runs in it) on one core at nice
// `nice`, with `hogs` child processes spinning at nice 0 on that same core,
// and le-sim kept off it so that the LEs keep their time.
class BusyCore {
public:
    BusyCore(pid_t leSim, int hogs, int nice)
    {
        sched_getaffinity(0, sizeof before_, &before_);
        int core = -1;
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &before_)) core = c;
        if (core < 0) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(core, &one);
        cpu_set_t others = before_;
        CPU_CLR(core, &others);
        if (CPU_COUNT(&others) > 0) sched_setaffinity(leSim, sizeof others, &others);

        const pid_t parent = getpid();
        for (int i = 0; i < hogs; ++i) {
            const pid_t pid = fork();
            if (pid == 0) {
                // Ends with the test, however it ends.
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(0);
                sched_setaffinity(0, sizeof one, &one);
                setpriority(PRIO_PROCESS, 0, 0);
                volatile unsigned long spin = 0;
                while (true) spin = spin + 1;
            }
            if (pid > 0) hogs_.push_back(pid);
        }
        // Every thread of this process: affinity and nice are per thread.
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const pid_t tid = pid_t(task.toInt());
            tids_.push_back({tid, getpriority(PRIO_PROCESS, id_t(tid))});
            sched_setaffinity(tid, sizeof one, &one);
            setpriority(PRIO_PROCESS, id_t(tid), nice);
        }
        ok_ = int(hogs_.size()) == hogs && !tids_.empty() && getpriority(PRIO_PROCESS, 0) == nice;
    }
    ~BusyCore()
    {
        for (pid_t pid : hogs_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        for (const auto& [tid, nice] : tids_) {
            setpriority(PRIO_PROCESS, id_t(tid), nice);
            sched_setaffinity(tid, sizeof before_, &before_);
        }
    }
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

    bool ok() const { return ok_; }

private:
    cpu_set_t before_{};
    std::vector<pid_t> hogs_;
    std::vector<std::pair<pid_t, int>> tids_;
    bool ok_ = false;
};

// le-sim's quiet between frames: 67 ms, a frame every 150 ms; 167 ms, every 250 ms.
class BusyCorePty : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Periods, BusyCorePty, testing::Values(67, 167),
                         [](const testing::TestParamInfo<int>& info) {
                             return "every_" + std::to_string(info.param + 83) + "ms";
                         });

} // namespace

TEST_P(BusyCorePty, EightLEsAreAnsweredAtTheirTicksBesideTwoBusyLoopsOnTheProgramsCore)
{
    const int gapMs = GetParam();
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    LineRig line({"--gap", QString::number(gapMs), "--run-on"}, 8, dir.filePath(QStringLiteral("trace")));
    ASSERT_TRUE(line.ok());
    // Four seconds of frames after the first second.
    qint64 fromUs = 0, toUs = 0;
    {
        const BusyCore busy(pid_t(line.sim.pid()), 2, 10);
        ASSERT_TRUE(busy.ok());
        fromUs = monotonicUs() + 1'000'000;
        toUs = fromUs + 4'000'000;
        line.open();
        waitUntil([&] { return monotonicUs() > toUs + 300'000; }, 60'000);
    }
    // The core free again, the test reads what le-sim traced meanwhile (its
    // time stamps are le-sim's own).
    ASSERT_TRUE(waitUntil([&] {
        for (int n = 1; n <= 8; ++n) {
            const std::vector<qint64> ends = linerig::frameEnds(line.sim.events(n));
            if (ends.empty() || ends.back() < toUs + 500'000) return false;
        }
        return true;
    }));

    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(testing::Message() << "LE" << n);
        const linerig::TickCheck t = linerig::checkTicks(line.sim.events(n), fromUs, toUs, gapMs);
        // The frames that reached the program's port at the line's rate:
        // le-sim now and then pauses on a loaded machine, but far fewer than
        // the four seconds hold mean that the program left its port unread
        // until the line overflowed and lost characters.
        EXPECT_GE(t.judged, 4'000 / (gapMs + 83) / 2)
            << "frames at the line's rate of the " << 4'000 / (gapMs + 83) << " the LE sent";
        EXPECT_EQ(t.unanswered, 0) << "of " << t.judged << " frames judged: " << testing::PrintToString(t.missed);
        EXPECT_EQ(t.late, 0) << "of " << t.judged << " frames judged: " << testing::PrintToString(t.missed);
    }
    line.expectOnlyFramesSent();
}
