#pragma once

#include "engine/Math.h"

namespace ui2d {
class FNode;
}

namespace game {

class FProtoWorld;
class FUIPage;

/// What the pages laid over the running world (the world map, the dungeon tally) share: the size of the play
/// page's HUD area that they cover, the play page pushed aside while they show, and a dialog node made ready for a
/// page that comes back before its last closing fade has ended.
class FOverWorldPages {
public:
    /// Without a world the play page lays its HUD out at these sizes.
    static constexpr float cFallbackHUDWidth = 214.0f;
    static constexpr float cFallbackHUDHeight = 100.0f;

    /// Modal, darkening the pages below, fading in and out: how every page over the world is stacked.
    static void SetStackFlags(FUIPage& page);
    /// The play page's HUD area in points: a full-height panel at the right on a wide screen, a full-width bar
    /// at the top otherwise.
    static engine::Vector2 HUDSize();
    /// Moves the play page across; its x becomes the value.
    static void SetWorldPageX(float x);
    /// The current world's prototype, or null without a world.
    static const FProtoWorld* CurrentProtoWorld();
    /// Kills what is left of the closing fade, so that its end cannot close the page shown anew, and shows the
    /// node whole again for an arrival without a transition.
    static void ReadyDialogForArrival(ui2d::FNode& dialog);
};

}  // namespace game
