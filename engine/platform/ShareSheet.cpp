// The desktop share sheet: a log line with the file's path.
#include "engine/platform/ShareSheet.h"

#include "engine/core/Log.h"

namespace fe {

void DesktopShareSheet::ShareFile(const std::filesystem::path& file) {
    Log::Write("share: " + file.string());
}

}  // namespace fe
