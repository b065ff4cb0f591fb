// The data-version update records: new stage texts and gift mails, numbered upward from the installed 29.
#pragma once

#include <string>

#include "core/Database.h"

namespace gameserver {

// The data version a fresh install starts from; every record is numbered above it.
inline constexpr int kInstalledDataVersion = 29;

struct StageRecord {
    int         no = 0;  // 0: the next free number
    int         stage = 0;
    std::string text;
};

struct MailRecord {
    int         no = 0;  // 0: the next free number; also the mail's number in the game
    std::string title;
    std::string content;
    int         item_no = 0;  // 0 a plain message, 1 to 5 an item, 6 coins
    int         quantity = 0;
    int         server_item_no = 0;  // the gift's number, claimed once per account
    std::string date;                // "YYYY-MM-DD HH:MM:SS"
};

// Check the record against what the update reply can carry (no empty field, no ";" and no "::" inside a
// field, numbers in range, a readable date), then store it. false with the reason, storing nothing.
bool InsertStageRecord(Database& db, StageRecord record, int maxStage, std::string& error);
bool InsertMailRecord(Database& db, MailRecord record, std::string& error);

// The update reply for a client at data version appver: every later record in number order, each piece
// ended by "::", then the closing piece "end" (the game never applies the last piece).
std::string UpdateReply(Database& db, int appver);

}  // namespace gameserver
