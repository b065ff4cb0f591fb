// The preference stores' shared state: the file, both tables in memory and the obscuring cipher.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/PrefsCipher.h"
#include "engine/storage/PrefsDatabase.h"
#include "engine/storage/PrefsTable.h"

namespace fe {

class PrefsStore {
  public:
    static PrefsStore& Get();

    bool Open(const std::filesystem::path& dataDir);
    void Close();
    bool Commit();
    bool IsOpen() const { return database_.IsOpen(); }
    // Why the last Open left the prefs in memory; empty when it opened a file.
    const std::string& openError() const { return openError_; }
    bool               SetObscuringKey(std::string key);

    // Every store operation goes through one of these, which notes a use while the file is not open.
    PlainTable&        Plain();
    SealedTable&       Sealed();
    const PrefsCipher& Cipher();

    // A sealed value under hashedKey failed to verify: logs once until the key is written or deleted.
    void ReportTampered(const std::string& hashedKey, std::string_view key);
    void ForgetTampered(const std::string& hashedKey) { reported_.erase(hashedKey); }

  private:
    PrefsStore();

    void NoteUse();
    bool OpenFile(const std::filesystem::path& file);
    bool KeepInMemory(std::string line);

    PrefsDatabase                database_;
    PlainTable                   plain_;
    SealedTable                  sealed_;
    std::string                  obscuringKey_;
    std::unique_ptr<PrefsCipher> cipher_;
    std::set<std::string>        reported_;  // hashed keys whose failed check was logged
    std::string                  openError_;
    bool                         toldInMemory_ = false;
    bool                         commitFailing_ = false;
};

}  // namespace fe
