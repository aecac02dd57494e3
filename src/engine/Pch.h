#pragma once
// Precompiled for every layer: the standard library and the engine's own basics.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/Task.h"
