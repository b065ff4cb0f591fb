// SortingLayer: the ordered sorting layer names sprites are drawn by; "Default" always comes first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fe {

class SortingLayer {
  public:
    // Registers the layers in drawing order (back to front); "Default" is put first when missing.
    static void                            SetLayers(std::vector<std::string> names);
    static const std::vector<std::string>& layers();
    // The drawing position of a layer; a name nobody registered draws as "Default" (and is logged once).
    static int IndexOf(std::string_view name);

  private:
    std::vector<std::string> names_{"Default"};
    std::vector<std::string> warned_;

    static SortingLayer& Self();
};

}  // namespace fe
