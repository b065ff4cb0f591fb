// InitScript: the start-up script of the game scene: the frame rate, the panels of "CanvasGlobal" as
// the scene opens (the daily bonus when it is due, the loading page), the support-time label and the map
// buttons by tutorial progress; and, while it is enabled, the world map's stage tap handed to the stage
// choice (flow/map/StageChoice.h), which prepares the stage's story.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {

class LinkManager;

class InitScript : public fe::Behaviour {
  public:
    // The script of the scene, kept in the game session.
    static fe::Ref<InitScript>& Instance();

    fe::Ref<LinkManager> _LinkManager;  // set in the scene; else the scene's hub
    DataStorageManager   _DataStorageManager;

    static constexpr int kFrameRate = 60;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int subscription_ = 0;
};

}  // namespace game
