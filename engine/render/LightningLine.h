// LightningLine: a jagged bolt between two anchor objects, drawn anew every frame while both anchors
// live. The bolt's bends are drawn from the presentation stream each LateUpdate; a headless run keeps
// the anchors and draws nothing, so it uses no random numbers and no time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace fe {

class Camera;
struct DrawList;

class LightningLine final : public Renderer {
  public:
    Ref<GameObject> startAnchor;
    Ref<GameObject> endAnchor;
    int             segments = 8;       // straight pieces between the two ends
    float           amplitude = 0.18f;  // greatest side step of a bend, in world units
    float           width = 0.06f;      // world units
    Color           color = Color(0.75f, 0.9f, 1.0f, 1.0f);
    std::string     sprite;  // empty: a solid colour

    void SetAnchors(GameObject& start, GameObject& end);
    // The bolt as it was last drawn, first end first; empty in a headless run or once an anchor is gone.
    const std::vector<Vector3>& points() const { return points_; }
    // Appends one quad a piece to the frame.
    void AppendTo(const Camera& camera, DrawList& list) const;

  protected:
    void LateUpdate() override;

  private:
    std::vector<Vector3> points_;
    void                 Redraw();
};

}  // namespace fe
