// LevelsMap: the stage map — its icons' locks and stars from the store, the stage choice it raises, and
// the pointer tracking that tells each icon when the pointer enters, presses, leaves or taps it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/map/LevelReachedEventArgs.h"

namespace game {

class MapLevel;

class LevelsMap final : public fe::Behaviour {
  public:
    // ---- class-wide: kept in the game session (MapServices) ---------------------------------------
    // The live map: set when it is made, emptied when it goes.
    static fe::Ref<LevelsMap>& _instance();
    // Raised for an unlocked stage chosen on the map; the game scene's start-up script listens.
    static LevelReachedEvent& LevelSelected();
    static LevelReachedEvent& LevelReached();

    // ---- set in the scene --------------------------------------------------------------------------
    bool IsGenerated = true;  // the icons are refreshed whenever the map is shown
    bool StarsEnabled = true;
    bool IsClickEnabled = true;  // the icons react to the pointer
    bool IsConfirmationEnabled = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Follows the pointer over the icons (see MapLevel's pointer methods).
    void Update() override;

    // Raises LevelSelected when someone listens and the stage is open.
    static void OnLevelSelected(int number);
    // Stage 1 (and below) is always open; another stage is open once the one before it has stars.
    static bool IsLevelLocked(int number);
    // Every active icon: its stars and lock from the store.
    static void UpdateMapLevels();
    // Every active icon of the scene, by ascending number.
    static std::vector<MapLevel*> GetMapLevels();

    static bool GetIsClickEnabled();
    static bool IsStarsEnabled();
    static bool GetIsConfirmationEnabled();

    // Stores a stage's stars from outside a stage (a debug panel): the better of the stored and the
    // given count. Refused, with a log line, for a locked stage or a count outside 1 to 3.
    static void CompleteLevel(int number);
    static void CompleteLevel(int number, int starsCount);

    // ---- kept for the tools that may call them -----------------------------------------------------
    static int       GetLastestReachedLevel();  // the highest open icon, 0 when none is
    static void      RaiseLevelReached(int number);
    static MapLevel* GetLevel(int number);  // the one icon of that number, or none
    static void      ClearAllProgress();
    // Shows the star pattern 0, 1, 2, 3, 0, 1, ... on the icons in order.
    static void SetStarsEnabled(bool bEnabled);
    static void SetStarsType() {}

  private:
    fe::Ref<MapLevel> hovered_;
    fe::Ref<MapLevel> pressed_;

    MapLevel* IconUnderPointer() const;
};

}  // namespace game
