// The desktop analytics: one JSON line per event, appended to a file in the data directory.
#include "engine/platform/Analytics.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace fe {
namespace {

// Each event is stamped with the UTC second and appended through a freshly opened stream, and a
// failure returns false but is logged only once per object.
std::string UtcNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm           utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

bool FileAnalytics::CustomEvent(std::string_view name, const AnalyticsData& data) {
    using nlohmann::json;
    // Starting from an object makes an event without data write {} rather than null; a repeated
    // key keeps its last value.
    json values = json::object();
    for (const auto& [key, value] : data)
        std::visit([&values, &field = key](const auto& v) { values[field] = v; }, value);
    const json      line = {{"time", UtcNow()}, {"event", name}, {"data", values}};
    // A failure here does not throw; it shows when the stream cannot open.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // Invalid UTF-8 is replaced instead of throwing, and line breaks within strings are escaped,
    // so an event stays on one line.
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    // Flushing first lets the test below see write errors still held in the buffer.
    out.flush();
    if (out) return true;
    if (!reportedFailure) Log::Write("analytics: cannot write " + file.string());
    reportedFailure = true;
    return false;
}

}  // namespace fe
