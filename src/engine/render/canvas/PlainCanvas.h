#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/font/Font.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

/// The plain screen the game shows while it starts, before any of its own fonts or pictures exist: the whole
/// screen in one colour, one line of text and a progress bar beneath it. It brings its own camera, which draws
/// the canvas object's layer over every other camera, and its own font from the system's font packages unless
/// it is given one. It follows the display's size.
class PlainCanvas final : public Component {
public:
    static constexpr const char* cDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Above every camera of the game.
    static constexpr float cCameraDepth = 1000.0f;

    /// Lets scenes name it "PlainCanvas", with "font" a font resource path and "background", "text", "track" and
    /// "fill" its colours.
    static void RegisterFactory();

    const std::string& Text() const { return mText; }
    /// One line of UTF-8 text, centred above the bar.
    void SetText(std::string text);
    float Progress() const { return mProgress; }
    /// How much of the bar is filled, from 0 to 1.
    void SetProgress(float fraction);
    /// The font of the text; null for the default one.
    void SetFont(Font* font);

    void SetBackgroundColor(Color color);
    void SetTextColor(Color color);
    void SetBarColors(Color track, Color fill);

    Camera* CanvasCamera() const { return mCamera.Get(); }
    /// Where the bar lies on a screen of that size, in pixels from the screen's centre.
    static Rect BarRect(Vector2Int screen);

    void Awake() override;
    void LateUpdate() override;
    /// Lays the canvas out again now, rather than at the frame's late update.
    void Refresh();

private:
    template <class T, class... A>
    friend auto Make(A&&... args);
    PlainCanvas() = default;

    static float BarTop(Vector2Int screen);

    GameObject* MakePart(const char* name);
    /// Glyphs of its font have moved: lays the text out again.
    void OnFontRebuilt(Font* font);
    void BuildBar(Vector2Int screen);
    void BuildText(Vector2Int screen);

    std::string mText;
    float mProgress = 0.0f;
    Ref<Font> mFont;
    bool mTriedDefaultFont = false;
    Color mBackground{0.0f, 0.0f, 0.0f, 1.0f};
    Color mTextColor = Color::White();
    Color mTrackColor{0.25f, 0.25f, 0.25f, 1.0f};
    Color mFillColor = Color::White();

    Weak<Camera> mCamera;
    Ref<Mesh> mBarMesh;
    Ref<Mesh> mTextMesh;
    Ref<Texture> mWhite;
    Weak<GameObject> mTextPart;
    bool mDirty = true;
    Vector2Int mLaidOutFor{0, 0};
};

}  // namespace engine
