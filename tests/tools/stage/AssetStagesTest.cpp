// ferrumo-stage check accepts every stage text the game ships in assets/stages/.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

#ifdef FERRUMO_STAGE_TOOL
// Passes the path of each .txt file in assets/stages to a single run of the checker through the
// shell, gathers its output and error stream together, and then requires a normal exit, status 0
// and no "ok":false in what was printed.
TEST(AssetStages, TheCheckerAcceptsEveryShippedText) {
    std::string files;
    int         count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(FERRUMO_SOURCE_DIR) /
                                                                 "assets" / "stages")) {
        if (entry.path().extension() != ".txt") continue;  // the bot's win rates sit beside the texts
        files += " '" + entry.path().string() + "'";
        ++count;
    }
    // With no texts found the command would name no file, and its result would say nothing about
    // the stages.
    ASSERT_GT(count, 0);
    const std::string command = std::string("'") + FERRUMO_STAGE_TOOL + "' check" + files + " 2>&1";
    std::FILE*        pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char        buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_EQ(out.find("\"ok\":false"), std::string::npos) << out;
}
#endif

}  // namespace
