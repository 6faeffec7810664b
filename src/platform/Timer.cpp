/*
 * Keeps a timer's Interval and Enabled settings and turns each change into a call on its
 * TimeSource, which alone holds the schedule: timerEnabled starts a countdown, timerDisabled drops
 * it, timerRearmed keeps the due series and timerParked suspends ticks. The source fires the timer
 * through fire(), which marks it running so the source skips it until the handler returns.
 */
#include "platform/Timer.h"
#include "platform/TimeSource.h"

namespace plat {

Timer::Timer(TimeSource& ts, QString name, int intervalMs, bool enabled)
    : ts_(ts), name_(std::move(name)), interval_(intervalMs)
{
    setEnabled(enabled);
}

Timer::~Timer() { ts_.timerDestroyed(this); }

void Timer::setInterval(int ms)
{
    // A negative interval becomes 0, which scheduled() treats as off, so the timer leaves the
    // schedule.
    if (ms < 0) ms = 0;
    const bool same = ms == interval_;
    interval_ = ms;
    if (!scheduled())
        ts_.timerDisabled(this);
    else if (same && running_)
        ts_.timerRearmed(this);   // in its own tick: keeps its series
    else
        ts_.timerEnabled(this);   // restarts the countdown
}

void Timer::setEnabled(bool on)
{
    if (on == enabled_) return;   // re-enabling keeps the countdown
    enabled_ = on;
    if (scheduled())
        ts_.timerEnabled(this);
    else
        ts_.timerDisabled(this);
}

void Timer::enableFrom(int64_t fromUs)
{
    if (enabled_) return;   // re-enabling keeps the countdown
    enabled_ = true;
    if (scheduled()) ts_.timerEnabled(this, fromUs);
}

void Timer::restartFrom(int64_t fromUs)
{
    enabled_ = true;
    if (scheduled()) ts_.timerEnabled(this, fromUs);
}

void Timer::enableAfterTick(const Timer& ticking)
{
    if (enabled_) return;   // re-enabling keeps the countdown
    const int64_t fromUs = ts_.tickDueUs(ticking);
    // With a tick due at 1000000 us and a 200 ms interval, the next tick is due at 1200000; if now
    // is already at or past that, the countdown starts from now instead.
    if (fromUs < 0 || fromUs + int64_t(interval_) * 1000 <= ts_.nowUs())
        setEnabled(true);
    else
        enableFrom(fromUs);
}

void Timer::park()
{
    settled_ = nullptr;
    if (scheduled()) ts_.timerParked(this, true);
}

void Timer::parkWhile(std::function<bool()> settled)
{
    settled_ = std::move(settled);
    if (scheduled()) ts_.timerParked(this, true);
}

void Timer::resume()
{
    if (scheduled()) ts_.timerParked(this, false);
}

void Timer::fire()
{
    if (!onTimer) return;
    running_ = true;
    // Reset clears running_ even when the handler throws, as ProgramEnded does on virtual time.
    struct Reset { bool& r; ~Reset() { r = false; } } reset{running_};
    onTimer();
}

} // namespace plat
