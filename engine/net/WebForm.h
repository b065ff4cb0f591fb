// An HTML form of named fields, kept in the order they were added and sent url-encoded as UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fe {

class WebForm {
  public:
    using Field = std::pair<std::string, std::string>;

    // Texts are sent as they are (their UTF-8 bytes); integers as their decimal text.
    void AddField(std::string_view name, std::string_view value);
    void AddField(std::string_view name, int value);

    const std::vector<Field>& Fields() const { return fields; }
    bool                      Empty() const { return fields.empty(); }

    // application/x-www-form-urlencoded: name=value pairs joined by '&', space as '+', every byte
    // outside A-Z a-z 0-9 and "*-._" as %XX.
    std::string Encode() const;

    static std::string EncodeComponent(std::string_view bytes);

  private:
    std::vector<Field> fields;
};

}  // namespace fe
