// The device stand-in: a unique identifier made once and kept, the operating system and the platform.
#pragma once

#include <filesystem>
#include <string>

namespace fe {

class IDevice {
  public:
    virtual ~IDevice() = default;
    // Stable for this installation; never derived from hardware.
    virtual const std::string& UniqueIdentifier() const = 0;
    // A description such as "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm)) x86_64".
    virtual const std::string& OperatingSystem() const = 0;
    // The platform's short name, "Linux" on the desktop.
    virtual const std::string& PlatformName() const = 0;
};

// The identifier is 32 hexadecimal digits from OpenSSL's secure random, stored in the file "device_id" of
// the data directory the first time it is needed; a missing or damaged file gets a new one (logged).
class DesktopDevice final : public IDevice {
  public:
    explicit DesktopDevice(const std::filesystem::path& dataDir);

    const std::string& UniqueIdentifier() const override { return identifier; }
    const std::string& OperatingSystem() const override { return system; }
    const std::string& PlatformName() const override { return platform; }

    static constexpr const char* kFileName = "device_id";

  private:
    std::string identifier;
    std::string system;
    std::string platform = "Linux";
};

class FakeDevice final : public IDevice {
  public:
    const std::string& UniqueIdentifier() const override { return identifier; }
    const std::string& OperatingSystem() const override { return system; }
    const std::string& PlatformName() const override { return platform; }

    std::string identifier = "0123456789abcdef0123456789abcdef";
    std::string system = "FakeOS 1.0";
    std::string platform = "Fake";
};

}  // namespace fe
