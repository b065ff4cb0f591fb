// The chosen companion's skill counter: its record, the charge from cleared pieces and its gauge, the
// run pacing of its figure, and the skill shows and their effects on the board.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "companions/FriendInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Obscured.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class FriendBehaviour;
class Square;

class FriendSkillCounter : public fe::Behaviour {
  public:
    // Set by the companion choice before the stage is prepared; the stage's colour list starts
    // with its skill colour. Shared with the companion list it came from. A record whose ID is not
    // 1 to 8 is no companion: nothing charges.
    std::shared_ptr<FriendInfo> choosing_friendInfo;

    // ---- run pacing of the figure ------------------------------------------------------------------
    float run_sec = 0;          // accumulated run time, seconds; the figure's poses set it back to 0
    float limit_run_timer = 0;  // seconds left during which the run is held stopped

    // ---- the charge and its gauge ------------------------------------------------------------------
    fe::ObscuredInt         item_max = 12;              // pieces for a full charge
    fe::ObscuredInt         item_progress = 0;          // pieces counted so far
    fe::Ref<fe::Animator>   ui_skill_counter_animator;  // "skill_action" when charged
    fe::Ref<fe::Text>       skill_progress_text;
    fe::Ref<fe::Image>      skill_progress_bar;
    fe::Ref<fe::Image>      skill_progress_bar_onskill;  // shown only while charged
    fe::Ref<fe::Image>      img_requiredItem;            // the piece that charges the skill
    float                   skill_progress_bar_target_value = 0;
    float                   skill_progress_bar_now_value = 0;
    int                     fired_count = 0;  // skills fired since the counter was made, for reports
    fe::Ref<fe::GameObject> Level_Obj;        // the run ticker works only while it is active

    // ---- the shows' objects ------------------------------------------------------------------------
    fe::Template iceball_explosion, explosion, sword_hit_effect, fujisan_packageEffectManager,
        fireball_explosion;
    fe::Ref<fe::GameObject> freeze_objs[2];  // the time stop: one free move, two free moves
    // The chosen figure on the running stage; none until the running stage makes one.
    fe::Ref<FriendBehaviour> choosing_FriendBehaviour;

    static constexpr float kGaugeRise = 0.25f;  // of a full gauge per second
    static constexpr float kRunTick = 0.15f;
    static constexpr int   kTutorialShort = 3;

    // ---- the charge ----------------------------------------------------------------------------------
    void SetFriendInfo(std::shared_ptr<FriendInfo> friendInfo);
    // Uncharged and empty, with the record's required quantity as the full charge (at least 1).
    void SetFriendInit();
    // A cleared piece of that colour and kind: counts when it matches the skill.
    void CheckFriendRequiredItem(int color, ItemsTypes itemsTypes);
    void CollectFriendItem();
    void PlayRunAni(float sec);  // keeps the figure running unless the skill is charged
    void ShowFriendProgressInfo();
    void SetProgressForTutorial();  // three short of full
    void SetProgressForAdBonus();   // charged, and the board runs so that it fires
    void LimitRotAni(float limit_sec) { limit_run_timer = limit_sec; }
    bool Charged() const;
    // Whether a companion with a skill is chosen.
    bool HasFriend() const;

    // Runs action after delay_time seconds of game time; ends with the counter.
    void DelayMethod(float delay_time, std::function<void()> action);

    // ---- the shows and their effects -----------------------------------------------------------------
    // Sets friend_skill_animationing and plays the show of skillTypes on the targets, in their order.
    void PlayFriendSkillAnimation(std::vector<fe::Ref<Square>> target_squares, Skill skillTypes);
    // What a skill does to one target, time seconds of game time from now.
    void SetSkillEffect(float time, const fe::Ref<Square>& target_square, Skill skillTypes);
    // Every show's length in game time without targets, from its start.
    static constexpr float kShowStartWait = 0.1f;

  protected:
    void Start() override;
    void Update() override;

  private:
    fe::Routine      RunTicker();
    fe::Routine      Delayed(float delay_time, std::function<void()> action);
    fe::Routine      SkillAnimationCor(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine      SkillEffectCor(float time, fe::Ref<Square> target, Skill skill);
    FriendBehaviour* Figure() const;
    bool             Skipped() const;  // shows skipped: the effects act at once

    // One routine per show; each returns when the show is over.
    fe::Routine MinibutaShow(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine KaisendonShow(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine SamuraiShow(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine FujisanShow(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine SakuraShow(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine KimuchiShow(std::vector<fe::Ref<Square>> targets, Skill skill);
    fe::Routine ChugoriShow(std::vector<fe::Ref<Square>> targets);
    fe::Routine MangoShow(Skill skill);
    void        Fireball(const fe::Ref<Square>& target, float x_offset, float y_offset, Skill skill);
    void        SetTimeStop(Skill skill);

    fe::Routine SamuraiEffect(fe::Ref<Square> target, Skill skill);
    void        FujisanEffect(Square& target, Skill skill);
};

}  // namespace game
