// ParticleSystem: a simple emitter that keeps its live particles for a renderer to draw.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace fe {

// A value drawn evenly from [min, max] for each particle; one number when both are equal.
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float value) : min(value), max(value) {}
    constexpr ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    // Draws from the presentation stream only when the range is a range.
    float Draw() const;
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle of the system
    int   count = 0;
};

enum class ParticleSpace {
    Local = 0,  // positions relative to the emitter, so particles move with it
    World = 1,
};

struct Particle {
    Vector3 position;  // in the system's space
    Vector3 velocity;
    Color   color;  // now, and as it was emitted
    Color   startColor;
    float   size = 1;
    float   startSize = 1;
    float   age = 0;
    float   lifetime = 1;
};

class ParticleSystem : public Behaviour {
  public:
    Color                      startColor = Color::white();
    ParticleRange              startSize = 1;
    ParticleRange              startSpeed = 5;
    ParticleRange              startLifetime = 5;
    float                      duration = 5;  // seconds of one cycle
    bool                       loop = true;
    float                      emissionRate = 10;  // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    int                        maxParticles = 1000;
    float                      gravityModifier = 0;  // times the 2D gravity of 9.81 units/s² downwards
    bool                       playOnAwake = true;
    bool                       useUnscaledTime = false;
    ParticleSpace              simulationSpace = ParticleSpace::Local;
    // Emitted from a disc of this radius around the emitter, heading at emitAngle degrees (90 is up)
    // give or take half of emitSpread (360 is every way).
    float shapeRadius = 0;
    float emitAngle = 90;
    float emitSpread = 360;
    // Over its life a particle fades to endColor and grows to startSize x endSizeFactor when set.
    std::optional<Color> endColor;
    float                endSizeFactor = 1;

    // Starts a cycle from time 0 (keeping particles already alive); nothing while a cycle is emitting.
    void Play();
    // Stops emitting; clear also removes the live particles.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now, playing or not.
    void Emit(int count);

    // Playing from Play until Stop, or until a system that does not loop has finished its cycle and its
    // last particle has died.
    bool                         isPlaying() const { return playing_; }
    bool                         isEmitting() const { return emitting_; }
    bool                         IsAlive() const { return emitting_ || !particles_.empty(); }
    float                        time() const;  // into the current cycle
    int                          particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // A particle's position in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;

    // One step: particles age, move and die, then the cycle emits what it owes.
    void Advance(float dt);

  protected:
    void Awake() override;

  private:
    std::vector<Particle> particles_;
    double                time_ = 0;
    double                owed_ = 0;  // fractional particles owed by the rate
    bool                  playing_ = false;
    bool                  emitting_ = false;
    bool                  fresh_ = false;  // the cycle's start (bursts at 0) has not been emitted yet

    void EmitOne();
    void EmitCycle(double from, double to, bool includeFrom);
};

}  // namespace fe
