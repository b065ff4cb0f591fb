// Identifiers from OpenSSL's secure random generator, as lower-case hexadecimal text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace fe {

// 2 × bytes hexadecimal digits; nullopt only if the generator cannot be seeded.
std::optional<std::string> SecureRandomHex(std::size_t bytes);

}  // namespace fe
