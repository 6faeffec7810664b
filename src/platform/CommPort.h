#pragma once
// The comm control: one serial port with the properties the program sets
// (port number, settings text, handshaking, thresholds, input length, RTS)
// and one event, OnComm, raised from the event loop:
//  - code 2 (receive) while at least RThreshold (> 0) characters wait; after
//    the handler returns it comes again when the handler took characters or
//    new ones arrived and the threshold is still reached;
//  - a line-error code (1001, 1004, 1006, 1009, 1010) for each error.
// The port notes when it saw each piece of the characters arrive and, with
// a quiet watch set, tells when the line has been quiet for a set time.
// The handler is never re-entered: events due while it runs (inside a nested
// wait) are delivered after it returns. Nothing here throws: open and close
// report a status.

#include "platform/SerialBackend.h"

#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class TimeSource;
class SerialFactory;
class Timer;

class CommPort {
public:
    CommPort(TimeSource& ts, SerialFactory& factory, QString name);
    ~CommPort();
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    const QString& name() const { return name_; }

    // 1 to 14; refused (false) while the port is open or outside the range.
    int commPort() const { return commPort_; }
    bool setCommPort(int port);

    // "baud,parity,data bits,stop bits", e.g. "19200,n,8,1"; parity n, e, o,
    // m or s in either case, 5 to 8 data bits, 1 or 2 stop bits. A malformed
    // text is refused (false) and the previous settings stay.
    const QString& settings() const { return settings_; }
    bool setSettings(const QString& text);

    // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 both.
    int handshaking() const { return handshaking_; }
    bool setHandshaking(int mode);

    int rThreshold() const { return rThreshold_; }
    bool setRThreshold(int chars);
    // Most characters one input() takes; 0 takes all.
    int inputLen() const { return inputLen_; }
    bool setInputLen(int chars);
    bool rtsEnable() const { return rtsEnable_; }
    bool setRTSEnable(bool on);
    // Kept for the program to set; no send event is raised.
    int sThreshold() const { return sThreshold_; }
    bool setSThreshold(int chars);

    // The real state: false once the device has gone away.
    bool portOpen() const;
    // Opens with the current properties or closes. Returns whether the port
    // is now in the asked state; a failed open leaves it closed.
    bool setPortOpen(bool open);
    // Why the last open failed: the device it tried and the system's reason
    // ("/dev/ttyUSB0", "No such file or directory"). Both empty once an open
    // has succeeded, and before the first open.
    struct OpenFailure {
        QString device;
        QString reason;
    };
    const OpenFailure& openFailure() const { return openFailure_; }
    // How many times the port has opened: a reader that keeps state about
    // the line sees from it that the line started afresh.
    int openings() const { return openings_; }

    // Takes and returns at most InputLen waiting characters; empty when the
    // port is closed. The characters are read into a buffer the port keeps:
    // a caller that lets go of the text before the next input() costs no
    // allocation.
    QByteArray input();
    // When the port saw the characters of the last input() arrive: each
    // piece the line brought (all that one look at the line found new) as
    // its offset into what input() returned, how many characters came in
    // it (a piece may run on into the next input) and TimeSource::nowUs()
    // of the look. Every arrival is seen as it comes (see setQuietWatch), so
    // a reader can tell the line's silences from the arrival times.
    struct Arrival {
        int offset;
        int count;
        int64_t us;
        // Seen while the line held characters back (setHoldBack): they were
        // all there by `us`, arrived at any moment since the look before.
        bool heldBack = false;
    };
    const std::vector<Arrival>& inputArrivals() const { return inputArrivals_; }
    // Quiet watch of `ms` milliseconds (0, the default: off). While it is
    // on, the port looks at the line at every arrival (however high the
    // threshold), and tells (onQuiet) once when nothing has arrived for
    // `ms` since the last character. A new interval applies to the silence
    // being watched: it is told `ms` after the last arrival (at once when
    // that has passed). A silence told already is told again when a longer
    // interval is set before it has lasted that long.
    void setQuietWatch(int ms);
    int quietWatch() const { return quietMs_; }
    // The owner need not see every arrival, even with a quiet watch: the
    // line may hold characters back below the threshold (one look when it
    // is reached), and a quiet watch that falls due while characters came
    // unseen takes them in as arriving then and watches on from there.
    // Each opening starts with it off.
    void setHoldBack(bool on);
    bool holdBack() const { return holdBack_; }
    // How long nothing has arrived.
    int64_t quietForUs() const;
    // One character's time on the line at the current settings.
    int charUs() const;
    // False when the port is closed or the line refuses the bytes.
    bool output(const QByteArray& data);
    // Characters waiting: those the port holds and those the device still
    // holds (asks the device).
    int inBufferCount() const;
    // Characters the port has seen arrive that input has not taken, counted
    // without asking the device. In the quiet event's handler it is every
    // character waiting: the silence is told only once nothing came unseen.
    int seenWaiting() const { return portOpen() ? int(seen_ - taken_) : 0; }

    // Code of the event being (or last) handled.
    int commEvent() const { return commEvent_; }
    // TimeSource::nowUs() of the moment the characters of the receive event
    // being (or last) handled reached the threshold: when the line handed
    // them over, before the event loop came round to the handler.
    int64_t handOverUs() const { return handOverUs_; }

    std::function<void()> onComm;
    // Called when the quiet watch finds the line quiet, once per silence,
    // from the event loop.
    std::function<void()> onQuiet;

private:
    bool applyLine();
    void dropBackend();
    void schedule();
    void dispatch();
    bool receiveDue() const;
    bool receiveDue(int waiting) const;   // with what waits counted already
    void charactersArrived();
    // The line's own wake-up, from the event loop: the event is raised at
    // once rather than posted.
    void lineWoke();
    void tellWakeThreshold();
    void quietDue();
    void restartQuietWatch();
    void forgetArrivals();

    TimeSource& ts_;
    SerialFactory& factory_;
    QString name_;

    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,n,8,1");
    int baud_ = 9600;
    char parity_ = 'n';
    int dataBits_ = 8;
    int stopBits_ = 1;
    int handshaking_ = 0;
    int rThreshold_ = 0;
    int inputLen_ = 0;
    bool holdBack_ = false;
    bool rtsEnable_ = false;
    int sThreshold_ = 0;
    int commEvent_ = 0;
    int openings_ = 0;
    OpenFailure openFailure_;
    int64_t handOverUs_ = 0;
    int64_t reachedUs_ = -1;     // when the waiting characters last reached the threshold, -1 below it

    // Arrivals: characters taken since the port opened, all the port has
    // seen arrive, the pieces not yet taken, and the quiet watch.
    int64_t taken_ = 0;
    int64_t seen_ = 0;
    struct Piece {
        int64_t start;
        int count;
        int64_t us;
        bool heldBack;
    };
    // Pieces not yet taken: [pieceHead_, end); the storage is reused.
    std::vector<Piece> pieces_;
    size_t pieceHead_ = 0;
    std::vector<Arrival> inputArrivals_;
    QByteArray inputBuf_;
    int quietMs_ = 0;
    std::unique_ptr<Timer> quietTimer_;
    int64_t lastArrivalUs_ = 0;
    bool quietTold_ = true;

    std::unique_ptr<SerialBackend> backend_;
    std::deque<int> errors_;     // line errors not yet delivered
    bool rxChanged_ = false;     // waiting characters changed since the last receive event
    bool posted_ = false;        // a dispatch is queued on the time source
    bool inHandler_ = false;
    bool inWake_ = false;        // inside lineWoke: a due event is raised there
    bool wakeDue_ = false;
    int wakeDepth_ = 0;          // lineWoke calls on the stack: the backend is inside its notifier
    std::function<void()> dispatchFn_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace plat
