#include "platform/QtSerialBackend.h"

#include <QSerialPort>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace plat {

namespace {
// The line is watched again this long before the missing characters could
// all be there, so that a late pause timer costs nothing; a shorter pause is
// not worth taking. The bound on when they could be there is early by
// kHeldNs and kWokenNs already, and each millisecond of watching costs the
// kernel's poll two wake-ups on a line handed over a character at a time.
constexpr int64_t kWatchAheadNs = 3'000'000;
// How much earlier than the PC receives a character the line may already
// bring the next one. A device that holds characters back (a UART's FIFO
// time-out, a USB adapter's latency timer) sends them when the line has
// been quiet since the newest, and a full FIFO or packet goes at once; what
// is left is the USB host's polling of the adapter (1 ms) and a character
// time.
constexpr int64_t kHeldNs = 2'000'000;
// A wake-up of the line is served by the event loop within this.
constexpr int64_t kWokenNs = 1'000'000;
// A pause re-armed for a moment this close to the armed one is left as it is.
constexpr int64_t kPauseSlackNs = 500'000;
// The kernel's wake count stays at or under this. With a larger count a
// terminal's read returns at most 64 characters (Linux reads a terminal 64
// characters at a time and goes on past them only where they reach the wake
// count), so a block counted whole would take three reads. The pause's end
// reads what came before it and counts only the rest: two reads and the
// count's setting a block.
constexpr int kMaxKernelWake = 64;
constexpr qint64 kReadChunk = 4096;
constexpr int64_t kUnknown = std::numeric_limits<int64_t>::min() / 4;
} // namespace

QtSerialBackend::QtSerialBackend(QString devicePath)
    : path_(std::move(devicePath)), port_(std::make_unique<QSerialPort>())
{
    // A path is used as the device's location as it stands.
    port_->setPortName(path_);
    // QSerialPort's own reading stays off (see open()); should it ever read
    // all the same, what it read joins the port's buffer in order.
    QObject::connect(port_.get(), &QSerialPort::readyRead, [this] {
        const QByteArray got = port_->readAll();
        if (got.isEmpty()) return;
        if (qint64(rx_.size()) < rxEnd_ + got.size()) rx_.resize(size_t(rxEnd_ + got.size()));
        std::copy(got.constBegin(), got.constEnd(), rx_.begin() + rxEnd_);
        rxEnd_ += got.size();
        watchLine();
        tell(false);
    });
    QObject::connect(port_.get(), &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError e) { handleError(int(e)); });
    rx_.resize(size_t(2 * kReadChunk));
    // The pauses of every line run on one shared timer (PauseClock).
    pauses_ = PauseClock::shared();
    if (pauses_) pauses_->add(this);
}

QtSerialBackend::~QtSerialBackend()
{
    // No callback may reach the owner while the port is torn down.
    onReadyRead = nullptr;
    onError = nullptr;
    onWake = nullptr;
    readWatch_.reset();
    port_->close();
    if (pauses_) pauses_->remove(this);
}

bool QtSerialBackend::open()
{
    if (port_->isOpen()) {
        failure_ = QStringLiteral("already open");
        return false;
    }
    // QSerialPort takes a lock on the device, so a second open of the same
    // line, from this program or another, fails here.
    if (!port_->open(QIODevice::ReadWrite)) {
        failure_ = reason(QStringLiteral("unknown error"));
        return false;
    }
    failure_.clear();
    // A port starts from what the line sends from now on. A UART or a USB
    // adapter drops what reaches a closed port; a pseudo-terminal or a
    // network serial bridge keeps it, and the first block read would begin
    // with characters from before the close, with no silence between, where
    // the reader may place the line fields off. What the port holds is
    // dropped, as the hardware does.
    port_->clear(QSerialPort::Input);
    // The backend reads the line itself: QSerialPort's read notifier is
    // turned off, and one of the backend's own watches the line.
    qtReadWatch_ = nullptr;
    for (QSocketNotifier* n : port_->findChildren<QSocketNotifier*>())
        if (n->type() == QSocketNotifier::Read && n->socket() == port_->handle()) qtReadWatch_ = n;
    if (qtReadWatch_) qtReadWatch_->setEnabled(false);
    readWatch_ = std::make_unique<QSocketNotifier>(port_->handle(), QSocketNotifier::Read);
    QObject::connect(readWatch_.get(), &QSocketNotifier::activated, [this] { lineWoke(); });
    rxBegin_ = rxEnd_ = 0;
    forgetLine();
    return true;
}

// The notifiers are switched off, not freed: close() may come from inside
// the line's own wake-up (an owner's handler called from there), and each
// is freed at the next open or with the backend.
void QtSerialBackend::close()
{
    disarmPause();
    if (readWatch_) readWatch_->setEnabled(false);
    qtReadWatch_ = nullptr;
    port_->close();
    rxBegin_ = rxEnd_ = 0;
    vmin_ = -1;
    charNs_ = 0;
    forgetLine();
}

void QtSerialBackend::lineGone()
{
    disarmPause();
    if (readWatch_) readWatch_->setEnabled(false);
    qtReadWatch_ = nullptr;
    port_->close();
    rxBegin_ = rxEnd_ = 0;
    vmin_ = -1;
    forgetLine();
}

void QtSerialBackend::forgetLine()
{
    lookedNs_ = -1;
    waiting_ = 0;
    newestNs_ = kUnknown;
    watch_ = Watch::Every;
    mayHold_ = false;
}

bool QtSerialBackend::isOpen() const { return port_->isOpen(); }

qint64 QtSerialBackend::kernelPending() const
{
    int n = 0;
    return ::ioctl(int(port_->handle()), FIONREAD, &n) == 0 ? n : 0;
}

// What waits counts the characters the kernel still holds back, whatever
// the wake count: a caller that waits for characters while the event loop
// does not run sees them come.
qint64 QtSerialBackend::bytesAvailable() const
{
    if (!port_->isOpen()) return 0;
    return bytesHeld() + kernelPending();
}

bool QtSerialBackend::watchingEvery() const { return watch_ == Watch::Every && !mayHold_; }

QByteArray QtSerialBackend::read(qint64 max)
{
    if (!port_->isOpen() || max <= 0) return {};
    if (bytesHeld() < max) pullFromKernel();
    QByteArray data(int(std::min(max, bytesHeld())), Qt::Uninitialized);
    readInto(data.data(), data.size());
    return data;
}

qint64 QtSerialBackend::readInto(char* into, qint64 max)
{
    if (!port_->isOpen() || max <= 0) return 0;
    // Characters held back by the kernel are taken into the port first.
    if (bytesHeld() < max) pullFromKernel();
    const qint64 n = std::min(max, bytesHeld());
    std::copy(rx_.begin() + rxBegin_, rx_.begin() + rxBegin_ + n, into);
    rxBegin_ += n;
    if (rxBegin_ == rxEnd_) rxBegin_ = rxEnd_ = 0;
    waiting_ = std::max<qint64>(0, waiting_ - n);
    watchLine();
    return n;
}

void QtSerialBackend::setWakeThreshold(int chars)
{
    // The owner tells its threshold after every read; the watch already
    // follows an unchanged one.
    if (std::max(1, chars) == wakeThreshold_) return;
    wakeThreshold_ = std::max(1, chars);
    watchLine();
}

bool QtSerialBackend::pullFromKernel()
{
    // A non-blocking read returns what the kernel holds, whatever its wake
    // count (VMIN only delays the poll).
    bool got = false;
    for (;;) {
        if (rxBegin_ > 0 && qint64(rx_.size()) - rxEnd_ < kReadChunk) {
            std::copy(rx_.begin() + rxBegin_, rx_.begin() + rxEnd_, rx_.begin());
            rxEnd_ -= rxBegin_;
            rxBegin_ = 0;
        }
        if (qint64(rx_.size()) - rxEnd_ < kReadChunk) rx_.resize(size_t(rxEnd_ + 2 * kReadChunk));
        const qint64 room = qint64(rx_.size()) - rxEnd_;
        const ssize_t n = ::read(int(port_->handle()), rx_.data() + rxEnd_, size_t(room));
        if (n > 0) {
            rxEnd_ += n;
            got = true;
            if (n < room) break;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing there (EAGAIN), or a read that says the line is gone.
        const bool gone = n < 0 && (errno == EIO || errno == ENXIO || errno == EBADF);
        if (gone || (n == 0 && hungUp())) lineGone();
        break;
    }
    // Whatever the kernel held is in the port now.
    if (port_->isOpen()) mayHold_ = false;
    return got;
}

void QtSerialBackend::lineWoke()
{
    if (!port_->isOpen()) return;
    // The newest character came just now, unless the kernel held
    // characters from before the watch began (a pause just ended): those
    // were there already.
    const bool fresh = watch_ == Watch::Tail || !mayHold_;
    if (!pullFromKernel()) {
        // A wake-up without characters: a line that hung up is gone, any
        // other is only watched again.
        if (port_->isOpen() && hungUp()) lineGone();
        if (port_->isOpen()) watchLine();
        return;
    }
    watchLine(fresh);
    tell(true);
}

void QtSerialBackend::pauseDue()
{
    // A pause ended or moved meanwhile is not this one.
    if (!pauseArmed_ || pauseAtNs_ > PauseClock::nowNs() + PauseClock::kShareNs) return;
    pauseArmed_ = false;
    pauseEnded();
}

void QtSerialBackend::pauseEnded()
{
    if (!port_->isOpen()) return;
    // What the kernel holds is taken in now, so that the kernel's wake
    // count counts from nothing. The owner hears of it where it completes
    // what the owner waits for; otherwise with the arrival that does (or at
    // its next look), so that the moment it sees them is one at which a
    // character arrived, not the pause's.
    const bool got = pullFromKernel();
    if (!port_->isOpen()) return;
    watchLine();
    if (got && bytesHeld() >= wakeThreshold_) tell(true);
}

void QtSerialBackend::look()
{
    if (!port_->isOpen()) return;
    pullFromKernel();
    if (!port_->isOpen()) return;
    watchLine();
    // Characters taken in at a pause's end are news to the owner too.
    if (bytesHeld() > 0) tell(false);
}

void QtSerialBackend::tell(bool fromLoop)
{
    if (fromLoop && onWake)
        onWake();
    else if (onReadyRead)
        onReadyRead();
}

void QtSerialBackend::lookAtLine(qint64 waiting, int64_t nowNs, bool woken)
{
    if (waiting > waiting_ && charNs_ > 0) {
        // The newest character came after the characters before it, at the
        // line's rate at best, and reached the PC after the last look (just
        // now, when the line's wake-up brought it); the line brings the next
        // one no earlier than kHeldNs before that.
        int64_t bound = newestNs_ == kUnknown ? kUnknown : newestNs_ + (waiting - waiting_) * charNs_;
        const int64_t arrivedAfter = woken ? nowNs - kWokenNs : lookedNs_;
        if (arrivedAfter >= 0) bound = std::max(bound, arrivedAfter - kHeldNs);
        // It is here, so it was on the line by now, however fast the far
        // side fed it.
        newestNs_ = std::min(bound, nowNs);
    }
    waiting_ = waiting;
    lookedNs_ = nowNs;
}

void QtSerialBackend::watchLine(bool woken)
{
    if (!port_->isOpen()) return;
    const qint64 held = bytesHeld();
    const qint64 missing = wakeThreshold_ - held;
    if (wakeThreshold_ > 1 && missing <= 0) {
        // What the owner waits for is here, and the owner's read sets what
        // it waits for next: the kernel's wake count is left as it is (the
        // line stays watched, so that nothing it brings meanwhile goes
        // unseen for long). The look still bounds when the newest
        // character came: the next block's pause counts from it.
        lookAtLine(held, PauseClock::nowNs(), woken);
        disarmPause();
        setLineWatched(true);
        watch_ = Watch::Tail;
        mayHold_ = true;
        return;
    }
    if (wakeThreshold_ == 1) {
        disarmPause();
        setKernelWake(1);
        setLineWatched(true);
        watch_ = Watch::Every;
        // Characters the kernel held from an earlier watch wake the line at
        // once; with none, every arrival from now on is seen.
        if (mayHold_ && kernelPending() == 0) mayHold_ = false;
        return;
    }
    // The clock is read before the line is left, so that what the kernel
    // holds after it came at or after that instant.
    const int64_t nowNs = PauseClock::nowNs();
    lookAtLine(held, nowNs, woken);
    if (readWatch_ && pauses_ && charNs_ > 0 && newestNs_ != kUnknown) {
        const int64_t pauseNs = newestNs_ + missing * charNs_ - kWatchAheadNs - nowNs;
        if (pauseNs > kWatchAheadNs) {
            setLineWatched(false);
            watch_ = Watch::Hidden;
            mayHold_ = true;
            armPause(nowNs + pauseNs);
            return;
        }
    }
    // The kernel holds the rest back: the arrival that completes the frame
    // wakes the port (a count above the kernel's limit wakes it earlier, and
    // the rest is waited for again from there).
    disarmPause();
    setKernelWake(int(std::min<qint64>(missing, kMaxKernelWake)));
    setLineWatched(true);
    watch_ = Watch::Tail;
    mayHold_ = true;
}

void QtSerialBackend::armPause(int64_t atNs)
{
    // The watch is looked at again after every read: a pause already
    // armed for about the same moment stands.
    atNs = std::max<int64_t>(atNs, 1);
    if (pauseArmed_ && std::llabs(atNs - pauseAtNs_) < kPauseSlackNs) return;
    pauseAtNs_ = atNs;
    pauseArmed_ = true;
    pauses_->arm(this, atNs);
}

void QtSerialBackend::disarmPause()
{
    if (!pauseArmed_) return;
    pauseArmed_ = false;
    pauses_->disarm(this);
}

void QtSerialBackend::setLineWatched(bool on)
{
    if (readWatch_ && readWatch_->isEnabled() != on) readWatch_->setEnabled(on);
}

void QtSerialBackend::setKernelWake(int chars)
{
    if (chars == vmin_) return;
    // The line's other attributes change only through configure(), which
    // forgets the copy: it is read once per configuration, not per frame.
    const int fd = int(port_->handle());
    if (vmin_ < 0 && ::tcgetattr(fd, &tio_) != 0) return;
    tio_.c_cc[VMIN] = cc_t(chars);
    tio_.c_cc[VTIME] = 0;
#ifdef __linux__
    // Only the wake count changes, on attributes read from the line: one
    // call, without the C library reading the line's flags back after it.
    vmin_ = ::ioctl(fd, TCSETS, &tio_) == 0 ? chars : -1;
#else
    vmin_ = ::tcsetattr(fd, TCSANOW, &tio_) == 0 ? chars : -1;
#endif
}

bool QtSerialBackend::write(const QByteArray& data)
{
    if (!port_->isOpen()) return false;
    // With nothing queued in the port, the bytes go to the device at once:
    // a short frame on an idle line is taken whole, and the port's write
    // notifier is neither armed nor served for it. What the device does not
    // take, or a failure, goes the port's own way.
    qint64 done = 0;
    if (port_->bytesToWrite() == 0) {
        const ssize_t n = ::write(int(port_->handle()), data.constData(), size_t(data.size()));
        if (n > 0) done = n;
        if (done == data.size()) return true;
    }
    if (port_->write(data.constData() + done, data.size() - done) != data.size() - done) return false;
    // Hand the bytes to the device now rather than at the next event-loop
    // pass; this does not block.
    port_->flush();
    return true;
}

bool QtSerialBackend::configure(int baud, char parity, int dataBits, int stopBits, bool xonXoff, bool rts,
                                bool rtsCts)
{
    const bool ok = setLine(baud, parity, dataBits, stopBits, xonXoff, rts, rtsCts);
    failure_ = ok ? QString() : reason(QStringLiteral("its line settings were refused"));
    return ok;
}

// What QSerialPort says of its last failure, or `otherwise` when it names none.
QString QtSerialBackend::reason(const QString& otherwise) const
{
    if (port_->error() == QSerialPort::NoError || port_->errorString().isEmpty()) return otherwise;
    return port_->errorString();
}

bool QtSerialBackend::setLine(int baud, char parity, int dataBits, int stopBits, bool xonXoff, bool rts, bool rtsCts)
{
    if (!port_->isOpen()) return false;
    // Failures here are the return value, not line events.
    configuring_ = true;
    struct Done { bool& f; ~Done() { f = false; } } done{configuring_};
    QSerialPort::Parity p;
    switch (parity) {
    case 'n': p = QSerialPort::NoParity; break;
    case 'e': p = QSerialPort::EvenParity; break;
    case 'o': p = QSerialPort::OddParity; break;
    case 'm': p = QSerialPort::MarkParity; break;
    case 's': p = QSerialPort::SpaceParity; break;
    default: return false;
    }
    if (dataBits < 5 || dataBits > 8 || (stopBits != 1 && stopBits != 2)) return false;

    bool ok = port_->setBaudRate(baud) && port_->setParity(p)
              && port_->setDataBits(QSerialPort::DataBits(dataBits))
              && port_->setStopBits(stopBits == 1 ? QSerialPort::OneStop : QSerialPort::TwoStop);
    if (!ok) return false;

    if (rtsCts) {
        if (!port_->setFlowControl(QSerialPort::HardwareControl)) return false;
        if (xonXoff) {
            // QSerialPort offers one kind of flow control; both kinds at once
            // need the terminal flags set directly.
            termios tio;
            if (::tcgetattr(port_->handle(), &tio) != 0) return false;
            tio.c_iflag |= IXON | IXOFF;
            if (::tcsetattr(port_->handle(), TCSANOW, &tio) != 0) return false;
        }
    } else {
        if (!port_->setFlowControl(xonXoff ? QSerialPort::SoftwareControl : QSerialPort::NoFlowControl))
            return false;
        // A line without modem control (a pseudo-terminal, some adapters)
        // cannot set RTS; that is no reason to refuse the port.
        port_->setRequestToSend(rts);
        port_->clearError();
    }
    // The settings rewrote the line's terminal attributes.
    vmin_ = -1;
    forgetLine();
    const int bits = 1 + dataBits + (parity == 'n' ? 0 : 1) + stopBits;
    charNs_ = baud > 0 ? int64_t(bits) * 1'000'000'000 / baud : 0;
    watchLine();
    return true;
}

bool QtSerialBackend::hungUp() const
{
    pollfd p{int(port_->handle()), POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
}

void QtSerialBackend::handleError(int qtError)
{
    if (configuring_) return;
    switch (QSerialPort::SerialPortError(qtError)) {
    case QSerialPort::ResourceError:
        // QSerialPort says this also of a read that found nothing: only a
        // line that is gone closes the port; any other is cleared.
        if (hungUp() || ::fcntl(int(port_->handle()), F_GETFD) < 0)
            lineGone();
        else
            port_->clearError();
        break;
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        // A line that hung up (the far side of a pseudo-terminal closed, a
        // USB adapter pulled) fails its reads and writes with EIO: it is
        // gone, not merely losing data.
        if (hungUp())
            lineGone();
        else if (onError)
            onError(qtError == QSerialPort::ReadError ? CommEvents::Overrun : CommEvents::TxFull);
        break;
    default:
        // Open and set-up failures are reported to the caller as a status.
        break;
    }
}

} // namespace plat
