#pragma once
// The device side of a comm port: one serial line, opened, configured, read
// and written. CommPort owns one backend per open; the backend reports
// incoming bytes and line errors through its two callbacks, which may run
// from inside the backend's own I/O handling and must therefore only record
// what happened (CommPort defers its events to the event loop).

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <functional>

namespace plat {

// Event codes of the comm control, as its last-event property reports them.
namespace CommEvents {
inline constexpr int Receive = 2;
inline constexpr int Break = 1001;
inline constexpr int Frame = 1004;
inline constexpr int Overrun = 1006;
inline constexpr int RxOver = 1008;
inline constexpr int RxParity = 1009;
inline constexpr int TxFull = 1010;
} // namespace CommEvents

class SerialBackend {
public:
    virtual ~SerialBackend() = default;

    // Opens the line exclusively; false when it does not exist or is in use.
    // An open line holds nothing that reached it before the opening: it
    // starts from what the line sends from then on.
    virtual bool open() = 0;
    // The device the backend serves, as the user names it (a real line's
    // path).
    virtual QString device() const { return {}; }
    // Why the last open or configure failed, in the system's words ("No such
    // file or directory"); empty when it did not fail.
    virtual QString failure() const { return {}; }
    virtual void close() = 0;
    // False once the device has gone away: the backend then closes itself
    // without raising an event.
    virtual bool isOpen() const = 0;

    // What waits, the characters the device still holds back included.
    virtual qint64 bytesAvailable() const = 0;
    // What the backend has taken in and told of (onReadyRead), without
    // asking the device: the owner's count of what arrived.
    virtual qint64 bytesHeld() const { return bytesAvailable(); }
    // Takes at most `max` waiting bytes.
    virtual QByteArray read(qint64 max) = 0;
    // The same into the caller's buffer; returns how many were taken.
    virtual qint64 readInto(char* into, qint64 max);
    // False when the line refuses the data or does not take all of it.
    virtual bool write(const QByteArray& data) = 0;

    // Line settings. `parity` is one of 'n', 'e', 'o', 'm', 's'; `stopBits`
    // 1 or 2; `xonXoff` software flow control; `rts` the level of the RTS
    // line when it is not used for flow control; `rtsCts` hardware flow
    // control. Only valid while open.
    virtual bool configure(int baud, char parity, int dataBits, int stopBits, bool xonXoff, bool rts,
                           bool rtsCts = false) = 0;

    // The owner raises no event below `chars` waiting characters: a backend
    // may hold arrivals back until that many could be waiting, as long as it
    // wakes no later than the moment they are. The default wakes on every
    // arrival.
    virtual void setWakeThreshold(int chars) {}
    // Whether an arrival would be told at once now and nothing arrived
    // unseen since the last take: a silence seen now is the line's.
    virtual bool watchingEvery() const { return true; }
    // Takes in what the device has held back unseen (below the wake
    // threshold) and tells the owner of it, as characters arriving now.
    // Below the threshold a backend may take characters in without telling
    // (bytesHeld counts them): the owner tells them from what it has seen.
    virtual void look() {}

    std::function<void()> onReadyRead;
    std::function<void(int commEvent)> onError;
    // When set, called instead of onReadyRead for characters the line's own
    // wake-up brought, from the event loop with no code of the owner on the
    // stack, as the backend's last step: the owner may raise its event from
    // there. A backend closed from inside it must live on until the event
    // loop is back (it is inside its own notifier).
    std::function<void()> onWake;
};

inline qint64 SerialBackend::readInto(char* into, qint64 max)
{
    const QByteArray got = read(max);
    std::copy(got.constBegin(), got.constEnd(), into);
    return got.size();
}

} // namespace plat
