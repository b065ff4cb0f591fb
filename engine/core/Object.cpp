// Instance numbers and object life.
#include "engine/core/Object.h"

namespace fe {
namespace {
int g_nextInstanceId = 10000;
}

Object::Object() : instanceId_(++g_nextInstanceId), life_(std::make_shared<detail::Life>()) {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace fe
