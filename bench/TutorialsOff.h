#pragma once
// The intro comic, the first battle's pin explanation and the feature announcements kept away, so that the
// taps of a benchmark shoot in a battle as a returning player's do.

#include "battle/GameScenePopups.h"
#include "popups/MetaPopups.h"

namespace bench {

class TutorialsOff final : public MetaPopups {
  public:
    bool ShowPopup_IntroCartoon() override { return false; }
    bool ShowPopup_Unlock_Shop() override { return false; }
    bool ShowPopup_Unlock_Equip() override { return false; }
    bool ShowPopup_Tuto_Pininfo() override { return false; }

    // Installs them for the game scene; call after MetaPopups::Install().
    static void Install() {
        static TutorialsOff off;
        GameScenePopups::Install(&off);
    }
};

}  // namespace bench
