// fuzz_csv: the table reader on any bytes. A table that reads must read back the same when its records
// are written out again with every field quoted, and its rows must start on lines in order. A quoted
// field can end up holding "\r\n" (a lone carriage return just before a line break), which no text
// writes back since a quoted "\r\n" reads as "\n"; such tables skip the round trip.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Csv.h"

namespace {

std::string Quoted(const std::string& field) {
    std::string out = "\"";
    for (const char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

bool HoldsCrLf(const fe::CsvResult& table) {
    for (const fe::CsvRow& row : table.rows)
        for (const std::string& field : row.fields)
            if (field.find("\r\n") != std::string::npos) return true;
    return false;
}

std::string Written(const fe::CsvResult& table) {
    std::string out;
    for (const fe::CsvRow& row : table.rows) {
        for (std::size_t i = 0; i < row.fields.size(); ++i) out += (i ? "," : "") + Quoted(row.fields[i]);
        out += '\n';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    const fe::CsvResult table = fe::ReadCsv(fuzz::AsText(data, size));
    if (!table.ok()) {
        fuzz::Expect(table.rows.empty(), "a refused table kept rows");
        fuzz::Expect(table.error->line >= 1, "a fault without a line");
        return 0;
    }
    int line = 0;
    for (const fe::CsvRow& row : table.rows) {
        fuzz::Expect(row.line > line, "rows out of line order");
        fuzz::Expect(!row.fields.empty(), "a record without a field");
        line = row.line;
    }
    if (HoldsCrLf(table)) return 0;
    const fe::CsvResult again = fe::ReadCsv(Written(table));
    fuzz::Expect(again.ok(), "a table written out again is refused");
    fuzz::Expect(again.rows.size() == table.rows.size(), "a table written out again has other records");
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        fuzz::Expect(again.rows[r].fields == table.rows[r].fields,
                     "a record written out again reads otherwise");
    return 0;
}
