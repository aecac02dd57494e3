#pragma once

#include <string>
#include <string_view>

#include "anim/runners/FSpriteAnim.h"
#include "core/FXmlElement.h"
#include "core/FXmlElementExtensions.h"

namespace game {

/// The flip-books read from one file, by name.
///
/// In the file each element under the root is a flip-book with a "Name" and a "Duration" in seconds; its
/// "Frame" children name atlas pictures ("Element") in order.
class FSpriteAnimManager {
public:
    core::FOrderedDict<std::string, FSpriteAnim> Anims;

    /// Reads the XML text asset; false when there is none or a flip-book in it is bad.
    bool LoadAnimFile(std::string_view animFileName);
    /// False when a flip-book lacks a name or duration or names a missing picture; the good ones are kept, and
    /// of two with one name the first.
    bool LoadXml(const core::FXmlElement& root);
    /// The flip-book of that name, or null.
    const FSpriteAnim* GetAnim(std::string_view name) const;
};

}  // namespace game
