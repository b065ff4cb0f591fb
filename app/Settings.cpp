// Settings: flag and environment parsing with clear errors.
#include "Settings.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/Browser.h"
#include "foundation/Common.h"

namespace app {
namespace {

// One table describes the command-line settings, and both parsing and help walk it, so a new row
// brings its flag, environment variable and help line together. ParseSettings starts from
// defaults, applies the environment and then the arguments, so a flag beats its variable.
// LoadConfigFile comes after it, because the file is looked for in the final dataDir. Both report
// a failure through error, and the settings must then be dropped, since some values may already be
// stored.
struct Flag {
    const char*                                        name;
    // Null keeps a flag out of the environment pass, as with --help.
    const char*                                        env;
    const char*                                        value;  // nullptr for a switch
    const char*                                        help;
    // Stores the text and returns false to refuse it; a switch given bare receives an empty
    // string.
    std::function<bool(Settings&, const std::string&)> apply;
};

// The end pointer check refuses trailing text: "10x" parses as 10 but stops before the x. Empty
// text, a leading space or plus sign, and a number too large for out's type fail as well.
bool ParseWhole(const std::string& text, auto& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && ptr == text.data() + text.size();
}

bool OneOf(const std::string& v, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (v == o) return true;
    return false;
}

// An XDG_DATA_HOME or HOME that is set but empty counts as unset, so the path never starts at the
// file system's root by accident.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ferrumo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/ferrumo";
    return (std::filesystem::temp_directory_path() / "ferrumo").string();
}

// Built once and kept for the whole run, so ParseSettings may hold a pointer to a row.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags = {
        {"--server", "FERRUMO_SERVER", "URL",
         "the game server's base address, https (plain http only to this machine); default: a server "
         "started in-process on 127.0.0.1, its data in DATA_DIR/ferrumo-server.db",
         [](Settings& s, const std::string& v) {
             s.server = v;
             return v.starts_with("https://") || v.starts_with("http://");
         }},
        {"--data-dir", "FERRUMO_DATA_DIR", "DIR",
         "where the player's data lives (default $XDG_DATA_HOME/ferrumo)",
         [](Settings& s, const std::string& v) {
             s.dataDir = v;
             return !v.empty();
         }},
        {"--headless", "FERRUMO_HEADLESS", nullptr, "no window and no sound; a virtual clock",
         [](Settings& s, const std::string& v) {
             // Anything but "0" turns the switch on, including the empty text of a bare
             // --headless; --headless=0 overrides a variable that turned it on.
             s.headless = v != "0";
             return true;
         }},
        {"--frames", "FERRUMO_FRAMES", "N",
         "run N frames, then quit (headless default 600; ends a window run too)",
         [](Settings& s, const std::string& v) { return ParseWhole(v, s.frames) && s.frames >= 0; }},
        {"--screenshot", "FERRUMO_SCREENSHOT", "FILE", "write the last frame as a PNG when quitting",
         [](Settings& s, const std::string& v) {
             s.screenshot = v;
             return !v.empty();
         }},
        {"--seed", "FERRUMO_SEED", "N", "seed the random streams, for a repeatable run",
         [](Settings& s, const std::string& v) { return s.seeded = ParseWhole(v, s.seed); }},
        {"--window", "FERRUMO_WINDOW", "WxH", "window size in pixels (default 540x960)",
         [](Settings& s, const std::string& v) {
             // "540x960" splits at index 3 into 540 and 960. Both halves must be whole numbers,
             // the width from 90 to 8192 and the height from 160 to 8192.
             const auto x = v.find('x');
             return x != std::string::npos && ParseWhole(v.substr(0, x), s.windowWidth) &&
                    ParseWhole(v.substr(x + 1), s.windowHeight) && s.windowWidth >= 90 &&
                    s.windowHeight >= 160 && s.windowWidth <= 8192 && s.windowHeight <= 8192;
         }},
        {"--store", "FERRUMO_STORE", "ok|fail|cancel", "the test store's default answer to a purchase",
         [](Settings& s, const std::string& v) {
             s.store = v;
             return OneOf(v, {"ok", "fail", "cancel"});
         }},
        {"--video", "FERRUMO_VIDEO", "reward|skip|none", "the test video's default outcome",
         [](Settings& s, const std::string& v) {
             s.video = v;
             return OneOf(v, {"reward", "skip", "none"});
         }},
        {"--stage-file", "FERRUMO_STAGE_FILE", "FILE",
         "developers: play one stage text: the game scene enters it at once (prepared, built, played); its "
         "end is reported to the game server, a win answered with the result page (a device that never "
         "registered shows the outcome on the board)",
         [](Settings& s, const std::string& v) {
             s.stageFile = v;
             return !v.empty();
         }},
        {"--autoplay", "FERRUMO_AUTOPLAY", nullptr,
         "developers: the game plays itself, dragging the hinted move whenever the board waits for one",
         [](Settings& s, const std::string& v) {
             s.autoplay = v != "0";
             return true;
         }},
        {"--font", "FERRUMO_FONT", "FILE",
         "the font for texts (default: Noto Sans CJK JP through fontconfig)",
         [](Settings& s, const std::string& v) {
             s.font = v;
             return !v.empty();
         }},
        {"--help", nullptr, nullptr, "show this text",
         [](Settings& s, const std::string&) { return s.help = true; }},
    };
    return flags;
}

}  // namespace

std::optional<Settings> ParseSettings(const std::vector<std::string>& args, std::string& error) {
    Settings s;
    s.dataDir = DefaultDataDir();
    for (const Flag& f : Flags()) {
        // Skipped before the lookup, because getenv must not be handed a null name.
        if (!f.env) continue;
        // An empty variable is treated as unset and leaves the default alone.
        if (const char* v = std::getenv(f.env); v && *v && !f.apply(s, v)) {
            error = std::string("bad value for ") + f.env + ": " + v;
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i], value;
        // Only the first '=' separates, so a value may itself contain one. The value is copied out
        // before arg is cut down to the flag's name.
        if (const auto eq = arg.find('='); eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) {
            error = "unknown setting: " + args[i];
            return std::nullopt;
        }
        // Only flags that take a value reach for the next argument, and they take it whatever it
        // looks like. A switch never does, so in "--headless 0" the 0 is then refused as an
        // unknown setting.
        if (flag->value && value.empty()) {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + flag->value;
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!flag->apply(s, value)) {
            error = "bad value for " + arg + ": " + value;
            return std::nullopt;
        }
    }
    return s;
}

// Lines are applied in order, so a later line replaces an earlier one of the same name, and the
// first bad line stops the reading.
bool LoadConfigFile(Settings& settings, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(settings.dataDir) / "ferrumo.conf";
    std::ifstream               in(file);
    if (!in) return true;
    std::string line;
    // Blank lines and comments are counted too, so the number in an error matches the one an
    // editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        // A '#' starts a comment only as the first visible character; further along it belongs to
        // the value.
        if (first == std::string::npos || line[first] == '#') continue;
        const auto eq = line.find('=');
        // Carriage returns are trimmed as well, so a file with Windows line endings reads the
        // same. For " ad_key " a is 1 and b is 6, which keeps 6 characters.
        auto       trim = [](std::string t) {
            const auto a = t.find_first_not_of(" \t\r");
            const auto b = t.find_last_not_of(" \t\r");
            return a == std::string::npos ? std::string{} : t.substr(a, b - a + 1);
        };
        const std::string name = eq == std::string::npos ? trim(line) : trim(line.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string{} : trim(line.substr(eq + 1));
        const std::string where = file.string() + " line " + std::to_string(number) + ": ";
        // An empty value fails this test and those like it below, and so ends in the final error
        // instead of clearing a setting.
        if (name == "obscuring_key" && !value.empty()) {
            settings.obscuringKey = value;
        } else if (name == "ad_key" && !value.empty()) {
            // Checked before it is stored, so a malformed key is reported with its line and never
            // reaches adKey.
            if (!game::Common::IsAdKey(value)) {
                error = where + "ad_key must be 8 hexadecimal digits";
                return false;
            }
            settings.adKey = value;
        } else if (name == "ad_app_id" && !value.empty()) {
            settings.adAppId = value;
        } else if (name == "attribution_key" && !value.empty()) {
            settings.attributionKey = value;
        } else if ((name == "web_host" || name == "policy_host") && !value.empty()) {
            if (!fe::IsWebAddress(value)) {
                error = where + name + " must be an http or https address";
                return false;
            }
            (name == "web_host" ? settings.webHost : settings.policyHost) = value;
        } else if (name.starts_with("digest_")) {
            std::string problem;
            // Set judges both the name and the value, an empty one included, and gives the reason
            // that follows the file and line.
            if (!settings.digestKeys.Set(name, value, problem)) {
                error = where + problem;
                return false;
            }
        } else {
            error = where + "unknown or empty setting \"" + name + "\"";
            return false;
        }
    }
    return true;
}

std::string HelpText() {
    std::string out =
        "usage: ferrumo [settings]\n\nsettings (each also read from its environment variable):\n";
    out +=
        "built-in keys may be set in DATA_DIR/ferrumo.conf as \"obscuring_key = ...\", \"ad_key = ...\",\n"
        "\"ad_app_id = ...\", \"attribution_key = ...\" and the request digests' \"digest_... = ...\"\n"
        "(as ferrumo-server --config); the web pages' hosts as \"web_host = ...\" and \"policy_host = "
        "...\"\n\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string("  ") + f.name + (f.value ? std::string(" ") + f.value : "");
        // Pads only shorter labels, since resize would cut a longer one. "  --store
        // ok|fail|cancel" has 24 characters and gains 4 spaces, so the help texts line up.
        if (left.size() < 28) left.resize(28, ' ');
        out += left + "  " + f.help + (f.env ? std::string("  [") + f.env + "]" : "") + "\n";
    }
    return out;
}

}  // namespace app
