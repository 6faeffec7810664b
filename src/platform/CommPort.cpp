#include "platform/CommPort.h"
#include "platform/PortDirectory.h"
#include "platform/TimeSource.h"
#include "platform/Timer.h"

#include <QStringList>
#include <algorithm>

namespace plat {

namespace {

struct LineSettings {
    int baud;
    char parity;
    int dataBits;
    int stopBits;
};

bool parseSettings(const QString& text, LineSettings& out)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return false;
    bool ok = false;
    const int baud = parts[0].trimmed().toInt(&ok);
    if (!ok || baud <= 0) return false;
    const QString parity = parts[1].trimmed().toLower();
    if (parity.size() != 1 || !QStringLiteral("neoms").contains(parity[0])) return false;
    const int dataBits = parts[2].trimmed().toInt(&ok);
    if (!ok || dataBits < 5 || dataBits > 8) return false;
    const int stopBits = parts[3].trimmed().toInt(&ok);
    if (!ok || (stopBits != 1 && stopBits != 2)) return false;
    out = {baud, char(parity[0].unicode()), dataBits, stopBits};
    return true;
}

} // namespace

CommPort::CommPort(TimeSource& ts, SerialFactory& factory, QString name)
    : ts_(ts), factory_(factory), name_(std::move(name)), dispatchFn_([this] { dispatch(); })
{
}

CommPort::~CommPort() { dropBackend(); }

void CommPort::setQuietWatch(int ms)
{
    ms = std::max(0, ms);
    const bool changed = ms != quietMs_;
    quietMs_ = ms;
    // A silence being watched is told after the new interval from the last
    // arrival, not the one it was armed with: a shorter one may be due at
    // once. The timer is only moved, never made anew.
    if (changed && quietMs_ > 0 && quietTimer_ && quietTimer_->enabled()) restartQuietWatch();
    if (quietMs_ > 0 && !quietTimer_) {
        quietTimer_ = std::make_unique<Timer>(ts_, name_ + QStringLiteral(".quiet"));
        quietTimer_->onTimer = [this] { quietDue(); };
    }
    if (quietMs_ == 0 && quietTimer_) quietTimer_->setEnabled(false);
    // A silence told already that has not lasted the new, longer interval
    // yet is told again once it has: the owner wants to hear of the longer
    // one too.
    if (changed && quietMs_ > 0 && quietTold_ && portOpen() && seen_ > 0 && quietForUs() < int64_t(quietMs_) * 1000) {
        quietTold_ = false;
        restartQuietWatch();
    }
    tellWakeThreshold();
}

void CommPort::setHoldBack(bool on)
{
    if (on == holdBack_) return;
    holdBack_ = on;
    tellWakeThreshold();
}

int CommPort::charUs() const
{
    const int bits = 1 + dataBits_ + (parity_ == 'n' ? 0 : 1) + stopBits_;
    return baud_ > 0 ? int(int64_t(bits) * 1'000'000 / baud_) : 0;
}

int64_t CommPort::quietForUs() const { return ts_.nowUs() - lastArrivalUs_; }

void CommPort::forgetArrivals()
{
    if (quietTimer_) quietTimer_->setEnabled(false);
    taken_ = 0;
    seen_ = 0;
    pieces_.clear();
    pieceHead_ = 0;
    inputArrivals_.clear();
    quietTold_ = true;
}

// The timer is due the watch's interval after the last arrival: each
// arrival moves it on, so that it ticks once a silence, not once an
// interval while characters keep coming.
void CommPort::restartQuietWatch()
{
    if (quietTimer_->interval() != quietMs_) {
        quietTimer_->setEnabled(false);
        quietTimer_->setInterval(quietMs_);
    }
    quietTimer_->restartFrom(lastArrivalUs_);
}

void CommPort::quietDue()
{
    quietTimer_->setEnabled(false);
    if (quietMs_ <= 0 || !portOpen() || quietTold_) return;
    const int64_t silentUntil = lastArrivalUs_ + int64_t(quietMs_) * 1000;
    if (ts_.nowUs() < silentUntil) {
        restartQuietWatch();
        return;
    }
    // Characters that came unseen are no silence (only a silence about to
    // be told asks the device): held back below the threshold, they are
    // taken in now and the watch runs on from them; come while the program
    // was held up, their wake-up is still to be served.
    if (taken_ + backend_->bytesAvailable() > seen_) {
        if (holdBack_) backend_->look();
        return;
    }
    // Characters the line holds back may be arriving unseen: the silence is
    // looked at again once every arrival is watched (the next one seen).
    if (!backend_->watchingEvery() && !holdBack_) return;
    quietTold_ = true;
    if (onQuiet) onQuiet();
}

bool CommPort::setCommPort(int port)
{
    if (portOpen() || !PortDirectory::isValidPort(port)) return false;
    commPort_ = port;
    return true;
}

bool CommPort::setSettings(const QString& text)
{
    LineSettings s;
    if (!parseSettings(text, s)) return false;
    const LineSettings old{baud_, parity_, dataBits_, stopBits_};
    baud_ = s.baud;
    parity_ = s.parity;
    dataBits_ = s.dataBits;
    stopBits_ = s.stopBits;
    if (!applyLine()) {
        baud_ = old.baud;
        parity_ = old.parity;
        dataBits_ = old.dataBits;
        stopBits_ = old.stopBits;
        applyLine();
        return false;
    }
    settings_ = text;
    return true;
}

bool CommPort::setHandshaking(int mode)
{
    if (mode < 0 || mode > 3) return false;
    const int old = handshaking_;
    handshaking_ = mode;
    if (!applyLine()) {
        handshaking_ = old;
        applyLine();
        return false;
    }
    return true;
}

bool CommPort::setRThreshold(int chars)
{
    if (chars < 0) return false;
    rThreshold_ = chars;
    // A lowered threshold may already be reached by what waits.
    rxChanged_ = true;
    if (portOpen()) {
        tellWakeThreshold();
        charactersArrived();
    }
    return true;
}

bool CommPort::setInputLen(int chars)
{
    if (chars < 0) return false;
    inputLen_ = chars;
    return true;
}

bool CommPort::setRTSEnable(bool on)
{
    const bool old = rtsEnable_;
    rtsEnable_ = on;
    if (!applyLine()) {
        rtsEnable_ = old;
        applyLine();
        return false;
    }
    return true;
}

bool CommPort::setSThreshold(int chars)
{
    if (chars < 0) return false;
    sThreshold_ = chars;
    return true;
}

// Pushes the line properties to an open port; a closed port takes them at
// its next open.
bool CommPort::applyLine()
{
    if (!portOpen()) return true;
    return backend_->configure(baud_, parity_, dataBits_, stopBits_, (handshaking_ & 1) != 0, rtsEnable_,
                               (handshaking_ & 2) != 0);
}

bool CommPort::portOpen() const { return backend_ && backend_->isOpen(); }

bool CommPort::setPortOpen(bool open)
{
    if (!open) {
        dropBackend();
        return true;
    }
    if (portOpen()) return true;
    dropBackend();   // a backend whose device went away
    backend_ = factory_.create(commPort_);
    if (!backend_) {
        openFailure_ = {QString(), QStringLiteral("no device for port %1").arg(commPort_)};
        return false;
    }
    if (!backend_->open() || !applyLine()) {
        const QString reason = backend_->failure();
        openFailure_ = {backend_->device(), reason.isEmpty() ? QStringLiteral("unknown error") : reason};
        dropBackend();
        return false;
    }
    openFailure_ = {};
    ++openings_;
    holdBack_ = false;
    forgetArrivals();
    // The backend calls these from its own I/O handling; the event itself
    // always comes later, from the event loop.
    backend_->onReadyRead = [this] {
        rxChanged_ = true;
        charactersArrived();
    };
    backend_->onWake = [this] { lineWoke(); };
    backend_->onError = [this](int code) {
        errors_.push_back(code);
        schedule();
    };
    // Characters already waiting count as arrived.
    tellWakeThreshold();
    rxChanged_ = true;
    charactersArrived();
    return true;
}

void CommPort::dropBackend()
{
    if (backend_) {
        backend_->onReadyRead = nullptr;
        backend_->onError = nullptr;
        backend_->onWake = nullptr;
        backend_->close();
        // Closed from a handler raised by the line's own wake-up: the
        // backend is still inside its notifier, and is freed once the event
        // loop is back.
        if (wakeDepth_ > 0)
            ts_.deleteWhenIdle([b = backend_.release()] { delete b; });
        backend_.reset();
    }
    errors_.clear();
    rxChanged_ = false;
    reachedUs_ = -1;
    forgetArrivals();
}

// A receive event is only worth a pass of the event loop once the threshold
// is reached: below it the dispatch would find nothing to raise. The moment
// it is reached is the frame's hand-over.
void CommPort::charactersArrived()
{
    // What the backend has taken in, counted without asking the device.
    const int waiting = int(backend_->bytesHeld());
    // Whatever is new since the last look arrived now.
    bool arrived = false;
    if (taken_ + waiting > seen_) {
        const int64_t now = ts_.nowUs();
        pieces_.push_back({seen_, int(taken_ + waiting - seen_), now, holdBack_});
        seen_ = taken_ + waiting;
        lastArrivalUs_ = now;
        arrived = true;
        if (quietMs_ > 0) quietTold_ = false;
    }
    // The quiet watch runs while every arrival is seen, due its interval
    // after the last one.
    if (quietMs_ > 0 && !quietTold_ && (arrived || !quietTimer_->enabled())
        && (holdBack_ || backend_->watchingEvery()))
        restartQuietWatch();
    if (!receiveDue(waiting)) {
        if (waiting < rThreshold_) reachedUs_ = -1;
        return;
    }
    if (reachedUs_ < 0) reachedUs_ = ts_.nowUs();
    schedule();
}

void CommPort::lineWoke()
{
    std::weak_ptr<int> alive = alive_;
    ++wakeDepth_;
    rxChanged_ = true;
    inWake_ = true;
    charactersArrived();
    inWake_ = false;
    if (wakeDue_ && !ts_.ended()) {
        wakeDue_ = false;
        ts_.dispatch(dispatchFn_);
        if (alive.expired()) return;
    }
    wakeDue_ = false;
    --wakeDepth_;
}

// The backend may hold characters back below this count (a serial line lets
// the kernel gather them), as long as it wakes no later than the moment the
// threshold is reached.
void CommPort::tellWakeThreshold()
{
    if (!backend_) return;
    // A quiet watch sees every arrival as it comes, unless the owner lets
    // the line hold characters back.
    backend_->setWakeThreshold(rThreshold_ > 0 && (quietMs_ == 0 || holdBack_) ? rThreshold_ : 1);
}

QByteArray CommPort::input()
{
    if (!portOpen()) return {};
    // What the port saw arrive is taken without asking the device; only a
    // caller that asks for more counts what the device holds too.
    qint64 waiting = backend_->bytesHeld();
    if (inputLen_ <= 0 || inputLen_ > waiting) waiting = backend_->bytesAvailable();
    const qint64 want = inputLen_ > 0 ? std::min<qint64>(inputLen_, waiting) : waiting;
    inputBuf_.resize(qsizetype(want));
    const qint64 got = want > 0 ? backend_->readInto(inputBuf_.data(), want) : 0;
    inputBuf_.resize(qsizetype(got));
    if (backend_->bytesHeld() < rThreshold_) reachedUs_ = -1;
    // The pieces that fall in what was taken go with it; one that runs on
    // stays for the next input.
    inputArrivals_.clear();
    const int64_t end = taken_ + got;
    if (end > seen_) {
        // Characters the look had not found yet (a caller that took more
        // than the port had seen): they arrive now.
        const int64_t now = ts_.nowUs();
        pieces_.push_back({seen_, int(end - seen_), now, holdBack_});
        seen_ = end;
        lastArrivalUs_ = now;
    }
    for (size_t i = pieceHead_; i < pieces_.size(); ++i) {
        const Piece& piece = pieces_[i];
        if (piece.start >= end) break;
        const int64_t from = std::max(piece.start, taken_);
        inputArrivals_.push_back({int(from - taken_), piece.count, piece.us, piece.heldBack});
    }
    while (pieceHead_ < pieces_.size() && pieces_[pieceHead_].start + pieces_[pieceHead_].count <= end)
        ++pieceHead_;
    if (pieceHead_ == pieces_.size()) {
        pieces_.clear();
        pieceHead_ = 0;
    } else if (pieceHead_ > 64 && 2 * pieceHead_ > pieces_.size()) {
        pieces_.erase(pieces_.begin(), pieces_.begin() + std::ptrdiff_t(pieceHead_));
        pieceHead_ = 0;
    }
    taken_ = end;
    return inputBuf_;
}

bool CommPort::output(const QByteArray& data)
{
    return portOpen() && backend_->write(data);
}

int CommPort::inBufferCount() const
{
    return portOpen() ? int(backend_->bytesAvailable()) : 0;
}

bool CommPort::receiveDue() const
{
    return rxChanged_ && rThreshold_ > 0 && portOpen() && backend_->bytesHeld() >= rThreshold_;
}

bool CommPort::receiveDue(int waiting) const { return rxChanged_ && rThreshold_ > 0 && waiting >= rThreshold_; }

void CommPort::schedule()
{
    // From the line's own wake-up the event is raised there, unposted.
    if (inWake_) {
        wakeDue_ = true;
        return;
    }
    if (posted_) return;
    posted_ = true;
    std::weak_ptr<int> alive = alive_;
    ts_.post([this, alive] {
        if (alive.expired()) return;
        posted_ = false;
        dispatch();
    });
}

void CommPort::dispatch()
{
    // While the handler runs (it may be waiting in a nested event loop) the
    // event stays due; the handler's own return picks it up.
    if (inHandler_ || !portOpen()) return;

    int code;
    const int waiting = int(backend_->bytesHeld());
    if (!errors_.empty()) {
        code = errors_.front();
        errors_.pop_front();
    } else if (receiveDue(waiting)) {
        code = CommEvents::Receive;
        rxChanged_ = false;
        handOverUs_ = reachedUs_ >= 0 ? reachedUs_ : ts_.nowUs();
        // Characters left at or above the threshold count as handed over now.
        reachedUs_ = -1;
    } else {
        return;
    }
    commEvent_ = code;

    const int before = waiting;
    std::weak_ptr<int> alive = alive_;
    // A copy, so the handler may replace onComm or destroy this port.
    const std::function<void()> handler = onComm;
    if (handler) {
        inHandler_ = true;
        try {
            handler();
        } catch (...) {
            if (!alive.expired()) {
                inHandler_ = false;
                if (!errors_.empty() || receiveDue()) schedule();
            }
            throw;
        }
        if (alive.expired()) return;
        inHandler_ = false;
    }
    const int after = portOpen() ? int(backend_->bytesHeld()) : 0;
    if (after != before) rxChanged_ = true;
    if (!errors_.empty() || receiveDue(after)) schedule();
}

} // namespace plat
