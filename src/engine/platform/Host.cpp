/*
 * Keeps the one installed host and supplies answers that are known at once. The slot is filled
 * with a desktop host when first asked for while empty.
 */
#include "engine/platform/Host.h"

#include "engine/platform/DesktopHost.h"

namespace engine {
namespace {

std::unique_ptr<Host>& Installed() {
    static std::unique_ptr<Host> host;
    return host;
}

class KnownAnswer final : public PendingAnswer {
public:
    explicit KnownAnswer(bool answer) : mAnswer(answer) {}
    std::optional<bool> Poll() override { return mAnswer; }

private:
    bool mAnswer;
};

}  // namespace

std::unique_ptr<PendingAnswer> PendingAnswer::Known(bool answer) {
    return std::make_unique<KnownAnswer>(answer);
}

Host& Host::Current() {
    auto& host = Installed();
    if (!host) host = std::make_unique<DesktopHost>(DesktopHost::Settings{});
    return *host;
}

// The previous host is destroyed here, so references from Current() must not outlive this call.
void Host::Set(std::unique_ptr<Host> host) {
    Installed() = std::move(host);
}

}  // namespace engine
