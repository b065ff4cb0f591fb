// The shows' stand-in looks: every sprite their effect objects show is painted, and the frames that
// must read apart (a runner's two strides, its colours, the package's burst as it swells) differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/headless/Harness.h"
#include "engine/render/Sprite.h"
#include "scenes/PlaceholderArt.h"

namespace game {
namespace {

std::uint64_t Hash(const fe::Bitmap& b) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t byte : b.rgba) h = (h ^ byte) * 1099511628211ull;
    return h;
}

TEST(ShowEffectArt, EveryShowSpriteIsPaintedAndItsFramesReadApart) {
    fe::Harness h;
    InstallPlaceholderArt();
    std::vector<std::string> distinct;
    for (int n = 0; n < 12; ++n) distinct.push_back("stripe_runner_" + std::to_string(n));
    for (int f = 0; f < 10; ++f) distinct.push_back("package_fx_" + std::to_string(30 + f));
    for (int way = 0; way < 4; ++way) distinct.push_back("double_bomb_merge_" + std::to_string(10 * way + 3));
    std::set<std::uint64_t> seen;
    for (const std::string& name : distinct) {
        ASSERT_TRUE(PlaceholderArt().Knows(name)) << name;
        EXPECT_TRUE(seen.insert(Hash(fe::SpriteLibrary::Current().Pixels(name))).second)
            << name << " looks like another";
    }
    for (const char* name :
         {"stripe_stunned", "package_explosion", "bomb_star", "bomb_star_glow", "bomb_star_hit",
          "marmalade_shuriken", "marmalade_glow", "marmalade_self_light", "marmalade_smoke",
          "marmalade_explosion", "double_bomb_star", "double_bomb_star_hit"})
        EXPECT_TRUE(PlaceholderArt().Knows(name)) << name;
}

}  // namespace
}  // namespace game
