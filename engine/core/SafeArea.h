#pragma once

namespace sb {

// Pixels along each edge of the screen that a notch, rounded corners or a system bar may
// hide: the interface keeps its controls and texts inside.
struct SafeArea {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeArea&) const = default;
};

}  // namespace sb
