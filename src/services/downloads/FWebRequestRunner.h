#pragma once

#include <memory>

#include "engine/GameObject.h"

namespace game {

class FWebRequest;

/// The hidden object that moves waiting web requests on, once a frame each.
class FWebRequestRunner final : public engine::Component {
public:
    static constexpr const char* cObjectName = "WebRequestRunner";

    /// The runner, made on first use and again once the engine has destroyed it.
    static FWebRequestRunner& Instance();
    void AddRequest(std::shared_ptr<FWebRequest> request);

private:
    static engine::Task WaitForRequest(std::shared_ptr<FWebRequest> request);
};

}  // namespace game
