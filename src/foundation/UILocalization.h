// A scene text that shows the localised text of its key.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fe {
class Text;
class TextMesh;
}  // namespace fe

namespace game {

class UILocalization final : public fe::Behaviour {
  public:
    std::string _key;    // set in the scene
    int         No = 0;  // the position of its table in the manager's list: 0 is "Common"

    fe::Ref<fe::Text>     UiText;    // the UI text on this object, if any
    fe::Ref<fe::TextMesh> MeshText;  // the world text on this object, if any

    // Shows the text of a new key.
    void               Key(std::string_view key);
    const std::string& Key() const { return _key; }
    // Shows the text again (after the language or the table changed).
    void OnChangeLocalization();
    // Finds the texts on this object again; true when there is either.
    bool IsHasOutputHelper();

    void Start() override;

  private:
    void Show();
};

}  // namespace game
