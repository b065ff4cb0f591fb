// Storing update records and writing them into the update reply.
#include "core/UpdateRecords.h"

#include "online/protocol/ServerDate.h"

namespace gameserver {
namespace {

// These values go into the type column, while UpdateReply writes the same numbers as literals into
// its text, so the two places have to change together.
constexpr int kStageType = 0;
constexpr int kMailType = 2;

// A field of a ";"-separated record inside a "::"-separated reply.
bool FieldFits(const std::string& field) {
    // The empty test comes first because back() and front() need at least one character. A colon
    // at the end is refused since it would run into the separator: "abc:" followed by "::" gives
    // "abc:::", which splits one character early and leaves a stray ":" on the next record.
    return !field.empty() && field.find(';') == std::string::npos && field.find("::") == std::string::npos &&
           field.back() != ':' && field.front() != ':';
}

bool TakeNumber(Database& db, int& no, std::string& error) {
    if (no == 0) {
        Statement last(db, "SELECT max(no) FROM update_records");
        // On an empty table max(no) still yields a row, holding NULL, so the numbering then starts
        // at 30. With 34 as the highest number the next is 35.
        no = last.Step() && !last.IsNull(0) ? static_cast<int>(last.Int(0)) + 1 : kInstalledDataVersion + 1;
        return true;
    }
    // A client at the installed version asks for records above 29, so one numbered 29 or lower
    // would never be sent to it.
    if (no <= kInstalledDataVersion) {
        error =
            "update record " + std::to_string(no) + " is not above " + std::to_string(kInstalledDataVersion);
        return false;
    }
    // An explicit number may fall in a gap below the highest one, so it is looked up itself rather
    // than compared with the maximum.
    Statement taken(db, "SELECT count(*) FROM update_records WHERE no = ?");
    taken.BindAll(no);
    if (taken.Step() && taken.Int(0) > 0) {
        error = "update record " + std::to_string(no) + " exists already";
        return false;
    }
    return true;
}

}  // namespace

bool InsertStageRecord(Database& db, StageRecord record, int maxStage, std::string& error) {
    if (record.stage < 1 || record.stage > maxStage) {
        error = "stage record: stage " + std::to_string(record.stage) + " is not a stage";
        return false;
    }
    if (!FieldFits(record.text)) {
        error = "stage record: the text is empty or holds \";\" or \"::\"";
        return false;
    }
    // The number is written into this function's own copy of the record, so the caller does not
    // learn which one was chosen.
    if (!TakeNumber(db, record.no, error)) return false;
    Statement(db, "INSERT INTO update_records (no, type, stage, stage_text) VALUES (?, ?, ?, ?)")
        .BindAll(record.no, kStageType, record.stage, record.text)
        .Run();
    if (db.Failed()) error = "stage record: " + db.FirstError();
    return !db.Failed();
}

bool InsertMailRecord(Database& db, MailRecord record, std::string& error) {
    if (!FieldFits(record.title) || !FieldFits(record.content)) {
        error = "mail record: the title or content is empty or holds \";\" or \"::\"";
        return false;
    }
    // Items 1 to 6 need a quantity of at least 1, while item 0 may have 0: item 3 x 0 is refused,
    // item 0 x 0 passes.
    if (record.item_no < 0 || record.item_no > 6 || record.quantity < 0 || record.server_item_no < 0 ||
        (record.item_no != 0 && record.quantity == 0)) {
        error = "mail record: item " + std::to_string(record.item_no) + " x " +
                std::to_string(record.quantity) + " is not a gift";
        return false;
    }
    // The parsed value is only a check; the text itself is stored and later sent as it was given.
    if (!protocol::ParseServerDate(record.date)) {
        error = "mail record: the date \"" + record.date + "\" is not YYYY-MM-DD HH:MM:SS";
        return false;
    }
    if (!TakeNumber(db, record.no, error)) return false;
    Statement(
        db,
        "INSERT INTO update_records (no, type, title, content, item_no, quantity, server_item_no, sent_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .BindAll(record.no, kMailType, record.title, record.content, record.item_no, record.quantity,
                 record.server_item_no, record.date)
        .Run();
    if (db.Failed()) error = "mail record: " + db.FirstError();
    return !db.Failed();
}

std::string UpdateReply(Database& db, int appver) {
    std::string reply;
    Statement   records(
          db,
          "SELECT no, type, stage, stage_text, title, content, item_no, quantity, server_item_no, sent_at "
            "FROM update_records WHERE no > ? ORDER BY no");
    records.BindAll(appver);
    // Stage record 30 for stage 5 with the text "abc" gives "30;0;5;abc::end" for a client at 29,
    // and a client at 30 gets just "end". Nothing is escaped here, so the reply stays splittable
    // only because the insert functions refuse separators inside fields. The column indexes follow
    // the SELECT list, and a further record type would need its own branch, since whatever is not
    // a stage record is written as a mail.
    while (records.Step()) {
        const std::string no = std::to_string(records.Int(0));
        if (records.Int(1) == kStageType) {
            reply += no + ";0;" + std::to_string(records.Int(2)) + ";" + records.Text(3);
        } else {
            reply += no + ";2;" + records.Text(4) + ";" + records.Text(5) + ";" +
                     std::to_string(records.Int(6)) + ";" + std::to_string(records.Int(7)) + ";" +
                     std::to_string(records.Int(8)) + ";" + records.Text(9);
        }
        reply += "::";
    }
    return reply + "end";
}

}  // namespace gameserver
