#pragma once
// A comm port on a real serial device (or a pseudo-terminal) through
// QSerialPort: raw 8-bit bytes both ways, exclusive open.
//
// Waking: the owner raises no event below its wake threshold, so the port
// does not watch the line while the threshold cannot be reached yet. Each
// time it looks at the line it bounds from below the moment the newest
// waiting character was on the line, and from that the earliest moment the
// missing ones could all be there at the line's rate (start bit, data bits,
// parity, stop bits at the set baud rate). It leaves the line out of the
// event loop's poll set until a few milliseconds before that moment, takes
// in what the kernel holds then, and lets the kernel hold the rest back
// (VMIN) so that one wake-up, at the arrival that completes the frame,
// brings it. What the pause's end took in is told with that wake-up (or at
// the owner's look), so that the owner sees the characters at a moment one
// of them arrived. While a line is watched, every character that arrives wakes
// the kernel's poll (VMIN only keeps it from returning), so the watch is
// kept short. A wake count of one (an owner that times the line's
// silences) watches every arrival.
//
// Port calls: a read takes what the kernel holds into a buffer kept for
// the port's life, whatever the kernel's wake count (once what the owner
// waits for is in, the count stays as it is until the owner says what it
// waits for next, so that it is set once a block); the kernel is not asked
// how much waits but by bytesAvailable(); the pauses of all lines run on
// one timer (PauseClock), so that lines whose pauses end together share a
// wake-up, and none allocates.
//
// What it assumes of the line: characters come no faster than the line's
// rate, and a device that holds characters back sends them once it is full
// or once the line has been quiet since the newest it holds (a UART's FIFO
// of 16 and its time-out of four character times, a USB adapter's packets
// of up to 64 and its latency timer of up to 16 ms), so that the line
// brings the next character no earlier than about the moment the PC
// receives the previous one (kHeldNs). Characters may come in pieces of any
// size; none of it makes the port later than watching every character
// would.
//
// Reading: the backend is the line's only reader. It watches the line with
// a notifier of its own and reads the device itself into its own buffer;
// QSerialPort's read notifier stays off, so no second reader can find the
// characters gone and take that for a failing device. A read that finds
// nothing keeps the port open; the port closes only when its line is gone
// (poll's hang-up or error, or a read failing with EIO, ENXIO or EBADF).

#include "platform/PauseClock.h"
#include "platform/SerialBackend.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>
#include <termios.h>

class QSerialPort;
class QSocketNotifier;

namespace plat {

class QtSerialBackend : public SerialBackend, private PauseClock::Client {
public:
    explicit QtSerialBackend(QString devicePath);
    ~QtSerialBackend() override;

    const QString& devicePath() const { return path_; }

    bool open() override;
    QString device() const override { return path_; }
    QString failure() const override { return failure_; }
    void close() override;
    bool isOpen() const override;
    qint64 bytesAvailable() const override;
    qint64 bytesHeld() const override { return rxEnd_ - rxBegin_; }
    QByteArray read(qint64 max) override;
    qint64 readInto(char* into, qint64 max) override;
    bool write(const QByteArray& data) override;
    bool configure(int baud, char parity, int dataBits, int stopBits, bool xonXoff, bool rts,
                   bool rtsCts = false) override;
    void setWakeThreshold(int chars) override;
    bool watchingEvery() const override;
    void look() override;

private:
    // Every arrival wakes the port; the line is out of the poll set until a
    // pause ends; the kernel holds the rest of the frame back (VMIN).
    enum class Watch { Every, Hidden, Tail };

    // Characters the kernel holds for the line that the port has not read yet.
    qint64 kernelPending() const;
    // Decides, after anything that changed what waits, whether to watch the
    // line now (every arrival, or with the kernel's wake count set) or after
    // a pause. `woken` tells that the line's own wake-up brought the
    // characters just now.
    void watchLine(bool woken = false);
    // Updates the bound on the newest waiting character's moment on the
    // line from a look at `nowNs` that found `waiting` characters.
    void lookAtLine(qint64 waiting, int64_t nowNs, bool woken);
    void forgetLine();
    // Takes what the kernel holds into the port's buffer now; false when
    // nothing came. A line found gone is closed.
    bool pullFromKernel();
    // The line's wake-up: what came is taken in and the owner told.
    void lineWoke();
    // The shared clock's call at the pause's end.
    void pauseDue() override;
    // The pause is over: the line is watched again.
    void pauseEnded();
    // Tells the owner of characters taken in (`fromLoop`: from the event
    // loop's own call, where the owner may raise its event at once).
    void tell(bool fromLoop);
    // The device went away: the port reads as closed from now on.
    void lineGone();
    void setLineWatched(bool on);
    void setKernelWake(int chars);
    void armPause(int64_t ns);
    void disarmPause();

    // The line settings, as configure() takes them; false at the first one
    // the line refuses.
    bool setLine(int baud, char parity, int dataBits, int stopBits, bool xonXoff, bool rts, bool rtsCts);
    QString reason(const QString& otherwise) const;

    void handleError(int qtError);
    bool hungUp() const;

    QString path_;
    QString failure_;          // why the last open or configure failed
    std::unique_ptr<QSerialPort> port_;
    bool configuring_ = false;
    int wakeThreshold_ = 1;
    int vmin_ = -1;            // VMIN last set on the line; -1 unknown
    termios tio_{};            // the line's attributes as last set, while vmin_ is known
    int64_t charNs_ = 0;       // one character's time on the line; 0 unknown
    Watch watch_ = Watch::Every;
    bool mayHold_ = false;     // the kernel may hold characters that arrived unseen
    // The line as last looked at: when (monotonic ns, -1 never), how many
    // characters waited, and the earliest moment the newest of them can
    // have been on the line (kUnknown when nothing bounds it).
    int64_t lookedNs_ = -1;
    qint64 waiting_ = 0;
    int64_t newestNs_ = 0;
    // Characters taken from the device, not yet read by the owner: [rxBegin_, rxEnd_).
    std::vector<char> rx_;
    qint64 rxBegin_ = 0;
    qint64 rxEnd_ = 0;
    QPointer<QSocketNotifier> qtReadWatch_;  // QSerialPort's own read notifier, kept off
    std::unique_ptr<QSocketNotifier> readWatch_;   // the line's read notifier, the only reader
    std::shared_ptr<PauseClock> pauses_;   // null: no pauses, the line is always watched
    bool pauseArmed_ = false;
    int64_t pauseAtNs_ = 0;    // when the armed pause ends (monotonic ns)
};

} // namespace plat
