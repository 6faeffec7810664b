#pragma once
// A window timer: Interval in ms and Enabled, as the forms run-time has them.
//  - the first tick comes one interval after the timer goes from off to on;
//  - enabling a running timer leaves its countdown alone;
//  - setting Interval on a running timer restarts the countdown; but a
//    handler that gives its own timer the same Interval again in its tick
//    (a re-arm) keeps the timer's due series: the next tick is due one
//    interval after the tick's due instant, not after the moment the loop
//    came round to it, so that a tick that came late (a timer may share a
//    wake) does not push every later tick back. A tick that came more than
//    a whole interval late, or a handler that waited in a nested loop
//    before the re-arm, restarts the countdown from now as before;
//  - Interval 0 never fires; late ticks do not queue;
//  - a timer whose handler is still running (suspended in a nested wait or a
//    modal window) does not fire again until it returns.

#include <QString>
#include <functional>
#include <cstdint>

namespace plat {

class TimeSource;

class Timer {
public:
    Timer(TimeSource& ts, QString name = {}, int intervalMs = 0, bool enabled = false);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const QString& name() const { return name_; }

    int interval() const { return interval_; }
    void setInterval(int ms);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enables the timer as setEnabled(true) does, but a timer that was off
    // counts its first interval from `fromUs` (TimeSource::nowUs() of the
    // event that asked for it) rather than from now.
    void enableFrom(int64_t fromUs);
    // Starts the countdown again from `fromUs`, on or off before: the next
    // tick comes one interval after it (a watch that each event moves on).
    void restartFrom(int64_t fromUs);
    // Enables the timer as setEnabled(true) does, from the tick of `ticking`
    // whose handler runs now (one-shot timers that hand over to each other):
    // a timer that was off counts its first interval from the instant that
    // tick was due, so that the chain keeps its period when the loop came
    // round to the tick late. From now, as setEnabled(true), outside such a
    // tick, after a nested wait in it, or when that instant plus one
    // interval is already past (late ticks do not queue).
    void enableAfterTick(const Timer& ticking);
    // A timer whose ticks would change nothing until something it reads
    // changes can be parked: it stays enabled and keeps its place in time,
    // but nothing wakes for it. resume(), called where what it reads
    // changes, lets it tick again at the next instant it would have ticked
    // had it never been parked. Enabling it from off, disabling it or a new
    // interval ends the parking as they restart or stop the countdown.
    void park();
    void resume();
    // Parks the timer for as long as `settled()` holds (a tick would change
    // nothing). The time source asks it each time it comes to decide what is
    // due (after every handler, before every wait), and resumes the timer as
    // resume() does once it no longer holds; so whoever changes what the
    // timer reads needs no hook of its own. `settled` only reads.
    void parkWhile(std::function<bool()> settled);

    bool running() const { return running_; }

    std::function<void()> onTimer;

private:
    friend class TimeSource;
    void fire();
    bool scheduled() const { return enabled_ && interval_ > 0; }
    // While parked by parkWhile: whether it may stay parked.
    bool staysParked() const { return !settled_ || settled_(); }

    TimeSource& ts_;
    QString name_;
    // The tick under way (set by the time source as it fires the timer):
    // the instant it was due, the timer's place in the schedule when it
    // fired, and the source's count of handlers entered at its start.
    int64_t tickDueUs_ = -1;
    uint64_t tickSeq_ = 0;
    uint64_t tickEntries_ = 0;
    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    std::function<bool()> settled_;
};

} // namespace plat
