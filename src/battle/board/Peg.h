#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
class CircleCollider2D;
class BoxCollider2D;
}  // namespace engine

class PegManager;

enum class E_PEG : int { NORMAL = 0, REFRESH = 1, CRITICAL = 2, BOMB = 3 };

// One peg of a board: its kind and shape, whether it is knocked off, the hits it took and its looks.
// Round pegs collide with a circle, square ones with a box (added at run time when the template has none).
class Peg : public engine::Component {
  public:
    static constexpr float kRestScale = 0.5f;
    static constexpr float kOffScale = 0.2f;
    static constexpr float kOffAlpha = 0.2f;
    static constexpr float kRectHideDelay = 1.0f;  // a square peg stays solid this long after its knock-off

    engine::Ref<engine::SpriteRenderer> spRen;
    engine::Ref<engine::CircleCollider2D> coll;
    engine::Ref<engine::BoxCollider2D> boxColl;

    // Kind and shape; fetches or adds the colliders, sets the picture, layer and order, then redraws.
    void SetInfo(E_PEG type, bool rect);
    // Colour for the kind and the shot's critical state, and the collider of the shape on (off pegs: off).
    void RedrawInfo();
    // Knocks the peg off after a contact (`off`), or restores it. Bombs arm, then explode; durable pegs
    // absorb hits first.
    void SetOff(bool off, bool ani);
    // Before the road shot: a peg that was hit fades out and its object is deactivated.
    void HidePeg();
    void ActiveCollider(bool enabled);

    // The shot controller of the battle this peg is on; none on a board outside the battle.
    void SetPegManager(PegManager* manager);
    void InitCollCount() { pegCollCount = 0; }
    void AddCollCount() { ++pegCollCount; }
    E_PEG GetPegType() const { return pegType; }
    bool IsRect() const { return isRect; }
    bool IsPegOff() const { return isPegOff; }
    bool IsRectHideAni() const { return isRectHideAni; }
    int GetCollCount() const { return pegCollCount; }
    int GetPegDurable() const { return pegDurable; }
    bool IsRoadHidePeg() const { return pegCollCount > 0; }

    void Serialize(engine::Archive& ar) override;
    void OnDestroy() override;

  private:
    void FetchColliders();
    void SetAlpha(float alpha);
    void KillTweens();

    engine::Ref<PegManager> pegManager;
    E_PEG pegType = E_PEG::NORMAL;
    bool isRect = false;
    bool isPegOff = false;
    int pegCollCount = 0;
    int pegDurable = 1;
    bool isRectHideAni = false;
};
