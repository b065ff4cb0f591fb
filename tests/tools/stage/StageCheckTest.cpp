// ferrumo-stage check: one JSON line per file with the stage's settings or its refusal, and an exit
// status of 0 only when every file parsed; in-process and through the built binary.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/StageTextCheck.h"

namespace game {
namespace {

// Calls RunStageCheck with string streams, and runs the tool through the shell when the build
// supplies its path. Both routes are held to the same Stage1Report for stage1.txt. Lines splits
// the output so that a test can match each report to its file's place among the arguments, and
// WriteTemp puts texts spelled out in a test on disk.
const std::string kStages = std::string(FERRUMO_FIXTURES) + "/stages/";
const std::string kStage1 = kStages + "stage1.txt";
const std::string kTripleBlock = kStages + "stage_triple_block_base.txt";

// A closing newline adds no empty entry, so the size checks count reports: two lines give two
// strings, an empty text none.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream       in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// ordered_json keeps keys in the order they were inserted, so dump() can be compared with the
// printed text. The file key is already here to hold first place; Stage1Report replaces its value
// without moving it.
const nlohmann::ordered_json kStage1Report = nlohmann::ordered_json::parse(R"({
    "file": "", "ok": true, "target": 0, "cols": 5, "rows": 6, "advertisementTypes": 0, "limitType": 0,
    "limit": 4, "colorLimit": 6, "stars": [50, 100, 120], "collectCount": [26, 12], "ingrTarget": [0, 0],
    "targetBlocksMax": 0, "presets": 30, "teleports": 0, "fallTo": 0, "leaf": 0, "generators": 5})");

nlohmann::ordered_json Stage1Report() {
    nlohmann::ordered_json expected = kStage1Report;
    expected["file"] = kStage1;
    return expected;
}

TEST(StageCheck, GoodTextGivesItsSettingsInTheDocumentedOrder) {
    std::ostringstream out, err;
    EXPECT_EQ(RunStageCheck({kStage1}, out, err), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], Stage1Report().dump());
    EXPECT_EQ(err.str(), "");
}

// The good file comes first and the unreadable one last: three reports for three paths show that a
// refusal does not stop the files after it from being reported.
TEST(StageCheck, BrokenOrMissingFilesAreReportedAndFailTheRun) {
    std::ostringstream out, err;
    const std::string  missing = kStages + "no_such_stage.txt";
    EXPECT_EQ(RunStageCheck({kStage1, kTripleBlock, missing}, out, err), 1);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(nlohmann::ordered_json::parse(lines[0]), Stage1Report());
    // Plain json sorts its keys, so this compares the values and not the order they were written
    // in.
    const nlohmann::json broken = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(broken, (nlohmann::json{{"file", kTripleBlock},
                                      {"ok", false},
                                      {"line", 12},
                                      {"error",
                                       "cell 2 of board row 2: base 16 cannot be built (0 hole, 1 square, "
                                       "2 block, 5 double block)"}}));
    EXPECT_EQ(
        nlohmann::json::parse(lines[2]),
        (nlohmann::json{{"file", missing}, {"ok", false}, {"line", 0}, {"error", "cannot read the file"}}));
}

// Binary mode puts the bytes on disk as given. If the file cannot be opened the test is marked
// failed but the path is still returned. The caller removes the file.
std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::FILE*        f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(f, nullptr);
    if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

// The parser's own lines go to the error stream, named by file, and leave the JSON line alone.
TEST(StageCheck, ParserNotesGoToTheErrorStream) {
    // The row's first cell has eight numbers and its second, 1,0,0, has three. That brings two
    // notes, yet the status stays 0.
    const std::string path =
        WriteTemp("stage_map_rule_error.txt",
                  "MODE 0\nSIZE 2/1\nLIMIT 0/5\nCOLOR LIMIT 3\nSTARS 1/2/3\n1,0,0,1,10,0,0,0 1,0,0\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunStageCheck({path}, out, err), 0);
    EXPECT_EQ(err.str(), path + ": Map rule ERROR!\n" + path + ": ( Row : 0 ) :: stl=1,0,0\n");
    EXPECT_TRUE(nlohmann::json::parse(Lines(out.str()).at(0))["ok"].get<bool>());
    std::remove(path.c_str());
}

// A refusal quotes the text, and a broken file's bytes need not be UTF-8: the line stays JSON.
TEST(StageCheck, ReportOfBytesThatAreNotUtf8IsStillJson) {
    // The bytes ff and fe never occur in UTF-8, and nlohmann's dump() throws on such strings by
    // default.
    const std::string  path = WriteTemp("stage_not_utf8.txt", "MODE \xff\xfe\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunStageCheck({path}, out, err), 1);
    const nlohmann::json report = nlohmann::json::parse(Lines(out.str()).at(0));
    EXPECT_EQ(report["line"], 1);
    EXPECT_NE(report["error"].get<std::string>().find("is not a whole number"), std::string::npos);
    std::remove(path.c_str());
}

#ifdef FERRUMO_STAGE_TOOL
struct ToolRun {
    int         exitStatus = -1;  // -1 when the tool did not exit normally (a crash)
    std::string out;
};

// The shell sees args as written, so callers quote their paths. pclose returns a wait status that
// WEXITSTATUS must unpack; a popen that fails also leaves exitStatus at -1.
ToolRun RunTool(const std::string& args) {
    ToolRun           run;
    const std::string command = std::string("'") + FERRUMO_STAGE_TOOL + "' " + args + " 2>/dev/null";
    std::FILE*        pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

TEST(StageCheckTool, PrintsStageOneAndExitsZero) {
    const ToolRun run = RunTool("check '" + kStage1 + "'");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.out, Stage1Report().dump() + "\n");
}

TEST(StageCheckTool, BrokenTextPrintsItsErrorAndExitsOne) {
    const ToolRun run = RunTool("check '" + kStage1 + "' '" + kTripleBlock + "'");
    EXPECT_EQ(run.exitStatus, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    const nlohmann::json broken = nlohmann::json::parse(lines[1]);
    EXPECT_FALSE(broken["ok"].get<bool>());
    EXPECT_EQ(broken["line"], 12);
    EXPECT_NE(broken["error"].get<std::string>().find("base 16 cannot be built"), std::string::npos);
}

// Status 2 sets a wrong command line apart from the 1 of a refused text, even when the path given
// is good.
TEST(StageCheckTool, WrongUseExitsTwo) {
    EXPECT_EQ(RunTool("").exitStatus, 2);
    EXPECT_EQ(RunTool("lint '" + kStage1 + "'").exitStatus, 2);
}
#else
// Without the macro the tool tests are not compiled, and this failure keeps that from going
// unnoticed.
TEST(StageCheckTool, IsWiredByTheBuild) {
    FAIL() << "tools/stage/CMakeLists.txt did not hand over the tool's path";
}
#endif

}  // namespace
}  // namespace game
