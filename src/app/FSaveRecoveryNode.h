#pragma once

#include <memory>
#include <string>

#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/FUITooltip.h"

namespace game {

class FPlayerStats;

/// One button of the save-recovery page: the running number of a player-data file that holds progress, and how far
/// its first Lamplighter and first Old Lantern journeys have come. It keeps the statistics read from that file, so
/// that choosing the button can make them the player's.
class FSaveRecoveryNode final : public ui2d::FUIButton {
public:
    static constexpr std::string_view cStyle = "DefaultStyle";
    static constexpr float cTitlePointSize = 48.0f;
    static constexpr float cLinePointSize = 24.0f;
    static constexpr float cSideInset = 32.0f;
    static constexpr float cTitleHeight = 48.0f;
    static constexpr float cTitleTopInset = 16.0f;
    static constexpr float cLineHeight = 24.0f;
    static constexpr std::string_view cLineFormat = "{0}: {1:0.0}%";

    ~FSaveRecoveryNode() override;

    std::string_view ClassName() const override { return "FSaveRecoveryNode"; }

    /// Keeps the statistics and writes each mode's completion on its line; a mode the file lacks, or one at 0 %,
    /// leaves its line empty. It leaves the kept statistics on the last of those slots found.
    void SetSaveInfo(std::unique_ptr<FPlayerStats> stats);
    FPlayerStats* PlayerStats() const { return mPlayerStats.get(); }
    /// Hands the kept statistics over, leaving the button without them.
    std::unique_ptr<FPlayerStats> TakePlayerStats();

    text::FLabel* NormalLine() const { return mNormalSave.Get(); }
    text::FLabel* ClassicLine() const { return mClassicSave.Get(); }

    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FSaveRecoveryNode(std::string name, std::string titleText);
    void OnMade() override;

private:
    engine::Ref<text::FLabel> MakeLine();
    void FillLine(text::FLabel& line, int saveType, const std::string& modeId);

    std::string mTitleText;
    engine::Ref<text::FLabel> mNormalSave;
    engine::Ref<text::FLabel> mClassicSave;
    std::unique_ptr<FPlayerStats> mPlayerStats;
};

}  // namespace game
