// fuzz_server: the game server's request handling in-process, against a fresh scratch database per
// input: form decoding, the field checks and every script. An input is a list of requests, one a line:
//   SCRIPT BODY     SCRIPT a script's file or path ("login.php"), BODY its url-encoded form
//   @SECONDS        the server's clock moves on (days and weeks matter to the bonus and shop scripts)
// Two accounts are registered before the first line. In a body, $ID and $UUID stand for the first
// one's keys, $ID2 and $UUID2 for the second's, and $KEY for the request digest of the script, worked
// out from the form's own fields, so that inputs get past the checks into the scripts themselves.
// With FERRUMO_FUZZ_TRACE set, every request and its reply are printed (for writing seed files).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/Database.h"
#include "core/Form.h"
#include "core/Schema.h"
#include "core/Scripts.h"
#include "online/protocol/RequestDigest.h"
#include "online/protocol/ServerScripts.h"

namespace {

using gameserver::Database;
using protocol::DigestScript;
using protocol::Script;

constexpr int          kMaxRequests = 32;
constexpr std::int64_t kStartTime = 1718020800;  // Monday 10 June 2024, 12:00 UTC
constexpr std::int64_t kMaxClockStep = 400LL * 86400;

struct Player {
    std::string id, uuid;
};

// The fields each digest is worked out from, in order, as the game sends them.
struct DigestFields {
    Script                        script;
    DigestScript                  digest;
    std::vector<std::string_view> fields;
};
const std::vector<DigestFields>& Digests() {
    static const std::vector<DigestFields> digests = {
        {Script::ScoreUpload, DigestScript::ScoreUpload, {"score", "stage_no"}},
        {Script::SetAllItem, DigestScript::SetAllItem, {"sum1", "sum2", "sum3", "sum4"}},
        {Script::BuyItem, DigestScript::BuyItem, {"shop_item_no", "sum"}},
        {Script::BuyLife, DigestScript::BuyLife, {"point"}},
        {Script::MailItemVerification, DigestScript::MailItem, {"mail_server_no", "mail_item_no"}},
    };
    return digests;
}

void ReplaceAll(std::string& text, const std::string_view from, const std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The digest the script's own fields give; nothing when a field is missing or not a number.
std::optional<std::string> ValueKey(const Script script, const std::string& body) {
    const std::optional<gameserver::FormFields> fields = gameserver::DecodeForm(body);
    if (!fields) return std::nullopt;
    const gameserver::Form form(*fields);
    for (const DigestFields& d : Digests()) {
        if (d.script != script) continue;
        std::int32_t inputs[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < d.fields.size(); ++i) {
            const std::optional<std::int32_t> n = form.Int(d.fields[i]);
            if (!n) return std::nullopt;
            inputs[i] = *n;
        }
        return protocol::DigestKeys::Defaults().ValueKey(d.digest,
                                                         {inputs[0], inputs[1], inputs[2], inputs[3]});
    }
    return std::nullopt;
}

// The scratch database every input starts from: schema, seed data and the two accounts, made once
// and copied for each input (preparing it takes far longer than most inputs).
struct Template {
    std::filesystem::path path = fuzz::ScratchDir() / "template.db";
    Player                players[2];
};

class Session {
  public:
    explicit Session(const std::filesystem::path& path) {
        std::string error;
        db = Database::Open(path.string(), error);
        fuzz::Expect(db != nullptr, "cannot open the scratch database: " + error);
    }

    static Template MakeTemplate() {
        Template t;
        {
            Session     session(t.path);
            std::string error;
            fuzz::Expect(gameserver::PrepareDatabase(*session.db, gameserver::BuiltInSeed(), error),
                         "cannot prepare the scratch database: " + error);
            t.players[0] = session.Register("0123456789abcdef0123456789abcdef_Ab3x", "k3Lm9QzT");
            t.players[1] = session.Register("fedcba9876543210fedcba9876543210_Zz01", "Pq7Rt2Uv");
        }  // closing the last connection folds the write-ahead log into the file
        return t;
    }

    void SetPlayers(const Player (&from)[2]) {
        players[0] = from[0];
        players[1] = from[1];
    }

    void Line(const std::string_view line) {
        if (line.starts_with('@')) {
            const std::optional<std::int32_t> seconds = gameserver::ParseInt(line.substr(1));
            if (seconds && *seconds >= 0 && *seconds <= kMaxClockStep) now += *seconds;
            return;
        }
        const std::size_t                     blank = line.find(' ');
        const std::optional<protocol::Script> script = protocol::FindScript(line.substr(0, blank));
        if (!script) return;
        Run(*script, blank == std::string_view::npos ? std::string() : std::string(line.substr(blank + 1)));
    }

  private:
    std::unique_ptr<Database> db;
    protocol::DigestKeys      keys = protocol::DigestKeys::Defaults();
    std::int64_t              now = kStartTime;
    Player                    players[2];

    gameserver::ScriptReply Run(const Script script, std::string body) {
        ReplaceAll(body, "$ID2", players[1].id);
        ReplaceAll(body, "$UUID2", players[1].uuid);
        ReplaceAll(body, "$ID", players[0].id);
        ReplaceAll(body, "$UUID", players[0].uuid);
        if (body.find("$KEY") != std::string::npos)
            if (const std::optional<std::string> key = ValueKey(script, body)) ReplaceAll(body, "$KEY", *key);

        gameserver::ScriptContext     context{*db, keys, now, "127.0.0.1"};
        const gameserver::ScriptReply reply = gameserver::RunScript(script, context, body);
        if (std::getenv("FERRUMO_FUZZ_TRACE"))
            std::fprintf(stderr, "%s %s\n  -> %s\n", std::string(protocol::ScriptFile(script)).c_str(),
                         body.c_str(), reply.body.c_str());
        if (reply.refusal) {
            fuzz::Expect(reply.body == gameserver::RefusalBody(*reply.refusal),
                         "a refusal whose body is not its word");
            // Every value is bound as a parameter and checked first: no request may make SQLite fail.
            fuzz::Expect(
                *reply.refusal != gameserver::Refusal::Server,
                std::string(protocol::ScriptFile(script)) + ": the database failed: " + db->FirstError());
        }
        return reply;
    }

    Player Register(const std::string& sent, const std::string& letters) {
        const gameserver::ScriptReply reply =
            Run(Script::Register,
                "uuid=" + sent + "&uuid_random=" + letters + "&ownerName=Fuzz&os=Linux+6.1+x86_64&appver=29");
        fuzz::Expect(!reply.refusal, "the scratch database refused a registration");
        return {reply.body, sent + "_" + reply.body + "_" + letters};
    }
};

// A fresh copy of the template for one input.
std::filesystem::path FreshDatabase(const Template& t) {
    const std::filesystem::path work = fuzz::ScratchDir() / "work.db";
    std::error_code             ec;
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(work.string() + suffix, ec);
    std::filesystem::copy_file(t.path, work, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) fuzz::Finding("cannot copy the scratch database: " + ec.message());
    return work;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    static const Template kTemplate = Session::MakeTemplate();
    std::string_view      input = fuzz::AsText(data, size);
    Session               session(FreshDatabase(kTemplate));
    session.SetPlayers(kTemplate.players);
    for (int n = 0; n < kMaxRequests && !input.empty(); ++n) {
        const std::size_t end = input.find('\n');
        session.Line(input.substr(0, end));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
