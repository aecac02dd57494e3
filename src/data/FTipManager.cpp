/*
 * Collects the numbered tips and steps through them, writing the position back to the player data
 * at each step. Init reads that position once, so the player data must exist before it for the
 * rotation to carry on.
 */
#include "data/FTipManager.h"

#include <fmt/format.h>

#include "app/FApp.h"
#include "app/FPlayerData.h"
#include "data/FDataText.h"
#include "math/FRandom.h"

namespace game {

bool FTipManager::Init() {
    if (FApp::PlayerData) mCurrentIndex = FApp::PlayerData->TipIndex;
    for (int number = 0;; ++number) {
        std::string id = fmt::format("Tip.{:04}", number);
        std::string text = FDataText::Get(id);
        // A gap ends the list: without a text for "Tip.0002", "Tip.0003" is never read.
        if (text.empty()) break;
        const int position = static_cast<int>(mTips.size());
        mTips.push_back(FTip{position, std::move(id), std::move(text)});
    }
    return true;
}

const FTip* FTipManager::GetNextTip() {
    if (mTips.empty()) return nullptr;
    // The index names the tip handed out last, so it moves first: with six tips, 4 leads to 5, and
    // 5 to 0.
    ++mCurrentIndex;
    if (mCurrentIndex < 0 || mCurrentIndex >= static_cast<int>(mTips.size())) mCurrentIndex = 0;
    if (FApp::PlayerData) FApp::PlayerData->TipIndex = mCurrentIndex;
    return &mTips[static_cast<std::size_t>(mCurrentIndex)];
}

const FTip* FTipManager::GetRandomTip() {
    if (mTips.empty()) return nullptr;
    const int position = math::FRandom::Generic().RangeInt(0, static_cast<int>(mTips.size()) - 1);
    return &mTips[static_cast<std::size_t>(position)];
}

void FTipManager::Clear() {
    mTips.clear();
    mCurrentIndex = 0;
}

}  // namespace game
