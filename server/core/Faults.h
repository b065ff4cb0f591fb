// Fault injection for tests: per script, answer too late, fail, or send a reply the game cannot use.
#pragma once

#include <array>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "online/protocol/ServerScripts.h"

namespace gameserver {

// Status500, Status204 and Reply answer without running the script; Reply sends a body the test chose with
// status 200 (a reply the game must judge by its content; see FaultTable::SetReply). The others run it (its
// changes are kept, as when a reply is lost on the way) and then spoil the reply: Delay holds it back for
// `seconds` (by default past the game's 15-second time-out), Drop closes the connection after the status
// line and headers, Truncate sends the first half of the body, Garbage sends bytes that no reader accepts.
enum class FaultKind {
    None = 0,
    Delay = 1,
    Status500 = 2,
    Status204 = 3,
    Drop = 4,
    Truncate = 5,
    Garbage = 6,
    Reply = 7
};

struct FaultPlan {
    FaultKind kind = FaultKind::None;
    double    seconds = 16.0;  // Delay only
    int       times = -1;      // how many requests it spoils; -1 every one
};

// "SCRIPT=KIND[:SECONDS][@TIMES]": SCRIPT a script's file name ("login.php") or path, KIND one of delay,
// 500, 204, drop, truncate, garbage, none. For example "score_upload.php=delay:16@1".
bool ParseFault(std::string_view text, protocol::Script& script, FaultPlan& plan, std::string& error);
std::optional<FaultKind> ParseFaultKind(std::string_view name);

// The faults in force, per script; safe to use from any thread.
class FaultTable {
  public:
    struct Taken {
        FaultPlan   plan;
        std::string body;  // what a Reply fault answers
    };

    void Set(protocol::Script script, FaultPlan plan);
    // A Reply fault: the next `times` requests of the script are answered with body.
    void SetReply(protocol::Script script, std::string body, int times = 1);
    void ClearAll();
    // The fault the next request of the script gets, counting it down.
    Taken Take(protocol::Script script);

  private:
    std::mutex                                      mutex;
    std::array<FaultPlan, protocol::kScriptCount>   faults{};
    std::array<std::string, protocol::kScriptCount> bodies{};
};

// What a spoiled reply looks like.
std::string                       TruncatedBody(std::string_view body);
inline constexpr std::string_view kGarbageBody = "\x89\xff\xfe<html>garbage</html>\x01";

}  // namespace gameserver
