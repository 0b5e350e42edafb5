#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/GameColorData.h"

namespace engine {
struct Sprite;
class SpriteAtlas;
class AudioClip;
struct Template;
}  // namespace engine

// Turns resource names into loaded assets: atlases and their sprites, audio clips, popup and board templates
// and the colour-key asset. Sprites are memoised per atlas, misses included, so probing numbered frames
// until the first gap costs one atlas look-up per name.
class GameResources {
  public:
    static inline const std::string Atlas_Cat = "Atlas_Cat";
    static inline const std::string Atlas_Ball = "Atlas_UI";
    static inline const std::string Atlas_Equip = "Atlas_UI";
    static inline const std::string Atlas_Relic = "Atlas_UI";
    static inline const std::string Atlas_Chapter = "Atlas_Chapter";
    static inline const std::string Atlas_Monster = "Atlas_Monster";
    static inline const std::string Atlas_UI = "Atlas_UI";
    static inline const std::string Atlas_BG = "Atlas_BG";
    static inline const std::string Atlas_Effect = "Atlas_Effect";
    static inline const std::string Atlas_IngameBG = "Atlas_IngameBG";

    static void LoadAtlasAll();
    static void LoadAudioData();

    static const engine::Sprite* GetAtlasSprite(const std::string& atlasName, const std::string& spriteName);
    static const engine::Sprite* GetUISprite(const std::string& name) {
        return GetAtlasSprite(Atlas_UI, name);
    }
    static const engine::Sprite* GetBallSprite(const std::string& name) {
        return GetAtlasSprite(Atlas_Ball, name);
    }
    static const engine::Sprite* GetEquipSprite(const std::string& name) {
        return GetAtlasSprite(Atlas_Equip, name);
    }
    static const engine::Sprite* GetRelicSprite(const std::string& name) {
        return GetAtlasSprite(Atlas_Relic, name);
    }
    static const engine::Sprite* GetMonsterSprite(const std::string& name) {
        return GetAtlasSprite(Atlas_Monster, name);
    }
    static std::shared_ptr<engine::AudioClip> GetAudio(std::string_view name);

    // Popup templates: memoised while a popup of that name is open or queued.
    static std::shared_ptr<const engine::Template> GetPopup(const std::string& popupName);
    static void RemovePopup(const std::string& popupName);
    static void RemovePopupAll();
    static bool HasPopupCached(const std::string& popupName);
    // The board template "Prefabs/Peg_Map/Map_{n}": a board saved in the board folder when there is one,
    // else the shipped one. Saved boards are read afresh every time (the editor rewrites them).
    static std::shared_ptr<const engine::Template> GetMapObject(int mapIdx);
    // Where the board editor saves boards and the game looks for them first (the asset folder of a
    // development checkout, else the data folder); empty: the shipped boards only.
    static void SetBoardFolder(std::filesystem::path folder) { boardFolder_ = std::move(folder); }
    static const std::filesystem::path& BoardFolder() { return boardFolder_; }
    // The file of board `mapIdx` under a folder laid out like the assets: <folder>/Prefabs/Peg_Map/Map_<n>.json.
    static std::filesystem::path MapFile(const std::filesystem::path& folder, int mapIdx);
    static std::string MapPath(int mapIdx) { return "Prefabs/Peg_Map/Map_" + std::to_string(mapIdx); }

    static void LoadColorData();
    static const GameColorData* GetColorData();

    // How many times an atlas was asked for a sprite (tests check the memo).
    static int atlasLookups() { return atlasLookups_; }
    static void ResetForTests();

  private:
    static inline std::map<std::string, const engine::SpriteAtlas*, std::less<>> atlas_;
    static inline std::map<std::string, std::map<std::string, const engine::Sprite*, std::less<>>,
                           std::less<>>
        sprite_;
    static inline std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> popup_;
    static inline std::unique_ptr<GameColorData> colorData_;
    static inline int atlasLookups_ = 0;
    static inline std::filesystem::path boardFolder_;
};
