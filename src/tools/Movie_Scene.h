#pragma once

#ifdef PEG_DEV_TOOLS

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Movie_Monster;
namespace engine {
class GameObject;
class InputField;
class SkeletonAnimation;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// The showcase: a stage without battle logic where the makers play the hero's animations and spells,
// switch weapon and background, and place monsters from the monster table for footage. Monsters are drawn
// in depth order, lower ones in front (sorting order trunc(y * -100)). Development builds only.
class Movie_Scene : public engine::Component {
  public:
    static constexpr int kDefaultWeapon = 10001;
    static constexpr int kPlaceTries = 20;

    engine::Ref<engine::GameObject> field;  // shaken by meteor impacts; rests at local zero
    engine::Ref<engine::SpriteRenderer> spBG;
    engine::Ref<engine::SkeletonAnimation> skeleton_Player;
    engine::Ref<engine::SpriteRenderer> spPlayerMagic;
    std::string pfMonster = "Prefabs/Movie/Movie_Monster";
    engine::Ref<engine::GameObject> parent_Monster;
    engine::Ref<engine::InputField> inputField_monIdx;
    engine::Ref<engine::InputField> inputField_Weapon;
    std::vector<const engine::Sprite*> list_BG;
    int selectBG = 0;
    int selectWeapon = kDefaultWeapon;
    std::vector<engine::Ref<Movie_Monster>> listMonster;

    // "IDLE", "ATTACK", "DIE", "HIT", "METEOR", "LIGHTNING", "BLIZZARD", "INIT", "BG", "WEAPON".
    void OnClick_Player(const std::string& key);
    // "CREATE", "DIE", "IDLE".
    void OnClick_Monster(const std::string& key);

    void InitData();
    void RedrawWeapon();
    void AttackPlayer();
    // Places one monster of the table's row `monIdx` at a free point; an index the table lacks, or no free
    // point in kPlaceTries tries, places nothing (logged).
    void CreateMonster(int monIdx);

    engine::Routine StartMeteorAni();
    engine::Routine StartThunderAttack();
    engine::Routine StartBlizzardAttack();
    // Whether the routine of that name ("StartMeteorAni", ...) is running.
    bool IsRunning(std::string_view routine) const;

    static int DepthOrder(float y);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::Archive& ar) override;

  private:
    void PlayPlayer(std::string_view name, bool loop);
    void DrawSkeleton();
    engine::Routine RainAttack(int kind, float scale, float yMin, float yMax, const char* sfx);
    void StartSpell(engine::RoutineHandle& handle, engine::Routine routine);

    engine::RoutineHandle meteor_, thunder_, blizzard_;
};

#endif
