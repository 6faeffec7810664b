#pragma once
// An LE played by the test itself, on the test's own event loop, on a
// pseudo-terminal: while the program has its port open it sends a marked
// idle status frame every period and takes the command frames it was sent,
// noting each one. It never sends a parameter read-back. Its line can be
// pulled (the far side closed) and a new one put in.

#include "model/Frames.h"
#include "platform/CommPort.h"
#include "support/FakeLE.h"
#include "support/Pty.h"

#include <QTimer>
#include <memory>
#include <vector>

namespace e2e {

class InThreadLE {
public:
    // Plays on `line` (a new pseudo-terminal by default) while `port`, the
    // program's port for this LE, is open.
    InThreadLE(const plat::CommPort& port, int periodMs,
               std::unique_ptr<testsupport::Pty> line = std::make_unique<testsupport::Pty>())
        : port_(port), line_(std::move(line))
    {
        timer_.setInterval(periodMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
        timer_.start();
    }
    bool ok() const { return line_ && line_->ok(); }
    QString device() const { return line_ ? line_->slavePath() : QString(); }
    void plug(std::unique_ptr<testsupport::Pty> line) { line_ = std::move(line); }
    // Closes the far side: the program's port finds its line gone.
    void unplug()
    {
        if (line_) line_->closeFar();
        line_.reset();
    }

    // The command frames taken so far, in order (34 bytes each).
    const std::vector<QByteArray>& taken() const { return taken_; }
    int readRequests() const
    {
        int n = 0;
        for (const QByteArray& c : taken_) n += uint8_t(c[le::pos::Bank]) == le::BankReadParam;
        return n;
    }
    // Command frames that end as one does (CR LF).
    int answers() const
    {
        int n = 0;
        for (const QByteArray& c : taken_) n += c.mid(32, 2) == "\r\n";
        return n;
    }

private:
    void beat()
    {
        if (!line_ || !port_.portOpen()) return;
        for (QByteArray in = line_->read(4096); !in.isEmpty(); in = line_->read(4096)) pending_ += in;
        while (pending_.size() >= 34) {
            taken_.push_back(pending_.left(34));
            pending_.remove(0, 34);
        }
        line_->write(le::composeFrame(FakeLE::statusFields()));
    }

    const plat::CommPort& port_;
    QTimer timer_;
    std::unique_ptr<testsupport::Pty> line_;
    QByteArray pending_;
    std::vector<QByteArray> taken_;
};

} // namespace e2e
