#pragma once

#include <array>

namespace content_tests {

/// The sound sets that the game's code plays by these names, whatever the data says: the content check asks
/// for each, and the interface test loads each one's clips.
inline constexpr std::array<const char*, 40> cSoundSetsPlayedByName{"UIButton",
                                                                    "UIButtonClose",
                                                                    "UISuccess",
                                                                    "UIFail",
                                                                    "UITextTyping",
                                                                    "UI.Inventory.Open",
                                                                    "UI.Inventory.Close",
                                                                    "UI.Dialogue.Open",
                                                                    "UI.Dialogue.Close",
                                                                    "UI.CharSelect.Open",
                                                                    "UI.CharSelect.Select",
                                                                    "UI_CardMenu_Open",
                                                                    "UI_CardMenu_Close",
                                                                    "MenuTheme",
                                                                    "InsideTheme",
                                                                    "BossTheme",
                                                                    "FanfareTheme",
                                                                    "SecretGet",
                                                                    "HealthPickup",
                                                                    "LowHealthLoop",
                                                                    "ObjectFloorSlide",
                                                                    "PressurePlateOff",
                                                                    "Water_Enter",
                                                                    "Waterfall_Death",
                                                                    "Bush_Break",
                                                                    "Elevator",
                                                                    "Sentry_Alarm",
                                                                    "PistolGuard_Death",
                                                                    "Bear_Swipe",
                                                                    "Bear_Eating",
                                                                    "BossVan_Rev",
                                                                    "BossVan_Horn",
                                                                    "BossVan_Explode",
                                                                    "BossVan_Hit",
                                                                    "BossVan_ObstacleAhead",
                                                                    "BossTentacles_Hit",
                                                                    "BossTentacles_EggFall",
                                                                    "ForestBossHelicopter",
                                                                    "Corwin_Pipe_In",
                                                                    "Corwin_Pipe_Out"};

}  // namespace content_tests
