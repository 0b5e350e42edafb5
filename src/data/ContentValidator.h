#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Checks the loaded design tables (TableManager, after a successful StartLoadTableData) against the
// cross-table rules the game code relies on: every index a row names exists (stage roads, spawns, chapters,
// abilities, equipment in rewards), the numbered sequences the code walks are contiguous, boards are in
// range, and every text key a table names has a ko, en and ja text.
class ContentValidator {
  public:
    static constexpr int kBoardCount = 20;  // boards Map_1 .. Map_20
    static constexpr int kBallCount = 18;   // balls 0 .. 17, the road ball first
    static constexpr int kMaxRewardGrade = 7;
    static constexpr int kEquipUpLevels = 80;  // the level cap of grade 7, the highest a merge reaches
    static constexpr int kMaxBallLevel = 3;

    // `localization`: the whole "Data/Localization" text (the loaded table holds one language only);
    // nullopt when the resource is missing.
    explicit ContentValidator(std::optional<std::string> localization)
        : localization_(std::move(localization)) {}

    // The sprite names of each atlas ("Atlas_UI" -> names); with them, every sprite a table names is checked.
    void SetAtlases(std::map<std::string, std::set<std::string>> spritesByAtlas) {
        atlases_ = std::move(spritesByAtlas);
    }

    // One message per broken rule, naming the table and the row; empty when the content is sound.
    std::vector<std::string> Run();

  private:
    void CheckLevels();
    void CheckChapters();
    void CheckStages();
    void CheckRoads();
    void CheckSpawns();
    void CheckBallsRelicsAbilities();
    void CheckSkills();
    void CheckEquipment();
    void CheckEquipUp();
    void CheckSprites();
    void CheckRewards();
    void CheckGemPass();
    void CheckLocalization();

    void Error(std::string message) { errors_.push_back(std::move(message)); }
    void UseKey(const std::string& key, const std::string& where);
    void CheckAbility(int type, const std::string& where);
    void CheckEquipReward(int type, int idx, int grade, const std::string& where);

    std::optional<std::string> localization_;
    std::optional<std::map<std::string, std::set<std::string>>> atlases_;
    std::vector<std::string> errors_;
    std::map<std::string, std::string> keysUsed_;  // key -> first row naming it
};
