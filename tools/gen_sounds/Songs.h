#pragma once

#include <string>
#include <vector>

#include "ChipTune.h"

// The two music loops: "bgm_lobby" (calm, C major, 16 s) and "bgm_ingame" (driving, A minor, about 13.7 s).
class Songs {
  public:
    struct Named {
        std::string name;
        ChipTune::Song song;
    };

    static std::vector<Named> All();
};
