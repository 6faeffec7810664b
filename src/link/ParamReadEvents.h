#pragma once
// What the link tells the parameter read before a start, which lies above
// it in run control: an LE's parameter table has come back, a port was
// closed or opened, an LE's link was lost. Run control registers these
// entries when the main window is built and clears them when it goes; the
// link only calls them. Each entry only takes note: the read acts on it
// from the event loop, never inside the link's own handler.

#include <functional>

namespace orv {

struct ParamReadEvents {
    // LE index le's ParamReadBackFrame has been stored (ParamStamp, ReadBacks).
    std::function<void(int le)> readBack;
    // A port's open state changed, or an LE's link was found lost.
    std::function<void()> linkChanged;
};

} // namespace orv
