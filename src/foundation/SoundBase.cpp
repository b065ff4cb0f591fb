// SoundBase: the service's start in a scene, effects on sound objects, music switching and the fade-out.
#include "foundation/SoundBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/GameSession.h"
#include "foundation/SoundBehaviour.h"

namespace game {

DataStorageManager SoundBase::_DataStorageManager;

fe::Ref<SoundBase>& SoundBase::Instance() {
    return GameSession::Current().sound;
}

SoundBase::SoundBase() : sound_behaviour(SoundBehaviour::MakeTemplate()) {}

void SoundBase::Awake() {
    if (!transform().parent()) {
        if (fe::Camera* camera = fe::Camera::main()) {
            transform().SetParent(&camera->transform(), false);
            transform().localPosition = fe::Vector3(0, 0, 0);
        }
    }
    // Each scene has its own service; a second one in the same scene gives way.
    fe::Ref<SoundBase>& instance = Instance();
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        fe::Destroy(gameObject());
    }
}

void SoundBase::PlaySound(const AudioFile& audioFile) {
    if (!audioFile._AudioClip) {
        fe::Log::Write("ERROR 遺失音效連結");
        return;
    }
    if (!_DataStorageManager.GetSound()) return;

    fe::GameObject& object = fe::InstantiateLocal(sound_behaviour, transform());
    auto*           behaviour = object.GetComponent<SoundBehaviour>();
    // A template set in the scene without the behaviour still makes a working sound object.
    if (!behaviour) behaviour = &object.AddComponent<SoundBehaviour>();
    behaviour->SetAudio(audioFile._AudioClip, SoundPlayMode::ONCE, kDetectInterval, audioFile.vol,
                        audioFile.pitch);
}

void SoundBase::PlayMusic(const AudioFile& audioFile, bool pausing_music_val) {
    if (!audioSource) return;
    const float fullVolume = _DataStorageManager.GetMusic() ? 1.0f : 0.0f;

    // Asking for the music that already plays keeps it going. Music asked for is music to be heard, so
    // a fade-out that is running, or that already silenced this clip, ends and the volume comes back.
    if (audioSource->clip.name == audioFile._AudioClip.name) {
        if (start_fade_out || fadedOut_) {
            start_fade_out = false;
            fadedOut_ = false;
            audioSource->volume = fullVolume;
        }
        return;
    }

    pausing_music = pausing_music_val;
    audioSource->Stop();
    // New music starts at full volume even while a fade-out of the old music is still running.
    start_fade_out = false;
    fadedOut_ = false;
    audioSource->volume = fullVolume;
    audioSource->pitch = audioFile.pitch;
    audioSource->loop = true;
    audioSource->clip = audioFile._AudioClip;
    audioSource->Play();
}

void SoundBase::SetBGM_FadeOut() {
    start_fade_out = audioSource && audioSource->volume > 0;
    if (start_fade_out) fadedOut_ = true;
}

void SoundBase::Update() {
    if (!start_fade_out) return;
    if (!audioSource) {
        start_fade_out = false;
        return;
    }
    const float volume = audioSource->volume - fade_out_speed * fe::Time::deltaTime();
    audioSource->volume = std::max(0.0f, volume);
    if (volume <= 0) start_fade_out = false;
}

}  // namespace game
