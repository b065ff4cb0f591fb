// The fuzz targets' scratch directory and findings.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fuzz {
namespace {

// Makes one directory per process on first use, puts files in it and ends the run on a failure.
// WriteScratchFile goes through ScratchDir, whose static Scratch creates the directory once and
// removes it at normal exit. Finding aborts, so no destructor runs and the directory stays behind.
std::filesystem::path MakeScratchDir() {
    std::error_code             ec;
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
    std::filesystem::path dir = base / ("ferrumo-fuzz-" + std::to_string(getpid()));
    // Process ids are reused, so a directory left by an aborted run may already have this name.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    if (ec) Finding("cannot make the scratch directory " + dir.string() + ": " + ec.message());
    return dir;
}

struct Scratch {
    std::filesystem::path dir = MakeScratchDir();
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::filesystem::path& ScratchDir() {
    static const Scratch scratch;
    return scratch.dir;
}

std::filesystem::path WriteScratchFile(const std::string_view name, const std::string_view bytes) {
    const std::filesystem::path path = ScratchDir() / name;
    std::ofstream               out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails this late still shows in the check below.
    out.close();
    if (!out) Finding("cannot write the scratch file " + path.string());
    return path;
}

void Finding(const std::string_view what) {
    std::fprintf(stderr, "FINDING: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
