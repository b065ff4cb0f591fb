// BoostAnimation: the truck's drive and hit, and every tool effect's hit on its square.
#include "powerups/BoostAnimation.h"

#include <algorithm>

#include "board/Item.h"
#include "board/LevelManager.h"
#include "board/Square.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundBase.h"

namespace game {
namespace {

constexpr float kFireworkLifetime = 1.0f;
constexpr float kCircleExplLifetime = 0.4f;
// Highest colour index ShowEffect uses; a piece's COLOR is clamped to 0 through this.
constexpr int   kLastColour = 5;

// An effect object made from its resource path at a position, gone after its life; none when the
// scene has no such object.
fe::GameObject* Spawn(const char* path, const fe::Vector3 at, const float life) {
    const fe::Template* made = fe::Resources::Load(path);
    if (!made) return nullptr;
    fe::GameObject& go = fe::Instantiate(*made, at);
    fe::Destroy(go, life);
    return &go;
}

}  // namespace

// The timed destroy is a backstop that removes the object even if none of the events arrives. The
// handlers are bound by name, so these strings must match the event names exactly; the optional
// number an event carries is ignored.
void BoostAnimation::Awake() {
    fe::Destroy(gameObject(), kLifetime);
    BindEvent("OnFinished", [this](std::optional<int>) { OnFinished(); });
    BindEvent("ShowEffect", [this](std::optional<int>) { ShowEffect(); });
    BindEvent("SelfDestroy", [this](std::optional<int>) { SelfDestroy(); });
}

// Only the truck needs setting up. The picture of the hit piece is prepared but kept hidden until
// TruckStep sees the truck pass the square.
void BoostAnimation::Start() {
    if (type != BoostType::BombOrigin) return;
    if (square) transform().SetPosition(square->transform().position());
    if (be_destroyed_pig_spr) {
        be_destroyed_pig_spr->sprite = beDestroyedPig;
        be_destroyed_pig_spr->SetEnabled(false);
    }
    if (truck_spr) truck_spr->transform().localPosition = originPos;
}

void BoostAnimation::Update() {
    if (type == BoostType::BombOrigin) TruckStep(fe::Time::deltaTime());
}

// One frame of the drive: wheels, speed, hit, then movement. has_destroy marks the hit as done; it
// is set before each OnFinished call so that the hit cannot repeat on later frames.
void BoostAnimation::TruckStep(const float dt) {
    // The wheels turn by swapping their two pictures.
    time += dt;
    if (time > kWheelSwitch) {
        time = 0;
        truck_up = !truck_up;
        if (truck_spr) truck_spr->sprite = truck_up ? truck1 : truck2;
    }
    // It brakes on its way in and speeds up once it has hit.
    if (!has_destroy) {
        // The test comes before the subtraction, so the speed can settle up to one speed_decrease
        // below kBrakeDownTo.
        if (speed > kBrakeDownTo) speed -= speed_decrease;
    } else {
        speed += speed_decrease;
    }
    if (!truck_spr) {
        // Nothing to drive: the hit comes at once.
        if (!has_destroy) {
            has_destroy = true;
            OnFinished();
        }
        return;
    }
    // The hit as it passes the square.
    fe::Transform& truck = truck_spr->transform();
    // The position tested is the one the previous frame left, so the hit comes in the frame after
    // the truck crosses kHitAtX. The x is local to the truck's parent.
    if (truck.localPosition.x > kHitAtX && !has_destroy) {
        has_destroy = true;
        if (be_destroyed_pig_spr) be_destroyed_pig_spr->SetEnabled(true);
        OnFinished();
    }
    truck.localPosition.x += speed * dt;
}

// Applies the tool to its square, then runs the ending shared by all types. The truck gets here
// from TruckStep, at its hit or at once without a truck picture; the bound event leads here too.
// The level and the square may both be missing, in which case the matching steps are skipped.
// FindMatchDelay is started on the level rather than on this object, which is about to be
// destroyed.
void BoostAnimation::OnFinished() {
    LevelManager* const level = LevelManager::THIS().get();
    Square* const       cell = square.get();
    Item* const         piece = cell ? cell->item.get() : nullptr;
    switch (type) {
        case BoostType::Random_color:
            // Only plain pieces around the square change colour; any whose currentType is not NONE
            // keeps its own.
            if (level && cell)
                for (Item* around : level->GetItemsAround(*cell))
                    if (around && around->currentType == ItemsTypes::NONE) around->GenColor(true, true);
            break;
        case BoostType::BombOrigin:
            if (piece) {
                // The mark is set before DestroyBlock so that the piece already carries it while
                // its square is being destroyed.
                piece->preWinTriggerThisBomb = true;
                if (fe::SpriteRenderer* look = piece->sprRenderer()) look->SetEnabled(false);
                cell->DestroyBlock(false, true);
                // The object stays for kTruckLingers so that the truck can drive on after the hit.
                // Without a piece this is not reached, and the lifetime set in Awake removes the
                // object.
                fe::Destroy(gameObject(), kTruckLingers);
            } else {
                fe::Log::Write("(ERROR) 理論上Item不可能為空，請檢查道具的目標物狀態");
            }
            break;
        case BoostType::StripesInGame:
            if (cell) cell->DestroyCrossByDougu();
            break;
        case BoostType::PackageInGame:
            if (cell) cell->DestroyPackageByDougu();
            break;
        case BoostType::KingButaInGame:
            // piece was read through cell, so a piece that is set means cell is set too and needs
            // no test of its own.
            if (piece && cell->type == SquareTypes::EMPTY)
                piece->DestroyColor(*piece, piece->COLOR, true, cell->HasGrass());
            break;
        default:
            break;
    }
    // Every tool ends alike: a new falling cycle and the explosion; all but the truck, which drives off,
    // go at once.
    if (level) level->StartCoroutine(level->FindMatchDelay(), "FindMatchDelay");
    if (SoundBase* sound = SoundBase::Instance().get())
        if (sound->audioSource) sound->audioSource->PlayOneShot(sound->explosion);
    if (type != BoostType::BombOrigin) fe::Destroy(gameObject());
}

// The truck has no burst. For the other tools a firework appears at the effect's position, tinted
// with the score colour of the piece on the square, or left white when recolouring.
void BoostAnimation::ShowEffect() {
    if (type == BoostType::BombOrigin) return;
    const fe::Vector3 at = transform().position();
    // The recolouring tool is told by its object's name, not by type, so renaming that object
    // would tint its firework and drop the circle below.
    const bool        recolouring = gameObject().name.find("random_color_item") != std::string::npos;
    if (fe::GameObject* firework = Spawn("Prefabs/Effects/Firework", at, kFireworkLifetime)) {
        fe::Color           colour = fe::Color::white();
        const LevelManager* level = LevelManager::THIS().get();
        const Item*         piece = square ? square->item.get() : nullptr;
        if (!recolouring && level && !level->scoresColors.empty()) {
            // The index is limited twice, by kLastColour and by the table's size: COLOR 7 becomes
            // 5, and with four score colours it ends as 3. No piece counts as colour 0. The empty
            // test above is needed because size() - 1 would wrap round on an empty table.
            const int c = std::clamp(piece ? piece->COLOR : 0, 0, kLastColour);
            colour =
                level->scoresColors[std::min(static_cast<std::size_t>(c), level->scoresColors.size() - 1)];
        }
        for (fe::ParticleSystem* particles : firework->GetComponentsInChildren<fe::ParticleSystem>(true))
            particles->startColor = colour;
    }
    if (recolouring) Spawn("Prefabs/Effects/CircleExpl", at, kCircleExplLifetime);
}

void BoostAnimation::SelfDestroy() {
    fe::Destroy(gameObject());
}

}  // namespace game
