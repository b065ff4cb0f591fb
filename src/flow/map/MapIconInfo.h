// One avatar icon of the world map: which companion at which level it shows, and when it was won.
#pragma once

namespace game {

// Icon ID belongs to companion ((ID - 1) div 4) + 1 at level ((ID - 1) mod 4) + 1; get_order is 0
// while the icon is locked, else the order in which the icons were won (1 for the first).
struct MapIconInfo {
    int ID = 0;  // 1 to 32
    int friend_id = 0;
    int friend_level = 0;
    int get_order = 0;

    bool operator==(const MapIconInfo&) const = default;
};

}  // namespace game
