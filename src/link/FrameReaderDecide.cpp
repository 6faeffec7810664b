// FrameReader: deciding the block at the boundary in step, and the block
// held until what follows it shows its end.
#include "link/FrameReaderRules.h"

namespace orv {

using namespace reader;

bool FrameReader::decideBlock(Taken& out)
{
    const int64_t b = bound_;
    if (!whole(b)) return false;
    int64_t gapAt = -1;
    // On a line with gaps, any gap inside that counts may be where the LE's
    // frame ended, however long the one at its start (a loaded PC can make
    // that one longer). Back to back, a marked frame in range at the place
    // keeps it (keepsPlace): the silence is weighed only if its end fails
    // to show.
    if ((brokenAt(b, &gapAt) || (counts(this->gapAt(b)) && counts(gapInside(b, b + L, &gapAt)))) &&
        !keepsPlace(b)) {
        // A gap inside the block: the block at that gap tells whether the
        // line slipped there. Nothing is decided yet, so the LE's last frame
        // stays what the link knows of it (a port test meanwhile must not
        // take a line in step for one whose LE sent no marked frame).
        state_ = Held{Why::Gap, gapAt};
        // What it reads as, for its answer at the tick meanwhile.
        held_ = sentFrameAt(b).value_or(StampFrame{});
        return true;
    }
    const bool framed = framedAt(b);
    // A block that reads as a read-back no read asked for is weighed as a
    // block that does not read.
    const std::optional<StampFrame> f = sentFrameAt(b);
    if (!f) {
        out.answerable = false;
        if (framed) {
            // A gap before it and none inside: the LE sent it so.
            out.badFrame = true;
            bound_ += L;
            dropBefore(bound_ - L);
            return true;
        }
        state_ = Held{Why::Bad};
        return true;
    }
    held_ = *f;
    // Another place where marked frames fit too costs the place in step
    // nothing: a value at the marker's number makes such places on a line
    // that never slipped. The block waits for its end to show as any does.
    state_ = Held{Why::End};
    return true;
}

int64_t FrameReader::slipInside() const
{
    int64_t at = -1;
    int longest = 0;
    for (auto it = gapFrom(bound_ + 1); it != gaps().end() && it->first < bound_ + L; ++it)
        if (counts(it->second) && it->second > longest && plausibleAt(it->first)) {
            at = it->first;
            longest = it->second;
        }
    return at;
}

void FrameReader::failHeld(Taken& out)
{
    const int64_t at = slipInside();
    lose(out, false);
    if (at >= 0) lock(at, out);
}

bool FrameReader::decideHeld(Taken& out)
{
    const int64_t b = bound_;
    const int64_t next = b + L;
    Held& h = std::get<Held>(state_);
    switch (h.why) {
    case Why::Gap: {
        // The silences inside turned out to lie elsewhere (after characters
        // the device held back): the block is decided again.
        if (!counts(gapInside(b, next))) {
            state_ = Awaiting{};
            return true;
        }
        // Every silence inside that counts is weighed, once the block at the
        // latest of them is whole.
        const auto first = gapFrom(b + 1);
        auto last = first;
        for (auto it = first; it != gaps().end() && it->first < next; ++it)
            if (counts(it->second)) last = it;
        h.gapAt = last->first;
        if (!whole(h.gapAt) && !silenceAfterOutlasts()) return false;
        // A gap is evidence, not proof (a loaded PC hands characters over
        // late): the line slipped there only when a marked frame in range
        // begins at the gap (the longest such gap first). With any values in
        // the fields, a block read a few fields off is a frame too, but
        // rarely a marked one.
        const int64_t slipAt = slipInside();
        if (slipAt >= 0) {
            // A frame begins at the gap: the block was none.
            lose(out, false);
            lock(slipAt, out);
            return true;
        }
        bool markedOutOfRange = false;
        for (auto it = first; it != gaps().end() && it->first < next; ++it)
            if (counts(it->second) && markedAt(it->first) && !betterPaddedNear(it->first)) markedOutOfRange = true;
        // A marked frame out of range there: nothing tells which is the
        // line's place.
        if (markedOutOfRange) {
            lose(out, false);
            return true;
        }
        // The PC handed characters over late, or the device paused: the
        // block stands or falls on its own, by its content. A block that is
        // no marked frame in range, with a frame the LE sends beginning at a
        // silence inside it, is where the line slipped (a frame sent with
        // fields lost, the next one begun at the silence).
        const std::optional<StampFrame> f = sentFrameAt(b);
        if (f && !markedInRangeAt(b) && frameAtSilenceInside(b)) {
            lose(out, false);
            return true;
        }
        if (f) held_ = *f;
        state_ = Held{f ? Why::End : Why::Bad};
        return true;
    }
    case Why::Bad: {
        // A marked block after it shows a bad frame; one with its status
        // fields out of range only where it does not lie across the line's
        // gap (the LE's frame may have ended at a silence inside the held
        // block, and a block a field off read as marked).
        const bool nextMarked = whole(next) && frameAt(next) && frameAt(next)->marker &&
                                (markedInRangeAt(next) || !nextAcrossGap(b));
        if (framedAt(next) || nextMarked) {
            out.badFrame = true;
            out.answerable = false;
            release(out, false);
            return true;
        }
        if (!whole(next)) return false;
        lose(out, false);
        return true;
    }
    case Why::End: {
        // The line fell silent right after it: the frame ended there.
        // Back to back, only a silence longer than a late hand-over does.
        const int after = gapAt(next);
        const bool maybeLate = endsOnlyBySilence() && after < LateHandOverUs && pileAfter(next);
        if (counts(after) && !maybeLate) {
            // A silence moved after a piece where a marked frame in range
            // begins shows no end of a block that is no marked frame in
            // range.
            const int moved = endMovedPastFrame(b);
            if (moved < 0) return false;
            if (moved > 0) {
                failHeld(out);
                return true;
            }
            // The characters before the silence came all at once: where in
            // them the line fell silent is weighed once the blocks beginning
            // among them, and the one after the silence, are whole (that is,
            // the next block: waiting for more would hold this frame, and
            // the next one's answer, past the LE's next frame).
            const int64_t pile = silenceAfterOutlasts() ? -1 : pileEndingAt(b, next);
            if (pile >= 0) {
                if (!whole(next)) return false;
                if (frameInPile(pile, next)) {
                    failHeld(out);
                    return true;
                }
            }
            if (!lastFieldMayFollow()) {
                release(out, true);
                return true;
            }
            // A block that may be a field short of its end, and a silence
            // after it that the PC may have made by holding that field back:
            // a silence one field on says the line's frame ended there. Once
            // the block there is whole and says nothing, the silence stands.
            const int64_t on = next + StampFieldWidth;
            if (counts(gapAt(on))) {
                failHeld(out);
                return true;
            }
            if (!whole(on)) return false;
            release(out, true);
            return true;
        }
        if (!whole(next)) return false;
        // Back to back, a silence no longer than a late hand-over may be the
        // PC's: it shows the end once the next block is a marked frame at
        // its place, not the same read a character or two off.
        if (counts(after) && maybeLate && markedAt(next) && !brokenAt(next)) {
            release(out, true);
            return true;
        }
        // On a line with gaps, a block with a silence before it and another
        // inside it ends where the line falls silent, or not at all: the
        // silence inside may be where the LE's frame ended, and the next
        // block at its place a frame that began there. Where no frame the
        // LE sends begins at any silence inside that counts (on a line that
        // carries the marker, an unmarked block there is none), those
        // silences are the PC's: a piece it handed over late (a frame's last
        // piece seen after most of the silence that followed it on the line,
        // so little or none shows after the block). Such a block ends as one
        // the gaps say nothing about: where a marked frame in range begins
        // at its place.
        if (counts(gapAt(b)) && counts(gapInside(b, next)) && frameAtSilenceInside(b)) {
            failHeld(out);
            return true;
        }
        const std::optional<StampFrame> n = frameAt(next);
        // A parameter read-back at its place after it (what an LE sends in
        // the stead of one status frame when asked) carries no marker, so it
        // confirms the frame's end only once its own end shows: the line
        // falls silent after it or a marked frame follows it at its place.
        // A loaded PC can hand the frame and its read-back over together.
        // Only while a read is outstanding: an LE sends no read-back unasked.
        if (n && !n->marker && n->kind == FrameKind::ParamReadBack && readBackDue(next) && !brokenAt(next)) {
            const int64_t after = next + L;
            if (counts(gapAt(after))) {
                release(out, true);
                return true;
            }
            if (!whole(after)) return false;
            if (markedInRangeAt(after) && !brokenAt(after)) {
                release(out, true);
                return true;
            }
        }
        // A marked frame in range at its place after it: its end was where
        // the next began. Anything less could be the same frame read off, or
        // both read a few fields off (a block that loses or repeats a field
        // before 123 held in another field reads as marked; its status
        // fields then hold other fields' values). A held block that reads
        // as marked with its status fields out of range is no frame either
        // unless the line falls silent after it.
        if (n && markedInRangeAt(next) && !betterPaddedNear(next)) {
            // A pause inside it says the line slipped only where a frame the
            // LE sends begins at it (a device's pause, or the PC's, lies
            // anywhere; one no longer than a device makes, only where that
            // frame is marked), and not at all where the block keeps the
            // place (keepsPlace); one longer than a late hand-over is the
            // line's own gap whatever begins there. Where the block at the
            // pause is not whole yet, it waits for it: meanwhile the frame
            // held has had its answer at its tick.
            int64_t pause = -1;
            if (brokenAt(next, &pause) && !keepsPlace(next) && frameMayBeginAt(pause)) {
                if (!linesOwnSilenceAt(pause) && !whole(pause)) return false;
                failHeld(out);
                return true;
            }
            release(out, true);
            return true;
        }
        failHeld(out);
        return true;
    }
    }
    return false;
}

} // namespace orv
