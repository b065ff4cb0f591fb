// Identifiers from OpenSSL's secure random generator: lower-case hexadecimal text, or letters drawn from
// an alphabet.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fe {

// 2 × bytes hexadecimal digits; nullopt only if the generator cannot be seeded.
std::optional<std::string> SecureRandomHex(std::size_t bytes);

// count characters, each drawn independently and uniformly from alphabet (at most 256 characters, each one
// byte); nullopt when the alphabet is empty or too long, or the generator cannot be seeded.
std::optional<std::string> SecureRandomText(std::string_view alphabet, std::size_t count);

}  // namespace fe
