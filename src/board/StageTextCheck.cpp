// The stage text check: reads files, runs the parser without a scene and reports in JSON.
#include "board/StageTextCheck.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/core/Random.h"

namespace game {
namespace {

// The check draws the colour list as if the first companion (colour 0) were chosen; the report
// shows nothing that depends on the draw.
constexpr int           kCheckSkillColor = 0;
constexpr std::uint64_t kCheckSeed = 1;

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

// Texts may quote bytes of a broken file; the line must still be valid JSON.
std::string Dump(const nlohmann::ordered_json& report) {
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

nlohmann::ordered_json StageCheckReport(const std::string_view file, const StageTextResult& result) {
    nlohmann::ordered_json report;
    report["file"] = file;
    report["ok"] = result.ok();
    if (!result.ok()) {
        report["line"] = result.error.line;
        report["error"] = result.error.reason;
        return report;
    }
    const StageText& stage = *result.stage;
    report["target"] = static_cast<int>(stage.target);
    report["cols"] = stage.maxCols;
    report["rows"] = stage.maxRows;
    report["advertisementTypes"] = static_cast<int>(stage.advertisementTypes);
    report["limitType"] = static_cast<int>(stage.limitType);
    report["limit"] = stage.limit;
    report["colorLimit"] = stage.colorLimit;
    report["stars"] = {stage.star1, stage.star2, stage.star3};
    report["collectCount"] = {stage.ingrCountTarget[0], stage.ingrCountTarget[1]};
    report["ingrTarget"] = {static_cast<int>(stage.ingrTarget[0]), static_cast<int>(stage.ingrTarget[1])};
    report["targetBlocksMax"] = stage.targetBlocks_max;
    report["presets"] = stage._preSetTypeList.size();
    report["teleports"] = stage._preSetTeleportList.size();
    report["fallTo"] = stage._preSetFallToList.size();
    report["leaf"] = stage._preSetLeaf.size();
    report["generators"] = stage._preSetCanGenItem.size();
    return report;
}

int RunStageCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    bool allParsed = true;
    for (const std::string& file : files) {
        const std::optional<std::string> text = ReadFile(file);
        StageTextResult                  result;
        if (text) {
            fe::RandomStream random(kCheckSeed);
            result = ParseStageText(*text, kCheckSkillColor, random);
        } else {
            result.error = {0, "cannot read the file"};
        }
        for (const std::string& note : result.notes) err << file << ": " << note << '\n';
        out << Dump(StageCheckReport(file, result)) << '\n';
        allParsed = allParsed && result.ok();
    }
    out.flush();
    return allParsed ? 0 : 1;
}

}  // namespace game
