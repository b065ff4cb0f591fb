// Score upload of a finished stage and the stage rankings.
#include "core/ScriptSupport.h"

namespace gameserver {
namespace {

// Rank of a score on a stage: one more than the players with a higher best score, so equal scores share
// the rank of the first of them (900, 800, 800, 700 rank 1, 2, 2, 4), as the game labels its rows.
std::int64_t RankOf(Database& db, std::int64_t stage, std::int64_t score) {
    Statement higher(db, "SELECT count(*) FROM stage_scores WHERE stage = ? AND score > ?");
    higher.BindAll(stage, score);
    return higher.Step() ? higher.Int(0) + 1 : 0;
}

std::int64_t PlayersOn(Database& db, std::int64_t stage) {
    Statement count(db, "SELECT count(*) FROM stage_scores WHERE stage = ?");
    count.BindAll(stage);
    return count.Step() ? count.Int(0) : 0;
}

}  // namespace

ScriptReply ScoreUpload(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> uno = f.Int("uno"), stage = f.Int("stage_no"), score = f.Int("score");
    const std::optional<std::int32_t> stars = f.Int("starcount"), appver = f.Int("appver");
    const std::optional<std::int32_t> success = f.Int("success"), tools = f.Int("dougu_times");
    const std::optional<std::int32_t> friendId = f.Int("choosing_friend_id");
    if (!uno || !stage || !score || !stars || !appver || !success || !tools || !friendId)
        return Refuse(Refusal::Number);
    if (*stage < 1 || *stage > Setting(c.db, "max_stage") || *score < 0 || *stars < 0 || *stars > 3 ||
        *appver < 0 || (*success != 0 && *success != 1) || *tools < 0 || *friendId < 0 || *friendId > 8)
        return Refuse(Refusal::Number);
    if (*uno != a.id) return Refuse(Refusal::Auth);
    if (!DigestMatches(c, protocol::DigestScript::ScoreUpload, {*score, *stage}, f.Text("value_key")))
        return Refuse(Refusal::Digest);
    // A given-up stage only moves the game on to its retry page; it enters no ranking.
    if (*success == 0) return Reply("success");

    // Keeping the best score and the most stars makes a resent report change nothing more.
    Statement(
        c.db,
        "INSERT INTO stage_scores (account_id, stage, score, stars, achieved_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (account_id, stage) DO UPDATE SET "
        "achieved_at = CASE WHEN excluded.score > score THEN excluded.achieved_at ELSE achieved_at END, "
        "score = max(score, excluded.score), stars = max(stars, excluded.stars)")
        .BindAll(a.id, *stage, *score, *stars, c.now)
        .Run();
    Statement best(c.db, "SELECT score FROM stage_scores WHERE account_id = ? AND stage = ?");
    best.BindAll(a.id, *stage);
    const std::int64_t bestScore = best.Step() ? best.Int(0) : *score;
    return Reply(Join({"success", Num(RankOf(c.db, *stage, bestScore)), Num(PlayersOn(c.db, *stage))}));
}

ScriptReply ScoreRankingAll(ScriptContext& c, const Form& f, Account& a) {
    const std::optional<std::int32_t> stage = f.Int("stage_no");
    if (!stage || *stage < 1 || *stage > Setting(c.db, "max_stage")) return Refuse(Refusal::Number);

    // own rank (empty when unranked), then "score,name" rows in ranking order, each piece ended by "::".
    std::string reply;
    Statement   own(c.db, "SELECT score FROM stage_scores WHERE account_id = ? AND stage = ?");
    own.BindAll(a.id, *stage);
    if (own.Step()) reply = Num(RankOf(c.db, *stage, own.Int(0)));
    reply += "::";
    Statement rows(c.db,
                   "SELECT s.score, a.name FROM stage_scores s JOIN accounts a ON a.id = s.account_id "
                   "WHERE s.stage = ? ORDER BY s.score DESC, s.achieved_at, s.account_id LIMIT ?");
    rows.BindAll(*stage, Setting(c.db, "ranking_rows"));
    while (rows.Step()) reply += Join({Num(rows.Int(0)), rows.Text(1)}) + "::";
    return Reply(reply);
}

}  // namespace gameserver
