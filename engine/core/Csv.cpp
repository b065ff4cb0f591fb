// Csv: one pass over the text, a record at a time.
#include "engine/core/Csv.h"

namespace fe {
namespace {

// Splits a table into records of fields, or reports the first fault it meets. ReadCsv drops a
// leading byte order mark and checks the encoding of the whole text before Reader sees any of it.
// Reader's methods share one position and one line count; ReadRecord alternates between reading a
// field and asking AtRecordEnd whether the record is over. A false return means Fail has stored
// the fault, and Read then discards the rows gathered so far.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at s[i], or 0 when it is not a well-formed one (overlong forms,
// surrogates and values above U+10FFFF included).
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto          byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    std::size_t   n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        // After E0, a second byte below A0 would be an overlong form; after ED, one above 9F would
        // be a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else
        return 0;
    // Must come before the bytes that follow are read, as the text may end inside a sequence.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// The line of the first byte that is not UTF-8; 0 when all are.
int FirstBadUtf8Line(std::string_view s) {
    int line = 1;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = Utf8Length(s, i);
        if (n == 0) return line;
        if (s[i] == '\n') ++line;
        i += n;
    }
    return 0;
}

class Reader {
  public:
    explicit Reader(std::string_view text) : s_(text) {}

    CsvResult Read() {
        CsvResult result;
        while (i_ < s_.size()) {
            // The line is taken before the record is read, since a quoted field may move line_ on.
            CsvRow row{line_, {}};
            if (!ReadRecord(row.fields)) {
                result.rows.clear();
                result.error = error_;
                return result;
            }
            result.rows.push_back(std::move(row));
        }
        return result;
    }

  private:
    std::string_view s_;
    std::size_t      i_ = 0;
    int              line_ = 1;
    CsvError         error_;

    bool Fail(int line, std::string message) {
        error_ = {line, std::move(message)};
        return false;
    }

    // At a line break (LF or CR LF) or the end: consumes it and says the record is over.
    bool AtRecordEnd() {
        if (i_ >= s_.size()) return true;
        if (s_[i_] == '\n') {
            ++i_;
            ++line_;
            return true;
        }
        if (s_[i_] == '\r' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n') {
            i_ += 2;
            ++line_;
            return true;
        }
        // Reached when a quoted field is followed by a lone CR that ends the text; ReadPlain takes
        // such a CR itself.
        if (s_[i_] == '\r' && i_ + 1 == s_.size()) {
            ++i_;
            return true;
        }
        return false;
    }

    bool ReadRecord(std::vector<std::string>& fields) {
        // Reads a field before looking for the end, so a record has at least one: "a," at the end
        // of the text gives "a" and an empty field.
        for (;;) {
            std::string field;
            if (i_ < s_.size() && s_[i_] == '"') {
                if (!ReadQuoted(field)) return false;
            } else if (!ReadPlain(field)) {
                return false;
            }
            fields.push_back(std::move(field));
            if (AtRecordEnd()) return true;
            // Only a quoted field can fail here, because ReadPlain stops at a comma, a line break
            // or the end. The index is in range, as AtRecordEnd answers true at the end of the
            // text.
            if (s_[i_] != ',') return Fail(line_, "text after the closing quote of a field");
            ++i_;
        }
    }

    bool ReadPlain(std::string& field) {
        const std::size_t start = i_;
        while (i_ < s_.size() && s_[i_] != ',' && s_[i_] != '\n') {
            if (s_[i_] == '"') return Fail(line_, "a quote inside a field that does not start with one");
            ++i_;
        }
        std::size_t end = i_;
        // For "a\r\n" the loop stops at 2 and end drops to 1, so the field is "a". A CR elsewhere
        // in the field is kept.
        if (end > start && s_[end - 1] == '\r' && (end == s_.size() || s_[end] == '\n')) --end;
        field.assign(s_.substr(start, end - start));
        if (i_ < s_.size() && s_[i_] == '\n' && end < i_) --i_;  // leave the CR LF to AtRecordEnd
        return true;
    }

    bool ReadQuoted(std::string& field) {
        // Line breaks inside the field advance line_, so the opening line is kept for the error.
        const int opened = line_;
        ++i_;
        for (;;) {
            if (i_ >= s_.size()) return Fail(opened, "a quoted field is never closed");
            const char c = s_[i_];
            if (c == '"') {
                // Tested before the quote is taken as closing: "a""b" reads as a"b.
                if (i_ + 1 < s_.size() && s_[i_ + 1] == '"') {
                    field += '"';
                    i_ += 2;
                    continue;
                }
                ++i_;
                return true;
            }
            if (c == '\r' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n') {
                // Only the CR is skipped; the next turn adds the LF and counts the line.
                ++i_;  // a CR LF inside a field is one line break
                continue;
            }
            if (c == '\n') ++line_;
            field += c;
            ++i_;
        }
    }
};

}  // namespace

CsvResult ReadCsv(std::string_view text) {
    // Left in place, the mark would join the first field, and a quote after it would no longer
    // start that field.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    // Reader copies bytes unchecked, so this runs first; an encoding fault is therefore reported
    // even when an earlier line has a quoting fault.
    if (const int bad = FirstBadUtf8Line(text); bad > 0) {
        CsvResult result;
        result.error = CsvError{bad, "bytes that are not UTF-8"};
        return result;
    }
    return Reader(text).Read();
}

}  // namespace fe
