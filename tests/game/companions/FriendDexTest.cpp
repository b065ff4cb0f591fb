// The companion skill table from the server: a reply is checked whole, refused entries are skipped
// with their log lines, a field that is no number fails the request and stores nothing; the owned
// companions' skills follow their levels' entries; the first run seeds the eight records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "companions/FriendDex.h"
#include "companions/FriendSeeds.h"
#include "engine/core/Log.h"
#include "engine/headless/Harness.h"
#include "foundation/storage/DataStorageManager.h"

namespace game {
namespace {

// The fields of the entry the tests send for (id, level): numbers that tell the entries apart.
std::vector<std::string> EntryFields(int id, int level) {
    // Every field is derived from (id, level), so a stored row can be checked by computing its
    // fields again. For (2, 3) they are 2, 3, skill 2, colour 2, required 13, target 4, kind 1 and
    // "skill 2.3". The skill number runs from 0 for companion 1 to 14 for companion 8, below the
    // refused 21, and the required quantity is never under 11, so an unchanged entry passes the
    // check.
    return {std::to_string(id),
            std::to_string(level),
            std::to_string((id - 1) * 2 % 21),
            std::to_string(id % 6),
            std::to_string(10 + level),
            std::to_string(level + 1),
            std::to_string(level % 2),
            "skill " + std::to_string(id) + "." + std::to_string(level)};
}

// The separator is left out while text is still empty, not merely before the first element, so an
// empty leading field leaves no separator behind. Empty fields later in the list do show, as two
// separators in a row; the empty-field case depends on that.
std::string Join(const std::vector<std::string>& fields, const char* separator) {
    std::string text;
    for (const std::string& f : fields) text += (text.empty() ? "" : separator) + f;
    return text;
}

// A reply of the 32 entries, with change applied to the fields of one of them first.
struct Reply {
    std::vector<std::vector<std::string>> entries;
    // Entries are laid out by companion, then by level, four to a companion. Entry() computes its
    // index from this order, so the two loops must not be swapped.
    Reply() {
        for (int id = 1; id <= 8; ++id)
            for (int level = 1; level <= 4; ++level) entries.push_back(EntryFields(id, level));
    }
    // Finds an entry by its original place, whatever its fields say now: (3, 2) is index 9 and (8,
    // 4) is index 31. It returns a reference so that a test can spoil a field before Body() joins
    // the reply. The index holds only while the entry count and order are as built, so tests that
    // add or drop entries do it at the end.
    std::vector<std::string>& Entry(int id, int level) {
        return entries[static_cast<std::size_t>((id - 1) * 4 + level - 1)];
    }
    std::string Body() const {
        std::vector<std::string> pieces;
        for (const auto& e : entries) pieces.push_back(Join(e, ","));
        return Join(pieces, ";");
    }
};

class FriendDexReply : public ::testing::Test {
  protected:
    // The quantity 99 and the text "old" match no row of EntryFields, so HoldsOld and HoldsSent
    // can't both be true for one pair. The capture is cleared last, so lines logged while filling
    // the table don't count in a test. The refused-entry test also calls this by hand to start its
    // next case from the old table.
    void SetUp() override {
        // A table stored before: what a refused entry or a failed reply must leave in place.
        for (int id = 1; id <= 8; ++id)
            for (int level = 1; level <= 4; ++level)
                store.SetFriendDex(id, level, Skill::FUNC_TIME_STOP_MANGO_MAX, 5, 99, 9,
                                   ItemsTypes::MARMALADE, "old");
        fe::Log::ClearCapture();
    }

    // Two fields are enough to recognise an old row, since sent quantities lie between 11 and 14
    // and sent texts begin with "skill".
    bool HoldsOld(int id, int level) {
        return store.GetFriendDexSkillRequiredQuantity(id, level) == 99 &&
               store.GetFriendDexSkillIntro(id, level) == "old";
    }
    // Compares the six stored values with freshly computed ones; fields 0 and 1 are the key used
    // for the lookup. Since the text contains both id and level, a row stored under the wrong pair
    // doesn't pass.
    bool HoldsSent(int id, int level) {
        const std::vector<std::string> f = EntryFields(id, level);
        return store.GetFriendDexSkillID(id, level) == static_cast<Skill>(std::stoi(f[2])) &&
               store.GetFriendDexSkillColor(id, level) == std::stoi(f[3]) &&
               store.GetFriendDexSkillRequiredQuantity(id, level) == std::stoi(f[4]) &&
               store.GetFriendDexSkillTargetQuantity(id, level) == std::stoi(f[5]) &&
               store.GetFriendDexSkillRequiredItemsType(id, level) ==
                   static_cast<ItemsTypes>(std::stoi(f[6])) &&
               store.GetFriendDexSkillIntro(id, level) == f[7];
    }
    // Counts how many of the 32 pairs hold their own row, so 31 means exactly one was left out and
    // 0 means the reply changed no pair to its sent values.
    int CountSent() {
        int sent = 0;
        for (int id = 1; id <= 8; ++id)
            for (int level = 1; level <= 4; ++level) sent += HoldsSent(id, level);
        return sent;
    }

    // Members are built in declaration order and destroyed in reverse, so the harness exists
    // before the store and outlives it.
    fe::Harness        h;
    DataStorageManager store;
};

TEST_F(FriendDexReply, AWholeReplyIsStoredEvenWithEmptyPiecesBetweenEntries) {
    Reply             reply;
    // A plain split at ';' would give 35 pieces here, one empty in front and two behind. Storing
    // succeeds only because empty pieces are dropped before the count is compared with 32.
    const std::string body = ";" + reply.Body() + ";;";
    EXPECT_EQ(UpdateFriendDexByServerString(store, body, false), FriendDexUpdate::Stored);
    EXPECT_EQ(CountSent(), 32);
    EXPECT_TRUE(fe::Log::Captured().empty());

    // With the login topic on, each stored entry is written out, its skill and kind by name.
    fe::Log::ClearCapture();
    EXPECT_EQ(UpdateFriendDexByServerString(store, body, true), FriendDexUpdate::Stored);
    // The last argument turns on these lines. With false, the same body left the capture empty
    // above, so a plain success is silent.
    EXPECT_EQ(fe::Log::CountContaining("Server驗證Dex => "), 32u);
    EXPECT_TRUE(fe::Log::Contains(
        "Server驗證Dex => Friend_id:2 , Level3 , Skill:ADD_STRIPPED_KAISENDO_LV1 , color : 2 , "
        "Required_Quantity : 13 , Target_Quantity : 4 , ItemsTypes : VERTICAL_STRIPPED , SkillIntro : skill "
        "2.3"));
}

// One bad entry doesn't spoil the reply: the result is still Stored, one line names the field, and
// the other 31 rows are written. This differs from a field that can't be read as a number, which
// fails the request as a whole.
TEST_F(FriendDexReply, ARefusedEntryIsSkippedWithItsLineAndTheOthersAreStored) {
    struct Case {
        const char*    what;
        int            field;  // -1: the text gains a comma; -2: field 4 is left empty
        const char*    value;
        FriendDexCheck check;
        const char*    line;
    };
    // Lengths count non-empty fields: the eight fields less an empty one give 7, and a comma
    // inside the text splits it and gives 9. The other cases keep eight readable numbers and texts
    // but put one value out of range. "-1" and "-3" reach the range checks, so a minus sign is
    // accepted when numbers are read.
    const Case cases[] = {
        {"empty field", -2, "", FriendDexCheck::WrongLength, "(錯誤的長度)friendDexServerInfo.Length = 7"},
        {"comma in text", -1, "", FriendDexCheck::WrongLength, "(錯誤的長度)friendDexServerInfo.Length = 9"},
        {"companion 9", 0, "9", FriendDexCheck::BadFriendID, "(錯誤的FriendID)friendDexServerInfo[0] = 9"},
        {"companion 0", 0, "0", FriendDexCheck::BadFriendID, "(錯誤的FriendID)friendDexServerInfo[0] = 0"},
        {"level 0", 1, "0", FriendDexCheck::BadLevel, "(錯誤的Friend level)friendDexServerInfo[1] = 0"},
        {"level 5", 1, "5", FriendDexCheck::BadLevel, "(錯誤的Friend level)friendDexServerInfo[1] = 5"},
        {"skill 21", 2, "21", FriendDexCheck::BadSkill, "(錯誤的Friend skill)friendDexServerInfo[2] = 21"},
        {"skill -1", 2, "-1", FriendDexCheck::BadSkill, "(錯誤的Friend skill)friendDexServerInfo[2] = -1"},
        {"required 0", 4, "0", FriendDexCheck::BadRequiredQuantity,
         "(錯誤的Required_Quantity)friendDexServerInfo[4] = 0"},
        {"required -3", 4, "-3", FriendDexCheck::BadRequiredQuantity,
         "(錯誤的Required_Quantity)friendDexServerInfo[4] = -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the old table back and clears the log. Without it the pair (3, 2) would still be
        // judged on a store already filled by the previous case.
        SetUp();
        Reply                     reply;
        std::vector<std::string>& entry = reply.Entry(3, 2);
        // The joined entry becomes "3,2,4,3,,3,0,skill 3.2". The two commas in a row enclose an
        // empty piece, which is dropped, so the entry is refused for its length and not for its
        // quantity.
        if (c.field == -2) entry[4] = "";
        if (c.field == -1) entry[7] += ",more";
        if (c.field >= 0) entry[static_cast<std::size_t>(c.field)] = c.value;

        EXPECT_EQ(UpdateFriendDexByServerString(store, reply.Body(), false), FriendDexUpdate::Stored);
        // Compares the full list, so a second line for the same entry would fail too: checking
        // stops at the first fault found.
        EXPECT_EQ(fe::Log::Captured(), std::vector<std::string>{c.line});
        EXPECT_EQ(CountSent(), 31);
        // In the companion and level cases the entry no longer names (3, 2) at all, so that pair
        // keeps its old row because nothing was written to it.
        EXPECT_TRUE(HoldsOld(3, 2));

        // The check alone, as the request frame calls it on fields it split itself.
        const std::string             piece = Join(entry, ",");
        // The views point into piece and own no text, so piece has to stay alive and unchanged
        // until the check has run.
        std::vector<std::string_view> fields;
        // Splits as the reply is split, without empty pieces. For "3,2" it takes [0,1), moves at
        // to 2 and takes [2,3). A find that fails gives npos, which the minimum turns into the end
        // of the text, so at then becomes size + 1 and the loop stops.
        for (std::size_t at = 0, next = 0; at <= piece.size(); at = next + 1) {
            next = std::min(piece.find(',', at), piece.size());
            if (next > at) fields.push_back(std::string_view(piece).substr(at, next - at));
        }
        EXPECT_EQ(CheckFriendDexEntry(fields, false).check, c.check);
    }
}

TEST_F(FriendDexReply, AReplyOfAnotherCountStoresNothing) {
    // One entry too few and one too many. The extra entry is a valid repeat of (1, 1), so only the
    // count can be the reason for refusal, and it is judged before anything is stored.
    for (const int count : {31, 33}) {
        SCOPED_TRACE(count);
        Reply reply;
        if (count == 31) reply.entries.pop_back();
        if (count == 33) reply.entries.push_back(EntryFields(1, 1));
        fe::Log::ClearCapture();
        EXPECT_EQ(UpdateFriendDexByServerString(store, reply.Body(), false), FriendDexUpdate::WrongCount);
        EXPECT_EQ(fe::Log::Captured(), std::vector<std::string>{"(錯誤的豬豬夥伴總數)friendDex_st.Length = " +
                                                                std::to_string(count)});
        EXPECT_EQ(CountSent(), 0);
    }
    // An empty reply has no entries, so it is a wrong count, not a failure and not a success with
    // nothing to do.
    EXPECT_EQ(UpdateFriendDexByServerString(store, "", false), FriendDexUpdate::WrongCount);
}

// The request counts as failed: the caller shows its error and retries, and the stored table stays whole.
TEST_F(FriendDexReply, AFieldThatIsNoNumberFailsTheWholeReply) {
    // Reading is stricter than std::stoi, which would accept "2.0", " 3", "12abc" and "+1" by
    // skipping blanks, taking the sign or stopping at the first odd character. The value
    // "99999999999" is all digits but too large for a 32-bit int.
    const struct {
        int         field;
        const char* value;
    } cases[] = {{0, "one"}, {1, "2.0"}, {2, " 3"}, {3, "0x2"}, {4, "12abc"}, {5, "99999999999"}, {6, "+1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Reply reply;
        // The bad field sits in the last entry, after 31 good ones. A version that stored rows
        // while reading would have written those by now, so the zero count below proves that
        // reading finishes before storing starts.
        reply.Entry(8, 4)[static_cast<std::size_t>(c.field)] = c.value;
        fe::Log::ClearCapture();
        EXPECT_EQ(UpdateFriendDexByServerString(store, reply.Body(), false), FriendDexUpdate::Failed);
        EXPECT_EQ(CountSent(), 0);
        EXPECT_TRUE(HoldsOld(1, 1));
        ASSERT_EQ(fe::Log::Captured().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the wording of the exception after it is left open.
        EXPECT_EQ(fe::Log::Captured()[0].rfind("(ERROR) System.Exception e = ", 0), 0u)
            << fe::Log::Captured()[0];
    }
}

TEST_F(FriendDexReply, APairSentTwiceKeepsTheLaterEntry) {
    Reply reply;
    reply.Entry(1, 1) = EntryFields(5, 3);  // companion 5 level 3 arrives twice, companion 1 level 1 never
    // The repeat at index 0 says "skill 5.3" and this one at index 18 says "later". Rows are
    // written in reply order, so the higher index wins; the count is still 32, so the reply is
    // accepted.
    reply.Entry(5, 3)[7] = "later";
    ASSERT_EQ(UpdateFriendDexByServerString(store, reply.Body(), false), FriendDexUpdate::Stored);
    EXPECT_EQ(store.GetFriendDexSkillIntro(5, 3), "later");
    EXPECT_TRUE(HoldsOld(1, 1));
}

// ---- current skills from the table -------------------------------------------------------------------

TEST_F(FriendDexReply, OwnedCompanionsTakeTheEntryOfTheirLevel) {
    ASSERT_EQ(UpdateFriendDexByServerString(store, Reply().Body(), false), FriendDexUpdate::Stored);
    // The seed gives companion 2 level 0, which means not owned, so the level has to be raised and
    // saved before the table is applied. Level 2 then selects the row with required 12, target 3
    // and kind 0.
    FriendInfo owned = GetInitFriendInfo(store, 2);
    owned.level = 2;
    store.SetFriendInfo(owned);
    FriendInfo unowned = GetInitFriendInfo(store, 6);
    // Companion 6 stays at level 0. The text and 44 appear in no table row, so they survive only
    // if companions without a level are passed over.
    unowned.skill_intro = "kept";
    unowned.skill_required_quantity = 44;
    store.SetFriendInfo(unowned);

    CheckFriendsInfoByLocalFriendDex(store);
    const FriendInfo two = store.GetFriendInfo(2);
    EXPECT_EQ(two.skill_ID, store.GetFriendDexSkillID(2, 2));
    EXPECT_EQ(two.skill_color, store.GetFriendDexSkillColor(2, 2));
    EXPECT_EQ(two.skill_required_quantity, 12);
    EXPECT_EQ(two.skill_target_quantity, 3);
    EXPECT_EQ(two.skill_required_itemsTypes, ItemsTypes::NONE);
    EXPECT_EQ(two.skill_intro, "skill 2.2");
    EXPECT_EQ(store.GetFriendSkillIntro(6), "kept");
    EXPECT_EQ(store.GetFriendSkillRequiredQuantity(6), 44);
}

// A store written before entries were checked may hold a quantity that would charge at every piece.
TEST_F(FriendDexReply, AStoredRequiredQuantityOfZeroOrLessReadsAsOne) {
    // Writing straight to the store goes round the entry check, which would have refused both
    // quantities. The rule is therefore needed on reading as well.
    store.SetFriendDex(4, 1, Skill::DESTROY_PACKAGE_FUJISAN_LV1, 3, 0, 1, ItemsTypes::NONE, "zero");
    store.SetFriendDex(4, 2, Skill::DESTROY_PACKAGE_FUJISAN_LV2, 3, -7, 1, ItemsTypes::NONE, "negative");
    EXPECT_EQ(GetFriendDexEntry(store, 4, 1).required_quantity, 1);
    EXPECT_TRUE(fe::Log::Contains("(ERROR) FriendDex(4, Level1) required quantity 0 read as 1"));
    // Copies the level 2 row into the companion's record, so the -7 must be corrected on this path
    // too. The line after next covers the third path, where a fresh seed record takes the level 1
    // row with its 0.
    SetFriendInfoByLocalFriendDex(store, 4, 2);
    EXPECT_EQ(store.GetFriendSkillRequiredQuantity(4), 1);
    EXPECT_EQ(GetInitFriendInfo(store, 4).skill_required_quantity, 1);
}

// ---- first run -----------------------------------------------------------------------------------------

TEST_F(FriendDexReply, TheFirstRunSeedsEightCompanionsWithTheirLevelOneSkills) {
    // The table has to be in the store before seeding, because the seed records take their skill
    // from the level 1 rows: required 11 and the text "skill N.1" below come from this reply.
    ASSERT_EQ(UpdateFriendDexByServerString(store, Reply().Body(), false), FriendDexUpdate::Stored);
    InitAllFriendsInfo(store);

    // The stage ranges join without gap or overlap from 1 to 160, each start being the previous
    // end plus one. Only companion 1 starts with a level, so it is the only one owned on a first
    // run.
    const struct {
        int         level, start, end;
        float       speed;
        const char* name;
    } seeds[] = {{1, 1, 11, 5, "ミニブタ"},        {0, 12, 22, 4, "海鮮とん"},
                 {0, 23, 44, 4, "独眼ぶぅ"},       {0, 45, 63, 4, "富士とん"},
                 {0, 64, 90, 4, "桜豚"},           {0, 91, 114, 4, "ぶたキムチ"},
                 {0, 115, 140, 4, "ブタチョゴリ"}, {0, 141, 160, 4, "マンゴーぶた氷"}};
    for (int id = 1; id <= 8; ++id) {
        SCOPED_TRACE(id);
        const auto&      seed = seeds[id - 1];
        const FriendInfo info = store.GetFriendInfo(id);
        EXPECT_EQ(info.level, seed.level);
        EXPECT_EQ(info.stage_no_start, seed.start);
        EXPECT_EQ(info.stage_no_end, seed.end);
        EXPECT_FLOAT_EQ(info.move_speed, seed.speed);
        EXPECT_EQ(info.name, seed.name);
        EXPECT_EQ(info.obtain_order, id);
        EXPECT_EQ(info.progress, 0);
        EXPECT_EQ(info.usage_counter, 0);
        EXPECT_FALSE(info.intro.empty());
        EXPECT_EQ(info.skill_intro, "skill " + std::to_string(id) + ".1");
        EXPECT_EQ(info.skill_required_quantity, 11);
    }
    EXPECT_EQ(store.GetFriendIntro(8),
              "添えられたマンゴーはいつでもフレッシュ。そのために器をキンキンに冷やしている。");
    // Both ends of a range belong to it: 63 is the last stage of companion 4 and 64 the first of
    // companion 5.
    EXPECT_EQ(store.GetFriendIDByStageNo(63), 4);
    EXPECT_EQ(store.GetFriendIDByStageNo(64), 5);
    EXPECT_EQ(store.GetFriendIDByStageNo(160), 8);

    // The debug reset's ranges give stage 64 to companion 4.
    for (int id = 1; id <= 8; ++id)
        store.SetFriendInfo(GetInitFriendInfo(store, id, FriendSeedRanges::DebugReset));
    EXPECT_EQ(store.GetFriendIDByStageNo(64), 4);
    EXPECT_EQ(store.GetFriendIDByStageNo(65), 5);
}

}  // namespace
}  // namespace game
