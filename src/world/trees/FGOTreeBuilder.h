#pragma once

#include <functional>
#include <utility>

namespace game {

class FGOTreeItemInterface;

/// One registered recipe of an object tree: the method that assembles the model for an item (which may be null).
class FGOTreeBuilder {
public:
    using BuildMethodDelegate = std::function<void(FGOTreeItemInterface* item)>;

    explicit FGOTreeBuilder(BuildMethodDelegate buildMethod) : mBuildMethod(std::move(buildMethod)) {}

    const BuildMethodDelegate& BuildMethod() const { return mBuildMethod; }

private:
    BuildMethodDelegate mBuildMethod;
};

}  // namespace game
