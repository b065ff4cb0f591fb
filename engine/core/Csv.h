// Csv: a reader for the comma-separated tables the game ships (RFC 4180, with a UTF-8 byte order mark
// and rows shorter than the rest allowed).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fe {

// One record, with the line of the text it starts on (1 is the first).
struct CsvRow {
    int                      line = 0;
    std::vector<std::string> fields;
};

struct CsvError {
    int         line = 0;  // where the fault is; for a quoted field left open, the line it opens on
    std::string message;
};

// Either the rows or the first fault, never a part of the rows: a table that reads at all reads whole.
struct CsvResult {
    std::vector<CsvRow>     rows;
    std::optional<CsvError> error;
    bool                    ok() const { return !error; }
};

// Records end at a line feed, optionally preceded by a carriage return, and fields at commas. A field
// that starts with a double quote runs to the matching closing quote and may hold commas and line
// breaks (read as "\n"); a doubled quote inside it is one quote. A final line break adds no record, an
// empty line is a record of one empty field. Faults: a quoted field that is never closed, anything
// but a comma or the line's end after a closing quote, a quote inside a field that does not start
// with one, and bytes that are not UTF-8.
CsvResult ReadCsv(std::string_view text);

}  // namespace fe
