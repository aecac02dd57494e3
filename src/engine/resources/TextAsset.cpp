#include "engine/resources/TextAsset.h"

#include "engine/Log.h"
#include "engine/resources/Files.h"
#include "engine/resources/Resources.h"

namespace engine {

Ref<TextAsset> TextAsset::LoadFile(const std::filesystem::path& file) {
    auto data = Files::ReadAll(file);
    if (!data) {
        Log::Error("Could not read {}", file.string());
        return nullptr;
    }
    return Make<TextAsset>(std::move(*data));
}

void TextAsset::RegisterLoaders() {
    const auto loader = [](const std::filesystem::path& file) -> Ref<Object> { return LoadFile(file); };
    Resources::SetLoader(ResourceKind::Text, loader);
    Resources::SetLoader(ResourceKind::Bytes, loader);
}

}  // namespace engine
