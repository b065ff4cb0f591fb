// Counter_: a number label of the heads-up display — the score, the limit, the goals, lives, coins,
// tool stocks, the stage and the player's id — refreshed at its interval from the stage controller
// and the store.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/storage/DataStorageManager.h"

namespace fe {
class Outline;
class Text;
struct Color;
}  // namespace fe

namespace game {

// What a label shows; the scene sets it by number.
enum class TXT_Content_type {
    Current_Score = 0,
    Highest_Score = 1,
    Current_Score_TargetScore = 2,
    Limit = 3,
    Target_Score = 4,
    Target_1_Target1_Max = 5,
    Target_2_Target2_Max = 6,
    Target1_Max = 7,
    Target2_Max = 8,
    TargetBlocks_TargetBlocks_Max = 9,
    TargetBlocks_Max = 10,
    Lifes = 11,
    LifeCount_ShopUI = 12,
    LifeCount_MapUI = 13,
    Point = 14,
    Current_Level = 15,
    Progress_Level = 16,
    Dougu_01 = 17,
    Dougu_02 = 18,
    Dougu_03 = 19,
    Dougu_04 = 20,
    Dougu_05 = 21,
    Dougu_01_Fragment = 22,
    Dougu_02_Fragment = 23,
    Dougu_03_Fragment = 24,
    Dougu_04_Fragment = 25,
    Dougu_05_Fragment = 26,
    User_ID = 27,
};

class Counter_ : public fe::Behaviour {
  public:
    // ---- set in the scene --------------------------------------------------------------------------
    TXT_Content_type content_type = TXT_Content_type::Current_Score;
    bool             is_rich_text = false;  // write to text, the rich label, instead of txt
    float            update_interval = 0;   // seconds of game time; below 0.08 every frame
    // The lives timer (LifeTimer): LifeCount_ShopUI shows its minutes and seconds once it exists.
    fe::Ref<fe::GameObject> _LifeTimer;

    DataStorageManager _DataStorageManager;
    float              time_counter = 0;
    fe::Ref<fe::Text>  txt;
    fe::Ref<fe::Text>  text;
    float              lastTime = 0;   // game time of the last time-out sound
    bool               alert = false;  // the low-moves sound has played
    int                levelNum = 0;
    int                temp_total = 0, temp_quantity = 0, temp_fragment = 0;

    // Writes the text of content_type.
    void UpdateContentByType();

    static constexpr float kEveryFrame = 0.08f;
    static constexpr int   kFragmentsPerTool = 30;

  protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    fe::Text* Label() const;
    void      ShowLimit(fe::Text& label);
    void      Colour(fe::Text& label, fe::Color text, fe::Color outline);

    // The numbers a label shows and how they are written.
    struct Shown {
        enum Format { Number, Pair, Clock } format = Number;  // "7", "3/10", "01:05"
        int  a = 0;
        int  b = 0;
        bool operator==(const Shown&) const = default;
    };
    void Write(fe::Text& label, Shown shown);

    Shown             shown_;
    fe::Ref<fe::Text> shownOn_;  // the label shown_ and shownText_ were written to
    std::string       shownText_;

    fe::Ref<fe::Text>    outlineOf_;  // the label outline_ was looked up on
    fe::Ref<fe::Outline> outline_;
};

}  // namespace game
