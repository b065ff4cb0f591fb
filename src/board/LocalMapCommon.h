// The built-in stage catalogue: the stage texts compiled into the game, by stage number.
#pragma once

#include <array>
#include <string_view>

namespace game {

class IDataStorageManager;

// One instance for the process. The texts are constant data compiled in from assets/stages/, so the
// catalogue holds no game state: Initialize only points its entries at them. The board never reads
// it directly; the first run copies it into the data store, and the stage loader falls back to it for
// a stage the store holds no text of.
class LocalMapCommon {
  public:
    static constexpr int kStageContentSize = 1500;
    static constexpr int kBuiltInStages = 200;  // entries Initialize may fill: 1 to 200
    // From here to kBuiltInStages, a stage without a text of its own takes the placeholder text.
    static constexpr int kFirstPlaceholderStage = 162;
    // The entry the first-run copy takes for a stage whose own entry is empty.
    static constexpr int kFallbackStage = 150;

    static LocalMapCommon& GetInstance();

    // Entry n becomes the compiled-in text of stage n, for n = 1 to 200, and entries 162 to 200 that
    // have no text of their own the placeholder text; the others without a text (and entry 0, and 201
    // on) stay empty. Calling it again changes nothing.
    void Initialize();

    // Entry n; empty for a number outside the array or without a text.
    std::string_view StageContent(int n) const;

    // The first-run copy: unless the store's flag says it was made, stores the text of every stage 1
    // to 160 (entry 150's where a stage's own entry is empty), then sets the flag. A stage with neither
    // text is left out rather than stored empty, so a later build's text for it is still found here.
    // Initializes the catalogue first. Returns how many texts were stored (0 when the flag was set).
    int CopyStageTextsIntoStore(IDataStorageManager& store);

  private:
    LocalMapCommon() = default;

    std::array<std::string_view, kStageContentSize> stage_content{};
};

}  // namespace game
