// AudioClip: a sound by name with its length; samples come from assets/sounds/NAME.(ogg|wav) or a tone.
#pragma once

#include <string>
#include <string_view>

namespace fe {

struct AudioClip {
    std::string name;
    float       length = 0;  // seconds at pitch 1

    explicit operator bool() const { return !name.empty(); }
    bool     operator==(const AudioClip&) const = default;

    // The clip of that name as the mixer knows it: defined, from a file, or the generated tone's length.
    static AudioClip Named(std::string_view name);
};

}  // namespace fe
