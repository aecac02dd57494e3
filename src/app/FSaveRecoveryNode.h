#pragma once

#include <memory>
#include <string>

#include "engine/Object.h"
#include "text/FLabel.h"
#include "ui2d/FSlicedSprite.h"
#include "ui2d/FSprite.h"
#include "ui2d/FUIButton.h"
#include "ui2d/FUICollider.h"
#include "ui2d/FUITooltip.h"

namespace game {

class FPlayerStats;

/// One button of the save-recovery page: a player-data file that still holds progress, numbered, with the
/// completion of its first normal and first classic slot. It keeps the statistics read from the file, so that
/// the page can take the chosen file's slots.
class FSaveRecoveryNode final : public ui2d::FUIButton {
public:
    static constexpr float cTitlePointSize = 48.0f;
    static constexpr float cLinePointSize = 24.0f;
    static constexpr float cSideMargin = 32.0f;
    static constexpr float cTitleTopOffset = -16.0f;

    std::string_view ClassName() const override { return "FSaveRecoveryNode"; }

    /// The statistics read from the file; null until `SetSaveInfo`.
    FPlayerStats* PlayerStats() const { return mPlayerStats.get(); }
    /// Hands the kept statistics over, leaving the button without them.
    std::unique_ptr<FPlayerStats> TakePlayerStats();
    /// Keeps the file's statistics and shows the completion of its first slot of each kind; a kind the file lacks,
    /// or a slot at 0 %, leaves its line empty. Only the kept statistics' current slot changes.
    void SetSaveInfo(std::unique_ptr<FPlayerStats> stats);
    text::FLabel* NormalLine() const { return mNormalSave.Get(); }
    text::FLabel* ClassicLine() const { return mClassicSave.Get(); }

    void SelfResizeExtents() override;

protected:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);

    FSaveRecoveryNode(std::string name, std::string titleText);
    ~FSaveRecoveryNode() override;
    void OnMade() override;

private:
    engine::Ref<text::FLabel> MakeLine();
    /// "Normal: 12.5%": the kind's text and the first slot's percentage with one decimal; empty without such a
    /// slot or at 0 %.
    std::string SlotLine(int saveType, std::string_view kindStringId);

    std::string mTitleText;
    engine::Ref<text::FLabel> mNormalSave;
    engine::Ref<text::FLabel> mClassicSave;
    std::unique_ptr<FPlayerStats> mPlayerStats;
};

}  // namespace game
