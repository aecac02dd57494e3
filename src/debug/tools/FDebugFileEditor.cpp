#include "debug/tools/FDebugFileEditor.h"

#include <array>

#include "engine/platform/Host.h"

namespace game {

void FDebugFileEditor::Show(const std::string& filename, const std::string& saveMethod) {
    engine::Host& host = engine::Host::Current();
    const std::array<engine::JavaValue, 2> args{filename, saveMethod};
    // Whether the activity took the file is its own business: the answer is not used.
    (void)host.Call(host.CurrentActivity(), cMethod, args);
}

}  // namespace game
