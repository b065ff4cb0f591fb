// The share-sheet stand-in: hands one file (a screenshot) to the system's sharing.
#pragma once

#include <filesystem>
#include <vector>

namespace fe {

class IShareSheet {
  public:
    virtual ~IShareSheet() = default;
    virtual void ShareFile(const std::filesystem::path& file) = 0;
};

// The desktop has no share sheet: it logs the path, so the player can find the file.
class DesktopShareSheet final : public IShareSheet {
  public:
    void ShareFile(const std::filesystem::path& file) override;
};

class FakeShareSheet final : public IShareSheet {
  public:
    void ShareFile(const std::filesystem::path& file) override { shared.push_back(file); }

    std::vector<std::filesystem::path> shared;
};

}  // namespace fe
