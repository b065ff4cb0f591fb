// Input: folds the queued events into this frame's state.
#include "engine/input/Input.h"

#include <algorithm>

namespace fe {

// Answers input queries from a snapshot that changes only in OnFrameStart. The Inject calls append
// to queue_, and OnFrameStart replays that queue in order into the fields the getters read.
// Presses, releases, scroll and typed text last one frame and are cleared at the next start, while
// the position, held button, held keys and composition carry over. One pointer serves as both
// mouse button 0 and touch 0.
Vector2 Input::mousePosition() {
    return Self().position_;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Self().down_;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && Self().held_;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Self().up_;
}
float Input::mouseScrollDelta() {
    return Self().scroll_;
}

int Input::touchCount() {
    const Input& s = Self();
    // The frame of the release still counts as a touch, so that its Ended phase can be read.
    return (s.held_ || s.down_ || s.up_) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    const Input& s = Self();
    Touch        t;
    // Any other index gets a default Touch, whose phase reads Began, so the phase alone does not
    // prove a touch.
    if (index != 0) return t;
    t.position = s.position_;
    t.deltaPosition = s.position_ - s.lastPosition_;
    t.phase = s.phase_;
    return t;
}

bool Input::GetKeyDown(const Key& key) {
    const auto& k = Self().keysDown_;
    return std::find(k.begin(), k.end(), key) != k.end();
}

bool Input::GetKey(const Key& key) {
    const auto& k = Self().keysHeld_;
    return std::find(k.begin(), k.end(), key) != k.end();
}

const std::string& Input::inputString() {
    return Self().text_;
}
const std::string& Input::compositionString() {
    return Self().composition_;
}

void Input::InjectPointerDown(Vector2 screen) {
    Self().queue_.push_back({EventKind::Down, screen, 0, {}});
}
void Input::InjectPointerMove(Vector2 screen) {
    Self().queue_.push_back({EventKind::Move, screen, 0, {}});
}
void Input::InjectPointerUp(Vector2 screen) {
    Self().queue_.push_back({EventKind::Up, screen, 0, {}});
}
void Input::InjectScroll(float delta) {
    Self().queue_.push_back({EventKind::Scroll, {}, delta, {}});
}
void Input::InjectKeyDown(const Key& key) {
    Self().queue_.push_back({EventKind::KeyDown, {}, 0, key});
}
void Input::InjectKeyUp(const Key& key) {
    Self().queue_.push_back({EventKind::KeyUp, {}, 0, key});
}
void Input::InjectText(const std::string& utf8) {
    // Typed and composed text travels in the event's key field.
    Self().queue_.push_back({EventKind::Text, {}, 0, utf8});
}
void Input::InjectComposition(const std::string& utf8) {
    Self().queue_.push_back({EventKind::Composition, {}, 0, utf8});
}

void Input::OnFrameStart() {
    // Taken before the queue is replayed, so deltaPosition covers exactly the movement of this
    // batch.
    lastPosition_ = position_;
    down_ = up_ = false;
    scroll_ = 0;
    keysDown_.clear();
    text_.clear();
    // Ended shows for one frame, then the phase rests at Canceled until the next press.
    if (phase_ == TouchPhase::Ended || phase_ == TouchPhase::Canceled)
        phase_ = TouchPhase::Canceled;
    else if (held_)
        phase_ = TouchPhase::Stationary;

    // A move or a release waits for the next frame when its press came in this same batch, so the
    // press is seen where the finger went down: a fast flick still picks the cell it started on.
    std::vector<Event> later;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        const Event& e = queue_[i];
        // Once one event is held back, all later ones wait too, or they would overtake it. Down,
        // Move, KeyDown gives the press now, and the move and the key in the next frame.
        if (!later.empty()) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EventKind::Down:
                position_ = e.position;
                held_ = down_ = true;
                phase_ = TouchPhase::Began;
                break;
            case EventKind::Move:
                if (down_) {
                    later.push_back(e);
                    break;
                }
                position_ = e.position;
                if (held_ && phase_ != TouchPhase::Began) phase_ = TouchPhase::Moved;
                break;
            case EventKind::Up:
                // Down, Up, Down, Up in one batch takes three frames: the first press, then the
                // first release together with the second press, then the last release.
                if (down_) {
                    later.push_back(e);
                    break;
                }
                position_ = e.position;
                held_ = false;
                up_ = true;
                phase_ = TouchPhase::Ended;
                break;
            case EventKind::Scroll:
                scroll_ += e.amount;
                break;
            case EventKind::KeyDown:
                keysDown_.push_back(e.key);
                // A repeated KeyDown reports the key as down again but keeps a single held entry.
                if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end())
                    keysHeld_.push_back(e.key);
                break;
            case EventKind::KeyUp:
                // keysDown_ is left alone: a key pressed and released in one batch reads true from
                // GetKeyDown and false from GetKey.
                std::erase(keysHeld_, e.key);
                break;
            case EventKind::Text:
                text_ += e.key;
                composition_.clear();
                break;
            case EventKind::Composition:
                composition_ = e.key;
                break;
        }
    }
    // The events held back now head the queue, so they are replayed before anything injected from
    // here on.
    queue_ = std::move(later);
}

}  // namespace fe
