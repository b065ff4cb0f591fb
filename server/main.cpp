// ferrumo-server: serves the game's protocol until SIGINT or SIGTERM; prints its address and nothing else.
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Form.h"
#include "core/GameServer.h"

namespace {

// ParseArgs does the actual matching, so an option added or renamed there has to be changed in
// this text as well.
constexpr const char* kHelp =
    "usage: ferrumo-server --db FILE [options]\n"
    "  --db FILE           the SQLite database; created with its schema and seed data when missing\n"
    "  --port N            the port to listen on; 0 (the default) picks a free one\n"
    "  --host ADDR         the address to listen on (default 127.0.0.1; plain http only on loopback)\n"
    "  --cert FILE         PEM certificate chain: serve HTTPS (needs --key)\n"
    "  --key FILE          PEM private key of the certificate\n"
    "  --seed FILE         seed data for a new database (default: the seed built in from server/seed.json)\n"
    "  --config FILE       \"name = value\" lines: digest_score_upload, digest_set_all_item, "
    "digest_buy_item,\n"
    "                      digest_buy_life, digest_mail_item (multipliers then addend, separated by \",\")\n"
    "  --fault PLAN        spoil a script's replies, for tests: SCRIPT=KIND[:SECONDS][@TIMES], KIND one of\n"
    "                      delay, 500, 204, drop, truncate, garbage (repeatable)\n"
    "  --test-endpoints    accept POST /_test/fault (field fault=PLAN) and /_test/clear from loopback\n"
    "  --help              this text\n"
    "The one line written to standard output is the server's base address, e.g. http://127.0.0.1:40123/\n";

// Returns false only when the file cannot be opened, leaving text untouched. An empty file counts
// as read and gives an empty string, so a caller that needs content checks for that itself.
bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string Trim(std::string text) {
    // "\r" is in the set so that files with CRLF line ends work; getline has already removed the
    // "\n". For a blank line both searches give npos, and substr would throw on that, hence the
    // test below.
    const std::size_t first = text.find_first_not_of(" \t\r");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool LoadConfig(const std::string& path, protocol::DigestKeys& keys, std::string& error) {
    std::string text;
    if (!ReadFile(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    std::istringstream lines(text);
    std::string        line;
    // The count includes blank and "#" lines, so the number in an error matches what an editor
    // shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first "=" splits the line; later ones stay in the value.
        const std::size_t eq = line.find('=');
        std::string       problem;
        // The chain has one good way out: when Set accepts the pair, the last branch continues
        // with the next line. A missing "=" or a refused pair leaves its reason in problem and
        // falls through to the error below. Pairs from earlier lines stay set in keys.
        if (eq == std::string::npos) {
            problem = "expected name = value";
        } else if (!keys.Set(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), problem)) {
        } else {
            continue;
        }
        error = path + ":" + std::to_string(number) + ": " + problem;
        return false;
    }
    return true;
}

bool ParseArgs(const std::vector<std::string>& args, gameserver::ServerOptions& options, bool& help,
               std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help ends the parse at once, so later arguments are not looked at and --db is not
        // required. A bad argument before it is still reported as an error.
        if (flag == "--help") {
            help = true;
            return true;
        }
        if (flag == "--test-endpoints") {
            options.testEndpoints = true;
            continue;
        }
        // Each option that takes a value must be both in this list and in the chain below. Missing
        // here it is refused as unknown; missing there its value would be swallowed without
        // effect. The lookup comes before the value is taken, so a misspelt last option is called
        // unknown rather than short of a value.
        static constexpr std::string_view kValued[] = {"--db",  "--port", "--host",   "--cert",
                                                       "--key", "--seed", "--config", "--fault"};
        if (std::find(std::begin(kValued), std::end(kValued), flag) == std::end(kValued)) {
            error = "unknown option " + flag + " (see --help)";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = flag + " needs a value (see --help)";
            return false;
        }
        // Steps i past the value, so that the loop does not read it as an option.
        const std::string& value = args[++i];
        if (flag == "--db") {
            options.databasePath = value;
        } else if (flag == "--port") {
            const std::optional<std::int32_t> port = gameserver::ParseInt(value);
            // The whole range 0 to 65535 is accepted, 0 being the request for a free port.
            if (!port || *port < 0 || *port > 65535) {
                error = "--port: \"" + value + "\" is not a port";
                return false;
            }
            options.port = *port;
        } else if (flag == "--host") {
            options.host = value;
        } else if (flag == "--cert") {
            options.certFile = value;
        } else if (flag == "--key") {
            options.keyFile = value;
        } else if (flag == "--seed") {
            // The file is read during parsing, and an empty one is refused here because ReadFile
            // reports it as a success.
            if (!ReadFile(value, options.seedJson) || options.seedJson.empty()) {
                error = "--seed: cannot read " + value;
                return false;
            }
        } else if (flag == "--config") {
            if (!LoadConfig(value, options.digestKeys, error)) return false;
        } else if (flag == "--fault") {
            protocol::Script      script{};
            gameserver::FaultPlan plan;
            if (!gameserver::ParseFault(value, script, plan, error)) return false;
            // Faults add up when the option is repeated, whereas a repeated --port or --host
            // replaces the earlier value.
            options.faults.emplace_back(script, plan);
        }
    }
    // Checked after the loop because the options may come in any order.
    if (options.databasePath.empty()) {
        error = "--db FILE is required (see --help)";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    gameserver::ServerOptions options;
    bool                      help = false;
    std::string               error;
    // The exit status tells the cases apart: 2 for a bad command line, 1 for a server that did not
    // start, 0 for help or a normal stop.
    if (!ParseArgs(std::vector<std::string>(argv + 1, argv + argc), options, help, error)) {
        std::fprintf(stderr, "ferrumo-server: %s\n", error.c_str());
        return 2;
    }
    if (help) {
        std::fputs(kHelp, stdout);
        return 0;
    }

    // The server's threads inherit this mask, so the two signals reach only the wait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Has to come before Start, because threads take over the mask as it is when they are created.
    // A signal that arrives during the start stays pending and is picked up by sigwait, so the
    // server still stops in order.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // The options are moved into the server and must not be read after this call.
    std::unique_ptr<gameserver::GameServer> gameServer =
        gameserver::GameServer::Start(std::move(options), error);
    if (!gameServer) {
        std::fprintf(stderr, "ferrumo-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", gameServer->BaseUrl().c_str());
    // Standard output is fully buffered when it goes to a pipe, so without the flush a program
    // waiting for the address would see nothing while this thread sits in sigwait.
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    gameServer->Stop();
    return 0;
}
