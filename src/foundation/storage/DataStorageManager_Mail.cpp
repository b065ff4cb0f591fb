// The data store's gift mail and the lives timer's saved state, all in the obscured store.
#include <fmt/format.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "foundation/storage/DataStorageManager.h"
#include "foundation/storage/StoreConventions.h"

namespace game {
namespace {

using fe::ObscuredPrefs;
using std::chrono::system_clock;
using store::IsStoredTrue;
using store::StoredBool;

constexpr std::string_view kMailList = "Mail.MailList";
constexpr std::string_view kPreviousDatePrefix = "LifeTimer.LocalPreviousDate.";

// The six parts of a stored date, in the order they are written; the mail's and the lives timer's
// keys spell them differently.
using DateFieldNames = std::array<std::string_view, 6>;
constexpr DateFieldNames kMailDateFields = {"year", "month", "day", "hour", "minute", "second"};
constexpr DateFieldNames kPreviousDateFields = {"Year", "Month", "Day", "Hour", "Minute", "Second"};

std::string MailKey(int mail_no, std::string_view field) {
    return fmt::format("Mail.{}.{}", mail_no, field);
}
std::string MailDatePrefix(int mail_no) {
    return fmt::format("Mail.{}.date.", mail_no);
}

// ---- dates as six ints ------------------------------------------------------------------------------

// Dates are stored in UTC so that what is written reads back as the same instant whatever the
// device's zone, and a change of zone or of daylight saving cannot move it.
std::array<int, 6> UtcFields(system_clock::time_point t) {
    const auto                        seconds = std::chrono::floor<std::chrono::seconds>(t);
    const auto                        day = std::chrono::floor<std::chrono::days>(seconds);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss       clock{seconds - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

// The instant of six stored ints; none when they do not make a real date and time of day.
std::optional<system_clock::time_point> FromUtcFields(const std::array<int, 6>& f) {
    const std::chrono::year_month_day date{std::chrono::year(f[0]),
                                           std::chrono::month(static_cast<unsigned>(f[1])),
                                           std::chrono::day(static_cast<unsigned>(f[2]))};
    if (f[1] < 1 || f[2] < 1 || !date.ok()) return std::nullopt;
    if (f[3] < 0 || f[3] > 23 || f[4] < 0 || f[4] > 59 || f[5] < 0 || f[5] > 59) return std::nullopt;
    return std::chrono::sys_days{date} + std::chrono::hours(f[3]) + std::chrono::minutes(f[4]) +
           std::chrono::seconds(f[5]);
}

void WriteDate(std::string_view prefix, const DateFieldNames& names, system_clock::time_point t) {
    const std::array<int, 6> fields = UtcFields(t);
    for (std::size_t i = 0; i < names.size(); ++i)
        ObscuredPrefs::SetInt(fmt::format("{}{}", prefix, names[i]), fields[i]);
}

std::optional<system_clock::time_point> ReadDate(std::string_view prefix, const DateFieldNames& names) {
    std::array<int, 6> fields{};
    for (std::size_t i = 0; i < names.size(); ++i)
        fields[i] = ObscuredPrefs::GetInt(fmt::format("{}{}", prefix, names[i]));
    return FromUtcFields(fields);
}

// ---- the mail list ----------------------------------------------------------------------------------

bool Listed(std::string_view list, int mail_no) {
    const std::string number = std::to_string(mail_no);
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (list.substr(start, comma - start) == number) return true;
        start = comma + 1;
    }
    return false;
}

// ---- the clamped counters of the lives timer ----------------------------------------------------------

struct Counter {
    std::string_view key;
    std::string_view name;  // in the correction line
    int              upper;
};
constexpr Counter kLifes = {"LifeTimer.Lifes", "life", 5};
constexpr Counter kMinutes = {"LifeTimer.Minutes", "minutes", 29};
constexpr Counter kSeconds = {"LifeTimer.Seconds", "seconds", 59};

// The value within the counter's bounds; a value outside is logged with its correction.
int Corrected(const Counter& counter, int value) {
    const int bound = value < 0 ? 0 : value > counter.upper ? counter.upper : value;
    if (bound != value)
        fe::Log::Write(fmt::format("LifeTimer 資料內容錯誤 => {0} : {1} 已被修正為 {0} : {2}", counter.name,
                                   value, bound));
    return bound;
}

void WriteCounter(const Counter& counter, int value) {
    ObscuredPrefs::SetInt(counter.key, Corrected(counter, value));
}

// A stored value outside the bounds is corrected, logged once and written back.
int ReadCounter(const Counter& counter) {
    const int stored = ObscuredPrefs::GetInt(counter.key);
    const int value = Corrected(counter, stored);
    if (value != stored) ObscuredPrefs::SetInt(counter.key, value);
    return value;
}

}  // namespace

// ---- gift mail --------------------------------------------------------------------------------------

bool DataStorageManager::GetHaveAnyMail() {
    return ObscuredPrefs::HasKey(kMailList);
}

std::string DataStorageManager::GetMailList() {
    return ObscuredPrefs::GetString(kMailList);
}

Mail DataStorageManager::GetMail(int mail_no) {
    Mail mail;
    mail.dateTime = ReadDate(MailDatePrefix(mail_no), kMailDateFields).value_or(system_clock::time_point{});
    mail.title = ObscuredPrefs::GetString(MailKey(mail_no, "title"));
    mail.content = ObscuredPrefs::GetString(MailKey(mail_no, "content"));
    mail.item_no = ObscuredPrefs::GetInt(MailKey(mail_no, "item_no"));
    mail.item_quantity = ObscuredPrefs::GetInt(MailKey(mail_no, "quantity"));
    mail.has_checked = IsStoredTrue(ObscuredPrefs::GetInt(MailKey(mail_no, "has_checked")));
    mail.has_taken = IsStoredTrue(ObscuredPrefs::GetInt(MailKey(mail_no, "has_taken")));
    mail.server_item_no = ObscuredPrefs::GetInt(MailKey(mail_no, "server_item_no"));
    return mail;
}

// Data-version updates may bring a mail again. It stays one entry, and an opened mail or a taken gift
// stays so: resetting the flags would offer the same gift twice.
void DataStorageManager::CreateMail(int mail_no, std::string_view title, std::string_view content,
                                    int item_no, int quantity, int server_item_no,
                                    system_clock::time_point dateTime) {
    const bool known = GetHaveAnyMail() && Listed(GetMailList(), mail_no);
    if (!known) {
        const std::string list =
            GetHaveAnyMail() ? fmt::format("{},{}", GetMailList(), mail_no) : std::to_string(mail_no);
        ObscuredPrefs::SetString(kMailList, list);
    }
    ObscuredPrefs::SetString(MailKey(mail_no, "title"), title);
    ObscuredPrefs::SetString(MailKey(mail_no, "content"), content);
    ObscuredPrefs::SetInt(MailKey(mail_no, "item_no"), item_no);
    ObscuredPrefs::SetInt(MailKey(mail_no, "quantity"), quantity);
    if (!known) {
        ObscuredPrefs::SetInt(MailKey(mail_no, "has_checked"), StoredBool(false));
        ObscuredPrefs::SetInt(MailKey(mail_no, "has_taken"), StoredBool(false));
    }
    ObscuredPrefs::SetInt(MailKey(mail_no, "server_item_no"), server_item_no);
    WriteDate(MailDatePrefix(mail_no), kMailDateFields, dateTime);
}

void DataStorageManager::SetMailChecked(int mail_no) {
    ObscuredPrefs::SetInt(MailKey(mail_no, "has_checked"), StoredBool(true));
}
void DataStorageManager::SetMailTaken(int mail_no) {
    ObscuredPrefs::SetInt(MailKey(mail_no, "has_taken"), StoredBool(true));
}

// ---- the lives timer ----------------------------------------------------------------------------------

// The instant that was stored, unchanged. A stored date that is not one (some of its parts missing or
// out of range) would make the timer count from an arbitrary moment, so it is replaced by now, which
// counts no time as passed.
system_clock::time_point DataStorageManager::GetLocalPreviousDate() {
    const std::string yearKey = fmt::format("{}{}", kPreviousDatePrefix, kPreviousDateFields[0]);
    if (!ObscuredPrefs::HasKey(yearKey)) SetLocalPreviousDate(system_clock::now());
    if (const auto stored = ReadDate(kPreviousDatePrefix, kPreviousDateFields)) return *stored;
    fe::Log::Write("(ERROR) LifeTimer.LocalPreviousDate 資料內容錯誤 => 已被修正為現在時間");
    const auto now = std::chrono::floor<std::chrono::seconds>(system_clock::now());
    SetLocalPreviousDate(now);
    return now;
}

void DataStorageManager::SetLocalPreviousDate(system_clock::time_point dateTime) {
    WriteDate(kPreviousDatePrefix, kPreviousDateFields, dateTime);
}

int DataStorageManager::GetLifeTimerLifes() {
    return ReadCounter(kLifes);
}
int DataStorageManager::GetLifeTimerMinutes() {
    return ReadCounter(kMinutes);
}
int DataStorageManager::GetLifeTimerSeconds() {
    return ReadCounter(kSeconds);
}
void DataStorageManager::SetLifeTimerLifes(int lifes) {
    WriteCounter(kLifes, lifes);
}
void DataStorageManager::SetLifeTimerMinutes(int minutes) {
    WriteCounter(kMinutes, minutes);
}
void DataStorageManager::SetLifeTimerSeconds(int seconds) {
    WriteCounter(kSeconds, seconds);
}

}  // namespace game
