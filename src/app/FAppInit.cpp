#include "app/FAppInit.h"

#include "app/FApp.h"
#include "engine/scene/ComponentFactories.h"

namespace game {

void FAppInit::RegisterFactory() {
    engine::ComponentFactories::Add<FAppInit>(std::string(cComponentName));
}

void FAppInit::Awake() {
    FApp::StaticSetup();
    // The first scene's object carries the games SDK's provider, which the whole run needs.
    Go().DontDestroyOnLoad();
}

}  // namespace game
