// TextAssets: the game's text resources by the path code names them with ("csv/Common").
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace fe {

// One per App (App::Service); tests point root at their fixtures.
class TextAssets {
  public:
    struct Asset {
        std::string text;
        std::string name;  // the file found, relative to the root ("csv/Common.csv"), for messages
    };

    // The build's assets/ folder.
    std::filesystem::path root;

    TextAssets();
    static TextAssets& Current();

    // ROOT/PATH.csv, else ROOT/PATH.txt, else ROOT/PATH itself; none when no such file can be read. A path
    // that is absolute or climbs out of the root ("..") names no resource.
    std::optional<Asset> Load(std::string_view path) const;
};

}  // namespace fe
