// The board's debug records: keeping, printing and clearing them by topic.
#include "foundation/debug/DebugKeeper.h"

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "board/Square.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "foundation/debug/DebugSettings.h"

namespace game {
namespace {

// clang-format off
constexpr std::array<std::string_view, kDebugTypeCount> kDebugTypeNames = {
    "COMBINE", "DESTROY", "FALL", "TARGET_COUNT", "STAGE_CREATE", "AI"};
// clang-format on

bool IsDebugType(DebugType type) {
    // An enum can hold a number that has no name, so the range is checked before the type serves
    // as an index into the names or the lists.
    const int n = static_cast<int>(type);
    return n >= 0 && n < kDebugTypeCount;
}

}  // namespace

std::string DebugTypeName(DebugType type) {
    if (IsDebugType(type)) return std::string(kDebugTypeNames[static_cast<std::size_t>(type)]);
    return std::to_string(static_cast<int>(type));
}

// ---- DebugLogInfo -------------------------------------------------------------------------------------

void DebugLogInfo::DenugLogInfo(int col_val, int row_val, ItemsTypes itemType_val, SquareTypes squareType_val,
                                std::string memo_val) {
    // belong_square is left alone here; DebugKeeper::Log sets it when the record is handed in.
    col = col_val;
    row = row_val;
    itemType = itemType_val;
    squareType = squareType_val;
    memo = std::move(memo_val);
}

// Row comes before column: column 3, row 5 with the memo "drop" starts as "drop::(5,3)".
std::string DebugLogInfo::Line() const {
    return fmt::format("{}::({},{})ItemType:{},SquareType:{}", memo, row, col, ItemsTypesName(itemType),
                       SquareTypesName(squareType));
}

// ---- DebugKeeper --------------------------------------------------------------------------------------

DebugKeeper::DebugKeeper(std::shared_ptr<const DebugSettings> settings) : settings_(std::move(settings)) {}

// keep_info is taken by value, so setting the flag and moving the record into its list touch only
// this copy.
void DebugKeeper::Log(DebugType debugType, DebugLogInfo keep_info, bool belong_squre) {
    keep_info.belong_square = belong_squre;
    if (settings_ && settings_->show_log_immediately) fe::Log::Write(keep_info.Line());
    // The check comes after the immediate log, so a record with an unknown topic can still be
    // printed but is not kept.
    if (!IsDebugType(debugType)) return;
    lists_[static_cast<std::size_t>(debugType)].push_back(std::move(keep_info));
}

const std::vector<DebugLogInfo>& DebugKeeper::Records(DebugType debugType) const {
    // An unknown topic gets this shared empty list, so a reference can be returned and the callers
    // loop without a check. A later Log on a known topic can move its records in memory, so do not
    // hold on to one across such a call.
    static const std::vector<DebugLogInfo> kNone;
    return IsDebugType(debugType) ? lists_[static_cast<std::size_t>(debugType)] : kNone;
}

void DebugKeeper::ShowAll(DebugType debugType) const {
    for (const DebugLogInfo& record : Records(debugType)) fe::Log::Write(record.Line());
}

void DebugKeeper::ShowTHIS(DebugType debugType, int col, int row) const {
    for (const DebugLogInfo& record : Records(debugType)) {
        // A record that belongs to no square is written for whichever square is asked for, next to
        // the ones that match both column and row.
        if ((record.col == col && record.row == row) || !record.belong_square) fe::Log::Write(record.Line());
    }
}

void DebugKeeper::ClearAll(DebugType debugType) {
    if (IsDebugType(debugType)) lists_[static_cast<std::size_t>(debugType)].clear();
}

// ---- ShowLog --------------------------------------------------------------------------------------------

void ShowLog::showTHIS() const {
    // The position is read from the Square on the same object at each call; without a Square or a
    // keeper nothing is written.
    const Square* square = GetComponent<Square>();
    if (!_debugKeeper || !square) return;
    _debugKeeper->ShowTHIS(debugType, square->col, square->row);
}

void ShowLog::showAll() const {
    // The heading is written even without a keeper, so a heading alone means no keeper or no
    // records.
    fe::Log::Write("Show all of the " + DebugTypeName(debugType) + " list debugInfo.");
    if (_debugKeeper) _debugKeeper->ShowAll(debugType);
}

void ShowLog::clearAll() const {
    fe::Log::Write("Clear all of the " + DebugTypeName(debugType) + " debugInfo.");
    if (_debugKeeper) _debugKeeper->ClearAll(debugType);
}

void ShowLog::showByConditions() const {
    fe::Log::Write("Show By Conditions");
}

// ---- OnEnableShowLog ------------------------------------------------------------------------------------

namespace {
// The line names the parent object, not the object itself; without a parent it is just the text,
// such as "OnEnable!".
void Announce(const fe::Component& component, std::string_view what) {
    const fe::Transform* parent = component.transform().parent();
    if (parent)
        fe::Log::Write(fmt::format("{} - {}", what, parent->gameObject().name));
    else
        fe::Log::Write(what);
}
}  // namespace

void OnEnableShowLog::OnEnable() {
    Announce(*this, "OnEnable!");
}
void OnEnableShowLog::OnDisable() {
    Announce(*this, "OnDisable!");
}

}  // namespace game
