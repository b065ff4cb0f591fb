// A piece's fall: the logical move from square to square, and the routine that walks it along the
// recorded path, through teleports, in axis-parallel steps that speed up until it lands.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

constexpr float kPieceNearer = 0.2f;       // pieces stand this much nearer the viewer than their square
constexpr float kStartsMoving = 0.5f;      // a point further than this on an axis is moved to
constexpr float kLandedNear = 0.7f;        // this near its square a piece counts as landed
constexpr float kTeleportUpstream = 0.6f;  // a teleported piece reappears this far before the exit
constexpr float kSpeedCap = 0.4f;          // speed per physics step stops growing here
constexpr float kSpeedGain = 0.0025f;
constexpr float kBounceBelowSpeed = 0.3f;      // faster falls land without the bounce
constexpr float kBounceBelowTimeScale = 1.4f;  // so do fast-forwarded boards

fe::Vector3 RestPositionOf(const Square& square) {
    fe::Vector3 p = square.transform().position();
    p.z -= kPieceNearer;
    return p;
}

// Where a piece leaving through the exit square reappears: just before it, against its gravity.
fe::Vector3 TeleportTarget(const Square& exit) {
    fe::Vector3 p = RestPositionOf(exit);
    switch (exit.gravityDir) {
        case Direction::DOWN:
            p.y += kTeleportUpstream;
            break;
        case Direction::UP:
            p.y -= kTeleportUpstream;
            break;
        case Direction::LEFT:
            p.x += kTeleportUpstream;
            break;
        case Direction::RIGHT:
            p.x -= kTeleportUpstream;
            break;
        case Direction::NONE:
            return {0, 0, 0};
    }
    return p;
}

float Distance(const fe::Vector3 a, const fe::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The way to move on each axis towards a point.
struct Heading {
    bool go_left = false, go_right = false, go_up = false, go_down = false;
    bool Any() const { return go_left || go_right || go_up || go_down; }
};

Heading HeadingTo(const fe::Vector3 from, const fe::Vector3 to) {
    Heading h;
    h.go_right = to.x - from.x > kStartsMoving;
    h.go_left = from.x - to.x > kStartsMoving;
    h.go_up = to.y - from.y > kStartsMoving;
    h.go_down = from.y - to.y > kStartsMoving;
    return h;
}

// The start of a fall: a generated piece's first fall is behind it, and the debug log names the path.
void AnnounceFall(Item& piece, const Square* destination, const std::vector<Square*>& path) {
    if (piece.gen_square && piece.gen_falling) piece.gen_falling = false;
    if (DebugSettings::Current().fall && destination) {
        std::string line = "(falling_path)I will fall to" + PlaceOf(*destination) + ",fall ani list:{ ";
        for (const Square* s : path) line += PlaceOf(*s);
        fe::Log::Write(line + " }");
    }
}

}  // namespace

fe::Vector3 Item::FallRestPosition() const {
    return square ? RestPositionOf(*square) : transform().position();
}

void Item::CheckNeedToFall(Square& target_square, const int row, const int col) {
    Square* const from = square.get();
    if (DebugSettings::Current().fall)
        fe::Log::Write("CheckNeedToFall :: square" + (from ? PlaceOf(*from) : std::string("(-1,-1)")) +
                       " fall to square" + PlaceOf(target_square));
    if (row == -1 && col == -1)
        if (LevelManager* level = LevelManager::THIS().get()) level->need_vertical_fall = true;
    target_square.item = *this;
    // The old square lets go only of this piece: another may already have been pulled in.
    if (from && from != &target_square && from->item.get() == this) from->item.reset();
    square = target_square;
}

bool Item::StartFalling(const float speed) {
    if (!falling) {
        // Marked at once, so a cycle asking right after the start sees the piece on its way.
        falling = true;
        const bool stays = std::none_of(falling_path.begin(), falling_path.end(),
                                        [](const fe::Ref<Square>& s) { return s.get() != nullptr; });
        if (stays && gameObject().activeInHierarchy() && fe::App::HasCurrent()) {
            // Most pieces of a pass have no path: their fall would end before its first wait, so it is
            // done here, without a routine.
            fallRoutine_ = {};
            AnnounceFall(*this, square.get(), {});
            LandOnSquare();
        } else {
            fallRoutine_ = StartCoroutine(FallingRoutine(speed, true), kFallRoutine);
            if (!fallRoutine_.running() && falling) LandOnSquare();  // refused, or done in one go
        }
    }
    return square && Distance(transform().position(), FallRestPosition()) > 0.0f;
}

fe::Routine Item::FallingRoutine(float speed, const bool animate) {
    bool has_move = false;
    falling = true;
    const fe::Ref<Square> destination = square;

    // One point per square of the path, repeats left out.
    std::vector<Square*> path;
    for (const fe::Ref<Square>& ref : falling_path)
        if (Square* s = ref.get(); s && std::find(path.begin(), path.end(), s) == path.end())
            path.push_back(s);
    std::vector<FallingPoint> points;
    for (std::size_t i = 0; i < path.size(); ++i) {
        FallingPoint point;
        point.vector3 = RestPositionOf(*path[i]);
        if (const Square* exit = path[i]->teleport_next_square.get(); exit && i + 1 < path.size()) {
            point.has_teleport = true;
            point.teleport_to = TeleportTarget(*exit);
        }
        points.push_back(point);
    }

    AnnounceFall(*this, destination.get(), path);
    path.clear();  // squares are not held across the waits below

    for (const FallingPoint& point : points) {
        if (!destination) break;
        const bool atDestination = point.vector3 == RestPositionOf(*destination);
        Heading    h = HeadingTo(transform().position(), point.vector3);
        if (!h.Any()) {
            transform().SetPosition(point.has_teleport && !atDestination ? point.teleport_to : point.vector3);
            continue;
        }
        has_move = true;
        while (h.Any()) {
            if (!destination) break;
            fe::Vector3 p = transform().position();
            if (atDestination && Distance(p, point.vector3) < kLandedNear) falling = false;
            bool teleported = false;
            // Each axis stops on its own when it passes the point's coordinate.
            const auto step = [&](bool& flag, float& value, const float target, const float delta) {
                if (!flag || teleported) return;
                value += delta;
                if ((delta < 0 && value > target) || (delta > 0 && value < target)) return;
                flag = false;
                if (point.has_teleport) {
                    teleported = true;
                    return;
                }
                value = target;
                p.z = point.vector3.z;
            };
            step(h.go_down, p.y, point.vector3.y, -speed);
            step(h.go_up, p.y, point.vector3.y, speed);
            step(h.go_left, p.x, point.vector3.x, -speed);
            step(h.go_right, p.x, point.vector3.x, speed);
            if (teleported) {
                h = {};
                p = point.teleport_to;
            }
            transform().SetPosition(p);
            if (speed < kSpeedCap) speed += kSpeedGain;
            co_await fe::WaitForFixedUpdate();
        }
        transform().SetPosition(point.has_teleport && !atDestination ? point.teleport_to : point.vector3);
    }

    if (has_move && animate && speed < kBounceBelowSpeed && fe::Time::timeScale() < kBounceBelowTimeScale &&
        anim)
        anim->SetTrigger("stop");
    LandOnSquare();
}

void Item::LandOnSquare() {
    falling_path.clear();
    if (SprRenderer) SprRenderer->SetEnabled(true);
    transform().SetPosition(FallRestPosition());
    if (_BoxCollider2D) _BoxCollider2D->SetEnabled(false);
    falling = false;
    justCreatedItem = false;
}

}  // namespace game
