// The analytics stand-in: custom events with a small dictionary of values.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fe {

using AnalyticsValue = std::variant<long long, double, bool, std::string>;
using AnalyticsData = std::vector<std::pair<std::string, AnalyticsValue>>;

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    // False when the event could not be recorded.
    virtual bool CustomEvent(std::string_view name, const AnalyticsData& data) = 0;
};

// Appends one JSON line per event, {"time", "event", "data"}, to "analytics.log" in the data directory.
class FileAnalytics final : public IAnalytics {
  public:
    explicit FileAnalytics(std::filesystem::path dataDir) : file(std::move(dataDir) / kFileName) {}
    bool CustomEvent(std::string_view name, const AnalyticsData& data) override;

    const std::filesystem::path& path() const { return file; }

    static constexpr const char* kFileName = "analytics.log";

  private:
    std::filesystem::path file;
    bool                  reportedFailure = false;
};

class FakeAnalytics final : public IAnalytics {
  public:
    struct Event {
        std::string   name;
        AnalyticsData data;
    };
    bool CustomEvent(std::string_view name, const AnalyticsData& data) override {
        events.push_back({std::string(name), data});
        return true;
    }

    std::vector<Event> events;
};

}  // namespace fe
