#pragma once
// The comm control: one serial port with the properties the program sets
// (port number, settings text, handshaking, thresholds, input length, RTS)
// and one event, OnComm, raised from the event loop:
//  - code 2 (receive) while at least RThreshold (> 0) characters wait; after
//    the handler returns it comes again when the handler took characters or
//    new ones arrived and the threshold is still reached;
//  - a line-error code (1001, 1004, 1006, 1009, 1010) for each error.
// With a quiet watch set, the port also tells which characters came after
// the line had been quiet for that long (see setQuietWatch).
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
    // How many times the port has opened: a reader that keeps state about
    // the line sees from it that the line started afresh.
    int openings() const { return openings_; }

    // Takes and returns at most InputLen waiting characters; empty when the
    // port is closed.
    QByteArray input();
    // Quiet watch of `ms` milliseconds (0, the default: off). The port looks
    // at what the line has brought when it opens and after characters are
    // taken, and again `ms` later; when nothing came in between, the line was
    // quiet at least that long (less what a device may hold back), and the
    // next character to come is marked as following a quiet line. Only what
    // the line did is marked: a look finds every character the device has
    // handed over, so a late event loop or a device that hands characters
    // over in pieces can hide a quiet spell but never make one up.
    void setQuietWatch(int ms);
    // How much the reader needs the marks, which sets what the watch costs:
    // Close keeps looking every `ms` while characters come (a reader looking
    // for where frames begin); EachInput looks once after each input, and
    // only after every eighth once several looks found the line busy (frames
    // back to back); Sparse looks after every eighth input.
    enum class QuietNeed { Close, EachInput, Sparse };
    void setQuietNeed(QuietNeed need);
    // Offsets, into what the last input() returned, of the characters that
    // came after a quiet line, in order.
    const std::vector<int>& inputQuietMarks() const { return inputQuiet_; }
    // False when the port is closed or the line refuses the bytes.
    bool output(const QByteArray& data);
    int inBufferCount() const;

    // Code of the event being (or last) handled.
    int commEvent() const { return commEvent_; }
    // TimeSource::nowUs() of the moment the characters of the receive event
    // being (or last) handled reached the threshold: when the line handed
    // them over, before the event loop came round to the handler.
    int64_t handOverUs() const { return handOverUs_; }

    std::function<void()> onComm;
    // Called when the quiet watch finds the line quiet, once per quiet
    // spell, from the event loop: whatever the line brought last has ended.
    std::function<void()> onQuiet;

private:
    bool applyLine();
    void dropBackend();
    void schedule();
    void dispatch();
    bool receiveDue() const;
    bool receiveDue(int waiting) const;   // with what waits counted already
    void charactersArrived();
    void tellWakeThreshold();
    void startQuietLook();
    void quietLookDue();
    void lookAfterInput();
    void forgetQuiet();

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
    bool rtsEnable_ = false;
    int sThreshold_ = 0;
    int commEvent_ = 0;
    int openings_ = 0;
    int64_t handOverUs_ = 0;
    int64_t reachedUs_ = -1;     // when the waiting characters last reached the threshold, -1 below it

    // Quiet watch: characters taken since the port opened, what the line had
    // brought (taken + waiting) at the last look and when, and the stream
    // positions of characters that follow a quiet line, not yet taken.
    static constexpr int QuietMissesToSlow = 3;
    static constexpr int QuietSparseInputs = 8;
    int quietMs_ = 0;
    QuietNeed quietNeed_ = QuietNeed::Close;
    std::unique_ptr<Timer> quietLook_;
    int64_t taken_ = 0;
    int64_t lookPos_ = -1;
    int64_t lookUs_ = 0;
    int quietMisses_ = 0;      // looks running that found characters coming
    int inputsUnlooked_ = 0;   // inputs since the last look
    std::deque<int64_t> quietAt_;
    std::vector<int> inputQuiet_;

    std::unique_ptr<SerialBackend> backend_;
    std::deque<int> errors_;     // line errors not yet delivered
    bool rxChanged_ = false;     // waiting characters changed since the last receive event
    bool posted_ = false;        // a dispatch is queued on the time source
    bool inHandler_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace plat
