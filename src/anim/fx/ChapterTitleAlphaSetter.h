#pragma once

#include "engine/GameObject.h"
#include "engine/render/Material.h"

namespace game {

/// On the chapter title's picture: its two fades ("Alpha" and "WhiteAlpha", tweenable), kept within 0 to 1 and
/// written to the material's "_Alpha" and "_WhiteAlpha" when they change.
class ChapterTitleAlphaSetter final : public engine::Component {
public:
    float Alpha = 1.0f;
    float WhiteAlpha = 1.0f;

    engine::Material* TitleMaterial() const { return mMaterial.Get(); }

    /// The factory and the tween properties "Alpha" and "WhiteAlpha".
    static void RegisterFactory();

protected:
    void Start() override;
    void Update() override;

private:
    friend class engine::GameObject;
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    ChapterTitleAlphaSetter() = default;

    /// Clamps and writes one fade when it differs from what was written last.
    void WriteWhenChanged(float& value, float& written, const char* property);

    float mAlpha = 1.0f;
    float mWhiteAlpha = 1.0f;
    engine::Weak<engine::Material> mMaterial;
};

}  // namespace game
