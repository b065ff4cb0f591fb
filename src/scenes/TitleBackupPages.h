// The title's setting page and the data backup's pages: setting a backup password and restoring one.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"

namespace game {

class LoginManager;

namespace TitleBackupPages {
inline constexpr std::string_view kCanvas = "Backup_Canvas";
inline constexpr std::string_view kSettingButtonPath = "Title_Canvas_Top/Btn_Setting";
}  // namespace TitleBackupPages

// The pages wait hidden on their own canvas, over the title and under the error popup; the setting
// button goes on the title's top canvas.
void BuildTitleBackupPages(fe::Scene& scene, LoginManager& login);

}  // namespace game
