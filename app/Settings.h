// Settings: the command-line flags of ferrumo, each with an environment variable for scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/protocol/RequestDigest.h"

namespace app {

struct Settings {
    std::string   server;
    std::string   dataDir;
    bool          headless = false;
    long          frames = -1;  // headless: run this many frames, then quit
    std::string   screenshot;
    std::uint64_t seed = 0;
    bool          seeded = false;
    int           windowWidth = 540, windowHeight = 960;
    std::string   store = "ok";
    std::string   video = "reward";
    std::string   stageFile;
    bool          autoplay = false;
    std::string   font;
    bool          help = false;
    // Built-in keys kept as settings; their defaults live with their users, a config file may replace them.
    std::string obscuringKey;
    std::string adKey;           // empty: Common's built-in advertising key
    std::string adAppId;         // empty: Common's built-in advertising network application identifier
    std::string attributionKey;  // empty: Common's built-in install-attribution key
    // The hosts of the web pages the game opens; empty: the game server's address (see CommonSettings).
    std::string webHost;
    std::string policyHost;
    // The request digests' constants, shared with the local server ("digest_score_upload = ...", ...).
    protocol::DigestKeys digestKeys = protocol::DigestKeys::Defaults();
};

// Reads "name = value" lines of DIR/ferrumo.conf into the settings it knows ("obscuring_key", "ad_key",
// "ad_app_id", "web_host", "policy_host", the "digest_..." constants); a missing file changes nothing, an
// unknown name, a malformed line, an advertising key that is not 8 hexadecimal digits or a web host that is
// not an http or https address is an error.
bool LoadConfigFile(Settings& settings, std::string& error);

// Parses flags over the environment's defaults; an error message when something is off.
std::optional<Settings> ParseSettings(const std::vector<std::string>& args, std::string& error);
std::string             HelpText();

}  // namespace app
