#include "link/Line.h"

#include "platform/CommPort.h"

namespace orv {

void Line::follow(plat::CommPort& port)
{
    if (opening_ == port.openings()) return;
    opening_ = port.openings();
    reader_.opened(port.charUs());
}

void Line::setPort(plat::CommPort& port) const
{
    const int wanted = reader_.wanted();
    if (port.rThreshold() != wanted) port.setRThreshold(wanted);
    if (port.inputLen() != wanted) port.setInputLen(wanted);
    // Told just after the silence that counts, rounded up to the port's
    // milliseconds.
    const int quietMs = (reader_.quietUs() + 999) / 1000 + 1;
    if (port.quietWatch() != quietMs) port.setQuietWatch(quietMs);
    // In step back to back, the line may hold the block's characters back
    // until it is whole.
    if (port.holdBack() != reader_.holdsBack()) port.setHoldBack(reader_.holdsBack());
}

FrameReader::Taken Line::received(plat::CommPort& port)
{
    follow(port);
    const QByteArray chars = port.input();
    arrivals_.clear();
    for (const plat::CommPort::Arrival& a : port.inputArrivals())
        arrivals_.push_back({a.offset, a.count, a.us, a.heldBack});
    FrameReader::Taken taken = reader_.take(chars, arrivals_);
    setPort(port);
    return taken;
}

const StampFrame* Line::answerableHeld(const plat::CommPort& port) const
{
    const StampFrame* held = reader_.answerableHeld();
    if (held && reader_.offeredForQuietAfter() && port.inBufferCount() > 0) return nullptr;
    return held;
}

bool Line::heldCharactersDue(plat::CommPort& port) const
{
    const int late = FrameReader::lateHandOverUs();
    if (port.quietForUs() >= late) return true;
    port.setQuietWatch((late + 999) / 1000 + 1);
    return false;
}

FrameReader::Taken Line::quiet(plat::CommPort& port)
{
    // Characters the port holds still belong to what the line brought last.
    if (opening_ != port.openings() || port.seenWaiting() > 0) return {};
    FrameReader::Taken taken = reader_.lineQuiet(port.quietForUs());
    setPort(port);
    return taken;
}

} // namespace orv
