// Small stages the game flow's tests play to their end.
#include "FlowStages.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>

#include "engine/core/Log.h"

namespace game::testing {
namespace {

// Turns grids of short cell tokens into the stage text the board loads, then plays such stages by
// drags and reads the outcome from the level's state and the log. Text splits each row with Tokens
// and writes each cell with CellOf; Swipe, RunToTheEnd and StateChanges work on the board opened
// from it.
std::string CellOf(std::string token) {
    int base = 1, obstacle = 0, color = 10, type = 0, grass = 0;
    if (token == "X") return "1,9,0,0,10,0,0,0";
    if (token == "I") return "1,0,0,0,0,6,0,0";
    // Prefixes may come in any order, but F and W share the obstacle field, so the later one wins.
    // "BFc" gives "2,19,0,0,2,0,0,0".
    for (; !token.empty() && std::isupper(static_cast<unsigned char>(token[0])); token.erase(0, 1)) {
        if (token[0] == 'B') base = 2;
        if (token[0] == 'F') obstacle = 19;
        if (token[0] == 'G') grass = 1;
        if (token[0] == 'W') obstacle = 3;
    }
    // Colour stays 10 unless exactly one letter from a to d is left.
    if (token.size() == 1 && token[0] >= 'a' && token[0] <= 'd') color = token[0] - 'a';
    return std::to_string(base) + "," + std::to_string(obstacle) + ",0,0," + std::to_string(color) + "," +
           std::to_string(type) + "," + std::to_string(grass) + ",0";
}

std::vector<std::string> Tokens(const std::string& row) {
    std::vector<std::string> out;
    std::istringstream       in(row);
    for (std::string token; in >> token;) out.push_back(token);
    return out;
}

}  // namespace

std::string Text(const FlowStage& stage) {
    // The width comes from the first row alone, so all rows need the same number of tokens.
    const std::size_t cols = stage.rows.empty() ? 0 : Tokens(stage.rows[0]).size();
    std::string       text = "MODE " + std::to_string(stage.mode) + "\nSIZE " + std::to_string(cols) + "/" +
                       std::to_string(stage.rows.size()) + "\nLIMIT " + stage.limit +
                       "\nCOLOR LIMIT 4\nSTARS " + stage.stars + "\nCOLLECT ITEMS " +
                       (stage.mode == 2 ? "1/0" : "0/0") + "\nCOLLECT COUNT " + stage.collect + "\n";
    for (const std::string& row : stage.rows) {
        const std::vector<std::string> tokens = Tokens(row);
        for (std::size_t i = 0; i < tokens.size(); ++i) text += (i ? " " : "") + CellOf(tokens[i]);
        text += "\n";
    }
    return text + stage.tail;
}

std::vector<std::string> StandardRows() {
    // After the a's clear, the first three columns drop by one and the third row reads b c a c a,
    // with a c above its middle a.
    return {"a b c a b", "b c a b c", "c a b c a", "a a d a d"};
}

void Swipe(Board& board, const int col, const int row, const int dx, const int dy) {
    board.harness.Drag(board.Screen(col, row), board.Screen(col + dx, row + dy));
    board.Settle();
}

bool Ended(const LevelManager& level) {
    // PreFailed alone is not the end: the outcome object must also exist and be showing.
    return level.GameStatus == GameState::Win || (level.GameStatus == GameState::PreFailed &&
                                                  level.stageOutcome && level.stageOutcome->activeSelf());
}

bool RunToTheEnd(Board& board, const double maxSeconds) {
    // Seconds become frames at 60 a second, so the default 60 allows 3600.
    return board.harness.RunUntil([&board] { return Ended(board.level); }, static_cast<int>(maxSeconds * 60));
}

std::vector<std::string> StateChanges() {
    std::vector<std::string> out;
    // Keeps log order and repeats; 20 is the prefix's length, so "GameStatus Change : Win" yields
    // "Win".
    for (const std::string& line : fe::Log::Captured())
        if (line.rfind("GameStatus Change : ", 0) == 0) out.push_back(line.substr(20));
    return out;
}

}  // namespace game::testing
