// SpriteCache: painted sprite pixels kept on disk between runs, so a start paints nothing it painted
// before. Entries are keyed by the painter's version and by the build that painted them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace fe {

class SpriteCache {
  public:
    SpriteCache() = default;
    // Entries live under directory/"sprites"/version; an empty directory or version keeps nothing.
    SpriteCache(const std::filesystem::path& directory, std::string_view version);

    bool enabled() const { return !folder_.empty(); }
    // The stored pixels of that name and size, made by this build; nothing when there are none, when
    // they are of another size or build, or when the file is damaged.
    std::optional<Bitmap> Load(std::string_view name, int width, int height) const;
    // Written whole or not at all: a half-written file never replaces a good one.
    void Store(std::string_view name, const Bitmap& pixels) const;

    // What tells this build from another: the running program's size and time of writing.
    static std::uint64_t BuildStamp();

  private:
    std::filesystem::path folder_;
    mutable bool          toldFailure_ = false;

    std::filesystem::path FileFor(std::string_view name) const;
};

}  // namespace fe
