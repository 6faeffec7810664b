// le-sim: simulated light engines on pseudo-terminals.
//
// Creates one pseudo-terminal per LE, prints the ORVANE_COM<n> line to give
// the program for each, then "ready", and plays one le::Model behind every
// master side until SIGTERM or SIGINT.
#include "line/LineFaults.h"
#include "line/LineFeed.h"
#include "model/Model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

struct Options {
    int count = 8;
    int periodMs = 250;
    double startScale = 0.05;
    bool pace = false;
    lesim::LineFeed::Mode delivery = lesim::LineFeed::Mode::Even;
    int fifoPiece = lesim::LineFeed::kFifoPiece;
    int gapMs = -1;          // --gap: frames this far apart on the line (-1: every period)
    int delayOpenMs = 0;     // --delay-open: the first characters after an opening come this late
    bool left = false;
    bool trace = false;
    bool number = false;
    bool zeros = false;
    bool runOn = false;
    QStringList faults;
};

struct Engine {
    int number = 0;
    int master = -1;
    QString slavePath;
    std::unique_ptr<le::Model> model;
    QByteArray out;          // bytes not yet on the line (unpaced)
    std::unique_ptr<lesim::LineFeed> feed;   // the line at its rate (paced)
    bool listening = false;  // the slave side is open
    bool dropOnOpen = false; // --fault LE:drop, applied to the first frame the program can see
    // Requests on stdin, applied to the next frame put on the line.
    lesim::LineFaults faults;
    int64_t nextStartUs = 0; // --gap: when the next frame goes on the line
    int gapMs = -1;          // --gap, or the request "gap": this LE's frames this far apart (-1: every period)
    // Characters that reach the PC from heldFromUs on are handed over only
    // at heldUntilUs (--delay-open, the request "delay").
    int64_t heldFromUs = -1, heldUntilUs = -1;
    // --fault LE:openat=AT: an opening takes effect at character AT of the
    // next frame; what comes before is lost (dropUntilUs: until then).
    int openAt = -1;
    bool openAtPending = false;
    int64_t dropUntilUs = -1;
    // --fault LE:hold=F:V and LE:noise: status fields held at a value, and
    // the fields the Parts leave free filled with any value 0-255.
    std::map<int, int> held;
    // The request "hold": fields held at a value in the next `heldRunLeft`
    // status frames only.
    std::map<int, int> heldRun;
    int heldRunLeft = 0;
    bool noise = false;
    std::mt19937 noiseRng{0};
    int numbered = 0;        // --number: the number of the next frame put on the line
    // --trace: frames queued in `out`: characters not yet written, kind,
    // number (-1 unnumbered) and, numbered, the frame's 32 fields in hex.
    struct InFlight {
        qsizetype left;
        const char* kind;
        int seq;
        QByteArray fieldsHex = {};
    };
    std::deque<InFlight> inFlight;

    bool holding(int64_t nowUs) const { return nowUs >= heldFromUs && nowUs < heldUntilUs; }
};

void usage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: le-sim [--count N] [--period ms | --gap ms] [--start-scale f] [--pace] [--delivery kind]\n"
                 "              [--run-on] [--zeros | --left] [--delay-open ms] [--trace] [--number]\n"
                 "              [--fault LE:kind]... [--help]\n"
                 "deliveries: even, chars, fifo, fifo=N, usb, usb-latency, mix\n"
                 "kinds: silence, garbage, unmarked, drop, readback=MS|never, error=CODE, temp=MAT,SHT,\n"
                 "       speed=M,V1,V2, hold=FIELD:VALUE, noise, openat=AT\n"
                 "requests on stdin, one a line: LE short [N] | long | lose N | stray N | garble | repeat F | cut\n"
                 "       | delay MS AT | silent | talk | gap MS | hold F[,F...] V N\n"
                 "See tools/le-sim/README.md.\n");
}

bool parseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        if (arg == "--pace") {
            o.pace = true;
        } else if (arg == "--delivery" && hasValue) {
            ok = lesim::LineFeed::parse(QString::fromLocal8Bit(argv[++i]), o.delivery, o.fifoPiece);
            o.pace = true;
        } else if (arg == "--gap" && hasValue) {
            o.gapMs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            ok = ok && o.gapMs >= 0;
            o.pace = true;
        } else if (arg == "--delay-open" && hasValue) {
            o.delayOpenMs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            ok = ok && o.delayOpenMs >= 1;
            o.pace = true;
        } else if (arg == "--left") {
            o.left = true;
        } else if (arg == "--trace") {
            o.trace = true;
        } else if (arg == "--number") {
            o.number = true;
        } else if (arg == "--zeros") {
            o.zeros = true;
        } else if (arg == "--run-on") {
            o.runOn = true;
            o.pace = true;
        } else if (arg == "--count" && hasValue) {
            o.count = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            ok = ok && o.count >= 1 && o.count <= 14;
        } else if (arg == "--period" && hasValue) {
            o.periodMs = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
            ok = ok && o.periodMs >= 1;
        } else if (arg == "--start-scale" && hasValue) {
            o.startScale = QString::fromLocal8Bit(argv[++i]).toDouble(&ok);
            ok = ok && o.startScale > 0;
        } else if (arg == "--fault" && hasValue) {
            o.faults << QString::fromLocal8Bit(argv[++i]);
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "le-sim: bad argument %s\n", argv[i]);
            return false;
        }
    }
    if (o.zeros && o.left) {
        std::fprintf(stderr, "le-sim: --zeros and --left exclude each other\n");
        return false;
    }
    return true;
}

QList<int> numbers(const QString& text, int count)
{
    QList<int> out;
    for (const QString& part : text.split(',')) {
        bool ok = false;
        out << part.trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return out.size() == count ? out : QList<int>{};
}

bool applyFault(const QString& fault, std::vector<Engine>& engines)
{
    const qsizetype colon = fault.indexOf(':');
    bool ok = false;
    const int le = fault.left(colon).toInt(&ok);
    if (colon < 0 || !ok || le < 1 || le > int(engines.size()))
        return false;
    Engine& e = engines[size_t(le - 1)];
    le::Model& m = *e.model;
    const QString kind = fault.mid(colon + 1).section('=', 0, 0);
    const QString value = fault.mid(colon + 1).section('=', 1);
    if (kind == "silence") {
        m.silence(true);
    } else if (kind == "garbage") {
        m.garbage(true);
    } else if (kind == "unmarked") {
        m.unmarked(true);
    } else if (kind == "drop") {
        e.dropOnOpen = true;
    } else if (kind == "error") {
        const QList<int> v = numbers(value, 1);
        if (v.isEmpty()) return false;
        m.setErrorCode(v[0]);
    } else if (kind == "temp") {
        const QList<int> v = numbers(value, 2);
        if (v.isEmpty()) return false;
        m.setTemperatures(v[0], v[1]);
    } else if (kind == "readback") {
        if (value == "never") {
            m.setReadBackDelayMs(-1);
        } else {
            const QList<int> v = numbers(value, 1);
            if (v.isEmpty()) return false;
            m.setReadBackDelayMs(v[0]);
        }
    } else if (kind == "hold") {
        const QList<int> v = numbers(value.section(':', 0, 0) + "," + value.section(':', 1), 2);
        if (v.isEmpty() || v[0] < 0 || v[0] > 31 || v[0] == 30 || v[1] < 0 || v[1] > 255) return false;
        e.held[v[0]] = v[1];
    } else if (kind == "openat") {
        const QList<int> v = numbers(value, 1);
        if (v.isEmpty() || v[0] < 0 || v[0] >= le::kStampFrameLength) return false;
        e.openAt = v[0];
    } else if (kind == "noise") {
        e.noise = true;
        e.noiseRng.seed(unsigned(le) * 7919u);
    } else if (kind == "speed") {
        const QList<int> v = numbers(value, 3);
        if (v.isEmpty()) return false;
        m.setSpeeds(v[0], v[1], v[2]);
    } else {
        return false;
    }
    return true;
}

// A request on stdin, one per line: "<LE> <request>" (LineFaults::request);
// false when it is not one.
bool applyRequest(const QByteArray& line, std::vector<Engine>& engines)
{
    const QList<QByteArray> words = line.simplified().split(' ');
    bool ok = false;
    const int le = words[0].toInt(&ok);
    if (!ok || le < 1 || le > int(engines.size())) return false;
    Engine& e = engines[size_t(le - 1)];
    // The LE falls silent, or talks again, from its next frame on; it still
    // takes what it is sent.
    if (words.size() == 2 && (words[1] == "silent" || words[1] == "talk")) {
        e.model->silence(words[1] == "silent");
    } else if (words.size() == 5 && words[1] == "hold") {
        // The next N status frames hold V in each field named (not 30).
        std::map<int, int> fields;
        const int value = words[3].toInt(&ok);
        if (!ok || value < 0 || value > 255) return false;
        const int count = words[4].toInt(&ok);
        if (!ok || count < 1) return false;
        for (const QByteArray& word : words[2].split(',')) {
            const int field = word.toInt(&ok);
            if (!ok || field < 0 || field >= le::kFieldCount || field == le::pos::Synchro) return false;
            fields[field] = value;
        }
        e.heldRun = fields;
        e.heldRunLeft = count;
    } else if (words.size() == 3 && words[1] == "gap") {
        // A line started with --gap keeps this many milliseconds of quiet
        // between frames from the frame after the next one on.
        const int ms = words[2].toInt(&ok);
        if (!ok || ms < 0 || e.gapMs < 0) return false;
        e.gapMs = ms;
    } else if (!e.faults.request(words.mid(1))) {
        return false;
    }
    std::fprintf(stderr, "LE%d: request %s\n", le, line.trimmed().constData());
    return true;
}

// A status frame with the fields --fault hold and noise and the request
// hold set (a parameter read-back and a wear-counter frame are left as they
// are).
QByteArray withFaultFields(Engine& e, const QByteArray& frame)
{
    if (e.held.empty() && !e.noise && e.heldRunLeft == 0)
        return frame;
    std::optional<le::Fields> f = le::stampFields(frame);
    if (!f || (*f)[le::pos::Bank] == 2 || (*f)[31] == 5)
        return frame;
    if (e.noise)
        for (int i : {4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29})
            (*f)[size_t(i)] = int(e.noiseRng() % 256);
    for (const auto& [field, value] : e.held)
        (*f)[size_t(field)] = value;
    if (e.heldRunLeft > 0) {
        --e.heldRunLeft;
        for (const auto& [field, value] : e.heldRun)
            (*f)[size_t(field)] = value;
    }
    return le::composeFrame(*f);
}

void makeRaw(int fd)
{
    termios t{};
    if (tcgetattr(fd, &t) != 0)
        return;
    cfmakeraw(&t);
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    tcsetattr(fd, TCSANOW, &t);
}

bool openEngine(Engine& e)
{
    int master = -1, slave = -1;
    char name[256] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::fprintf(stderr, "le-sim: openpty failed: %s\n", std::strerror(errno));
        return false;
    }
    makeRaw(master);
    makeRaw(slave);
    // Only the master stays open here: the program opens and closes the
    // slave as often as it likes, and the pair lives until we exit.
    close(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    e.master = master;
    e.slavePath = QString::fromLocal8Bit(name);
    return true;
}

// --trace lines on stdout: "<us> LE<n> frame marked|unmarked|cut" once the
// last character of a frame is on the line ("cut": a marked frame sent
// without its last field, asked for with the request "cut"), with --number
// followed by the frame's number and its 32 fields (64 hex digits), and
// "<us> LE<n> command <68 hex digits>" for each command frame taken from the
// program.
const char* frameKind(const QByteArray& frame)
{
    const qsizetype at = le::pos::Synchro * le::kFieldWidth;
    bool number = false;
    const bool marked = frame.size() == le::kStampFrameLength &&
                        frame.mid(at, le::kFieldWidth).trimmed().toInt(&number) == le::kSynchroMarker && number;
    return marked ? "marked" : "unmarked";
}

// A frame changed by a request is still the frame meant when 160 of its
// characters in a row read as that frame's fields (a character gained in a
// run of blanks, stray bytes before it): then it is traced as that frame.
const char* changedFrameKind(const QByteArray& changed, const QByteArray& meant)
{
    if (changed == meant) return frameKind(meant);
    if (changed == meant.left(meant.size() - le::kFieldWidth) && !std::strcmp(frameKind(meant), "marked"))
        return "cut";
    const std::optional<le::Fields> fields = le::stampFields(meant);
    for (qsizetype at = 0; fields && at + le::kStampFrameLength <= changed.size(); ++at)
        if (le::stampFields(changed.mid(at, le::kStampFrameLength)) == fields)
            return frameKind(meant);
    return "unmarked";
}

void traceWritten(Engine& e, qsizetype written, long long us)
{
    while (written > 0 && !e.inFlight.empty()) {
        auto& front = e.inFlight.front();
        const qsizetype taken = std::min(written, front.left);
        front.left -= taken;
        written -= taken;
        if (front.left == 0) {
            // Nothing for characters lost or stray bytes.
            if (us >= 0 && front.kind && front.seq >= 0 && !front.fieldsHex.isEmpty())
                std::printf("%lld LE%d frame %s %d %s\n", us, e.number, front.kind, front.seq,
                            front.fieldsHex.constData());
            else if (us >= 0 && front.kind && front.seq >= 0)
                std::printf("%lld LE%d frame %s %d\n", us, e.number, front.kind, front.seq);
            else if (us >= 0 && front.kind)
                std::printf("%lld LE%d frame %s\n", us, e.number, front.kind);
            e.inFlight.pop_front();
        }
    }
    if (us >= 0)
        std::fflush(stdout);
}

void traceCommands(Engine& e, long long us)
{
    for (const le::Fields& c : e.model->receivedFrames())
        std::printf("%lld LE%d command %s\n", us, e.number, le::composeCommand(c).toHex().constData());
    std::fflush(stdout);
}

void logModel(Engine& e)
{
    for (const QString& line : e.model->takeLog())
        std::fprintf(stderr, "LE%d: %s\n", e.number, qPrintable(line));
}

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
    Options options;
    if (!parseOptions(argc, argv, options)) {
        usage(stderr);
        return 2;
    }

    std::vector<Engine> engines(size_t(options.count));
    for (int i = 0; i < options.count; ++i) {
        Engine& e = engines[size_t(i)];
        e.number = i + 1;
        e.gapMs = options.gapMs;
        e.model = std::make_unique<le::Model>(e.number);
        // With a gap, a frame is always due and the line decides when it goes.
        e.model->setPeriodMs(options.gapMs >= 0 ? 1 : options.periodMs);
        e.model->setStartScale(options.startScale);
        if (options.pace)
            e.feed = std::make_unique<lesim::LineFeed>(options.delivery, 19200, unsigned(e.number), options.fifoPiece);
        if (!openEngine(e))
            return 1;
    }
    for (const QString& fault : options.faults) {
        if (!applyFault(fault, engines)) {
            std::fprintf(stderr, "le-sim: bad fault %s\n", qPrintable(fault));
            usage(stderr);
            return 2;
        }
    }

    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    for (const Engine& e : engines)
        std::printf("ORVANE_COM%d=%s\n", e.number, qPrintable(e.slavePath));
    std::printf("ready\n");
    std::fflush(stdout);

    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    auto last = begin;
    // Trace stamps: microseconds on the machine's monotonic clock, which
    // other processes on the machine read alike.
    const auto traceStamp = [] {
        timespec ts{};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return (long long)ts.tv_sec * 1000000 + ts.tv_nsec / 1000;
    };
    double carryMs = 0;
    // One poll entry per LE, then stdin for requests, when it is a pipe or a
    // file rather than a terminal (a job in the background that read its
    // terminal would be stopped); left out once it is closed.
    std::vector<pollfd> fds(engines.size() + 1);
    int requestFd = isatty(STDIN_FILENO) ? -1 : STDIN_FILENO;
    QByteArray requestLine;

    while (!g_stop) {
        // Which slaves are open: a master whose slave is closed reports a
        // hang-up at once, so it is asked without waiting and left out of
        // the waiting poll below.
        for (size_t i = 0; i < engines.size(); ++i)
            fds[i] = {engines[i].master, POLLIN, 0};
        poll(fds.data(), fds.size(), 0);
        for (size_t i = 0; i < engines.size(); ++i) {
            const bool listening = !(fds[i].revents & POLLHUP);
            Engine& e = engines[i];
            if (listening != e.listening)
                std::fprintf(stderr, "LE%d: port %s\n", e.number, listening ? "opened" : "closed");
            if (listening && !e.listening && e.openAt >= 0 && e.feed) {
                e.openAtPending = true;
            } else if (listening && !e.listening && options.delayOpenMs > 0) {
                // A loaded PC holds back what reaches the port just after it opened.
                e.heldFromUs = traceStamp();
                e.heldUntilUs = e.heldFromUs + options.delayOpenMs * 1000LL;
            }
            if (listening && e.dropOnOpen) {
                e.model->dropCharacter(true);
                e.dropOnOpen = false;
            }
            e.listening = listening;
            fds[i].fd = listening ? e.master : -1;
            fds[i].revents = 0;
        }
        fds.back() = {requestFd, POLLIN, 0};

        // Paced lines wake the loop when their next characters reach the PC.
        int64_t wakeUs = -1;
        const int64_t loopUs = traceStamp();
        for (const Engine& e : engines) {
            int64_t next = e.feed && e.listening ? e.feed->nextUs(loopUs) : -1;
            if (next >= 0 && e.holding(loopUs)) next = std::max(next, e.heldUntilUs);
            if (next >= 0 && (wakeUs < 0 || next < wakeUs)) wakeUs = next;
        }
        const int64_t waitUs = wakeUs < 0 ? 5000 : std::clamp<int64_t>(wakeUs - loopUs, 0, 5000);
        const timespec wait{0, long(waitUs * 1000)};
        const int r = ppoll(fds.data(), fds.size(), &wait, nullptr);
        if (r < 0 && errno != EINTR)
            break;
        if (requestFd >= 0 && (fds.back().revents & (POLLIN | POLLHUP | POLLERR))) {
            char buf[256];
            const ssize_t n = read(requestFd, buf, sizeof buf);
            if (n > 0) {
                requestLine += QByteArray(buf, n);
                qsizetype end;
                while ((end = requestLine.indexOf('\n')) >= 0) {
                    const QByteArray line = requestLine.left(end);
                    requestLine.remove(0, end + 1);
                    if (!line.trimmed().isEmpty() && !applyRequest(line, engines))
                        std::fprintf(stderr, "le-sim: bad request %s\n", line.constData());
                }
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                requestFd = -1;   // closed: no more requests
            }
        }
        for (size_t i = 0; i < engines.size(); ++i) {
            Engine& e = engines[i];
            if (fds[i].fd < 0 || !(fds[i].revents & POLLIN))
                continue;
            char buf[4096];
            const ssize_t n = read(e.master, buf, sizeof buf);
            if (n > 0) {
                e.model->receive(QByteArray(buf, n));
                if (options.trace)
                    traceCommands(e, traceStamp());
                e.model->clearReceived();
            }
        }

        const auto now = Clock::now();
        carryMs += std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        const int elapsed = int(carryMs);
        carryMs -= elapsed;

        for (Engine& e : engines) {
            e.model->tick(elapsed);
            const int64_t nowUs = traceStamp();
            const qsizetype waiting = e.feed ? e.feed->pending() : e.out.size();
            // With a gap, the frame is taken a little before its place on the
            // line, so that a late turn of this loop does not widen the gap.
            const bool due = e.gapMs < 0 || nowUs >= e.nextStartUs - 5000;
            if (std::optional<QByteArray> frame = due ? e.model->nextFrame() : std::nullopt) {
                // A line still busy with a whole earlier frame (the program
                // does not read) skips this one, as the controller's UART would.
                if (waiting < le::kStampFrameLength) {
                    *frame = withFaultFields(e, *frame);
                    const int seq = options.number ? e.numbered++ & 0xFFFF : -1;
                    QByteArray fieldsHex;
                    if (options.number) {
                        *frame = le::numberFrame(*frame, e.number, seq);
                        if (const std::optional<le::Fields> f = le::stampFields(*frame)) {
                            QByteArray bytes;
                            for (int v : *f) bytes += char(uint8_t(v));
                            fieldsHex = bytes.toHex();
                        }
                    }
                    if (options.zeros)
                        frame->replace(' ', '0');
                    if (options.left)
                        *frame = lesim::leftAligned(*frame);
                    const QByteArray sent = *frame;
                    *frame = e.faults.apply(*frame, unsigned(e.number));
                    const int strays = e.faults.strays();
                    const char* kind = changedFrameKind(*frame, sent);
                    if (e.feed) {
                        const int64_t at = std::max(nowUs, e.nextStartUs);
                        const int64_t startUs = std::max(at, e.feed->freeUs());
                        e.feed->queue(*frame, at);
                        if (e.gapMs >= 0)
                            e.nextStartUs = e.feed->freeUs() + e.gapMs * 1000LL;
                        if (e.openAtPending) {
                            e.openAtPending = false;
                            e.dropUntilUs = startUs + int64_t(e.openAt * e.feed->charUs());
                            e.heldFromUs = e.dropUntilUs;
                            e.heldUntilUs = e.dropUntilUs + options.delayOpenMs * 1000LL;
                        }
                        if (const lesim::LineFaults::Delay d = e.faults.delay(); d.ms > 0) {
                            e.heldFromUs = startUs + int64_t(d.at * e.feed->charUs());
                            e.heldUntilUs = e.heldFromUs + d.ms * 1000LL;
                        }
                    } else {
                        e.out += *frame;
                    }
                    if (strays > 0)
                        e.inFlight.push_back({strays, nullptr, -1, {}});
                    e.inFlight.push_back({frame->size() - strays, kind, seq, fieldsHex});
                }
            }
            logModel(e);

            if (!e.listening) {
                if (options.runOn && e.feed) {
                    // The line runs on: what reaches the closed port is lost.
                    traceWritten(e, e.feed->take(nowUs).size(), -1);
                    continue;
                }
                e.out.clear();
                if (e.feed) e.feed->clear();
                e.inFlight.clear();
                continue;
            }
            // Before the point where an opening takes effect, the port is
            // not listening yet.
            if (e.feed && e.openAtPending) {
                traceWritten(e, e.feed->drop(nowUs), -1);
                continue;
            }
            if (e.feed && e.dropUntilUs >= 0) {
                traceWritten(e, e.feed->drop(std::min(nowUs, e.dropUntilUs - 1)), -1);
                if (nowUs < e.dropUntilUs) continue;
                e.dropUntilUs = -1;
            }
            // Characters held back reach the PC all at once when the hold ends.
            if (e.feed && e.holding(nowUs))
                continue;
            // Unpaced, what the line does not take now waits; paced, it is
            // lost as on a line whose receiver overflows.
            const QByteArray chunk = e.feed ? e.feed->take(nowUs) : e.out;
            if (chunk.isEmpty())
                continue;
            const ssize_t written = write(e.master, chunk.constData(), size_t(chunk.size()));
            if (written > 0) {
                if (!e.feed)
                    e.out.remove(0, written);
                if (options.trace)
                    traceWritten(e, written, traceStamp());
            }
            // Paced, what the full line did not take is lost: a frame that
            // lost characters so is not traced, and those after it are
            // traced at their own ends.
            if (e.feed && written < chunk.size())
                traceWritten(e, chunk.size() - std::max<ssize_t>(written, 0), -1);
        }
    }

    for (Engine& e : engines)
        close(e.master);
    return 0;
}
