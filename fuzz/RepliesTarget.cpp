// fuzz_replies: the game's readers of server replies. An input is the reader's name, a line break and the
// reply text ("date\n2024-06-10 12:00:00"); each reader's check says what it must keep beyond "no crash".
// A new reader is one row of kReaders and a few seed files fuzz/corpus/replies/NAME_*.txt.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "FuzzSupport.h"
#include "online/protocol/ServerDate.h"

namespace {

// A date that reads is one the game would write the same way.
void CheckDate(const std::string_view reply) {
    const std::optional<protocol::ServerTime> time = protocol::ParseServerDate(reply);
    if (time) fuzz::Expect(protocol::FormatServerDate(*time) == reply, "a date reads but writes otherwise");
}

struct Reader {
    std::string_view name;
    void (*check)(std::string_view reply);
};

constexpr Reader kReaders[] = {
    {"date", CheckDate},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    const std::string_view input = fuzz::AsText(data, size);
    const std::size_t      newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;
    const std::string_view name = input.substr(0, newline);
    for (const Reader& reader : kReaders)
        if (reader.name == name) reader.check(input.substr(newline + 1));
    return 0;
}
