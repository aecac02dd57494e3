#pragma once

#include <fstream>
#include <string>

#include "engine/render/Texture.h"
#include "units/PlayerFixture.h"

namespace testing_support {

/// The units' arena played by taps, with what a boss test writes: animation sets of a quarter second (three frames
/// at twelve a second) with an entry for every facing, and the message tags that drive a boss.
class BossFixture : public PlayerFixture {
protected:
    static constexpr float cStep = 1.0f / 60.0f;

    /// Steps until the condition holds or the seconds run out; whether it held.
    template <class Condition>
    bool StepUntil(Condition condition, float seconds) {
        for (float t = 0; t < seconds; t += cStep) {
            if (condition()) return true;
            StepFrames(1);
        }
        return condition();
    }

    static std::string Tag(const std::string& message, int frame = 2) {
        return "<Tag Type=\"ProcessMessage\" Frame=\"" + std::to_string(frame) + "\" Name=\"" + message + "\"/>";
    }
    static std::string Set(const std::string& type, const std::string& tags = "") {
        std::string set = "<S Type=\"" + type + "\" FPS=\"12\">";
        for (const char* facing : {"DOWN", "UP", "RIGHT", "LEFT"})
            set += std::string("<Anim SpriteSheet=\"quarter\" Facing=\"") + facing + "\">" + tags + "</Anim>";
        return set + "</S>";
    }
    void WriteSheet(const std::string& def, const std::string& sheet, int frames) const {
        constexpr int cCell = 4;
        const std::string base = "SpriteSheets/" + def + "/" + sheet;
        WriteAsset(base + ".json", R"({"cellWidth": 4, "cellHeight": 4})");
        auto texture = engine::Texture::Create(frames * cCell, cCell);
        const auto png = texture->EncodeToPng();
        std::ofstream(AssetsFolder() / (base + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
};

}  // namespace testing_support
