#pragma once
// The latest N values of something the line shows, kept in a fixed ring: a
// new one takes the place of the oldest. Slots not written yet hold a
// value-initialised T, and iterating visits all N slots in storage order.

#include <algorithm>
#include <array>
#include <cstddef>

namespace orv {

template <typename T, size_t N>
class RecentRing {
public:
    void push(const T& value)
    {
        latest_ = next_;
        slots_[next_] = value;
        next_ = (next_ + 1) % N;
        kept_ = std::min(kept_ + 1, N);
    }
    // The value pushed last; the first slot while none was.
    T& latest() { return slots_[latest_]; }
    const T& latest() const { return slots_[latest_]; }
    // How many values were pushed, up to N.
    size_t kept() const { return kept_; }
    // Every slot in storage order: while fewer than N were pushed, the first
    // kept() slots hold them.
    const std::array<T, N>& values() const { return slots_; }
    auto begin() const { return slots_.begin(); }
    auto end() const { return slots_.end(); }

private:
    std::array<T, N> slots_{};
    size_t next_ = 0, latest_ = 0, kept_ = 0;
};

} // namespace orv
