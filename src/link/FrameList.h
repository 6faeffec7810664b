#pragma once
// The frames one read of a line hands out, in line order. A read hands out
// one frame, or a few after the line held some back; those are kept in the
// list itself, so that handing them out (and copying the list) costs no
// allocation. More than that, after a long hold-up, moves them all to the
// heap.

#include "link/StampFrame.h"

#include <array>
#include <cstddef>
#include <vector>

namespace orv {

class FrameList {
public:
    static constexpr size_t InlineFrames = 4;

    void push_back(const StampFrame& f)
    {
        if (!more_.empty() || size_ == InlineFrames) {
            if (more_.empty()) more_.assign(inline_.begin(), inline_.end());
            more_.push_back(f);
        } else {
            inline_[size_] = f;
        }
        ++size_;
    }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const StampFrame* begin() const { return more_.empty() ? inline_.data() : more_.data(); }
    const StampFrame* end() const { return begin() + size_; }
    const StampFrame& operator[](size_t i) const { return begin()[i]; }
    const StampFrame& back() const { return begin()[size_ - 1]; }

private:
    std::array<StampFrame, InlineFrames> inline_{};
    std::vector<StampFrame> more_;
    size_t size_ = 0;
};

} // namespace orv
