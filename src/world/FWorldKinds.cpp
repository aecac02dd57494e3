// The table of world kinds: the class a world prototype's special map type names.

#include <map>
#include <utility>

#include "world/FWorld.h"

namespace game {

namespace {

std::map<std::string, FWorld::KindFactory, std::less<>>& Kinds() {
    static std::map<std::string, FWorld::KindFactory, std::less<>> kinds;
    return kinds;
}

}  // namespace

void FWorld::RegisterKind(std::string className, KindFactory factory) {
    Kinds()[std::move(className)] = std::move(factory);
}

bool FWorld::HasKind(std::string_view className) {
    return Kinds().contains(className);
}

FWorld* FWorld::MakeKind(const std::string& className, engine::GameObject& go) {
    const auto found = Kinds().find(className);
    return found == Kinds().end() ? nullptr : found->second(go);
}

void FWorld::ClearKinds() {
    Kinds().clear();
}

}  // namespace game
