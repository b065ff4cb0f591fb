// The keeper of the board's debug records by topic, and the component that prints a square's records.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardTypes.h"
#include "engine/core/Component.h"

namespace game {

struct DebugSettings;

enum class DebugType {
    COMBINE = 0,
    DESTROY = 1,
    FALL = 2,
    TARGET_COUNT = 3,
    STAGE_CREATE = 4,
    AI = 5,
};
inline constexpr int kDebugTypeCount = 6;

std::string DebugTypeName(DebugType type);

// One record: where on the board, which piece and square kinds, and a note. Notes are written by
// the board's own code and name pieces and squares, never a player's secrets.
struct DebugLogInfo {
    int         col = 99;
    int         row = 99;
    ItemsTypes  itemType = ItemsTypes::NONE;
    SquareTypes squareType = SquareTypes::EMPTY;
    std::string memo;
    bool        belong_square = true;  // the record belongs to a square

    // Fills the first five fields.
    void DenugLogInfo(int col_val, int row_val, ItemsTypes itemType_val, SquareTypes squareType_val,
                      std::string memo_val);

    // memo + "::(" + row + "," + col + ")ItemType:" + kind + ",SquareType:" + kind.
    std::string Line() const;
};

// Lists of records by topic, kept for the run until cleared. A plain value like DebugSettings: its
// owner makes one and hands it to the squares and the ShowLog components.
class DebugKeeper {
  public:
    explicit DebugKeeper(std::shared_ptr<const DebugSettings> settings);

    // Keeps the record (printing it first when show_log_immediately is on); a type outside the
    // enumeration is ignored.
    void Log(DebugType debugType, DebugLogInfo keep_info, bool belong_squre);
    // Prints every record of the type's list, in order.
    void ShowAll(DebugType debugType) const;
    // Prints the records of the type's list on square (col, row) and those that belong to no square.
    void ShowTHIS(DebugType debugType, int col, int row) const;
    void ClearAll(DebugType debugType);

    const std::vector<DebugLogInfo>& Records(DebugType debugType) const;

  private:
    std::shared_ptr<const DebugSettings>                   settings_;
    std::array<std::vector<DebugLogInfo>, kDebugTypeCount> lists_;  // combine_Log, destroy_Log, fall_Log,
                                                                    // target_Log, creating_stage_Log, ai_Log
};

// On a square's object: the developer's buttons for that square's records.
class ShowLog : public fe::Behaviour {
  public:
    std::shared_ptr<DebugKeeper> _debugKeeper;
    DebugType                    debugType = DebugType::DESTROY;

    void showTHIS() const;
    void showAll() const;
    void clearAll() const;
    void showByConditions() const;
};

// Announces in the log when its object is enabled or disabled, with the parent's name.
class OnEnableShowLog : public fe::Behaviour {
  public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
