#pragma once

// The typed attribute readers and writers of FXmlElementExtensions serve the fixed-point number, the grid point
// and the fixed-point vectors once their parsers, declared here, are in view.
#include "core/FParseCoreUtilTypes.h"
#include "core/FXmlElementExtensions.h"

namespace core {

using FXmlElementExtensionsCoreUtilTypes = FXmlElementExtensions;

}  // namespace core
