// ParticleSystem: emission over cycles, bursts and the particles' motion.
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace fe {
namespace {
// Each Advance first ages, removes and moves the particles already alive, then emits new ones, so
// a new particle gets its first motion on the next step. Play and Stop mainly set flags and clocks
// that Advance reads. Rate, bursts and direct Emit calls all pass through EmitOne, which enforces
// the particle cap.
constexpr float kGravity = 9.81f;
}

// Equal bounds draw nothing from the shared random stream; swapped bounds are put in order first.
float ParticleRange::Draw() const {
    if (min == max) return min;
    return Random::Presentation().Range(std::min(min, max), std::max(min, max));
}

void ParticleSystem::Awake() {
    AnimationSystem::Current().Register(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Once emission has ended, Play restarts the clock even if old particles are still alive, and
    // keeps them.
    if (emitting_) return;
    playing_ = true;
    emitting_ = true;
    fresh_ = true;
    time_ = 0;
    owed_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::time() const {
    if (loop && duration > 0) return static_cast<float>(std::fmod(time_, static_cast<double>(duration)));
    return static_cast<float>(time_);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSpace::Local ? transform().TransformPoint(p.position) : p.position;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    RandomStream& random = Random::Presentation();
    Particle      p;
    p.lifetime = startLifetime.Draw();
    // Written negated so a NaN lifetime is rejected too; Advance later divides by it.
    if (!(p.lifetime > 0)) return;
    const float heading =
        (emitAngle + (emitSpread != 0 ? (random.Value() - 0.5f) * emitSpread : 0.0f)) * kDeg2Rad;
    Vector3 offset;
    if (shapeRadius > 0) {
        // The square root spreads points evenly over the disc's area; a plain factor would crowd
        // them at the centre.
        const float r = shapeRadius * std::sqrt(random.Value());
        const float a = random.Range(0.0f, 2 * kPi);
        offset = {std::cos(a) * r, std::sin(a) * r, 0};
    }
    const float speed = startSpeed.Draw();
    p.velocity = {std::cos(heading) * speed, std::sin(heading) * speed, 0};
    p.position = simulationSpace == ParticleSpace::Local ? offset : transform().position() + offset;
    p.size = p.startSize = startSize.Draw();
    p.color = p.startColor = startColor;
    particles_.push_back(p);
}

// Emits what the cycle owes between from and to on the system's clock: the rate, and each burst whose
// time in some cycle lies in the span (from itself counts at the very start).
void ParticleSystem::EmitCycle(double from, double to, bool includeFrom) {
    const double length = duration;
    const bool   cycling = loop && length > 0;
    if (!bursts.empty()) {
        const long long first = cycling ? static_cast<long long>(std::floor(from / length)) : 0;
        const long long last = cycling ? static_cast<long long>(std::floor(to / length)) : 0;
        // At most 64 cycles are looked at per step; older ones lose their bursts.
        for (long long cycle = std::max(first, last - 63); cycle <= last; ++cycle)
            for (const ParticleBurst& b : bursts) {
                const double at = static_cast<double>(cycle) * std::max(length, 0.0) + b.time;
                // A burst exactly at the span's end fires now and not again next step. With
                // duration 2 and a burst at 0.5, the span 2.4 to 2.6 fires cycle 1's burst at 2.5.
                if ((at > from || (includeFrom && at >= from)) && at <= to) Emit(b.count);
            }
    }
    // The fraction carries over: rate 10 over 0.25 s owes 2.5, emits 2 and keeps 0.5, so the next
    // such step emits 3.
    owed_ += std::max(0.0f, emissionRate) * (to - from);
    const double whole = std::floor(owed_);
    owed_ -= whole;
    Emit(static_cast<int>(std::min(whole, static_cast<double>(maxParticles))));
}

void ParticleSystem::Advance(float dt) {
    const float step = std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f;
    const float fall = -kGravity * gravityModifier * step;
    for (Particle& p : particles_) p.age += step;
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    for (Particle& p : particles_) {
        p.velocity.y += fall;
        p.position += p.velocity * step;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        if (endColor) p.color = Color::Lerp(p.startColor, *endColor, t);
        if (endSizeFactor != 1) p.size = p.startSize * Mathf::Lerp(1, endSizeFactor, t);
    }

    if (emitting_) {
        const double from = time_;
        double       to = from + step;
        // Without looping, the last step is cut at the duration, so nothing is emitted for time
        // beyond it.
        if (!loop || duration <= 0) to = std::min(to, static_cast<double>(std::max(duration, 0.0f)));
        EmitCycle(from, to, fresh_);
        fresh_ = false;
        time_ = to;
        if ((!loop || duration <= 0) && to >= duration) emitting_ = false;
    }
    // After emission ends by itself, playing_ stays true until the last particle dies.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace fe
