// ferrumo on the command line, as a new user meets it: a wrong setting, a stage file that cannot be
// opened, no display, and a data directory the game cannot save in each say why on stderr.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

#ifdef FERRUMO_BINARY
struct FerrumoRun {
    int         exitStatus = -1;  // -1 when ferrumo did not exit by itself (a crash, the time limit)
    std::string err;              // what it wrote on stderr (on stdout, when that was asked for)
};

// Runs ferrumo with args under env (assignments for env(1), "-u NAME" to unset), in a scratch
// directory, with a time limit so that a run that would never end fails instead of hanging.
enum class Read { Stderr, Stdout };
FerrumoRun Ferrumo(const std::string& args, const std::string& env = "", Read read = Read::Stderr) {
    FerrumoRun        run;
    const std::string command = "cd '" + std::filesystem::temp_directory_path().string() + "' && env " + env +
                                " timeout 30 '" + FERRUMO_BINARY + "' " + args +
                                (read == Read::Stderr ? " 2>&1 >/dev/null" : " 2>/dev/null");
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.err.append(buffer, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status) && WEXITSTATUS(status) != 124) run.exitStatus = WEXITSTATUS(status);
    return run;
}

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("ferrumo-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string           Data() const { return "--data-dir '" + (dir_ / "data").string() + "'"; }
    std::filesystem::path dir_;
};

TEST_F(CommandLine, AWrongSettingGivesOneLineAndThePointerToHelp) {
    const FerrumoRun run = Ferrumo("--bogus");
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.err, "ferrumo: unknown setting: --bogus\nsee ferrumo --help for the settings\n");
}

TEST_F(CommandLine, HelpSaysWhatServerAndFramesDoToday) {
    const FerrumoRun run = Ferrumo("--help", "", Read::Stdout);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.err.find("--server URL"), std::string::npos);
    EXPECT_NE(run.err.find("started in-process on 127.0.0.1"), std::string::npos);
    EXPECT_NE(run.err.find("ends a window run too"), std::string::npos);
}

TEST_F(CommandLine, AStageFileThatCannotBeOpenedEndsTheRunWithItsReason) {
    const std::filesystem::path refused = dir_ / "refused.txt";
    std::ofstream(refused) << "MODE 0\nSIZE 5/6\n";
    struct Case {
        std::string file, reason;
    };
    const Case cases[] = {
        {(dir_ / "missing.txt").string(), "ferrumo: --stage-file: (ERROR) Stage file cannot be read: "},
        {refused.string(), "ferrumo: --stage-file: (ERROR) Stage text refused: no COLOR LIMIT line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const FerrumoRun run = Ferrumo("--headless --frames 5 " + Data() + " --stage-file '" + c.file + "'");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

// The web pages' hosts come from the config file, and only as web addresses: the browser gets nothing else.
TEST_F(CommandLine, AWebHostThatIsNoWebAddressIsRefusedWithItsLine) {
    std::filesystem::create_directories(dir_ / "data");
    for (const char* setting : {"web_host", "policy_host"}) {
        SCOPED_TRACE(setting);
        std::ofstream(dir_ / "data" / "ferrumo.conf") << "# hosts\n" << setting << " = file:///etc/passwd\n";
        const FerrumoRun run = Ferrumo("--headless --frames 2 " + Data());
        EXPECT_EQ(run.exitStatus, 2);
        EXPECT_NE(run.err.find("ferrumo.conf line 2: " + std::string(setting) +
                               " must be an http or https address"),
                  std::string::npos)
            << run.err;
    }
    std::ofstream(dir_ / "data" / "ferrumo.conf") << "web_host = https://web.example/\n";
    EXPECT_EQ(Ferrumo("--headless --frames 2 " + Data()).exitStatus, 0);
}

// Whether SDL still finds a display once DISPLAY and WAYLAND_DISPLAY are gone (a console may have one).
bool DisplayWithoutThem() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return driver != "offscreen" && driver != "dummy";
}

TEST_F(CommandLine, WithoutADisplayTheWindowRunSaysSoAndEnds) {
    if (DisplayWithoutThem()) GTEST_SKIP() << "this machine has a display without X or Wayland";
    const FerrumoRun run =
        Ferrumo("--frames 5 " + Data(), "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("ferrumo: no display to open a window on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(try --headless)"), std::string::npos);
}

TEST_F(CommandLine, ADataDirectoryTheGameCannotSaveInIsNamedOnStderr) {
    const std::filesystem::path file = dir_ / "a-file";
    std::ofstream(file) << "not a directory";
    for (const std::filesystem::path& data : {file, file / "below"}) {
        SCOPED_TRACE(data.string());
        const FerrumoRun run = Ferrumo("--headless --frames 2 --data-dir '" + data.string() + "'");
        EXPECT_EQ(run.exitStatus, 0);  // the run goes on, its data in memory
        EXPECT_NE(run.err.find("ferrumo: Storage: cannot use the data directory"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("prefs are kept in memory only"), std::string::npos);
    }
}
#endif

}  // namespace
