// The engine log: stderr echo, file sink and in-memory capture.
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>

namespace fe {
namespace {

// Each line goes to up to three places kept in one shared state: stderr when echo is on, the log
// file when one is open, and always the capture. The searches read only the capture, so they work
// with both other outputs off but miss lines already trimmed or cleared. Changing directory closes
// the old file before opening the next.
struct LogState {
    bool                     echo = false;
    std::ofstream            file;
    std::vector<std::string> capture;
};

LogState& State() {
    static LogState state;
    return state;
}

// The capture keeps a bounded tail so a long run cannot grow without end.
constexpr std::size_t kCaptureLimit = 200000;

}  // namespace

void Log::Write(std::string_view line) {
    LogState& s = State();
    if (s.echo) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed per line, so what was logged is out of the stream's buffer if the process dies.
        s.file.flush();
    }
    // Drops the oldest 100000 lines at once, so the cost of shifting the rest is not paid on every
    // write.
    if (s.capture.size() >= kCaptureLimit)
        s.capture.erase(s.capture.begin(), s.capture.begin() + kCaptureLimit / 2);
    s.capture.emplace_back(line);
}

void Log::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

void Log::SetFileDirectory(const std::filesystem::path& dir) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    if (dir.empty()) return;
    // With an error code a directory that cannot be made does not throw; the open then fails and
    // Write skips the file.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    s.file.open(dir / "ferrumo.log", std::ios::app);
}

const std::vector<std::string>& Log::Captured() {
    return State().capture;
}
void Log::ClearCapture() {
    State().capture.clear();
}

bool Log::Contains(std::string_view fragment) {
    return CountContaining(fragment) > 0;
}

std::size_t Log::CountContaining(std::string_view fragment) {
    std::size_t n = 0;
    for (const std::string& line : State().capture)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace fe
