// SortingLayer: the App's table of sorting layer names.
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace fe {

// Keeps one ordered list of layer names as a service of the current App, and turns a name into its
// index there, which is its drawing position.
SortingLayer& SortingLayer::Self() {
    return App::Current().Service<SortingLayer>();
}

void SortingLayer::SetLayers(std::vector<std::string> names) {
    // Erasing before inserting leaves exactly one "Default", at index 0, the index IndexOf falls
    // back to: Back, Default, Front becomes Default, Back, Front.
    std::erase(names, "Default");
    names.insert(names.begin(), "Default");
    Self().names_ = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() {
    return Self().names_;
}

int SortingLayer::IndexOf(std::string_view name) {
    SortingLayer& s = Self();
    const auto    it = std::find(s.names_.begin(), s.names_.end(), name);
    if (it != s.names_.end()) return static_cast<int>(it - s.names_.begin());
    if (std::find(s.warned_.begin(), s.warned_.end(), name) == s.warned_.end()) {
        s.warned_.emplace_back(name);
        Log::Write("Unknown sorting layer \"" + std::string(name) + "\"; drawn as \"Default\"");
    }
    return 0;
}

}  // namespace fe
