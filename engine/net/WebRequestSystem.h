// WebRequestSystem: polls the web requests at the start of every frame and aborts them when the App ends.
#pragma once

#include "engine/core/App.h"
#include "engine/net/WebRequest.h"

namespace fe {

// The first Post inside a running App joins this system to the App's frame, so routines waiting on a
// request see it done in the frame its reply arrived.
class WebRequestSystem final : public FrameSystem {
  public:
    int  order() const override { return -100; }
    void OnFrameStart() override { WebRequest::PollAll(); }
    void OnQuit() override { WebRequest::Shutdown(); }
};

}  // namespace fe
