// PathTweener: the eased share of the time is a share of the path's length.
#include "engine/tween/PathTweener.h"

#include <algorithm>
#include <utility>

namespace fe {

PathTweener::PathTweener(Getter getter, Setter setter, std::vector<Vector3> waypoints, double duration)
    : get_(std::move(getter)),
      set_(std::move(setter)),
      waypoints_(std::move(waypoints)),
      duration_(duration) {}

void PathTweener::Capture() {
    points_.clear();
    lengths_.clear();
    points_.push_back(get_());
    points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
    float total = 0;
    lengths_.push_back(0);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        total += Vector3::Distance(points_[i - 1], points_[i]);
        lengths_.push_back(total);
    }
}

Vector3 PathTweener::PointAt(float distance) const {
    if (distance <= 0) return points_.front();
    if (distance >= lengths_.back()) return points_.back();
    const auto   it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    const size_t i = static_cast<size_t>(it - lengths_.begin());  // segment from point i-1 to point i
    const float  span = lengths_[i] - lengths_[i - 1];
    return Vector3::Lerp(points_[i - 1], points_[i], span > 0 ? (distance - lengths_[i - 1]) / span : 1.0f);
}

void PathTweener::Advance(double passTime, bool backwards) {
    if (TargetLost()) return;
    const double share = duration_ > 0 ? passTime / duration_ : 1.0;
    const float  eased = Evaluate(ease, static_cast<float>(backwards ? 1.0 - share : share));
    set_(eased == 1 ? points_.back() : PointAt(eased * lengths_.back()));
}

void PathTweener::RewindContent() {
    set_(points_.front());
}

}  // namespace fe
