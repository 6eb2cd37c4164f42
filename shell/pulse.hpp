// scale: makes its object grow and shrink in a loop to draw attention to it.
// Grows by growFactor per second until the x scale reaches maxSize, holds
// waitTime seconds, shrinks back until it reaches 1, holds, and repeats.
// Nothing clamps: each phase may overshoot by one frame's change.
#pragma once

#include "platform/component.hpp"

namespace shell {

class Scale : public platform::Component {
public:
    float maxSize = 1;
    float growFactor = 0;
    float waitTime = 0;

private:
    void bind(platform::Binder& b) override;
    void start() override;

    // The two moving phases of the loop; each ends in its hold.
    void grow();
    void shrink();
    void step(float sign);
};

}  // namespace shell
