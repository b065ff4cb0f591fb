// SpriteCache: raw RGBA files behind a small header, read and written in one piece each.
#include "engine/render/SpriteCache.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace fe {
namespace {

// Keeps each painted bitmap as one file, a header followed by the pixels, and returns it only when
// the header matches the request and the running build. The constructor makes the folder path from
// the directory and the version; when either gives nothing, folder_ stays empty and both Load and
// Store do nothing. Store writes a temporary file and renames it onto the target, the path Load
// reads. Load answers any mismatch or read error with nullopt, so the caller can simply paint
// again.
constexpr std::array<char, 8> kMagic{'F', 'E', 'S', 'P', 'R', 'I', 'T', 'E'};
constexpr std::uint32_t       kFormat = 1;
constexpr int                 kMaxSide = 4096;

// Written and read as raw memory, so the order and width of the fields are the file format, and
// changing them calls for a new kFormat. The reserved field brings build to offset 24, a multiple
// of 8, without hidden padding.
struct Header {
    std::array<char, 8> magic = kMagic;
    std::uint32_t       format = kFormat;
    std::uint32_t       width = 0;
    std::uint32_t       height = 0;
    std::uint32_t       reserved = 0;
    std::uint64_t       build = 0;
};

// Version texts become one folder name: letters, digits, '-', '_' and '.' are kept, the rest is '_'.
std::string FolderName(std::string_view version) {
    std::string out(version);
    for (char& c : out) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain) c = '_';
    }
    // Dots are kept, so these two names would otherwise point at the parent folders; an empty
    // result turns the cache off. A version of "v1/beta 2" becomes "v1_beta_2".
    return out == "." || out == ".." ? std::string() : out;
}

// Closes the file on each early return in Load. Copying is deleted because two owners would close
// it twice.
struct File {
    std::FILE* f;
    explicit File(std::FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// A sprite name is one file name: nothing that climbs out of the folder.
bool Storable(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

}  // namespace

SpriteCache::SpriteCache(const std::filesystem::path& directory, std::string_view version) {
    const std::string folder = FolderName(version);
    if (directory.empty() || folder.empty()) return;
    folder_ = directory / "sprites" / folder;
}

std::uint64_t SpriteCache::BuildStamp() {
    // Worked out on the first call and then kept, so the program file is examined once per run.
    static const std::uint64_t stamp = [] {
        std::error_code      ec;
        const auto           exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        const std::uintmax_t size = ec ? 0 : std::filesystem::file_size(exe, ec);
        const auto           written =
            ec ? std::filesystem::file_time_type{} : std::filesystem::last_write_time(exe, ec);
        const std::uint64_t ticks = static_cast<std::uint64_t>(written.time_since_epoch().count());
        return (static_cast<std::uint64_t>(size) * 0x9e3779b97f4a7c15ull) ^ ticks;
    }();
    return stamp;
}

std::filesystem::path SpriteCache::FileFor(std::string_view name) const {
    return folder_ / (std::string(name) + ".rgba");
}

std::optional<Bitmap> SpriteCache::Load(std::string_view name, int width, int height) const {
    if (!enabled() || !Storable(name) || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return std::nullopt;
    File file(std::fopen(FileFor(name).c_str(), "rb"));
    if (!file.f) return std::nullopt;
    Header header;
    // The header is compared with the request and never sets a size itself, so a damaged one
    // cannot cause a huge allocation below.
    if (std::fread(&header, sizeof header, 1, file.f) != 1 || header.magic != kMagic ||
        header.format != kFormat || header.width != static_cast<std::uint32_t>(width) ||
        header.height != static_cast<std::uint32_t>(height) || header.build != BuildStamp())
        return std::nullopt;
    Bitmap out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    if (std::fread(out.rgba.data(), 1, out.rgba.size(), file.f) != out.rgba.size()) return std::nullopt;
    if (std::fgetc(file.f) != EOF) return std::nullopt;  // longer than its header says
    return out;
}

void SpriteCache::Store(std::string_view name, const Bitmap& pixels) const {
    if (!enabled() || !Storable(name) || pixels.empty()) return;
    std::error_code ec;
    // The error is not looked at here: if the folder cannot be made, fopen fails and ok stays
    // false.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path target = FileFor(name);
    // The process id keeps two running copies from writing into the same temporary file. It sits
    // beside the target because a rename cannot cross file systems.
    const std::filesystem::path temporary = target.string() + ".tmp" + std::to_string(::getpid());
    bool                        ok = false;
    {
        File   file(std::fopen(temporary.c_str(), "wb"));
        Header header;
        header.width = static_cast<std::uint32_t>(pixels.width);
        header.height = static_cast<std::uint32_t>(pixels.height);
        header.build = BuildStamp();
        ok = file.f && std::fwrite(&header, sizeof header, 1, file.f) == 1 &&
             std::fwrite(pixels.rgba.data(), 1, pixels.rgba.size(), file.f) == pixels.rgba.size();
        // Buffered bytes may reach the disk only on closing, so a full disk can show up here, and
        // the result counts. The exchange leaves null behind, which keeps the destructor from
        // closing again.
        if (file.f) ok = std::fclose(std::exchange(file.f, nullptr)) == 0 && ok;
    }
    if (ok) std::filesystem::rename(temporary, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        // One message per cache object, however many sprites fail.
        if (!std::exchange(toldFailure_, true))
            Log::Write("Could not keep painted sprites in " + folder_.string() +
                       "; they are painted each run");
    }
}

}  // namespace fe
