// The owner name's checks and its request form.
#include "online/OwnerName.h"

#include "foundation/Common.h"
#include "foundation/storage/IDataStorageManager.h"

namespace game {

// Measures length first, so nine blanks give 102, not 103, while eight units still pass that test;
// the request form is then filled from the stored account and the name.
std::optional<int> OwnerName::Refusal(std::string_view name) {
    if (Common::Utf16Length(name) > kMaxUnits) return kTooLongCode;
    if (Common::HoldsRefusedCharacter(name) || Common::IsBlank(name)) return kRefusedCode;
    return std::nullopt;
}

// Does not test the name; that is Refusal's part.
fe::WebForm OwnerName::Form(IDataStorageManager& store, std::string_view name) {
    fe::WebForm form;
    form.AddField("id", store.GetUserID());
    form.AddField("uuid", store.GetUserUUID());
    form.AddField("ownername", name);
    return form;
}

}  // namespace game
