// The engine's one plain log: UTF-8 lines to stderr, to ferrumo.log and to a capture tests read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fe {

class Log {
  public:
    // Writes one line; lines are never levelled or prefixed.
    static void Write(std::string_view line);

    static void SetEchoToStderr(bool echo);
    // Opens (appending) ferrumo.log in dir; an empty path closes the file.
    static void SetFileDirectory(const std::filesystem::path& dir);

    static const std::vector<std::string>& Captured();
    static void                            ClearCapture();
    static bool                            Contains(std::string_view fragment);
    static std::size_t                     CountContaining(std::string_view fragment);
};

}  // namespace fe
