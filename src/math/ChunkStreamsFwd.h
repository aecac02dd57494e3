#pragma once

// The core's chunk writer and reader, for the binary forms of math types without including the streams.
namespace core {
class FBinReader;
class FBinWriter;
}  // namespace core
