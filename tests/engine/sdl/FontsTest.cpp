// The UI font's lookup: fontconfig's answer kept in the data directory while the files it names stay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/headless/Harness.h"
#include "engine/sdl/SdlText.h"

namespace fe {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream      in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Fonts, FontconfigsAnswerIsRememberedWhileItsFilesStayAsTheyWere) {
    if (std::getenv("FERRUMO_FONT")) GTEST_SKIP() << "FERRUMO_FONT names the font";
    Harness h;
    Fonts&  fonts = Fonts::Shared();
    fonts.SetFontFile("");  // look again, in this run's data directory
    if (!fonts.available()) GTEST_SKIP() << "no font was found";
    const std::filesystem::path found = fonts.file();
    const std::filesystem::path remembered = h.dataDir() / "fonts.txt";
    ASSERT_TRUE(std::filesystem::exists(remembered));

    // A copy of the file with its size and time stands in for it: the remembered answer is taken.
    const std::filesystem::path copy = h.dataDir() / "copy.ttc";
    std::filesystem::copy_file(found, copy);
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(found));
    std::string text = ReadAll(remembered);
    const auto  at = text.find(found.string());
    ASSERT_NE(at, std::string::npos);
    text.replace(at, found.string().size(), copy.string());
    std::ofstream(remembered, std::ios::trunc) << text;
    fonts.SetFontFile("");
    EXPECT_EQ(fonts.file(), copy.string());

    // Once the copy changes, fontconfig is asked again and its answer kept anew.
    std::ofstream(copy, std::ios::app) << "x";
    fonts.SetFontFile("");
    EXPECT_EQ(fonts.file(), found.string());
    EXPECT_EQ(ReadAll(remembered).find(copy.string()), std::string::npos);

    std::ofstream(remembered, std::ios::trunc) << "not a list of fonts\n";
    fonts.SetFontFile("");
    EXPECT_EQ(fonts.file(), found.string());
    fonts.SetFontFile("");
}

}  // namespace
}  // namespace fe
