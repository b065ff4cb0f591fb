// The preference stores' shared state: opening (and moving aside a bad file), commits, the cipher.
#include "engine/storage/PrefsStore.h"

#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace fe {
namespace {

// More bad files than this in one directory means something else is wrong; stop looking for a name.
constexpr int kMaxAsideNames = 1000;

std::string Quoted(const std::filesystem::path& p) {
    std::string quoted = "\"";  // built in steps: GCC 12 at -O3 warns falsely on "\"" + s + "\""
    quoted += p.string();
    quoted += '"';
    return quoted;
}

std::filesystem::path WithSuffix(const std::filesystem::path& p, std::string_view suffix) {
    return std::filesystem::path(p.string() + std::string(suffix));
}

bool Exists(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// Renames file (and its WAL and shared-memory companions, which belong to it) to the first free
// "<file>.corrupt-<n>". The old data is kept for whoever wants to look at it.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string& error) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::filesystem::path target = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (Exists(target) || Exists(WithSuffix(target, "-wal"))) continue;
        std::error_code ec;
        std::filesystem::rename(file, target, ec);
        if (ec) {
            error = ec.message();
            return std::nullopt;
        }
        for (const std::string_view companion : {"-wal", "-shm"}) {
            if (Exists(WithSuffix(file, companion)))
                std::filesystem::rename(WithSuffix(file, companion), WithSuffix(target, companion), ec);
        }
        return target;
    }
    error = "no free name";
    return std::nullopt;
}

}  // namespace

PrefsStore& PrefsStore::Get() {
    static PrefsStore store;
    return store;
}

PrefsStore::PrefsStore() : obscuringKey_(Storage::kDefaultObscuringKey) {}

bool PrefsStore::Open(const std::filesystem::path& dataDir) {
    if (IsOpen()) Close();
    // Whatever happens below is said in one line; no second line for using the stores in memory.
    toldInMemory_ = true;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        return KeepInMemory("Storage: cannot use the data directory " + Quoted(dataDir) + " (" +
                            ec.message() + "); prefs are kept in memory only");
    return OpenFile(dataDir / Storage::kFileName);
}

// The one line that says why no file is used; the stores go on in memory.
bool PrefsStore::KeepInMemory(std::string line) {
    Log::Write(line);
    openError_ = std::move(line);
    return false;
}

bool PrefsStore::OpenFile(const std::filesystem::path& file) {
    const bool                existed = Exists(file);
    PrefRows<PrefValue>       plain;
    PrefRows<std::string>     sealed;
    std::string               reason;
    PrefsDatabase::OpenResult result = database_.Open(file, plain, sealed, reason);

    if (result == PrefsDatabase::OpenResult::Unusable && existed) {
        std::string                                error;
        const std::optional<std::filesystem::path> aside = MoveAside(file, error);
        if (!aside)
            return KeepInMemory("Storage: prefs file " + Quoted(file) + " is unusable (" + reason +
                                ") and could not be moved aside (" + error +
                                "); prefs are kept in memory only");
        std::string freshReason;
        result = database_.Open(file, plain, sealed, freshReason);
        if (result != PrefsDatabase::OpenResult::Opened)
            return KeepInMemory("Storage: prefs file " + Quoted(file) + " is unusable (" + reason +
                                "); moved it to " + Quoted(*aside) + " but no fresh one could be made (" +
                                freshReason + "); prefs are kept in memory only");
        Log::Write("Storage: prefs file " + Quoted(file) + " is unusable (" + reason + "); moved it to " +
                   Quoted(*aside) + " and started a fresh one");
    } else if (result != PrefsDatabase::OpenResult::Opened) {
        // Sound or not, a file that cannot be reached is left as it is: the next run may reach it.
        return KeepInMemory("Storage: cannot open prefs file " + Quoted(file) + " (" + reason +
                            "); it is left as it is and prefs are kept in memory only");
    }

    // Writes made while the file was closed are still pending and land on top of what was loaded.
    plain_.Rebase(std::move(plain));
    sealed_.Rebase(std::move(sealed));
    reported_.clear();
    commitFailing_ = false;
    toldInMemory_ = false;
    openError_.clear();
    return true;
}

void PrefsStore::Close() {
    if (IsOpen()) {
        Commit();
        database_.Close();
    }
    // What could not be committed stays in memory for the next Open; everything else lives in the file.
    if (!plain_.Dirty()) plain_.rows.clear();
    if (!sealed_.Dirty()) sealed_.rows.clear();
    reported_.clear();
    commitFailing_ = false;
    toldInMemory_ = false;
}

bool PrefsStore::Commit() {
    if (!IsOpen()) return false;
    if (!plain_.Dirty() && !sealed_.Dirty()) return true;
    std::string reason;
    if (!database_.Write(plain_, sealed_, reason)) {
        // Called every frame: say it once, then keep trying quietly.
        if (!commitFailing_)
            Log::Write("Storage: could not save prefs (" + reason + "); retrying at the next commit");
        commitFailing_ = true;
        return false;
    }
    plain_.MarkCommitted();
    sealed_.MarkCommitted();
    if (commitFailing_) Log::Write("Storage: prefs are saved again");
    commitFailing_ = false;
    return true;
}

bool PrefsStore::SetObscuringKey(std::string key) {
    if (key.empty()) {
        Log::Write("Storage: an empty obscuring key was refused; the current key stays");
        return false;
    }
    if (IsOpen() || !sealed_.rows.empty() || sealed_.Dirty()) {
        Log::Write("Storage: the obscuring key can only be changed before the prefs are opened or used");
        return false;
    }
    obscuringKey_ = std::move(key);
    cipher_.reset();
    return true;
}

void PrefsStore::NoteUse() {
    if (IsOpen() || toldInMemory_) return;
    toldInMemory_ = true;
    Log::Write("Storage: prefs used while no prefs file is open; they are kept in memory until one opens");
}

PlainTable& PrefsStore::Plain() {
    NoteUse();
    return plain_;
}

SealedTable& PrefsStore::Sealed() {
    NoteUse();
    return sealed_;
}

const PrefsCipher& PrefsStore::Cipher() {
    if (!cipher_) cipher_ = std::make_unique<PrefsCipher>(obscuringKey_);
    return *cipher_;
}

void PrefsStore::ReportTampered(const std::string& hashedKey, std::string_view key) {
    if (!reported_.insert(hashedKey).second) return;
    Log::Write("ObscuredPrefs: the stored value of \"" + std::string(key) +
               "\" failed its integrity check and reads as missing");
}

}  // namespace fe
