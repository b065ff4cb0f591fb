// Form fields and their url-encoding.
#include "engine/net/WebForm.h"

namespace fe {

// Gathers name and value pairs in call order and turns them into one request body: both AddField
// overloads append without looking for an equal name, so a name added twice is sent twice, and
// Encode escapes each part on its own.
void WebForm::AddField(std::string_view name, std::string_view value) {
    fields.emplace_back(name, value);
}

void WebForm::AddField(std::string_view name, int value) {
    fields.emplace_back(name, std::to_string(value));
}

std::string WebForm::EncodeComponent(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string           out;
    // Three bytes out for one in is the worst case (%XX), so the string never regrows.
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0xC3 would be negative and index kHex out of range;
        // unsigned, it gives "%C3".
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '*' || c == '-' || c == '.' || c == '_';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string WebForm::Encode() const {
    std::string out;
    for (const Field& field : fields) {
        // After the first field the output holds at least its '=', so even an entirely empty field
        // is followed by '&'.
        if (!out.empty()) out += '&';
        out += EncodeComponent(field.first);
        out += '=';
        out += EncodeComponent(field.second);
    }
    return out;
}

}  // namespace fe
