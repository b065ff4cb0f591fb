// The title's data backup: a backup password set on the old device, and the account restored from it on a
// new one. A restore is applied only once the server has moved the account to this device.
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "foundation/Common.h"
#include "online/LoginManager.h"
#include "online/PHPServerController.h"
#include "online/ServerReply.h"
#include "online/ServerRequest.h"

namespace game {
namespace {

// Both password limits are inclusive and count characters, not bytes: 8 and 16 characters pass, 7
// and 17 are refused.
constexpr std::size_t kPasswordMost = 16;
constexpr std::size_t kPasswordLeast = 8;
constexpr std::size_t kShownIdLeast = 6;
constexpr std::size_t kShownIdMostDigits = 8;  // a 32-bit number
// The fixed head of a backup reply: date, name, coins and five item stocks, so 1 + 1 + 1 + 5 = 8
// fields.
constexpr std::size_t kBackupLeastFields = 8;
// Index of the first field after that head. From here scores and stars alternate, so a reply of
// exactly 8 fields carries no stages.
constexpr std::size_t kBackupFirstStageField = 8;
constexpr int         kBackupItems = 5;
constexpr int         kMostStars = 3;
constexpr int         kRestoreLetters = 4;
constexpr int         kRestoreTailLetters = 8;

// What the player reads when a backup step fails.
constexpr std::string_view kPasswordTooLong = "パスワードは16文字以内で入力してください";
constexpr std::string_view kPasswordBlank = "パスワードに空白は使えません";
constexpr std::string_view kPasswordEmpty = "パスワードを入力してください";
constexpr std::string_view kPasswordTooShort = "パスワードは8文字以上で入力してください";
constexpr std::string_view kPasswordOncePerDay =
    "パスワードの設定は1日1回までです。明日もう一度お試しください";
constexpr std::string_view kPasswordRefused = "パスワードを設定できませんでした。もう一度お試しください";
// The limits 6, 8 and 16 are written out in this text, as 16 and 8 are in the upload messages, so
// a change to the constants above has to be made here too.
constexpr std::string_view kRestoreTyping = "IDは6文字以上、パスワードは8〜16文字で入力してください";
constexpr std::string_view kRestoreBadId = "IDが正しくありません";
constexpr std::string_view kRestoreDenied = "IDまたはパスワードが違います";
constexpr std::string_view kRestoreRefused = "データを引き継げませんでした。もう一度お試しください";

// An unset page reference is skipped, so the handlers below can name pages without testing them.
void SetShown(const fe::Ref<fe::GameObject>& page, bool shown) {
    if (page) page->SetActive(shown);
}

void Say(const fe::Ref<fe::Text>& label, std::string_view text) {
    if (label) label->text = std::string(text);
}

// Characters as the player counts them: code points of the UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so one character counts
    // once whatever its length. Three hiragana take 9 bytes and count as 3.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool HasBlank(std::string_view text) {
    // The full-width space is three bytes in UTF-8, so it is searched for as a whole string.
    // Putting it in the find_first_of set would match its single bytes inside other Japanese
    // characters.
    constexpr std::string_view kIdeographicSpace = "\u3000";
    return text.find_first_of(" \t\r\n") != std::string_view::npos ||
           text.find(kIdeographicSpace) != std::string_view::npos;
}

// A missing input field reads as empty text, which the length checks of both handlers then refuse.
std::string TypedText(const fe::Ref<fe::InputField>& field) {
    return field ? field->text() : std::string();
}

// The password leaves the field once it has been read: it lives on the device only while it is typed.
void ClearField(const fe::Ref<fe::InputField>& field) {
    if (field) field->SetTextWithoutNotify("");
}

}  // namespace

// ---- the pages ------------------------------------------------------------------------------------------

void LoginManager::Btn_EnableSettingPage() {
    SetShown(setting_page, true);
}

void LoginManager::Btn_DisableSettingPage() {
    SetShown(setting_page, false);
}

void LoginManager::Btn_EnableDataBackupPage() {
    SetShown(setting_page, false);
    SetShown(backup_page, true);
    SetShown(upload_page, false);
    SetShown(download_page, false);
}

// The message is emptied before the page is shown, so a refusal from an earlier attempt does not
// appear on it.
void LoginManager::Btn_EnableDataUploadPage() {
    SetShown(setting_page, false);
    SetShown(backup_page, false);
    Say(upload_message, "");
    SetShown(upload_page, true);
    SetShown(download_page, false);
}

void LoginManager::Btn_EnableDataDownloadPage() {
    SetShown(setting_page, false);
    SetShown(backup_page, false);
    SetShown(upload_page, false);
    Say(download_message, "");
    SetShown(download_page, true);
}

// Closes the result pages as well, and drops passwords that were typed but not sent. The typed
// player id stays in its field.
void LoginManager::Btn_DisableAllPage() {
    for (const fe::Ref<fe::GameObject>& page :
         {setting_page, backup_page, upload_page, upload_result_page, download_page, download_result_page})
        SetShown(page, false);
    ClearField(upload_password_field);
    ClearField(download_password_field);
}

// ---- setting the backup password
// ---------------------------------------------------------------------------

void LoginManager::Btn_Backup_Upload() {
    if (backupRoutine_.running()) return;  // one backup request at a time
    const std::string password = TypedText(upload_password_field);
    // Logs one line and shows the player another. It returns void, so "return refuse(...)" both
    // reports and leaves the handler.
    const auto        refuse = [this](std::string_view line, std::string_view message) {
        fe::Log::Write(std::string(line));
        Say(upload_message, message);
    };
    const std::size_t length = CharacterCount(password);
    // The order of the checks picks the message: an empty password has length 0 and would also
    // fail the minimum, so it is tested before that to get its own text. A refused password stays
    // in the field for the player to correct.
    if (length > kPasswordMost) return refuse("password長度不可超過16個字！", kPasswordTooLong);
    if (HasBlank(password)) return refuse("password不可包含空白！", kPasswordBlank);
    if (password.empty()) return refuse("password不可為空白", kPasswordEmpty);
    if (length < kPasswordLeast) return refuse("password長度不可少於8個字！", kPasswordTooShort);
    // The local copy taken above is what gets sent, so the field can be emptied before the request
    // starts.
    ClearField(upload_password_field);
    Say(upload_message, "");
    PHP_Upload_Backup(store_.GetUserID(), store_.GetUserUUID(), password);
}

void LoginManager::PHP_Upload_Backup(int id, std::string uuid_, std::string pw) {
    // The handle kept here is what both button handlers test with running(). Starting the routine
    // without storing it would let a second request start beside it.
    backupRoutine_ =
        StartCoroutine(HTTP_Upload_Backup(id, std::move(uuid_), std::move(pw)), "HTTP_Upload_Backup");
}

// The strings are taken by value because the coroutine goes on after its caller has returned.
// References would dangle once it resumes from the wait.
fe::Routine LoginManager::HTTP_Upload_Backup(int id, std::string uuid_, std::string pw) {
    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", uuid_);
    form.AddField("pw", pw);
    const auto request = ServerRequest::Push(Common::URL_BACKUP_UPLOAD, form);
    co_await fe::WaitDone(request);
    request->Passed();  // a push only logs its failure; the reply is judged as any other
    // The field count and the flags decide together: 2 fields with "1" second is success, 5 fields
    // with "0" second and third is the daily limit, and any other reply is shown as a general
    // refusal. The first field is not examined.
    const std::vector<std::string> fields = SplitReply(request->text(), ",");
    if (fields.size() == 2 && fields[1] == "1") {
        fe::Log::Write("Set PW success.");
        SetShown(upload_page, false);
        SetShown(upload_result_page, true);
    } else if (fields.size() == 5 && fields[1] == "0" && fields[2] == "0") {
        fe::Log::Write("you could NOT set pw in one day.");
        Say(upload_message, kPasswordOncePerDay);
    } else {
        fe::Log::Write("(ERROR) upload backup => " + request->text());
        Say(upload_message, kPasswordRefused);
    }
}

// ---- restoring
// ---------------------------------------------------------------------------------------------

std::optional<int> LoginManager::UserIdFromShownId(std::string_view shown) {
    // Parsed as unsigned 32-bit hexadecimal. from_chars takes upper and lower case but no "0x"
    // prefix, sign or leading space, so those end up as "not a hexadecimal number".
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(shown.data(), shown.data() + shown.size(), value, 16);
    const char* why = nullptr;
    // Reaching the end of the text is part of the test, so a number followed by other characters
    // is refused. On overflow from_chars still consumes all the digits, which is why that case
    // falls through to the next branch.
    if (shown.empty() || ec == std::errc::invalid_argument || end != shown.data() + shown.size())
        why = "not a hexadecimal number";
    else if (ec == std::errc::result_out_of_range || shown.size() > kShownIdMostDigits)
        why = "too large for 32 bits";
    if (why) {
        fe::Log::Write(std::string("(ERROR) uid try to convert INT16 : ") + why);
        return std::nullopt;
    }
    // Undoes the shown form by the same subtraction: "5f5dc2e" is 99998766, and 100000000 -
    // 99998766 gives user id 1234. The 64-bit type is needed because value can reach 4294967295,
    // which would not fit an int.
    const std::int64_t id = static_cast<std::int64_t>(kShownIdBase) - value;
    // "5f5e100" is the base itself and gives 0, so it and anything above it is refused. The
    // largest id that passes is 100000000, so the narrowing cast below loses nothing.
    if (id <= 0) {
        fe::Log::Write("(ERROR) uid數值異常 : " + std::to_string(id));
        return std::nullopt;
    }
    fe::Log::Write("convert int : " + std::to_string(id));
    return static_cast<int>(id);
}

void LoginManager::Btn_Backup_Download() {
    if (backupRoutine_.running()) return;  // a second restore must not run beside the first
    const std::string shown = TypedText(download_uid_field);
    const std::string password = TypedText(download_password_field);
    fe::Log::Write("download_uid_field.text => " + shown);
    const std::size_t length = CharacterCount(password);
    // Checked before the id is parsed, so text of a wrong length gets the typing hint, and text of
    // a fitting length that is no id gets the bad-id message.
    if (CharacterCount(shown) < kShownIdLeast || length < kPasswordLeast || length > kPasswordMost) {
        Say(download_message, kRestoreTyping);
        return;
    }
    const std::optional<int> id = UserIdFromShownId(shown);
    if (!id) {
        Say(download_message, kRestoreBadId);
        return;
    }
    ClearField(download_password_field);
    Say(download_message, "");
    PHP_Download_Backup(*id, password);
}

void LoginManager::PHP_Download_Backup(int id, std::string pw) {
    backupRoutine_ = StartCoroutine(HTTP_Download_Backup(id, std::move(pw)), "HTTP_Download_Backup");
}

// Turns the split reply into a Backup, or returns nothing if one number is bad, so the caller
// never holds half a backup. The caller must have checked that there are at least
// kBackupLeastFields fields: the indexing and the subtraction below rely on it.
std::optional<LoginManager::Backup> LoginManager::ReadBackup(const std::vector<std::string>& fields) const {
    Backup backup;
    backup.name = fields[1];
    // Accepts 0 to most inclusive. A field that is no number or lies outside that range is logged
    // with its index, and the whole backup is then given up.
    const auto number = [&fields](std::size_t i, int most) -> std::optional<int> {
        const std::optional<std::int32_t> value = ParseReplyInt(fields[i]);
        if (value && *value >= 0 && *value <= most) return *value;
        LogReplyNumberError(fmt::format("backup[{}]", i), fields[i]);
        return std::nullopt;
    };
    constexpr int            kAny = std::numeric_limits<std::int32_t>::max();
    const std::optional<int> coins = number(2, kAny);
    if (!coins) return std::nullopt;
    backup.coins = *coins;
    for (int item = 0; item < kBackupItems; ++item) {
        const std::optional<int> stock = number(3 + static_cast<std::size_t>(item), kAny);
        if (!stock) return std::nullopt;
        backup.items[static_cast<std::size_t>(item)] = *stock;
    }
    // Cannot wrap below zero, given the caller's check. With 14 fields 6 remain, which is 3
    // stages; with 13 fields 5 remain, and the odd count is refused. More stages than this app
    // version has are refused too.
    const std::size_t stageFields = fields.size() - kBackupFirstStageField;
    if (stageFields % 2 != 0 ||
        stageFields / 2 > static_cast<std::size_t>(Common::APP_VERSION_MAX_STAGE_NO)) {
        fe::Log::Write(
            fmt::format("(ERROR) backup: {} stage fields are no list of scores and stars", stageFields));
        return std::nullopt;
    }
    // Position gives the stage number: fields 8 and 9 are the score and stars of stage 1, fields
    // 10 and 11 those of stage 2.
    for (std::size_t i = kBackupFirstStageField; i < fields.size(); i += 2) {
        const std::optional<int> score = number(i, kAny);
        const std::optional<int> stars = number(i + 1, kMostStars);
        if (!score || !stars) return std::nullopt;
        backup.stages.emplace_back(*score, *stars);
    }
    return backup;
}

// Works in two requests: the first fetches the backup with id and password, the second registers a
// new uuid for the account. This device's stored values change only after the second has answered
// "success".
fe::Routine LoginManager::HTTP_Download_Backup(int id, std::string pw) {
    std::optional<Backup> backup;
    {
        fe::WebForm form;
        form.AddField("id", id);
        form.AddField("pw", pw);
        const auto request = ServerRequest::Push(Common::URL_BACKUP_DOWNLOAD, form);
        co_await fe::WaitDone(request);
        request->Passed();
        const std::vector<std::string> fields = SplitReply(request->text(), ",");
        // A reply shorter than the fixed head is taken as a denied login. This test also guards
        // the indexed reads that follow.
        if (fields.size() < kBackupLeastFields) {
            fe::Log::Write("下載備份失敗：" + request->text());
            Say(download_message, kRestoreDenied);
            co_return;
        }
        fe::Log::Write("b_date : " + fields[0]);
        fe::Log::Write("b_name : " + fields[1]);
        fe::Log::Write("b_point : " + fields[2]);
        for (int item = 1; item <= kBackupItems; ++item)
            fe::Log::Write(fmt::format("b_item{} : {}", item, fields[2 + static_cast<std::size_t>(item)]));
        // The log runs before the stage list is validated, so the i + 1 bound is needed: with an
        // odd count the last field has no partner to read.
        for (std::size_t i = kBackupFirstStageField; i + 1 < fields.size(); i += 2)
            fe::Log::Write(fmt::format("b_stage{}.score : {},stars : {}",
                                       (i - kBackupFirstStageField) / 2 + 1, fields[i], fields[i + 1]));
        // Read before the second request, so a malformed backup ends the restore while the account
        // is still where it was.
        backup = ReadBackup(fields);
        if (!backup) {
            Say(download_message, kRestoreRefused);
            co_return;
        }
    }
    const std::string four = PHPServerController::GetRandomWords(kRestoreLetters);
    const std::string tail = PHPServerController::GetRandomWords(kRestoreTailLetters);
    // Without both random parts no uuid can be built, and the restore stops before the server is
    // asked to move anything.
    if (four.empty() || tail.empty()) {
        Say(download_message, kRestoreRefused);
        co_return;
    }
    // Device identifier, four random letters, user id and eight random letters, joined by
    // underscores: for id 1234 the end looks like "_abcd_1234_efghijkl". The random parts make a
    // repeated restore on the same device use a different uuid.
    const std::string newUuid =
        fe::Platform::Device().UniqueIdentifier() + "_" + four + "_" + std::to_string(id) + "_" + tail;
    fe::Log::Write("id = " + std::to_string(id));

    fe::WebForm form;
    form.AddField("id", id);
    form.AddField("uuid", newUuid);
    const auto request = ServerRequest::Push(Common::URL_BACKUP_DOWNLOAD_2, form);
    co_await fe::WaitDone(request);
    request->Passed();
    fe::Log::Write("ret2 = " + request->text());
    // The whole text must match exactly, so an empty or longer reply counts as a refusal.
    if (request->text() != "success") {
        // The server kept the account where it was: so does this device, with all of its own values.
        fe::Log::Write("Fail");
        Say(download_message, kRestoreRefused);
        co_return;
    }
    // The backup is known to hold a value here, since the empty case has already returned above.
    ApplyBackup(*backup, id, newUuid);
}

// The server has moved the account here: its balances, stages, id, uuid and name replace this device's.
void LoginManager::ApplyBackup(const Backup& backup, int id, const std::string& newUuid) {
    uuid = newUuid;
    store_.SetPoint(backup.coins);
    // Item numbers start at 1 in the store and at 0 in the array, so item 1 takes items[0].
    for (int item = 1; item <= kBackupItems; ++item)
        store_.SetItemQuantity(item, backup.items[static_cast<std::size_t>(item - 1)]);
    for (std::size_t n = 0; n < backup.stages.size(); ++n) {
        const int stage = static_cast<int>(n) + 1;
        // In the pair, first is the score and second is the stars, the order in which ReadBackup
        // stored them.
        store_.SetStageStarsCount(stage, backup.stages[n].second);
        store_.SetStageScore(stage, backup.stages[n].first);
    }
    // The id and the uuid belong together: Btn_Backup_Upload reads both back from the store to
    // identify the account, so one must not be replaced without the other.
    store_.SetUserID(id);
    store_.SetUserUUID(newUuid);
    store_.SetOwnerName(backup.name);
    SetShown(download_page, false);
    SetShown(download_result_page, true);
    // The labels are rewritten here so that the title shows the restored account's id at once
    // instead of the one this device had before.
    const std::string shownId = ShownPlayerId(id);
    if (uid_info) uid_info->text = "uid : " + shownId + " , source => " + std::to_string(id);
    // The uuid is a secret of the account: the hidden label never holds it.
    if (uuid_info) uuid_info->text = "uuid : (stored)";
    if (show_id) show_id->text = shownId;
    if (release_user_uid) release_user_uid->text = "ID:" + shownId;
    Say(download_result_text, "おかえりなさい " + backup.name);
    fe::Log::Write("おかえりなさい " + backup.name);
}

}  // namespace game
