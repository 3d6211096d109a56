// Shared pieces of the fuzz targets: the registry every content file is checked against and
// a private scratch folder for the readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wf::fuzz {

/// Registers the engine's and the game's component types once.
void registerAllTypes();

/// A folder of this process's own, made on first use and removed at exit.
const std::string& scratchDir();

/// Replaces `path` with exactly `bytes`.
void writeFile(const std::string& path, const std::string& bytes);

inline std::string bytesOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace wf::fuzz
