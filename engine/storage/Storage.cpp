// The preference file's lifetime, forwarded to the shared store state.
#include "engine/storage/Storage.h"

#include "engine/storage/PrefsStore.h"

namespace fe {

bool Storage::Open(const std::filesystem::path& dataDir) {
    return PrefsStore::Get().Open(dataDir);
}
void Storage::Close() {
    PrefsStore::Get().Close();
}
bool Storage::Commit() {
    return PrefsStore::Get().Commit();
}
const std::string& Storage::OpenError() {
    return PrefsStore::Get().openError();
}
bool Storage::IsOpen() {
    return PrefsStore::Get().IsOpen();
}
bool Storage::SetObscuringKey(std::string key) {
    return PrefsStore::Get().SetObscuringKey(std::move(key));
}

}  // namespace fe
