// The ranking page: the request, the rows and their rank labels, ties, and the slide in and out.
#include "online/Ranking.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "foundation/Common.h"
#include "foundation/LinkManager.h"
#include "foundation/SoundBase.h"
#include "online/ErrorMsg.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"

namespace game {
namespace {

// Asks the server for the scores of one stage and turns the reply into rows. GetRankByStageNo
// empties the slots and starts the coroutine, which cuts the reply at "::" into the own rank, one
// "score,name" piece per row and a last piece that is not shown. FillRows labels each row with its
// row number; when there is an own rank, CorrectTies then rewrites the labels of equal scores, so
// it has to run second. EnableRankPage parks the page above the screen; a good reply slides it in,
// a failed one turns the ranking object off.
constexpr fe::Color kRowTextColor{0.38f, 0.25f, 0.16f, 1};
constexpr fe::Color kOwnRowColor{1, 0, 0, 1};
constexpr float     kPageAboveY = 2000;
constexpr float     kPageShownY = -30;
constexpr float     kSlideInSeconds = 0.9f;
constexpr float     kSlideOutSeconds = 0.65f;
constexpr float     kBackdropAlpha = 0.75f;
constexpr float     kBackdropInSeconds = 1.3f;
constexpr float     kBackdropOutSeconds = 0.75f;
constexpr float     kContentWidth = 900;
constexpr float     kPieceHeight = 80;

void SetText(const fe::Ref<fe::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

std::string TextOf(const fe::Ref<fe::Text>& text) {
    return text ? text->text : std::string();
}

std::string RankLabel(int k) {
    return fmt::format("{}位", k);
}

}  // namespace

// The scene fills the two lists separately, so the shorter one sets the limit: 12 text sets and 10
// objects give 10 slots.
int Ranking::SlotCount() const {
    return static_cast<int>(std::min(rank_texts.size(), rank_objs.size()));
}

// Row numbers start at 1 and the vector at 0, so k = 1 is rank_texts[0]. Loops that stop at a
// count capped by SlotCount may dereference the result unchecked; a rank sent by the server has to
// be tested for null.
RankUI* Ranking::Slot(int k) {
    return k >= 1 && k <= SlotCount() ? &rank_texts[static_cast<std::size_t>(k - 1)] : nullptr;
}

fe::Image* Ranking::Backdrop() {
    return gameObject().GetComponent<fe::Image>();
}

// ---- opening ---------------------------------------------------------------------------------------------

void Ranking::GetRankByStageNo(int stage_no) {
    // All rows go dark here because FillRows switches on just the rows it fills; a shorter reply
    // would otherwise leave rows of the previous stage showing.
    for (const fe::Ref<fe::GameObject>& row : rank_objs)
        if (row) row->SetActive(false);
    // Texts are emptied as well as hidden, since FillRows leaves the name alone when a row is
    // malformed. The colour is reset because an earlier reply may have painted one row red.
    for (RankUI& slot : rank_texts) {
        for (const fe::Ref<fe::Text>* text : {&slot.rank, &slot.score, &slot.name}) {
            if (!*text) continue;
            (*text)->text.clear();
            (*text)->color = kRowTextColor;
        }
    }
    fe::Log::Write(fmt::format("-------------第{}關排行計算開始-------------", stage_no));
    SetText(ui_stage_no, std::to_string(stage_no));
    // Has to be in place before the reply is handled: the coroutine appends the own rank to this
    // text, or replaces it when there is no rank.
    SetText(ui_highest_score, std::to_string(_DataStorageManager.GetStageScore(stage_no)));
    // The strings are passed by value, so the coroutine owns them; references to these temporaries
    // would dangle once it suspends.
    RestartCoroutine("HTTP_Score_Ranking_All",
                     HTTP_Score_Ranking_All(std::to_string(_DataStorageManager.GetUserID()),
                                            _DataStorageManager.GetUserUUID(), stage_no));
}

// Call this before the reply is handled. The coroutine starts the slide down once, so a page moved
// up after that would not be brought back here.
void Ranking::EnableRankPage() {
    if (fe::Image* backdrop = Backdrop()) {
        backdrop->color = fe::Color(0, 0, 0, 0);
        fe::DOColor(*backdrop, fe::Color(0, 0, 0, kBackdropAlpha), kBackdropInSeconds);
    }
    if (ranking_page) ranking_page->transform().localPosition = {0, kPageAboveY, 0};
}

// ---- the reply
// ---------------------------------------------------------------------------------------------

fe::Routine Ranking::HTTP_Score_Ranking_All(std::string id_val, std::string uuid_val, int stage_no) {
    fe::WebForm form;
    form.AddField("id", id_val);
    form.AddField("uuid", uuid_val);
    form.AddField("stage_no", stage_no);
    const std::shared_ptr<ServerRequest> request =
        ServerRequest::Guarded(Common::URL_SCORE_RANKING_ALL, form,
                               RequestGuard::Show(_LinkManager ? _LinkManager->ErrorMsg : nullptr));
    co_await fe::WaitDone(request);
    if (!request->Passed()) {
        gameObject().SetActive(false);
        co_return;
    }
    const std::string& reply = request->text();
    fe::Log::Write("(Ranking) Total result = [[" + reply + "]]");
    // Empty pieces are kept so that positions hold: "::300,A::" gives "", "300,A" and "", and row
    // 1 stays at index 1 although there is no own rank.
    const std::vector<std::string> pieces = SplitReply(reply, "::", true);
    // A refusal ("error_auth") is one piece without the separator; an own rank must be a number.
    const bool                        hasRank = pieces.size() >= 2 && !pieces[0].empty();
    const std::optional<std::int32_t> ownRank = hasRank ? ParseReplyInt(pieces[0]) : std::nullopt;
    if (pieces.size() < 2 || (hasRank && !ownRank)) {
        fe::Log::Write("(ERROR) server result = " + reply);
        // Passed() has accepted the transport, so the bad shape must be reported by hand to bring
        // up the guard's popup.
        request->Fail();
        gameObject().SetActive(false);
        co_return;
    }
    // The first and last pieces are not rows: "2::300,A::200,B::" has 4 pieces and so 2 rows. At
    // least 2 pieces are certain by now, so the count cannot be negative, and the cap by SlotCount
    // keeps every index in the loops below valid.
    const int shown = std::min(static_cast<int>(pieces.size()) - 2, SlotCount());
    if (!hasRank) {
        SetText(ui_highest_score, "なし");
        FillRows(pieces, shown, false);
    } else {
        const int r = *ownRank;
        // A rank up to the limit but beyond the slots, such as 40 with 30 slots, still gets its
        // suffix though no row turns red.
        if (r >= 1 && r <= kMaxHighlightedRank) {
            if (RankUI* own = Slot(r)) {
                if (own->score) own->score->color = kOwnRowColor;
                if (own->name) own->name->color = kOwnRowColor;
            }
            SetText(ui_highest_score, TextOf(ui_highest_score) + fmt::format("[{}位]", r));
        }
        FillRows(pieces, shown, true);
        CorrectTies(pieces, shown);
    }
    fe::Log::Write(fmt::format("-------------第{}關排行計算結束-------------", stage_no));
    // The height leaves room for two pieces more than the rows: 10 rows give 12 * 80 = 960.
    if (scroll_view_content)
        scroll_view_content->SetSizeDelta({kContentWidth, static_cast<float>(shown + 2) * kPieceHeight});
    if (ranking_page)
        fe::DOLocalMoveY(ranking_page->transform(), kPageShownY, kSlideInSeconds)
            .SetEase(fe::Ease::InOutBack);
}

// Expects shown to be at most SlotCount and less than the number of pieces, as neither is checked
// here. Piece k belongs to row k because piece 0 is the own rank.
void Ranking::FillRows(const std::vector<std::string>& pieces, int shown, bool keepEmpty) {
    for (int k = 1; k <= shown; ++k) {
        RankUI&                        slot = *Slot(k);
        const std::vector<std::string> row = SplitReply(pieces[static_cast<std::size_t>(k)], ",", keepEmpty);
        if (const fe::Ref<fe::GameObject>& object = rank_objs[static_cast<std::size_t>(k - 1)])
            object->SetActive(true);
        SetText(slot.rank, RankLabel(k));
        SetText(slot.score, row.empty() ? std::string() : row[0]);
        // A name that contains a comma yields three fields, so it is logged and its name text
        // stays as GetRankByStageNo left it: empty.
        if (row.size() == 2) {
            SetText(slot.name, row[1]);
            fe::Log::Write(fmt::format("第{}名：{} , {}分", k, row[1], row[0]));
        } else {
            fe::Log::Write("Warning! 可能有不合法的玩家名稱");
        }
    }
}

// Works on the labels and names FillRows has just written. Scores 500, 400, 400, 300 start with
// labels 1 to 4 and end as 1, 2, 2, 4: a tied row copies the label above it, and the row after a
// tie keeps its own row number.
void Ranking::CorrectTies(const std::vector<std::string>& pieces, int shown) {
    if (shown < 1) return;
    fe::Log::Write("--------現在開始名次的校正回歸--------");
    const std::vector<std::string> first = SplitReply(pieces[1], ",", true);
    // A score that is not a number ties with nothing.
    const std::optional<std::int32_t> firstScore = first.empty() ? std::nullopt : ParseReplyInt(first[0]);
    bool                              hasPrevious = firstScore.has_value();
    std::int32_t                      previous = firstScore.value_or(0);
    std::vector<std::string>          group = {first.size() > 1 ? first[1] : std::string()};
    // Counts the runs of equal scores for the log; the labels shown do not use it.
    int                               rankIndex = 1;
    const std::string                 owner = _DataStorageManager.GetOwnerName();
    for (int k = 2; k <= shown; ++k) {
        const std::string&             text = pieces[static_cast<std::size_t>(k)];
        const std::vector<std::string> row = SplitReply(text, ",", true);
        fe::Log::Write(fmt::format("現在走訪index = {} , 內容是：{}", k - 1, text));
        RankUI& slot = *Slot(k);
        if (row.size() != 2) {
            SetText(slot.rank, RankLabel(k));
            SetText(slot.score, row.empty() ? std::string() : row[0]);
            SetText(slot.name, "");
            fe::Log::Write("Warning! 可能有不合法的玩家名稱 , prev_score = 0");
            hasPrevious = true;
            previous = 0;
            continue;
        }
        const std::optional<std::int32_t> score = ParseReplyInt(row[0]);
        if (score && hasPrevious && *score == previous) {
            group.push_back(row[1]);
            std::string names;
            for (const std::string& name : group) names += name + ",";
            fe::Log::Write(fmt::format("偵測到與上一個同分 : {} , 目前名字串列是：{}", row[0], names));
            // Copying from the row directly above is enough in longer runs too, since that row
            // already carries the label of the first.
            SetText(slot.rank, TextOf(Slot(k - 1)->rank));
            if (TextOf(slot.name) == owner) {
                // The group now includes this row, so its size leads back to the first of the run:
                // at k = 4 with 3 names, 4 - 3 + 1 = 2. The swap exchanges texts and leaves
                // colours in place, so when the own rank is that of the first row, the player's
                // name lands on the red one.
                RankUI& head = *Slot(k - static_cast<int>(group.size()) + 1);
                if (slot.name && head.name) std::swap(slot.name->text, head.name->text);
            }
        } else {
            fe::Log::Write(
                fmt::format("與上一個不同分，因此把rank_index從{}變成{}", rankIndex, rankIndex + 1));
            ++rankIndex;
            group = {row[1]};
        }
        fe::Log::Write(fmt::format("第{}名：{} , {}分", k, row[1], row[0]));
        // After a score that is no number there is nothing to compare with, so the next row starts
        // a new run.
        hasPrevious = score.has_value();
        previous = score.value_or(0);
    }
    fe::Log::Write("--------現在結束名次的校正回歸--------");
}

// ---- closing
// -----------------------------------------------------------------------------------------------

void Ranking::Btn_CloseMenu() {
    if (const fe::Ref<SoundBase>& sound = SoundBase::Instance()) sound->PlaySound(sound->ranking_close);
    if (fe::Image* backdrop = Backdrop()) fe::DOColor(*backdrop, fe::Color(0, 0, 0, 0), kBackdropOutSeconds);
    // Without a page there is no slide whose end could turn the object off, so it happens at once.
    if (!ranking_page) {
        gameObject().SetActive(false);
        return;
    }
    fe::DOLocalMoveY(ranking_page->transform(), kPageAboveY, kSlideOutSeconds)
        .SetEase(fe::Ease::InOutBack)
        .OnComplete(*this, [self = fe::Ref<Ranking>(*this)] {
            if (self) self->gameObject().SetActive(false);
        });
}

}  // namespace game
