// FrameReader: the states, what is handed out and released, the search,
// and the rules on read-backs and frames a field short of their end.
#include "link/FrameReaderRules.h"

#include <utility>

namespace orv {

using namespace reader;

void FrameReader::opened(int charUs)
{
    // A stretch that has said `uncertain` stays told across reopenings.
    // The device on the line stays: its pauses inside a frame, as learnt,
    // still tell its gaps.
    const bool told = uncertainTold_;
    LineTiming timing = std::move(timing_);
    const bool marked = markedSeen_;
    // A read request outstanding still is: its read-back comes after
    // anything the reopened port reads.
    const int64_t readAsked = readAskedUs_;
    // A slip not told yet is told when the place is found again, wherever
    // that is: positions start again, so it cannot be held against the old
    // place (lostAt -1).
    const bool slip = searching() && searching()->slipPending;
    *this = FrameReader();
    std::get<Searching>(state_).slipPending = slip;
    markedSeen_ = marked;
    readAskedUs_ = readAsked;
    uncertainTold_ = told;
    timing_ = std::move(timing);
    timing_.opened(charUs);
}

bool FrameReader::fieldShort() const
{
    return held_[fld::Cooling] == SynchroMarker && content_.held123(fld::Cooling) < Held31Learnt;
}

bool FrameReader::unlikeLine() const
{
    for (int i = 0; i < FieldCount; ++i)
        if (i != fld::Synchro && content_.held123(i) >= Held123Learnt && held_.fields[size_t(i)] != SynchroMarker)
            return true;
    return false;
}

bool FrameReader::lastFieldMayFollow() const
{
    const int64_t next = bound_ + L;
    return endsOnlyBySilence() && fieldShort() && counts(gapAt(next)) && gapAt(next) < LateHandOverUs;
}

bool FrameReader::offeredOnceRunOn() const
{
    return heldFor(Why::End) && counts(gapAt(bound_)) &&
           held_[fld::Cooling] == SynchroMarker;
}

bool FrameReader::coolingAsSent() const
{
    // 123 in field 31, now or in the last frame, may be a marker read a
    // field early or the marker's source: never taken for the LE's own.
    if (!handedOutSinceOpening_ || held_[fld::Cooling] == SynchroMarker || content_.held123(fld::Cooling) > 0)
        return false;
    for (int i = 0; i < fld::Synchro; ++i)
        if (content_.held123(i) > 0 || held_[i] == SynchroMarker) return false;
    return true;
}

bool FrameReader::ranOnPast(int64_t pos) const
{
    return end() > pos + StampFieldWidth && !counts(gapAt(pos)) && !counts(gapInside(pos, pos + StampFieldWidth + 1));
}

void FrameReader::readAsked(int64_t us)
{
    // Characters read so far came before the request reached the LE.
    readAskedUs_ = us;
    readFrom_ = end();
}

bool FrameReader::readBackDue(int64_t k) const
{
    return readAskedUs_ >= 0 && k >= readFrom_ && timing_.lastUs() - readAskedUs_ <= ReadBackWithinUs;
}

std::optional<StampFrame> FrameReader::sentFrameAt(int64_t k) const
{
    std::optional<StampFrame> f = frameAt(k);
    if (f && f->kind == FrameKind::ParamReadBack && !readBackDue(k)) return std::nullopt;
    return f;
}

void FrameReader::dropBefore(int64_t pos)
{
    pos = std::min(pos, end());
    if (pos <= firstKept()) return;
    content_.dropBefore(pos);
    // The silences of a frame's length before the characters kept still
    // weigh a block placed at their start.
    timing_.dropBefore(pos, L);
}

FrameReader::Taken FrameReader::take(const QByteArray& chars, const std::vector<Arrival>& arrivals)
{
    const int64_t base = content_.append(chars);
    Taken out;
    for (const Arrival& a : arrivals)
        if (const int64_t pause = timing_.arrived(base + a.offset, a.count, a.us, a.heldBack))
            pauseAmongHeld(base + a.offset + std::max(1, a.count), pause);
    // A gap inside a block is weighed once a piece after it has shown
    // whether the line made it (see settle); a loaded PC makes up pauses
    // longer than any device's.
    placeSpans();
    if (!settling())
        while (step(out)) {
        }
    else if (awaiting() && whole(bound_))
        // The block at the place is whole and waits for a piece to weigh a
        // silence inside it: what it reads as, for its answer meanwhile.
        held_ = sentFrameAt(bound_).value_or(StampFrame{});
    if (searching()) dropBefore(end() - SearchSpan);
    return out;
}

FrameReader::Taken FrameReader::lineQuiet(int64_t silence)
{
    Taken out;
    if (timing_.lastUs() < 0 || content_.empty()) return out;
    silence = timing_.quiet(end(), silence);
    // The line fell silent, longer than the PC holds characters back,
    // inside the block that comes next in step: the LE's frames no longer
    // begin at the place (characters gained or lost, a frame cut short).
    // The next frame, after the silence, places the line again; the slip is
    // pending from now on, and so told even where the port is reopened
    // before that frame.
    if (partOfNextBlock() && silence >= LateHandOverUs)
        lose(out, false);
    else
        while (step(out)) {
        }
    return out;
}

bool FrameReader::settling() const
{
    const int64_t settleAt = timing_.unsettledAt();
    if (settleAt < 0 || searching()) return false;
    // Inside the block to decide, or the one after the held block: a gap
    // at a boundary ends a frame whoever made it.
    const int64_t to = bound_ + (held() ? 2 * L : L);
    return settleAt > bound_ && settleAt < to && settleAt != bound_ + L;
}

int FrameReader::wanted() const
{
    // The piece after a gap that is not settled yet (its own piece may run
    // on in the port).
    if (settling())
        return int(std::clamp<int64_t>(std::max(end(), timing_.unsettledPieceEnd()) + 1 - end(), 1, 2 * L));
    // The blocks where the silence inside a timer piece may lie.
    if (!timing_.spans().empty() && !whole(timing_.spans().front().end))
        return int(std::clamp<int64_t>(timing_.spans().front().end + L - end(), 1, 2 * L));
    int64_t need = end() + L;
    if (awaiting()) {
        need = bound_ + L;
    } else if (const Held* h = held()) {
        need = h->why == Why::Gap ? std::max(h->gapAt + L, bound_ + L) : bound_ + 2 * L;
        // Still held with the next block whole: a pause inside that block
        // waits for the block at the pause, a read-back for the block after
        // it. Asking for more would leave the held frame, and the one after
        // it, a whole frame late.
        if (h->why != Why::Gap && end() >= bound_ + 2 * L) {
            int64_t pause = -1;
            need = bound_ + 3 * L;
            if (brokenAt(bound_ + L, &pause) && pause >= 0 && !keepsPlace(bound_ + L)) need = pause + L;
            // The block one field on, where a frame with a field sent twice
            // ended.
            if (lastFieldMayFollow()) need = std::min(need, bound_ + 2 * L + StampFieldWidth);
        } else if (offeredOnceRunOn() && answeredAt_ != bound_ && end() <= bound_ + L + StampFieldWidth) {
            // The characters that show whether the line runs on past it.
            need = bound_ + L + StampFieldWidth + 1;
        }
    } else {
        // Searching: the frame begun after the latest gap, once it is whole,
        // or the one that would follow the latest marked frame.
        for (auto g = gaps().rbegin(); g != gaps().rend(); ++g)
            if (counts(g->second) && g->first + L > end()) {
                need = g->first + L;
                break;
            }
        // The next block at that place (its frame and the next one whole
        // have not placed it yet, so a single character cannot either).
        if (need == end() + L)
            for (int64_t k = end() - L; k >= firstKept(); --k)
                if (plausibleAt(k)) {
                    need = k + ((end() - k) / L + 1) * L;
                    break;
                }
    }
    return int(std::clamp<int64_t>(need - end(), 1, 2 * L));
}

bool FrameReader::step(Taken& out)
{
    if (searching()) return search(out);
    if (awaiting()) return decideBlock(out);
    return decideHeld(out);
}

void FrameReader::handOut(Taken& out, int64_t k, const StampFrame& f)
{
    out.frames.push_back(f);
    if (f.marker) markedSeen_ = true;
    // The read request has its answer.
    if (f.kind == FrameKind::ParamReadBack) readAskedUs_ = -1;
    out.answerable = f.marker;
    if (k == answeredAt_) out.answeredHeld = int(out.frames.size()) - 1;
    uncertainTold_ = false;
    handedOutSinceOpening_ = true;
    content_.learn(k, f);
    timing_.frameHandedOut(k, L);
    backToBack_ = counts(gapAt(k)) ? 0 : std::min(backToBack_ + 1, BackToBackLearnt);
    seamless_ = gapAt(k) > 0 ? 0 : std::min(seamless_ + 1, BackToBackLearnt);
    // The block that held the last characters of a pause among held ones
    // kept the place.
    if (k + L >= pauseUnplacedTo_) pauseUnplacedTo_ = -1;
}

void FrameReader::pauseAmongHeld(int64_t to, int64_t pauseUs)
{
    // A pause among characters the port held back, no longer than a
    // device's pause (the PC's late read, mostly): in step it tells nothing
    // that the blocks those characters lie in do not, since a block at the
    // place that reads as a marked frame in range keeps it whatever such
    // pause lies inside. The port goes on holding back; should one of those
    // blocks fail to keep the place, the pause may have been where the
    // line's frames begin now, and every piece is seen again (lose). After
    // a longer pause, where a slip may follow that its timing would place,
    // and while searching, the line is no longer known to run without a
    // pause.
    if (inStep() && pauseUs <= DevicePauseUs) {
        pauseUnplacedTo_ = std::max(pauseUnplacedTo_, to);
        return;
    }
    seamless_ = 0;
}

void FrameReader::release(Taken& out, bool give)
{
    if (give) handOut(out, bound_, held_);
    bound_ += L;
    state_ = Awaiting{};
    dropBefore(bound_ - L);
}

void FrameReader::lock(int64_t k, Taken& out)
{
    // Placed again where it was lost, a whole number of frames on, the line
    // did not slip: a frame or more was lost in one piece.
    const Searching& s = std::get<Searching>(state_);
    if (s.slipPending && (s.lostAt < 0 || (k - s.lostAt) % L != 0)) out.lostStep = true;
    placedSinceOpening_ = true;
    state_ = Awaiting{};
    bound_ = k;
    dropBefore(k - L);
}

void FrameReader::lose(Taken& out, bool uncertain)
{
    // The block that failed is not placed again, and the slip is told once
    // the place is found again.
    if (inStep()) state_ = Searching{.notBefore = bound_ + 1, .slipPending = true, .lostAt = bound_};
    if (pauseUnplacedTo_ >= 0) {
        seamless_ = 0;
        pauseUnplacedTo_ = -1;
    }
    out.answerable = false;
    if (uncertain && !uncertainTold_) out.uncertain = true;
    if (uncertain) uncertainTold_ = true;
}

bool FrameReader::search(Taken& out)
{
    out.answerable = false;
    // Marked frames twice running at one place, and no other place where a
    // marked frame in range lies: the content alone places the boundary,
    // whatever pauses the device put inside the blocks (a gap there is
    // weighed once in step). The first of the two is taken in only on a
    // line that showed no silence that counts (lockOnSecond); where the
    // line was first placed since the opening and silences frame a marked
    // frame, they place it, so that the first frame is taken in and the
    // second can be answered at its tick.
    bool alone = false;
    int64_t k = twiceRunning(false, &alone);
    if (k >= 0 && alone) {
        const int64_t framed = !placedSinceOpening_ && !searching()->slipPending && counts(gapInside(firstKept(), k + L))
                                   ? framedBlock()
                                   : -1;
        if (framed >= 0)
            lock(framed, out);
        else
            lockOnSecond(k, out);
        return true;
    }
    if (const int64_t framed = framedBlock(); framed >= 0) {
        lock(framed, out);
        return true;
    }

    // Else two marked frames running that no gap breaks, at a place no
    // other fits as well.
    k = twiceRunning(true, &alone);
    if (k < 0) return false;
    if (!alone) {
        lose(out, true);
        return false;
    }
    lockOnSecond(k, out);
    return true;
}

int64_t FrameReader::framedBlock() const
{
    // A block with a silence before and after it and none inside, the
    // latest first; or the first block since the opening, ended by a silence
    // (the silence seen at the opening says nothing by itself).
    for (auto g = gaps().rbegin(); g != gaps().rend(); ++g) {
        if (!counts(g->second)) continue;
        const int64_t k = g->first - L;
        if (!whole(k) || k < searching()->notBefore) continue;
        if (gapInside(k, k + L) >= std::min(g->second, k == 0 ? g->second : gapAt(k)) - std::max(2000, 3 * charUs()))
            continue;
        // A marked frame out of range places nothing where a marked frame in
        // range lies beside it, whatever the gaps say.
        if (!markedInRangeAt(k) && rivalOf(k, k - L, end(), false) >= 0) continue;
        // A device's pauses (a USB adapter's latency timer) can frame a
        // block a few characters or fields off: the gaps place only a
        // marked frame.
        const std::optional<StampFrame> f = frameAt(k);
        if (!f || (!f->marker && carriesMarker()) || lastFieldBefore(k) || fieldEarlier(k)) continue;
        // A silence the PC made (the characters after it came all at once)
        // with another that counts less than a frame before it: either may
        // be where the LE's frame began.
        if (!markedInRangeAt(k) && pileAfter(k) && counts(gapInside(k - L, k))) continue;
        if (k == 0 && !counts(gapAt(k))) {
            // The opening fell anywhere in a frame, and a USB adapter's or
            // the PC's pause right after the first 160 characters frames
            // that block wherever it lies: only a marked frame begins there,
            // and not on a line where two places have fitted as well (one
            // block cannot tell them apart).
            if (!f->marker || uncertainTold_ || rivalOf(k, firstKept(), end()) >= 0) continue;
        } else if (!counts(gapAt(k))) {
            continue;
        }
        return k;
    }
    return -1;
}

void FrameReader::lockOnSecond(int64_t k, Taken& out)
{
    // The first of the two frames ends where the second, a marked frame in
    // range at the place, begins: what takes a frame in in step. Taken in,
    // it is the frame before the second, which can then be answered at its
    // tick. Only where the line is placed for the first time since the
    // port opened, no slip pending from before, and has shown no silence
    // that counts since, to the second frame's end: after a slip the fault
    // may lie in that first block, and a silence is where a frame may have
    // begun (a frame sent with a field twice, read from its second field,
    // reads as marked too). A line with gaps is placed by them.
    const bool takeFirst =
        !placedSinceOpening_ && !searching()->slipPending && !counts(gapInside(firstKept(), k + L));
    const std::optional<StampFrame> first = takeFirst ? sentFrameAt(k - L) : std::nullopt;
    if (!first) {
        lock(k, out);
        return;
    }
    // Placed at the first, held, and let go as the second shows its end.
    lock(k - L, out);
    held_ = *first;
    state_ = Held{Why::End};
    release(out, true);
}

bool FrameReader::keepsPlace(int64_t k) const
{
    return inStep() && backToBack_ >= BackToBackLearnt && !counts(gapAt(k)) && gapInside(k, k + L) <= DevicePauseUs &&
           markedInRangeAt(k);
}

const StampFrame* FrameReader::answerableHeld() const
{
    // The block at the place waits: held until its end shows, or whole and
    // waiting for a piece to weigh a silence inside it (settling).
    const bool waits = held() || (awaiting() && settling() && whole(bound_));
    if (!waits || answeredAt_ == bound_ || heldFor(Why::Bad)) return nullptr;
    if (!held_.marker || held_.kind != FrameKind::Status || !markedInRangeAt(bound_)) return nullptr;
    // A silence inside it that counts may be where a frame cut short ended,
    // unless the block keeps the place or every such silence was the PC's.
    if (heldFor(Why::Gap) || counts(gapInside(bound_, bound_ + L)))
        return keepsPlace(bound_) || onlyThePCsSilencesInside() ? &held_ : nullptr;
    // On a line with gaps the held block's end is due a gap right after
    // it, which shows soon after the block (the frame is then answered at
    // the next tick). One that reads 123 in field 31 too may be a frame
    // with a field sent twice before its marker, its last field still to
    // come before that gap: it is offered only once the line has run on
    // past it with no gap (the LE's frames come back to back now, and no
    // gap will show the end).
    if (offeredOnceRunOn() && !ranOnPast(bound_ + L)) return nullptr;
    return &held_;
}

bool FrameReader::offeredForQuietAfter() const
{
    // Characters after the block came after a silence that counts
    // (mayLieAtEnd), or the port's quiet watch saw one right after it: the
    // line showed its pause there already, and what the port holds now came
    // after it.
    if (end() > bound_ + L || counts(gapAt(bound_ + L))) return false;
    for (auto it = gapFrom(bound_ + 1); it != gaps().end() && it->first < bound_ + L; ++it)
        if (counts(it->second) && !pileAfter(it->first) && mayLieAtEnd(it->first)) return true;
    return false;
}

bool FrameReader::onlyThePCsSilencesInside() const
{
    // One reading 123 in field 31 may be a frame with a field sent twice,
    // read a field short of its end (fieldShort): its answer waits.
    if (!counts(gapAt(bound_)) || fieldShort()) return false;
    bool any = false;
    for (auto it = gapFrom(bound_ + 1); it != gaps().end() && it->first < bound_ + L; ++it) {
        if (!counts(it->second)) continue;
        if (!pileAfter(it->first) && !mayLieAtEnd(it->first)) return false;
        any = true;
    }
    return any;
}

} // namespace orv
