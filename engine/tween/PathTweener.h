// PathTweener: moves a world position along straight segments through waypoints, at even speed.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweener.h"

namespace fe {

class PathTweener final : public Tweener {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    // The path starts where the position stands when the tween starts, then visits the waypoints.
    PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints, double duration);

  protected:
    double PassDuration() const override { return duration_; }
    void   Capture() override;
    void   Advance(double passTime, bool backwards) override;
    void   RewindContent() override;

  private:
    Getter               get_;
    Setter               set_;
    std::vector<Vector3> waypoints_;
    std::vector<Vector3> points_;   // start, then the waypoints
    std::vector<float>   lengths_;  // distance along the path at each point
    double               duration_;

    Vector3 PointAt(float distance) const;
};

}  // namespace fe
