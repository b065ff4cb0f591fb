// The package show: the package effect object picks its colour's explosion frames, and its
// animation child plays them; the child's animation events switch the frames (holding the falling
// cycle's watchdog), fire the blast that gives the block its visible hits, each piece pushed away
// from the centre, and end the show. A show that goes before its blast delivers the hits then.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"

namespace fe {
class SpriteRenderer;
}

namespace game {

class Square;
class PackageAnimation;

class PackageAnimationManager : public fe::Behaviour {
  public:
    using SquareList = std::vector<fe::Ref<Square>>;
    static constexpr int kColours = 6;
    static constexpr int kFrames = 10;

    fe::Ref<PackageAnimation> packageAnimation;
    // package_color0 to package_color5: each colour's explosion frames, at least kFrames each.
    std::array<std::vector<fe::Sprite>, kColours> package_color;

    // The colour's frames (a colour outside 0 to 5 shows colour 0's), the block and its centre, and the
    // start sound.
    void setPackageShow(int color_val, const SquareList& squares, Square& package_square_val);
    // Destroys the object this one hangs under: from the animation child, the whole effect object.
    void DestroyPackage();
};

class PackageAnimation : public PackageAnimationManager {
  public:
    float                           shakeMagnitude = 0.25f;
    float                           shakeDecrese = 1.05f;
    fe::Ref<fe::SpriteRenderer>     _spr;
    std::array<fe::Sprite, kFrames> package_sprite;
    fe::Ref<Square>                 package_square;
    SquareList                      match_squares;
    fe::Template                    explosion;

    static constexpr float kExplosionLifetime = 4.0f;
    static constexpr float kSecondHitDelay = 0.03f;
    static constexpr int   kBlastOrder = 9;
    static constexpr int   kPushX = 400;
    static constexpr int   kPushUp = 1000;
    static constexpr int   kPushDown = 400;

    // Away from the centre: 400 a column, 1000 a row upwards and 400 a row downwards; none at the centre.
    static fe::Vector2 BlastPush(const Square& centre, const Square& hit);

    // The events of the child's animation.
    void SwitchSprite(int index);
    void DestroyMatchItem();
    void EndAnimation();
    bool blasted() const { return blasted_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool        blasted_ = false;
    void        HitBlock();
    fe::Routine SecondHitSound();
};

}  // namespace game
