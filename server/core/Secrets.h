// How the server keeps account secrets: uuids as SHA-256 digests, backup passwords as salted PBKDF2 hashes.
#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// The stored form of an account's uuid; the uuid itself is never stored or logged.
std::string UuidDigest(std::string_view uuid);

// "pbkdf2-sha256$ITERATIONS$SALT$HASH" with a fresh random 16-byte salt (hexadecimal texts); empty when the
// secure random source fails.
std::string HashPassword(std::string_view password);
// Checks a password against a stored hash in constant time; false for a hash it cannot read.
bool VerifyPassword(std::string_view password, std::string_view stored);

}  // namespace gameserver
