// The table reader: what well-formed texts read as, and which line a malformed one is refused at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Csv.h"

namespace fe {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Feeds a table of texts to the reader and compares rows, starting lines and errors. Good cases
// must give exactly their rows, and bad ones an error with its line and no rows at all. A new rule
// of the format needs only a new entry in one of the two tables.
struct GoodCase {
    const char*      what;
    std::string      text;
    Rows             rows;
    std::vector<int> lines;  // the line each row starts on
};

const GoodCase kGood[] = {
    {"empty text", "", {}, {}},
    {"plain rows", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"no final line break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"carriage returns end lines", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
    {"carriage return at the very end", "a,b\r", {{"a", "b"}}, {1}},
    {"byte order mark", "\xEF\xBB\xBFkey,jp\n1,一\n", {{"key", "jp"}, {"1", "一"}}, {1, 2}},
    {"empty fields", ",a,,\n", {{"", "a", "", ""}}, {1}},
    {"empty line", "a\n\nb\n", {{"a"}, {""}, {"b"}}, {1, 2, 3}},
    {"shorter rows", "a,b,c\n1\n", {{"a", "b", "c"}, {"1"}}, {1, 2}},
    {"quoted comma", "1,\"x, y\"\n", {{"1", "x, y"}}, {1}},
    {"doubled quote", "1,\"say \"\"hi\"\"\"\n", {{"1", "say \"hi\""}}, {1}},
    {"only a doubled quote", "\"\"\"\"\n", {{"\""}}, {1}},
    {"empty quoted field", "\"\",x\n", {{"", "x"}}, {1}},
    {"line break inside quotes", "1,\"a\nb\"\n2,c\n", {{"1", "a\nb"}, {"2", "c"}}, {1, 3}},
    {"CR LF inside quotes is one line break", "1,\"a\r\nb\"\r\n2,c\r\n", {{"1", "a\nb"}, {"2", "c"}}, {1, 3}},
    {"quoted last field at the end", "1,\"z\"", {{"1", "z"}}, {1}},
    {"carriage return inside a field stays", "a\rb,c\n", {{"a\rb", "c"}}, {1}},
    {"multi-byte texts", "키,값\n한국,中文\n", {{"키", "값"}, {"한국", "中文"}}, {1, 2}},
};

TEST(CsvReader, WellFormedTextsReadAsTheirRows) {
    for (const GoodCase& c : kGood) {
        SCOPED_TRACE(c.what);
        const CsvResult result = ReadCsv(c.text);
        // The error is read only when this fails, as the streamed message is not evaluated
        // otherwise. A failure leaves the whole test, so later cases are not run.
        ASSERT_TRUE(result.ok()) << result.error->message << " at line " << result.error->line;
        Rows             rows;
        std::vector<int> lines;
        // Fields and lines are split into plain vectors, so each can be compared in one go.
        for (const CsvRow& row : result.rows) {
            rows.push_back(row.fields);
            lines.push_back(row.line);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(lines, c.lines);
    }
}

struct BadCase {
    const char* what;
    std::string text;
    int         line;
    const char* message;
};

const BadCase kBad[] = {
    {"quote never closed", "a,b\n1,\"open\n2,x\n3,y\n", 2, "a quoted field is never closed"},
    {"quote never closed at the end", "a,\"", 1, "a quoted field is never closed"},
    {"text after a closing quote", "a,b\n1,\"x\"y\n", 2, "text after the closing quote of a field"},
    {"space after a closing quote", "a\n\"x\" ,y\n", 2, "text after the closing quote of a field"},
    {"quote inside a plain field", "a,b\n1,say \"x\"\n", 2,
     "a quote inside a field that does not start with one"},
    {"fault after a quoted line break", "1,\"a\nb\"\n2,c\"\n", 3,
     "a quote inside a field that does not start with one"},
    {"broken UTF-8", "a\nb,\xE3\x81\n", 2, "bytes that are not UTF-8"},
    {"overlong UTF-8", "a,\xC0\xAF\n", 1, "bytes that are not UTF-8"},
    {"UTF-8 surrogate", "a\n\n\xED\xA0\x80\n", 3, "bytes that are not UTF-8"},
};

TEST(CsvReader, MalformedTextsAreRefusedWholeAtTheLineOfTheFault) {
    for (const BadCase& c : kBad) {
        SCOPED_TRACE(c.what);
        const CsvResult result = ReadCsv(c.text);
        // Must stop the test on failure, since the next lines read through the error.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->line, c.line);
        EXPECT_EQ(result.error->message, c.message);
        // Rows read before the fault are dropped too, as with the sound first line of several
        // cases.
        EXPECT_TRUE(result.rows.empty());
    }
}

}  // namespace
}  // namespace fe
