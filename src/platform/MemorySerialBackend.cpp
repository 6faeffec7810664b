/*
 * In-memory serial lines: a MemoryPortHub holds one Line per port number, created on first
 * mention, and a MemorySerialBackend claims a Line as owner when it opens it. inject appends to
 * the owner's pending bytes and calls onReadyRead, unless the PC is held up or the bytes are below
 * the owner's wake threshold; in that case they are counted as unseen until holdUp(false),
 * setWakeThreshold or look releases them. The hub and its backends track each other, so whichever
 * is destroyed first detaches cleanly.
 */
#include "platform/MemorySerialBackend.h"
#include "platform/TimeSource.h"

namespace plat {

MemoryPortHub::MemoryPortHub(TimeSource& ts) : ts_(ts) {}

MemoryPortHub::~MemoryPortHub()
{
    // A backend that outlives the hub sees a null hub_ and behaves as if it has no device.
    for (MemorySerialBackend* b : backends_) b->hub_ = nullptr;
}

bool MemoryPortHub::inject(int port, const QByteArray& bytes)
{
    Line& l = line(port);
    if (!l.owner) return false;
    l.pending += bytes;
    // Example: with a wake threshold of 4, injecting 2 bytes leaves pending at 2 and unseen at 2
    // with no event; injecting 2 more makes pending 4, which is not held, so unseen is cleared and
    // onReadyRead fires once.
    if (l.owner->holdsBack(l)) {
        l.unseen += bytes.size();
        return true;
    }
    l.unseen = 0;
    // An empty injection raises no event.
    if (!bytes.isEmpty() && l.owner->onReadyRead) l.owner->onReadyRead();
    return true;
}

void MemoryPortHub::holdUp(bool held)
{
    heldUp_ = held;
    if (held) return;
    for (auto& [port, l] : lines_)
        if (l.unseen > 0 && l.owner && !l.owner->holdsBack(l)) l.owner->release();
}

QByteArray MemoryPortHub::takeWritten(int port)
{
    QByteArray out;
    // The swap leaves the line's written buffer empty for the next take.
    std::swap(out, line(port).written);
    return out;
}

const std::vector<MemoryPortHub::Frame>& MemoryPortHub::frames(int port) { return line(port).frames; }

void MemoryPortHub::failOpen(int port, bool fail, const QString& reason)
{
    line(port).failOpen = fail;
    line(port).failReason = reason;
}
void MemoryPortHub::refuseWrite(int port, bool refuse) { line(port).refuseWrite = refuse; }

void MemoryPortHub::raiseError(int port, int commEvent)
{
    Line& l = line(port);
    if (l.owner && l.owner->onError) l.owner->onError(commEvent);
}

void MemoryPortHub::unplug(int port)
{
    Line& l = line(port);
    // The owner gets no onError; its isOpen() turns false because it is no longer the line's
    // owner.
    l.owner = nullptr;
    l.pending.clear();
    l.unseen = 0;
}

bool MemoryPortHub::isOpen(int port) const
{
    auto it = lines_.find(port);
    return it != lines_.end() && it->second.owner;
}

int MemoryPortHub::openCount(int port) const
{
    auto it = lines_.find(port);
    return it == lines_.end() ? 0 : it->second.openCount;
}

MemoryPortHub::LineConfig MemoryPortHub::lineConfig(int port) const
{
    auto it = lines_.find(port);
    return it == lines_.end() ? LineConfig{} : it->second.config;
}

// ------------------------------------------------------------------ backend

MemorySerialBackend::MemorySerialBackend(MemoryPortHub& hub, int port) : hub_(&hub), port_(port)
{
    hub_->backends_.insert(this);
}

MemorySerialBackend::~MemorySerialBackend()
{
    if (!hub_) return;
    close();
    hub_->backends_.erase(this);
}

MemoryPortHub::Line* MemorySerialBackend::line() const
{
    return hub_ ? &hub_->line(port_) : nullptr;
}

bool MemorySerialBackend::open()
{
    MemoryPortHub::Line* l = line();
    if (!l) {
        failure_ = QStringLiteral("No such device");
        return false;
    }
    // A scripted open failure takes precedence over the busy reason.
    if (l->failOpen || l->owner) {
        failure_ = l->failOpen ? l->failReason : QStringLiteral("Device or resource busy");
        return false;
    }
    failure_.clear();
    l->owner = this;
    l->pending.clear();
    l->unseen = 0;
    // Only successful opens are counted.
    ++l->openCount;
    return true;
}

QString MemorySerialBackend::device() const { return QStringLiteral("memory line %1").arg(port_); }

void MemorySerialBackend::close()
{
    MemoryPortHub::Line* l = line();
    if (l && l->owner == this) {
        l->owner = nullptr;
        l->pending.clear();
        l->unseen = 0;
    }
}

bool MemorySerialBackend::isOpen() const
{
    MemoryPortHub::Line* l = line();
    return l && l->owner == this;
}

qint64 MemorySerialBackend::bytesAvailable() const
{
    return isOpen() ? line()->pending.size() : 0;
}

qint64 MemorySerialBackend::bytesHeld() const
{
    // These are the bytes the owner has been told of: with 5 pending and 3 unseen, 2.
    return isOpen() ? line()->pending.size() - line()->unseen : 0;
}

QByteArray MemorySerialBackend::read(qint64 max)
{
    if (!isOpen() || max <= 0) return {};
    MemoryPortHub::Line* l = line();
    QByteArray out = l->pending.left(max);
    l->pending.remove(0, out.size());
    // A read may consume unseen bytes as well; the clamp keeps unseen no larger than pending.
    l->unseen = std::min<qint64>(l->unseen, l->pending.size());
    return out;
}

bool MemorySerialBackend::holdsBack(const MemoryPortHub::Line& l) const
{
    // A threshold of 1 never holds bytes back by count.
    return hub_->heldUp_ || (wakeThreshold_ > 1 && l.pending.size() < wakeThreshold_);
}

void MemorySerialBackend::release()
{
    MemoryPortHub::Line* l = line();
    if (!l || l->unseen == 0) return;
    l->unseen = 0;
    if (onReadyRead) onReadyRead();
}

void MemorySerialBackend::setWakeThreshold(int chars)
{
    // Raising the threshold releases nothing; lowering it to at or below what is pending releases
    // the unseen bytes at once.
    wakeThreshold_ = std::max(1, chars);
    if (isOpen() && !holdsBack(*line())) release();
}

bool MemorySerialBackend::watchingEvery() const
{
    return !isOpen() || (wakeThreshold_ == 1 && line()->unseen == 0);
}

void MemorySerialBackend::look()
{
    if (isOpen() && !hub_->heldUp_) release();
}

bool MemorySerialBackend::write(const QByteArray& data)
{
    if (!isOpen()) return false;
    MemoryPortHub::Line* l = line();
    if (l->refuseWrite) return false;
    l->written += data;
    // Each frame is stamped with the hub's TimeSource time at the write.
    l->frames.push_back({hub_->ts_.nowMs(), data});
    return true;
}

bool MemorySerialBackend::configure(int baud, char parity, int dataBits, int stopBits, bool xonXoff, bool rts,
                                    bool rtsCts)
{
    if (!isOpen()) return false;
    line()->config = {baud, parity, dataBits, stopBits, xonXoff, rts, rtsCts};
    return true;
}

} // namespace plat
