// Parsing and keeping the injected faults.
#include "core/Faults.h"

#include <charconv>

#include "core/Form.h"

namespace gameserver {

// FaultKind::Reply has no name here because it needs a body, which only FaultTable::SetReply
// supplies.
std::optional<FaultKind> ParseFaultKind(std::string_view name) {
    constexpr std::pair<std::string_view, FaultKind> kNames[] = {
        {"none", FaultKind::None},       {"delay", FaultKind::Delay}, {"500", FaultKind::Status500},
        {"204", FaultKind::Status204},   {"drop", FaultKind::Drop},   {"truncate", FaultKind::Truncate},
        {"garbage", FaultKind::Garbage},
    };
    for (const auto& [text, kind] : kNames)
        if (text == name) return kind;
    return std::nullopt;
}

// The text is cut from the right: first "@", then ":", and what is left is the kind.
// "login.php=delay:2.5@3" gives times 3, then seconds 2.5, then Delay. The outputs script and plan
// are written only after every part has parsed, so a refused text leaves them as they were.
bool ParseFault(std::string_view text, protocol::Script& script, FaultPlan& plan, std::string& error) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        error = "fault \"" + std::string(text) + "\": expected SCRIPT=KIND[:SECONDS][@TIMES]";
        return false;
    }
    const std::optional<protocol::Script> found = protocol::FindScript(text.substr(0, eq));
    if (!found) {
        error = "fault: no script \"" + std::string(text.substr(0, eq)) + "\"";
        return false;
    }
    std::string_view rest = text.substr(eq + 1);
    FaultPlan        parsed;
    if (const std::size_t at = rest.find('@'); at != std::string_view::npos) {
        // ParseInt also refuses forms such as "+3" and "03". Without an "@" part times keeps its
        // default of -1, which cannot be written out here.
        const std::optional<std::int32_t> times = ParseInt(rest.substr(at + 1));
        if (!times || *times < 1) {
            error = "fault: TIMES must be a whole number from 1";
            return false;
        }
        parsed.times = *times;
        rest = rest.substr(0, at);
    }
    if (const std::size_t colon = rest.find(':'); colon != std::string_view::npos) {
        const std::string_view number = rest.substr(colon + 1);
        double                 seconds = -1;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), seconds);
        // Comparing end with the end of the text refuses trailing characters: "16s" parses as 16
        // but stops before the "s".
        if (ec != std::errc() || end != number.data() + number.size() || seconds < 0 || seconds > 3600) {
            error = "fault: SECONDS must be a number from 0 to 3600";
            return false;
        }
        parsed.seconds = seconds;
        rest = rest.substr(0, colon);
    }
    const std::optional<FaultKind> kind = ParseFaultKind(rest);
    if (!kind) {
        error = "fault: unknown kind \"" + std::string(rest) +
                "\" (delay, 500, 204, drop, truncate, garbage, none)";
        return false;
    }
    parsed.kind = *kind;
    script = *found;
    plan = parsed;
    return true;
}

void FaultTable::Set(protocol::Script script, FaultPlan plan) {
    const std::lock_guard lock(mutex);
    faults[static_cast<std::size_t>(script)] = plan;
}

void FaultTable::SetReply(protocol::Script script, std::string body, int times) {
    const std::lock_guard lock(mutex);
    // Plan and body change under one lock, so Take cannot pair a new plan with an old body.
    faults[static_cast<std::size_t>(script)] = {FaultKind::Reply, 0, times};
    bodies[static_cast<std::size_t>(script)] = std::move(body);
}

void FaultTable::ClearAll() {
    const std::lock_guard lock(mutex);
    // The bodies stay behind, but SetReply writes a new one whenever it puts a Reply plan in
    // force.
    faults.fill(FaultPlan{});
}

FaultTable::Taken FaultTable::Take(protocol::Script script) {
    const std::lock_guard lock(mutex);
    FaultPlan&            plan = faults[static_cast<std::size_t>(script)];
    // The copy is made before the countdown, so the last counted request still gets its fault.
    // With times 2, the first call leaves 1, and the second returns the fault and resets the entry
    // to None. A times of 0 or less is never counted down. The lock spans both steps, so two
    // threads cannot both take the last one.
    const Taken           taken{plan, bodies[static_cast<std::size_t>(script)]};
    if (plan.kind != FaultKind::None && plan.times > 0 && --plan.times == 0) plan = FaultPlan{};
    return taken;
}

std::string TruncatedBody(std::string_view body) {
    // The division rounds down: 5 bytes become 2, and a body of one byte becomes empty.
    return std::string(body.substr(0, body.size() / 2));
}

}  // namespace gameserver
