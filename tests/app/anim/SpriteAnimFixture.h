#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/defs/FAnimDefManager.h"
#include "anim/defs/FAnimTagKinds.h"
#include "anim/sprites/FAnimationManager.h"
#include "anim/sprites/FAnimator.h"
#include "anim/sprites/IAnimatorWorld.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "support/GameDataFixture.h"

namespace testing_support {

/// A world that only counts action ids and holds a game state.
class FTestAnimatorWorld final : public game::IAnimatorWorld {
public:
    game::FWorldGameState state = game::FWorldGameState::RUNNING;
    int nextActionID = 100;
    game::FWorldGameState State() const override { return state; }
    int GetNextActionID() override { return nextActionID++; }
};

/// Records the name of every Sound tag it is given, with the action id; other kinds as "?".
class FTagLog final : public game::IAnimTagResponder {
public:
    struct Fired {
        std::string name;
        int actionID;
    };
    std::vector<Fired> fired;
    /// Called after each tag is recorded, so that a test can re-enter the animator from a tag.
    std::function<void(const std::string&)> onTag;

    void FireTag(const game::FAnimTag& tag, int actionID) override {
        const auto* sound = dynamic_cast<const game::FAnimTagSound*>(&tag);
        fired.push_back({sound ? sound->Name : "?", actionID});
        if (onTag) onTag(fired.back().name);
    }
    void FireLoopTag(int) override {}
    void FireEndTag(int) override {}
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Fired& f : fired) names.push_back(f.name);
        return names;
    }
};

/// Game data with sprite sheets under "SpriteSheets/", a running test world and an empty animation cache.
class SpriteAnimFixture : public GameDataFixture {
protected:
    static constexpr int cCell = 4;

    void SetUp() override {
        GameDataFixture::SetUp();
        engine::SpriteSheet::RegisterLoader();
        game::FAnimationManager::Reset();
        game::FAnimatorWorld::SetLookup([this] { return worldExists ? &world : nullptr; });
    }
    void TearDown() override {
        game::FAnimatorWorld::SetLookup(nullptr);
        game::FAnimationManager::Reset();
        game::FAnimDefManager::Clear();
        GameDataFixture::TearDown();
    }

    /// A strip of `frames` cells, each cCell pixels square, cut as a grid; sprite i starts at x = i * cCell.
    void WriteSheet(std::string_view unit, std::string_view sheet, int frames) const {
        const std::string base = "SpriteSheets/" + std::string(unit) + "/" + std::string(sheet);
        WriteAsset(base + ".json", R"({"cellWidth": 4, "cellHeight": 4})");
        auto texture = engine::Texture::Create(frames * cCell, cCell);
        const auto png = texture->EncodeToPng();
        std::ofstream(AssetsFolder() / (base + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    /// Loads the definitions (the inside of the root) and returns the one named "Hero".
    game::FAnimDef* LoadDefs(std::string_view body) const {
        WriteData("AnimDefs", body);
        engine::Resources::ClearCache();
        EXPECT_TRUE(game::FAnimDefManager::Init(true));
        return game::FAnimDefManager::GetAnimDef("Hero");
    }
    static int SpriteIndex(const engine::Sprite* sprite) {
        return sprite ? static_cast<int>(sprite->TextureRect().x) / cCell : -1;
    }

    FTestAnimatorWorld world;
    bool worldExists = true;
};

}  // namespace testing_support
