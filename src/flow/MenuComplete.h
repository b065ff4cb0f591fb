// MenuComplete: the result page of a won stage — its entrance, the stars popping in, the score counted up
// with the best-score badge, and the Next, Ranking and Share buttons.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The behaviour sits on the page object; the score upload of a win fills stars, scores and highest_score
// and then makes the page active, which plays its entrance. While it shows the game state is Win.
class MenuComplete : public fe::Behaviour {
  public:
    // ---- tuning and scene references ----------------------------------------------------------------
    float                   ani_time = 1;  // a star's pop-in, seconds
    fe::Ease                ease_case = fe::Ease::OutElastic;
    fe::Ref<fe::GameObject> star1, star2, star3;
    fe::Ref<fe::GameObject> star1_particle, star2_particle, star3_particle;
    fe::Ref<fe::GameObject> openUI_particle_01, openUI_particle_02, openUI_particle_03;
    fe::Ref<fe::GameObject> best_score;  // the best-score badge
    fe::Ref<fe::Text>       txt_scores;
    fe::Ref<LinkManager>    _LinkManager;
    // Where a shared screenshot is written; empty: the system's folder for temporary files.
    std::filesystem::path temporary_folder;

    // ---- set by the score upload before the page is enabled ------------------------------------------
    int  stars = 0;
    int  scores = 0;
    bool highest_score = false;

    DataStorageManager _DataStorageManager;

    // "Ferrumo_{0}.png", {0} the milliseconds since 1 January 1970 counted in local time.
    static std::string ImageFileName();

    void OnEnable() override;
    // Hides the stars, their particles, the entrance particles and the badge.
    void ObjsInit();
    // Turns off the touch of every square of the board.
    void DisableAllPuzzlesCollider();
    // The star at scale 0, it and its particle shown, the star tweened to scale 1.
    void PlayStarAnimation(const fe::Ref<fe::GameObject>& star, const fe::Ref<fe::GameObject>& particle);

    void Btn_Next();
    void Btn_Ranking();
    void Btn_Share();

    // At the end of the frame (the frame fully drawn), CreateImage with these.
    fe::Routine ShareImage(int width, int height, std::optional<std::vector<std::uint8_t>> image_bytes = {});
    // Writes the PNG (the screen's pixels when no bytes are given) into the temporary folder and hands the
    // file to the share sheet; a file that cannot be written ends the share without a message. The path
    // written, or nothing.
    std::optional<std::filesystem::path> CreateImage(
        const std::optional<std::vector<std::uint8_t>>& image_bytes, int width, int height);

  private:
    fe::Routine Particles();
    fe::Routine Stars();
    fe::Routine CountScore();
};

}  // namespace game
