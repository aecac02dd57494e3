#pragma once

// The typed attribute readers of FXmlElementExtensions serve the engine's float vectors once their parsers,
// declared here, are in view.
#include "core/FParseKilnTypes.h"
#include "core/FXmlElementExtensions.h"

namespace core {

using FXmlElementExtensionsKilnTypes = FXmlElementExtensions;

}  // namespace core
