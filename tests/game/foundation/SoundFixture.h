// A headless scene with a main camera and the sound service built the way a scene builds it.
#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/Harness.h"
#include "engine/render/Camera.h"
#include "foundation/SoundBase.h"
#include "foundation/SoundSetup.h"
#include "foundation/storage/DataStorageManager.h"

namespace game::testing {

class SoundScene : public ::testing::Test {
  protected:
    fe::Harness        h;
    DataStorageManager store;
    fe::GameObject*    camera = nullptr;
    SoundBase*         base = nullptr;

    void SetUp() override {
        fe::Scene& scene = fe::SceneManager::GetActiveScene();
        camera = &scene.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<fe::Camera>();
        base = &BuildSoundObject(scene);
    }
    void TearDown() override { fe::Time::SetTimeScale(1); }

    fe::AudioMixer& mixer() { return fe::AudioMixer::Current(); }
    // An effect entry with a clip of exactly this length.
    AudioFile Effect(const char* name, float length, float pitch = 1) {
        mixer().DefineClip({name, length});
        return AudioFile{fe::AudioClip::Named(name), 0.5f, pitch};
    }
};

}  // namespace game::testing
