#pragma once
// One timer for the pauses of every serial line: a line that leaves the
// event loop's poll set until its frame could be nearly whole (see
// QtSerialBackend) is watched again when its pause ends. Lines whose
// pauses end within a moment of each other (LEs that send in step) share
// one wake-up: when the timer fires it ends every pause due within
// kShareNs, a little early for some, never late. It runs on a timerfd of
// its own whose expiry is never read: setting it again clears it, it is set
// again before any pause's end is told, and with no pause left the clock
// stops listening to it.

#include <QSocketNotifier>
#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class PauseClock {
public:
    // A pause ends this much early at most, to share a wake-up.
    static constexpr int64_t kShareNs = 500'000;

    class Client {
    public:
        // The client's pause has ended (from the event loop).
        virtual void pauseDue() = 0;

    protected:
        ~Client() = default;
    };

    // The clock pauses are counted on (CLOCK_MONOTONIC, nanoseconds).
    static int64_t nowNs();

    // The clock the lines share, made with the first one that asks and gone
    // with the last; null where the system offers no timerfd.
    static std::shared_ptr<PauseClock> shared();
    ~PauseClock();
    PauseClock(const PauseClock&) = delete;
    PauseClock& operator=(const PauseClock&) = delete;

    void add(Client* c);
    void remove(Client* c);
    // Replaces the client's pause with one ending at `atNs` (CLOCK_MONOTONIC).
    void arm(Client* c, int64_t atNs);
    void disarm(Client* c);

private:
    explicit PauseClock(int fd);
    void fired();
    // The timerfd set for the earliest pause, or not listened to when none
    // is left.
    void settle();
    void setTimer(int64_t atNs);

    struct Pause {
        Client* client;
        int64_t atNs;   // -1: none
    };
    int fd_;
    QSocketNotifier notifier_;
    std::vector<Pause> pauses_;
    int64_t armedNs_ = -1;   // when the timerfd fires, -1 when not listened to
};

} // namespace plat
