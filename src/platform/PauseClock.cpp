#include "platform/PauseClock.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace plat {

int64_t PauseClock::nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::shared_ptr<PauseClock> PauseClock::shared()
{
    static std::weak_ptr<PauseClock> current;
    if (auto clock = current.lock()) return clock;
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return nullptr;
    std::shared_ptr<PauseClock> clock(new PauseClock(fd));
    current = clock;
    return clock;
}

PauseClock::PauseClock(int fd) : fd_(fd), notifier_(fd, QSocketNotifier::Read)
{
    notifier_.setEnabled(false);
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this] { fired(); });
}

PauseClock::~PauseClock()
{
    notifier_.setEnabled(false);
    ::close(fd_);
}

void PauseClock::add(Client* c)
{
    if (std::none_of(pauses_.begin(), pauses_.end(), [c](const Pause& p) { return p.client == c; }))
        pauses_.push_back({c, -1});
}

void PauseClock::remove(Client* c)
{
    std::erase_if(pauses_, [c](const Pause& p) { return p.client == c; });
    settle();
}

void PauseClock::arm(Client* c, int64_t atNs)
{
    for (Pause& p : pauses_)
        if (p.client == c) p.atNs = std::max<int64_t>(atNs, 1);
    settle();
}

void PauseClock::disarm(Client* c)
{
    for (Pause& p : pauses_)
        if (p.client == c) p.atNs = -1;
    // A timer left set for a pause no longer there costs one wake-up at
    // most; only a clock with no pause left is switched off now.
    if (std::all_of(pauses_.begin(), pauses_.end(), [](const Pause& p) { return p.atNs < 0; })) settle();
}

void PauseClock::fired()
{
    armedNs_ = -1;
    // The pauses due now, and those due within the share, end at this wake.
    const int64_t endBy = nowNs() + kShareNs;
    std::array<Client*, 16> due{};
    size_t n = 0;
    for (Pause& p : pauses_)
        if (p.atNs >= 0 && p.atNs <= endBy && n < due.size()) {
            due[n++] = p.client;
            p.atNs = -1;
        }
    // The timer is set again before any client hears of its pause, so that
    // a wait inside a client's handler is not woken by this expiry.
    settle();
    for (size_t i = 0; i < n; ++i)
        // A client gone meanwhile (an earlier client's handler closed it) is
        // told nothing.
        if (std::any_of(pauses_.begin(), pauses_.end(), [c = due[i]](const Pause& p) { return p.client == c; }))
            due[i]->pauseDue();
}

void PauseClock::settle()
{
    int64_t first = -1;
    for (const Pause& p : pauses_)
        if (p.atNs >= 0 && (first < 0 || p.atNs < first)) first = p.atNs;
    if (first < 0) {
        // No pause left: the clock stops listening to its timer, which is
        // set anew for the next pause (that also clears an expiry meanwhile),
        // so stopping costs no system call.
        armedNs_ = -1;
        if (notifier_.isEnabled()) notifier_.setEnabled(false);
        return;
    }
    // Set for an earlier moment already: that wake-up ends this pause too,
    // or sets the timer for it.
    if (armedNs_ >= 0 && armedNs_ <= first) return;
    setTimer(first);
}

void PauseClock::setTimer(int64_t atNs)
{
    itimerspec expiry{};
    expiry.it_value.tv_sec = atNs / 1'000'000'000;
    expiry.it_value.tv_nsec = atNs % 1'000'000'000;
    if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &expiry, nullptr) != 0) return;
    armedNs_ = atNs;
    if (!notifier_.isEnabled()) notifier_.setEnabled(true);
}

} // namespace plat
