#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"

namespace game {

/// The switch of the backdrop behind the front-end pages before a world loads. The backdrop scene holds several
/// areas, each a root object with its own scenery, of which at most one shows, and a shared scene object that
/// shows while any area does. Pages ask for an area by name, or for none, whether or not the manager exists yet.
class FPregameSceneManager final : public engine::Component {
public:
    /// Area roots, set in the scene; an area's name is its object's name. Entries may be empty.
    std::vector<engine::Weak<engine::GameObject>> AreaRoots;
    /// The object shared by every area; may be absent.
    engine::Weak<engine::GameObject> Scene;

    /// Puts "FPregameSceneManager" in the templates' table ("AreaRoots": a list of paths, "Scene": a path).
    static void RegisterFactory();

    /// Remembers the name and, when a manager exists, shows that area.
    static void ActivateArea(std::string_view name);
    /// Forgets the name and, when a manager exists, hides every area and the shared object.
    static void DeactivateAll();
    static FPregameSceneManager* Instance() { return mInstance.Get(); }
    /// The area asked for last, none after DeactivateAll.
    static const std::optional<std::string>& LastRequestedAreaName() { return mLastRequestedAreaName; }

    void ActivateAreaInternal(std::string_view name);
    /// The first area root of that name.
    engine::GameObject* FindArea(std::string_view name) const;
    engine::GameObject* ActiveArea() const { return mActiveArea.Get(); }

    void Start() override;
    void OnDestroy() override;

private:
    template <class T, class... A>
    friend auto engine::Make(A&&... args);
    FPregameSceneManager() = default;

    void ShowSceneWhileAnAreaShows();

    engine::Weak<engine::GameObject> mActiveArea;

    static inline engine::Weak<FPregameSceneManager> mInstance;
    static inline std::optional<std::string> mLastRequestedAreaName;
};

}  // namespace game
