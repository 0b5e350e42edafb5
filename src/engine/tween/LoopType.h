#pragma once

namespace engine {

// How a tween repeats. The numbering is stable: templates store a loop type as its number.
enum class LoopType {
    Restart = 0,      // each play starts again from the start value
    Yoyo = 1,         // plays alternate forwards and backwards
    Incremental = 2,  // each play continues from where the last one ended
};

}  // namespace engine
