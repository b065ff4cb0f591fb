// The result page: entrance, stars, the counted score, Next, the ranking and the shared screenshot.
#include "flow/MenuComplete.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <system_error>

#include "board/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Tweens.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "foundation/storage/PlainPrefsKeys.h"
#include "online/Ranking.h"

namespace game {
namespace {

// Plays the result page each time it is enabled and serves its three buttons. OnEnable hides what
// an earlier showing left visible, then starts three coroutines that overlap on their own timers:
// particles with sound and music, the stars, and the score count. They share nothing but the
// result fields, which they read as they go. Next moves the level on and hides the page, Ranking
// opens the linked ranking for the current stage, and Share waits for the frame's end before a PNG
// is written and handed to the share sheet.
constexpr float        kParticlesAfter = 0.2f;
constexpr float        kSuccessMusicAfter = 1.8f;
constexpr float        kParticlesHiddenAfter = 0.3f;
constexpr float        kStarsAfter = 1;
constexpr float        kBetweenStars = 0.5f;
constexpr float        kCountAfter = 0.6f;
constexpr float        kCountStepWait = 0.00001f;  // one frame
constexpr std::int64_t kCountStep = 500;
constexpr int          kStarCount = 3;

void SetShown(const fe::Ref<fe::GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

void PlaySound(const AudioFile SoundBase::*clip) {
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlaySound(sound->*clip);
}

// The local clock's distance from UTC now, in seconds.
std::int64_t LocalOffsetSeconds(const std::time_t now) {
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return local.tm_gmtoff;
}

}  // namespace

std::string MenuComplete::ImageFileName() {
    const auto         now = std::chrono::system_clock::now();
    // The local offset is added to the UTC count: at UTC+8 that is 28800 seconds, so 28,800,000
    // ms. If the local time cannot be read the offset is 0 and the name carries plain UTC.
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() +
        LocalOffsetSeconds(std::chrono::system_clock::to_time_t(now)) * 1000;
    return fmt::format("Ferrumo_{}.png", ms);
}

// ---- the entrance --------------------------------------------------------------------------------

void MenuComplete::OnEnable() {
    // Must come before the coroutines, which only switch objects on as their time comes; a star
    // left from the last showing would otherwise be visible from the start.
    ObjsInit();
    DisableAllPuzzlesCollider();
    StartCoroutine(Particles(), "Particles");
    StartCoroutine(Stars(), "Stars");
    StartCoroutine(CountScore(), "CountScore");
}

void MenuComplete::ObjsInit() {
    for (const fe::Ref<fe::GameObject>* hidden :
         {&star1, &star2, &star3, &star1_particle, &star2_particle, &star3_particle, &openUI_particle_01,
          &openUI_particle_02, &openUI_particle_03, &best_score})
        SetShown(*hidden, false);
}

void MenuComplete::DisableAllPuzzlesCollider() {
    if (const fe::Ref<LevelManager>& level = LevelManager::THIS()) level->DisableAllSquaresCollider();
}

// The waits add up: sound and particles at 0.2 s, the success music at 2.0 s, the particles hidden
// again at 2.3 s.
fe::Routine MenuComplete::Particles() {
    const fe::Ref<fe::GameObject>* const particles[] = {&openUI_particle_01, &openUI_particle_02,
                                                        &openUI_particle_03};
    co_await fe::WaitForSeconds(kParticlesAfter);
    PlaySound(&SoundBase::game_complete);
    for (const fe::Ref<fe::GameObject>* particle : particles) SetShown(*particle, true);
    co_await fe::WaitForSeconds(kSuccessMusicAfter);
    if (SoundBase* sound = SoundBase::Instance().get()) sound->PlayMusic(sound->bgm_success, false);
    co_await fe::WaitForSeconds(kParticlesHiddenAfter);
    for (const fe::Ref<fe::GameObject>* particle : particles) SetShown(*particle, false);
}

fe::Routine MenuComplete::Stars() {
    const std::pair<const fe::Ref<fe::GameObject>*, const fe::Ref<fe::GameObject>*> pops[kStarCount] = {
        {&star1, &star1_particle}, {&star2, &star2_particle}, {&star3, &star3_particle}};
    co_await fe::WaitForSeconds(kStarsAfter);
    // Stars start at 1.0, 1.5 and 2.0 s. A count of 0 shows none, and one above 3 stops at the
    // third, the end of the pops table.
    for (int i = 0; i < kStarCount && i < stars; ++i) {
        const auto [star, particle] = pops[i];
        PlayStarAnimation(*star, *particle);
        if (SoundBase* sound = SoundBase::Instance().get();
            sound && static_cast<std::size_t>(i) < sound->puzzle_success_stars.size())
            sound->PlaySound(sound->puzzle_success_stars[static_cast<std::size_t>(i)]);
        co_await fe::WaitForSeconds(kBetweenStars);
    }
}

void MenuComplete::PlayStarAnimation(const fe::Ref<fe::GameObject>& star,
                                     const fe::Ref<fe::GameObject>& particle) {
    if (!star) return;
    // The tween runs from the current scale to 1, so a star still at 1 from an earlier showing
    // would not pop. The scale is set before the star is activated, so it never appears at full
    // size first.
    star->transform().localScale = {0, 0, 0};
    star->SetActive(true);
    SetShown(particle, true);
    fe::DOScale(star->transform(), 1, ani_time).SetEase(ease_case);
}

// The count runs in steps of 500, one a frame, and ends on the stage's own final score.
fe::Routine MenuComplete::CountScore() {
    co_await fe::WaitForSeconds(kCountAfter);
    // With scores at 1200 this shows 0, 500 and 1000, then leaves the loop, and the line after it
    // writes the exact number. The counter is 64-bit so that the step past a score near the int
    // limit cannot overflow.
    for (std::int64_t shown = 0; shown <= scores; shown += kCountStep) {
        if (txt_scores) txt_scores->text = std::to_string(shown);
        co_await fe::WaitForSeconds(kCountStepWait);
    }
    // Read from the level now, not from the scores field that bounded the count. The badge follows
    // only once this number stands.
    if (txt_scores) txt_scores->text = std::to_string(LevelManager::Score());
    if (highest_score) SetShown(best_score, true);
}

// ---- the buttons ---------------------------------------------------------------------------------

void MenuComplete::Btn_Next() {
    ObjsInit();
    PlaySound(&SoundBase::click_effect_01);
    // The handle is copied, not bound by reference as in Btn_Ranking, so the status set after
    // LoadLevel goes to the same level whatever THIS() returns by then. The next stage's number is
    // stored before LoadLevel is called.
    if (const fe::Ref<LevelManager> level = LevelManager::THIS()) {
        level->gameStatus(GameState::Map);
        fe::Prefs::SetInt(plain_keys::OpenLevel, level->currentLevel + 1);
        level->LoadLevel();
        level->gameStatus(GameState::EndStory);
    }
    gameObject().SetActive(false);
}

void MenuComplete::Btn_Ranking() {
    PlaySound(&SoundBase::click_effect_01);
    const fe::Ref<LevelManager>& level = LevelManager::THIS();
    Ranking*                     ranking = _LinkManager ? _LinkManager->Ranking.get() : nullptr;
    // Without a ranking page or a level the button only clicks.
    if (!ranking || !level) return;
    ranking->gameObject().SetActive(true);
    ranking->GetRankByStageNo(level->currentLevel);
    ranking->EnableRankPage();
}

void MenuComplete::Btn_Share() {
    PlaySound(&SoundBase::click_effect_01);
    // No image bytes are passed, so CreateImage takes its picture from the active scene at the
    // present screen size.
    StartCoroutine(ShareImage(fe::Screen::width(), fe::Screen::height()), "ShareImage");
}

// The bytes are taken by value because the coroutine suspends before it uses them; a reference to
// the caller's vector could be dead by then.
fe::Routine MenuComplete::ShareImage(const int width, const int height,
                                     const std::optional<std::vector<std::uint8_t>> image_bytes) {
    co_await fe::WaitForEndOfFrame();
    CreateImage(image_bytes, width, height);
}

std::optional<std::filesystem::path> MenuComplete::CreateImage(
    const std::optional<std::vector<std::uint8_t>>& image_bytes, const int width, const int height) {
    std::error_code             noTemp;
    const std::filesystem::path folder =
        temporary_folder.empty() ? std::filesystem::temp_directory_path(noTemp) : temporary_folder;
    // Set only when the system's folder was asked for and could not be found; the error_code
    // overload reports that here instead of throwing.
    if (noTemp) return std::nullopt;
    const std::filesystem::path file = folder / ImageFileName();
    bool                        written = false;
    if (image_bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image_bytes->data()),
                  static_cast<std::streamsize>(image_bytes->size()));
        written = static_cast<bool>(out);
    } else {
        // The screen as drawn, opaque: the picture has no use for an alpha channel.
        const fe::Bitmap screen = fe::RenderToPixels(fe::SceneManager::GetActiveScene(), width, height);
        written = !screen.empty() && fe::SaveOpaquePng(screen, file);
    }
    // Ends before the share sheet, so it is not offered a file whose write was reported as failed.
    if (!written) return std::nullopt;
    fe::Log::Write(file.string());
    fe::Platform::Share().ShareFile(file);
    return file;
}

}  // namespace game
