/*
 * Loads XML tables from packaged text assets and words the messages for those that fail, with
 * FDamagedFile supplying the reason.
 */
#include "data/FDataFile.h"

#include <fmt/format.h>

#include "app/FDamagedFile.h"

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace game {

core::FXmlElement FDataFile::LoadXml(std::string_view path, std::optional<core::FBytes>* digest) {
    // Cleared before the early returns, so a failed load cannot leave a digest from an earlier
    // call.
    if (digest) digest->reset();
    if (!engine::Resources::Expect(path, engine::ResourceKind::Text, ".xml")) return {};
    const engine::Ref<engine::TextAsset> asset =
        engine::Resources::Load<engine::TextAsset>(path, engine::ResourceKind::Text);
    if (!asset) return {};
    std::optional<core::FBytes> hash;
    core::FXmlElement root = core::FCoreUtil::LoadXmlString(asset->Text(), hash, digest != nullptr);
    // The hash waits in a local until the parse succeeds.
    if (root && digest) *digest = std::move(hash);
    return root;
}

std::string FDataFile::ProblemOf(std::string_view path) {
    return FDamagedFile::Describe(path, engine::ResourceKind::Text, ".xml").Sentence() + ".";
}

std::string FDataFile::FailureLine(std::string_view path, std::string_view failure) {
    // Leaves out the full stop ProblemOf adds, because the sentence continues in parentheses.
    return fmt::format("{} (its loader reports \"{}\")",
                       FDamagedFile::Describe(path, engine::ResourceKind::Text, ".xml").Sentence(), failure);
}

}  // namespace game
