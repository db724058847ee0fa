#pragma once

#include <functional>

namespace binimus {

// A mouse event as a control reports it: the button (1 left, 2 right, 4
// middle), the shift state (1 shift, 2 ctrl, 4 alt) and the position in the
// control's own scale units.
struct MouseEvent {
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

using MouseHandler = std::function<void(const MouseEvent&)>;
using ClickHandler = std::function<void()>;

} // namespace binimus
