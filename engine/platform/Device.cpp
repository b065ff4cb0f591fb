// The desktop device: the stored random identifier and the system's description from uname and os-release.
#include "engine/platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/SecureRandom.h"

namespace fe {
namespace {

// Settles the device's identifier and system text once, in the constructor, so the getters only
// return stored strings. A stored identifier is kept only if it has the exact expected shape;
// otherwise a new random one is made and written back for the next run. Without a data directory
// the file is neither read nor written.
constexpr std::size_t kIdBytes = 16;

// Accepts 16 * 2 = 32 digits, lower case only, which is the form both generators in the
// constructor produce.
bool IsIdentifier(const std::string& text) {
    return text.size() == kIdBytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<std::string> ReadIdentifier(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    // getline drops the '\n' that WriteIdentifier adds; a leftover '\r' would make 33 characters
    // and fail the check.
    std::getline(in, text);
    if (!IsIdentifier(text)) return std::nullopt;
    return text;
}

// Written beside the final name and renamed over it, so a crash never leaves half an identifier.
bool WriteIdentifier(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    // The error is not examined here: if the directory is missing, opening the temporary file
    // fails and the function returns false.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!(out << id << '\n') || !out.flush()) return false;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

std::string PrettyDistribution() {
    std::ifstream in("/etc/os-release");
    std::string   line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

std::string DescribeSystem() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    std::string       description = std::string(names.sysname) + " " + names.release;
    const std::string distro = PrettyDistribution();
    if (!distro.empty()) description += " (" + distro + ")";
    return description + " " + names.machine;
}

}  // namespace

DesktopDevice::DesktopDevice(const std::filesystem::path& dataDir) : system(DescribeSystem()) {
    const std::filesystem::path file = dataDir / kFileName;
    if (!dataDir.empty()) {
        if (std::optional<std::string> stored = ReadIdentifier(file)) {
            identifier = std::move(*stored);
            return;
        }
    }
    std::error_code ec;
    // Looked up before WriteIdentifier creates the file; afterwards a first run would look like a
    // damaged identifier.
    const bool      existed = !dataDir.empty() && std::filesystem::exists(file, ec);
    identifier = SecureRandomHex(kIdBytes).value_or("");
    if (identifier.empty()) {
        // Not expected on Linux; two devices must still never share an identifier.
        Log::Write("device id: secure random unavailable");
        std::random_device source;
        std::ostringstream hex;
        // Four draws of 8 digits make the 32 that IsIdentifier demands. The padding matters: 0x2a
        // must become 0000002a. setw lasts for one output, so it is repeated in each round.
        for (std::size_t i = 0; i < kIdBytes / 4; ++i)
            hex << std::hex << std::setw(8) << std::setfill('0') << source();
        identifier = hex.str();
    }
    if (existed) Log::Write("device id: the stored identifier was unreadable; a new one was made");
    if (dataDir.empty() || !WriteIdentifier(file, identifier))
        Log::Write("device id: could not be stored; it lasts for this run only");
}

}  // namespace fe
