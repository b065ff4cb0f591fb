// What every fuzz target shares: the input as text, a scratch directory for the process, and the one
// way a target reports a finding libFuzzer must keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

inline std::string_view AsText(const std::uint8_t* data, const std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A directory of this process alone, on tmpfs when the machine has one (the load targets write every
// input to a file); removed when the process ends normally.
const std::filesystem::path& ScratchDir();

// Writes bytes to ScratchDir()/name, replacing the file; aborts when it cannot.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

// A broken promise of the code under test: prints what and aborts, so libFuzzer saves the input.
[[noreturn]] void Finding(std::string_view what);

// Finding(what) unless the condition holds.
inline void Expect(const bool condition, const std::string_view what) {
    if (!condition) Finding(what);
}

}  // namespace fuzz
