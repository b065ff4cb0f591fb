// InitScript: the start-up script of the game scene: the frame rate, the panels of "CanvasGlobal" as
// the scene opens (the daily bonus when it is due, the loading page), the support-time label and the map
// buttons by tutorial progress; and the stage tap of the world map, which prepares the stage's story.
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

    // The map's stage tap (GameSession::LevelSelected), for an open stage: "OpenLevel" names it, the
    // stage is loaded and its story comes. Refused while the pointer is over the interface or the
    // stage menu, the life shop or the settings are open.
    void OnLevelClicked(int number);

    static constexpr int kFrameRate = 60;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int subscription_ = 0;
};

}  // namespace game
