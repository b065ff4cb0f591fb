// Values held masked in memory, so a memory scan for a counter or a text does not find it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace fe {

// An int kept xor-masked with a random key of its own; it reads and converts like a plain int.
// Arithmetic wraps around on overflow, as the counters it replaces did, instead of being undefined.
// Compare it as an int: `a < b`, `a == 5` go through the conversion.
class ObscuredInt {
  public:
    ObscuredInt(int value = 0);  // implicit: a plain int converts
    // A copy draws a mask of its own.
    ObscuredInt(const ObscuredInt& other) : ObscuredInt(other.Value()) {}
    ObscuredInt& operator=(const ObscuredInt& other) { return *this = other.Value(); }
    ObscuredInt& operator=(int value);

        operator int() const { return Value(); }
    int Value() const { return static_cast<int>(masked_ ^ mask_); }

    ObscuredInt& operator+=(int delta);
    ObscuredInt& operator-=(int delta);
    ObscuredInt& operator++() { return *this += 1; }
    ObscuredInt& operator--() { return *this -= 1; }
    int          operator++(int);  // the value before
    int          operator--(int);

  private:
    std::uint32_t mask_;
    std::uint32_t masked_;
};

// A string kept xor-masked with a key stream of its own; it converts to and from std::string.
class ObscuredString {
  public:
    ObscuredString() : ObscuredString(std::string_view{}) {}
    ObscuredString(std::string_view value);  // implicit: plain texts convert
    ObscuredString(const std::string& value) : ObscuredString(std::string_view(value)) {}
    ObscuredString(const char* value) : ObscuredString(std::string_view(value)) {}
    ObscuredString(const ObscuredString& other) : ObscuredString(std::string_view(other.Value())) {}
    ObscuredString& operator=(const ObscuredString& other) { return *this = other.Value(); }
    ObscuredString& operator=(std::string_view value);
    ObscuredString& operator=(const std::string& value) { return *this = std::string_view(value); }
    ObscuredString& operator=(const char* value) { return *this = std::string_view(value); }

                operator std::string() const { return Value(); }
    std::string Value() const;
    bool        empty() const { return masked_.empty(); }
    std::size_t size() const { return masked_.size(); }

    friend bool operator==(const ObscuredString& a, const ObscuredString& b) {
        return a.Value() == b.Value();
    }
    friend bool operator==(const ObscuredString& a, const std::string& b) { return a.Value() == b; }
    friend bool operator==(const ObscuredString& a, const char* b) { return a.Value() == b; }

  private:
    std::uint64_t mask_;
    std::string   masked_;
};

}  // namespace fe

template <>
struct fmt::formatter<fe::ObscuredInt> : fmt::formatter<int> {
    template <class Context>
    auto format(const fe::ObscuredInt& value, Context& ctx) const {
        return fmt::formatter<int>::format(value.Value(), ctx);
    }
};

template <>
struct fmt::formatter<fe::ObscuredString> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const fe::ObscuredString& value, Context& ctx) const {
        return fmt::formatter<std::string_view>::format(value.Value(), ctx);
    }
};
