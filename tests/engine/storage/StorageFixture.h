// A fresh data directory per test, with the preference store closed around it and the log capture empty.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Storage.h"

namespace fe {

// The bytes of a regular file; empty for anything else.
inline std::string ReadBytes(const std::filesystem::path& p) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec)) return {};
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ferrumo-storage-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Storage::Close();
        Log::ClearCapture();
    }

    void TearDown() override {
        // Whatever a test left in memory is flushed into a scratch file, so the next test starts empty.
        Storage::Open(dir_ / "scratch");
        Prefs::DeleteAll();
        ObscuredPrefs::DeleteAll();
        Storage::Close();
        Storage::SetObscuringKey(std::string(Storage::kDefaultObscuringKey));
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path File() const { return dir_ / Storage::kFileName; }

    // The database and its write-ahead log: everything of the store that lies on the disk.
    std::string FileBytes() const {
        return ReadBytes(File()) + ReadBytes(std::filesystem::path(File().string() + "-wal"));
    }

    void Reopen() {
        Storage::Close();
        ASSERT_TRUE(Storage::Open(dir_));
    }

    std::filesystem::path dir_;
};

}  // namespace fe
