#pragma once

namespace engine {

// The standard Penner eases. The numbering is stable: templates store an ease as its number.
// `Unset` stands for the manager's default ease (out-quad unless changed).
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1; back and elastic overshoot in between. `Unset` is
// linear here (the manager resolves it to its default before it gets this far).
float EaseValue(Ease ease, float t);

}  // namespace engine
