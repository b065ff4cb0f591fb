// The loading page's dots.
#include "flow/LoadPageAnimation.h"

#include <array>

#include "engine/ui/Image.h"

namespace game {

// Each showing of the page starts an endless routine that lights the dot at index, then waits
// animator_interval before the next one.
void LoadPageAnimation::OnEnable() {
    StartCoroutine(LoadingAnimationCor(), "LoadingAnimationCor");
}

fe::Routine LoadPageAnimation::LoadingAnimationCor() {
    constexpr int kDots = 3;
    for (;;) {
        if (index >= 0 && index < kDots) {
            const std::array<fe::Ref<fe::Image>, kDots> dots = {img_left, img_middle, img_right};
            for (int dot = 0; dot < kDots; ++dot)
                if (dots[static_cast<std::size_t>(dot)])
                    dots[static_cast<std::size_t>(dot)]->SetEnabled(dot == index);
        }
        // Advanced before the wait, so index already names the next dot while the current one is
        // lit; 2 wraps to 0.
        index = index + 1 == kDots ? 0 : index + 1;
        co_await fe::WaitForSeconds(animator_interval);
    }
}

}  // namespace game
