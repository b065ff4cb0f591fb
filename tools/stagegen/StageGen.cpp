// ferrumo-stagegen's command line: write the texts, check the written ones are what the table gives,
// or report each stage's board for a tuning pass.
#include "StageGen.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>

#include <nlohmann/json.hpp>

#include "StageLayout.h"
#include "StageWriter.h"
#include "board/StageText.h"
#include "engine/core/Random.h"

namespace stagegen {
namespace {

// Turns the command line into a run over the stage table. RunStageGen parses the arguments, reads
// the table and passes each chosen row to Generate, which lays out the board, writes its text and
// has the game's parser accept it. The text is then written to its file, compared with that file
// or summed up as JSON. A bad argument or table ends the run at once, while a row that fails is
// reported and the rest still run, with the failure kept in the exit status.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Options {
    std::string   table = "tools/stagegen/stages.csv";
    std::string   out = "assets/stages";
    bool          check = false;
    bool          report = false;
    bool          help = false;
    std::set<int> only;  // stage numbers, 0 for the placeholder; empty: every row
};

std::string Usage() {
    return "usage: ferrumo-stagegen [--table FILE] [--out DIR] [--check | --report] [STAGE...]\n"
           "  Lays out every stage of the table (default tools/stagegen/stages.csv), or the STAGEs named\n"
           "  (numbers, or 'placeholder'), and writes DIR/stageN.txt and DIR/placeholder.txt (default\n"
           "  assets/stages). The same table always gives the same bytes.\n"
           "  --check   writes nothing: exits 1 when a text in DIR differs from what the table gives.\n"
           "  --report  writes nothing: one JSON line per stage with its goal, goal units, moves, colours,\n"
           "            stars and open cells, for a tuning pass.\n"
           "  Exit status: 0 done, 1 a stage could not be laid out or differs, 2 bad arguments.\n";
}

// On failure returns nullopt with the reason in error; otherwise error stays untouched.
std::optional<Options> ParseArgs(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The value is taken as it stands, even if it looks like an option. Without a value after
        // it, the option matches no branch below and is reported as unknown.
        if ((a == "--table" || a == "--out") && i + 1 < args.size()) {
            (a == "--table" ? o.table : o.out) = args[++i];
        } else if (a == "--help") {
            o.help = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--report") {
            o.report = true;
        } else if (a == "placeholder") {
            o.only.insert(0);
        } else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos && a.size() < 4) {
            // Only one to three digits get this far, so stoi cannot throw. \"007\" gives 7, and
            // \"0\" selects the placeholder just as its name does.
            o.only.insert(std::stoi(a));
        } else {
            error = fmt::format("'{}' is not an option or a stage", a);
            return std::nullopt;
        }
    }
    // Tested after all arguments are read, so their order does not matter, and the pair is refused
    // even next to --help.
    if (o.check && o.report) {
        error = "--check and --report go one at a time";
        return std::nullopt;
    }
    return o;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings as they are, which the byte comparison of --check needs. A
    // file that cannot be opened gives nullopt, an empty one an empty string.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Call it only with a result whose text is not empty. It dereferences the parsed stage without a
// test, relying on Generate having parsed the same text with the same arguments successfully. The
// ordered JSON type keeps the keys in the order they are set.
nlohmann::ordered_json Report(const StageRecipe& recipe, const Generated& g) {
    fe::RandomStream            random(1);
    const game::StageTextResult parsed = game::ParseStageText(g.text, 0, random);
    nlohmann::ordered_json      j;
    // Both branches are wrapped in the JSON type because a conditional needs one common type: the
    // placeholder gives a string, other rows a number.
    j["stage"] =
        recipe.placeholder() ? nlohmann::ordered_json("placeholder") : nlohmann::ordered_json(recipe.stage);
    j["goal"] = GoalName(recipe.goal);
    j["units"] = g.units;
    j["moves"] = recipe.moves;
    j["colors"] = recipe.colors;
    // Read from the parsed text, not the recipe, so the line shows what the game will use even
    // when the row names no stars.
    j["stars"] = {parsed.stage->star1, parsed.stage->star2, parsed.stage->star3};
    j["starsEstimated"] = !recipe.stars.has_value();
    j["open"] = g.open;
    j["teleports"] = parsed.stage->_preSetTeleportList.size();
    j["generators"] = parsed.stage->_preSetCanGenItem.size();
    return j;
}

}  // namespace

std::string FileName(const StageRecipe& recipe) {
    return recipe.placeholder() ? std::string("placeholder.txt") : fmt::format("stage{}.txt", recipe.stage);
}

Generated Generate(const StageRecipe& recipe) {
    Generated          g;
    const LayoutResult layout = LayOut(recipe);
    if (!layout.board) {
        g.error = layout.error;
        return g;
    }
    const std::string           text = WriteStageText(recipe, *layout.board);
    // A fresh stream with a fixed seed makes each parse of a text start from the same state.
    fe::RandomStream            random(1);
    const game::StageTextResult parsed = game::ParseStageText(text, 0, random);
    if (!parsed.ok()) {
        g.error = fmt::format("{}: the game refuses the text: {}", recipe.Name(),
                              game::StageTextErrorLine(parsed.error));
        return g;
    }
    // Set only once the parser has accepted the text, because callers take an empty text as the
    // sign of failure.
    g.text = text;
    g.units = GoalUnits(recipe, *layout.board);
    for (int i = 0; i < layout.board->size(); ++i) g.open += layout.board->Open(i) ? 1 : 0;
    return g;
}

int RunStageGen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string                  error;
    const std::optional<Options> options = ParseArgs(args, error);
    if (!options) {
        err << "ferrumo-stagegen: " << error << '\n' << Usage();
        return kUsage;
    }
    if (options->help) {
        out << Usage();
        return kOk;
    }
    const std::optional<std::string> tableText = ReadFile(options->table);
    if (!tableText) {
        err << "ferrumo-stagegen: cannot read the table " << options->table << '\n';
        return kFailed;
    }
    const TableResult table = ReadStageTable(*tableText);
    if (!table.error.empty()) {
        err << "ferrumo-stagegen: " << options->table << ": " << table.error << '\n';
        return kFailed;
    }
    int status = kOk;
    for (const StageRecipe& recipe : table.rows) {
        // An empty set means no filter. The placeholder is matched as stage 0.
        if (!options->only.empty() && !options->only.contains(recipe.stage)) continue;
        const Generated g = Generate(recipe);
        if (g.text.empty()) {
            err << "ferrumo-stagegen: " << g.error << '\n';
            status = kFailed;
            continue;
        }
        const std::filesystem::path path = std::filesystem::path(options->out) / FileName(recipe);
        if (options->report) {
            out << Report(recipe, g).dump() << '\n';
        } else if (options->check) {
            // A missing file reads as nullopt, which never equals a text, so it counts as
            // different.
            if (ReadFile(path) != g.text) {
                err << "ferrumo-stagegen: " << path.string() << " is not what the table gives for "
                    << recipe.Name() << '\n';
                status = kFailed;
            }
        } else {
            // The stream does not create directories, so the output directory must exist. A failed
            // open leaves the stream in a failed state and the insertion does nothing, so the one
            // test below covers both steps.
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file << g.text;
            if (!file) {
                err << "ferrumo-stagegen: cannot write " << path.string() << '\n';
                status = kFailed;
            }
        }
    }
    return status;
}

}  // namespace stagegen
