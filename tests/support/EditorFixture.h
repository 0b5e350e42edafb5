#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameResources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "support/BattleBot.h"
#include "support/GameSceneFixture.h"
#include "support/RunPilot.h"
#include "tools/CreateMap.h"
#include "tools/CreatePlayMode.h"
#include "tools/CreateSamplePeg.h"

namespace testing_support {

// The board editor's scene, started headless, saving into a board folder of its own (never the
// repository's assets), driven by the injected mouse, keys and taps.
template <class Base>
class EditorFixtureOf : public Base {
  protected:
    void SetUp() override {
        Base::SetUp();
        if (::testing::Test::HasFatalFailure()) return;
        boardDir = this->dataDir_ / "boards";
        GameResources::SetBoardFolder(boardDir);
        std::string error;
        ASSERT_TRUE(engine::Scene::Load("CreateMap", &error)) << error;
        engine::GameObject* root = engine::GameObject::Find("CreateMap");
        ASSERT_TRUE(root);
        editor = root->GetComponent<CreateMap>();
        ASSERT_TRUE(editor);
        play = editor->createPlayMode.Get();
        ASSERT_TRUE(play);
        Base::Frames(2);
    }
    void TearDown() override {
        GameResources::SetBoardFolder({});
        Base::TearDown();
    }

    static engine::Vec2 Screen(engine::Vec3 world) { return BattleBot::ScreenPoint(world); }
    // The mouse moves over a world point without a press.
    static void Hover(engine::Vec3 world) {
        engine::Input::Instance().InjectMouseMove(Screen(world));
        BattleBot::Frame(1);
    }
    // A left click at a world point (the mouse moves there first, as a real one would).
    static void Click(engine::Vec3 world) {
        auto& in = engine::Input::Instance();
        in.InjectMouseMove(Screen(world));
        in.InjectPointerDown(Screen(world));
        BattleBot::Frame(1);
        in.InjectPointerUp(Screen(world));
        BattleBot::Frame(1);
    }
    // The right button held over a world point for a frame.
    static void RightClick(engine::Vec3 world) {
        auto& in = engine::Input::Instance();
        in.InjectSecondary(true, Screen(world));
        BattleBot::Frame(1);
        in.InjectSecondary(false, Screen(world));
        BattleBot::Frame(1);
    }
    static void Key(engine::Key k) {
        engine::Input::Instance().InjectKey(k);
        BattleBot::Frame(1);
    }
    // A button of the editor's panel.
    static void Tap(const std::string& name) { Base::TapPath("Canvas/Panel/" + name); }
    // Replaces a field's text by typing, then ends the edit with return.
    static void Type(const std::string& field, const std::string& text) {
        Tap(field);
        auto* f = Base::Find("Canvas/Panel/" + field)->template GetComponent<engine::InputField>();
        ASSERT_TRUE(f && f->isFocused()) << field;
        std::string keys(f->text().size(), '\b');
        engine::Input::Instance().InjectText(keys + text + "\n");
        BattleBot::Frame(2);
    }
    CreateSamplePeg& Cursor() { return *editor->samplePeg; }
    std::filesystem::path boardDir;
    CreateMap* editor = nullptr;
    CreatePlayMode* play = nullptr;
};

using EditorFixture = EditorFixtureOf<GameSceneTest>;

}  // namespace testing_support
