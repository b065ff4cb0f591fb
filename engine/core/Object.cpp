// Instance numbers and object life.
#include "engine/core/Object.h"

#include "engine/core/App.h"

namespace fe {
namespace {
// Instance numbers are the running App's, so a run numbers its objects the same way every time.
int NextInstanceId() {
    static int outsideAnyApp = 10000;
    return App::HasCurrent() ? App::Current().NextInstanceId() : ++outsideAnyApp;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()) {}

Object::~Object() {
    MarkDead();
}

}  // namespace fe
