// TextAssets: resource paths to files under the asset folder.
#include "engine/core/TextAssets.h"

#include <fstream>
#include <iterator>

#include "engine/core/App.h"

namespace fe {
namespace {

// Turns a resource path into a file under root and returns its bytes and the name it was found
// under: StaysInside vets the path, then Load tries these suffixes in order and takes the first
// regular file that opens.
constexpr const char* kExtensions[] = {".csv", ".txt", ""};

bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // One ".." component is enough to refuse the path, even where the result would stay inside, as
    // in "csv/../Common".
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace

TextAssets::TextAssets() : root(FERRUMO_ASSET_DIR) {}

TextAssets& TextAssets::Current() {
    return App::Current().Service<TextAssets>();
}

std::optional<TextAssets::Asset> TextAssets::Load(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (!StaysInside(relative)) return std::nullopt;
    for (const char* extension : kExtensions) {
        // The suffix is appended, never swapped in, so "notes.v2" looks for "notes.v2.csv" first.
        const std::filesystem::path name = relative.string() + extension;
        std::error_code             ec;
        if (!std::filesystem::is_regular_file(root / name, ec)) continue;
        std::ifstream in(root / name, std::ios::binary);
        if (!in) continue;
        return Asset{{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()},
                     name.generic_string()};
    }
    return std::nullopt;
}

}  // namespace fe
