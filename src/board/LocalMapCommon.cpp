// The built-in stage catalogue: filling it from the compiled-in texts and copying it into the store.
#include "board/LocalMapCommon.h"

#include "board/EmbeddedStages.h"
#include "foundation/Common.h"
#include "foundation/storage/IDataStorageManager.h"

namespace game {

// Fills an array of stage texts from the compiled-in list and copies them into the data store
// once. CopyStageTextsIntoStore drives the rest: it calls Initialize, then reads the entries
// through StageContent. On the single shared instance, StageContent gives empty text until
// Initialize has run.
LocalMapCommon& LocalMapCommon::GetInstance() {
    static LocalMapCommon instance;
    return instance;
}

void LocalMapCommon::Initialize() {
    for (const EmbeddedStage& stage : EmbeddedStageTexts()) {
        // Numbers outside the range are skipped; if two texts share a number, the later one stays.
        if (stage.number >= 1 && stage.number <= kBuiltInStages)
            stage_content[static_cast<std::size_t>(stage.number)] = stage.text;
    }
    for (int n = kFirstPlaceholderStage; n <= kBuiltInStages; ++n) {
        std::string_view& entry = stage_content[static_cast<std::size_t>(n)];
        if (entry.empty()) entry = EmbeddedPlaceholderText();
    }
}

std::string_view LocalMapCommon::StageContent(int n) const {
    if (n < 0 || n >= kStageContentSize) return {};
    return stage_content[static_cast<std::size_t>(n)];
}

int LocalMapCommon::CopyStageTextsIntoStore(IDataStorageManager& store) {
    if (store.GetHasSetStageContentByAntiCheat()) return 0;
    Initialize();
    int copied = 0;
    for (int n = 1; n <= Common::APP_VERSION_MAX_STAGE_NO; ++n) {
        std::string_view text = StageContent(n);
        if (text.empty()) text = StageContent(kFallbackStage);
        if (text.empty()) continue;
        store.SetStageContent(n, text);
        ++copied;
    }
    // Set after the loop, so a copy cut short by an exception leaves the flag down.
    store.SetHasSetStageContentByAntiCheat();
    return copied;
}

}  // namespace game
