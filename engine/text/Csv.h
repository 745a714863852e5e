#pragma once
// A CSV reader after RFC 4180: fields separated by ",", records by CRLF or LF, a field in double
// quotes may hold commas, line breaks and doubled quotes (""). A UTF-8 byte-order mark at the start
// is skipped. A record that breaks the rules (a quote inside an unquoted field, text after a closing
// quote, a quote never closed) is returned marked malformed, with the line it starts on, and reading
// goes on with the next line, so one bad line never hides the rest of a file.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CsvRecord {
    int line = 0;  // 1-based line on which the record starts
    std::vector<std::string> fields;
    bool malformed = false;
    std::string error;  // what was wrong, when malformed
};

class Csv {
  public:
    // Every record of the text, blank lines left out.
    static std::vector<CsvRecord> Parse(std::string_view text);
};

}  // namespace engine
