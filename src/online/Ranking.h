// Ranking: the page of the best scores of all players on one stage, with the player's own rank and best
// score at the top, as the server reports them. Equal scores share the rank of the first of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

// The texts of one row slot.
struct RankUI {
    fe::Ref<fe::Text> rank;
    fe::Ref<fe::Text> score;
    fe::Ref<fe::Text> name;
};

// The behaviour sits on the ranking object, whose image is the dark backdrop; the page slides in from
// above. The scene sets the number of row slots; a reply with more rows shows the first ones.
class Ranking : public fe::Behaviour {
  public:
    static constexpr int kMaxHighlightedRank = 99;

    // ---- scene references ----------------------------------------------------------------------------
    fe::Ref<fe::Text>                    ui_stage_no;
    fe::Ref<fe::Text>                    ui_highest_score;
    std::vector<RankUI>                  rank_texts;  // the row slots' texts, from the top
    std::vector<fe::Ref<fe::GameObject>> rank_objs;   // the row slots' objects, in the same order
    fe::Ref<fe::RectTransform>           scroll_view_content;
    fe::Ref<fe::GameObject>              ranking_page;
    DataStorageManager                   _DataStorageManager;
    fe::Ref<LinkManager>                 _LinkManager;

    // Empties the page, shows the stage and the stored best score, and asks the server. The caller has
    // made the ranking object active.
    void GetRankByStageNo(int stage_no);
    // Fades the backdrop in and puts the page above the screen, to slide in once the reply is shown.
    void EnableRankPage();
    // The close button (bound in the scene).
    void Btn_CloseMenu();

    // Row slots the page can fill: as many as it has both texts and objects for.
    int SlotCount() const;

  private:
    fe::Routine HTTP_Score_Ranking_All(std::string id_val, std::string uuid_val, int stage_no);

    // Rows 1..shown from the reply's pieces; with an own rank, rows keep their empty fields.
    void FillRows(const std::vector<std::string>& pieces, int shown, bool keepEmpty);
    // Equal scores take the rank label of the first row of their run; the player's own name moves to it.
    void       CorrectTies(const std::vector<std::string>& pieces, int shown);
    RankUI*    Slot(int k);  // row slot k, counted from 1
    fe::Image* Backdrop();
};

}  // namespace game
