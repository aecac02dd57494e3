#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"

namespace game {

/// One tag that classifies units ("Boss", "Door", a prototype's own name) and its small integer ID.
struct FTag {
    std::string Name;
    int ID = -1;
};

/// The registry of unit tags. Every tag name gets a dense ID in order of first mention: after Init, "All" is 0 and
/// "None" is 1. IDs are never reused, so a prototype's set of tag IDs stays valid for the run.
class FTagManager {
public:
    static inline int AllTagID = -1;
    static inline int NoneTagID = -1;

    /// Makes the registry with "All" and "None"; a second call is an error and changes nothing.
    static void Init();
    /// The tag's ID, creating the tag when the name is new. Names differ by letter case.
    static int GetOrCreateTagID(std::string_view name);
    /// The tag's ID, or -1 for an unknown name (or before Init); never creates one.
    static int GetTagID(std::string_view name);
    /// The name of the tag with that ID, or none.
    static std::optional<std::string> GetTagName(int id);

    /// Adds the tags that a tags file names, one child element with a Name each.
    static bool AddTags(std::string_view filename);
    /// False when some name was already a tag (each is reported); the other names still become tags.
    static bool LoadXml(const core::FXmlElement& root);
    /// Forgets every tag and starts again as Init leaves it.
    static void Clear();
    /// Forgets every tag without making "All" and "None" again, as before the first Init.
    static void Reset();

private:
    static inline std::optional<core::FOrderedDict<std::string, FTag>> mTags;
    static inline int mNextTagID = 0;
};

}  // namespace game
