#pragma once

#include <string>

#include "text/FLabelDropshadow.h"

namespace game {

/// A number that rolls to each new target over a chosen time, showing the whole numbers on the way, like the score
/// of a pinball table: the coin counter of the world page. It counts only while on a stage.
class FUIPinballText : public text::FLabelDropshadow {
public:
    enum class Modes { None = 0, Pause = 1, Up = 2, Down = 3 };

    static constexpr int cTruncateAbove = 1000000;
    static constexpr std::string_view cDefaultFormat = "{0:0}";
    static constexpr std::string_view cMillionsFormat = "{0:0.000}";

    std::string_view ClassName() const override { return "FUIPinballText"; }

    /// Numbers above a million show in millions.
    bool TruncateHighValue = false;
    Modes Mode = Modes::None;
    bool Paused = false;

    int Number() const { return mNumber; }
    int Goal() const { return mGoal; }
    bool Done() const { return Mode == Modes::None; }
    const std::string& FormatString() const { return mFormatString; }
    /// Shown with the next value, or at once by SetNumber with the number shown; empty means plain digits.
    void SetFormatString(std::string format);

    /// Rolls to `n` over `length` seconds (positive), or sets it at once; a sound set, when named, plays as a
    /// roll starts.
    void SetNumber(int n, float length, bool immediate, const std::string& soundSet);
    /// The step is added to the target, not to the number shown.
    void AddNumber(int number, float length, bool immediate, const std::string& soundSet) {
        SetNumber(mGoal + number, length, immediate, soundSet);
    }
    void Finish() { Stop(); }

    void HandleAddedToStage() override;
    void HandleRemovedFromStage() override;
    void HandleUpdate() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FUIPinballText(std::string name, std::string fontName, std::string text, float pointSize,
                   bool shrinkToFitContainer);
    FUIPinballText(std::string fontName, std::string text, float pointSize)
        : FUIPinballText(std::string(), std::move(fontName), std::move(text), pointSize, true) {}
    void OnMade() override;

    void Stop();

private:
    void InitPinball();
    void SyncNumber(int oldNumber);
    std::string NumberText() const;

    /// The running value; a double, so that steps stay whole numbers however large the count.
    double mRealNumber = 0.0;
    int mNumber = 0;
    int mGoal = 0;
    double mVelocity = 0.0;
    std::string mFormatString{cDefaultFormat};
    bool mFormatStringDirty = false;
};

}  // namespace game
