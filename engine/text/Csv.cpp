#include "engine/text/Csv.h"

namespace engine {

namespace {

class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
    }

    std::vector<CsvRecord> ReadAll() {
        std::vector<CsvRecord> records;
        while (pos_ < text_.size()) {
            if (AtLineEnd()) {  // a blank line
                SkipLineEnd();
                continue;
            }
            records.push_back(ReadRecord());
        }
        return records;
    }

  private:
    bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

    void SkipLineEnd() {
        if (text_[pos_] == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
    }

    void SkipRestOfLine() {
        while (pos_ < text_.size() && !AtLineEnd()) ++pos_;
        if (pos_ < text_.size()) SkipLineEnd();
    }

    CsvRecord ReadRecord() {
        CsvRecord record;
        record.line = line_;
        const std::size_t recordStart = pos_;
        while (true) {
            std::string field;
            if (pos_ < text_.size() && text_[pos_] == '"') {
                if (!ReadQuoted(field)) {
                    // Never closed: most likely a stray quote. Give up on this line only.
                    pos_ = recordStart;
                    line_ = record.line;
                    SkipRestOfLine();
                    return Malformed(std::move(record), "a quoted field is never closed");
                }
                if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
                    SkipRestOfLine();
                    return Malformed(std::move(record), "text after a closing quote");
                }
            } else {
                while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
                    if (text_[pos_] == '"') {
                        SkipRestOfLine();
                        return Malformed(std::move(record), "a quote inside an unquoted field");
                    }
                    field += text_[pos_++];
                }
            }
            record.fields.push_back(std::move(field));
            if (pos_ >= text_.size()) return record;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            SkipLineEnd();
            return record;
        }
    }

    // At an opening quote; reads up to the closing one. False when the text ends first.
    bool ReadQuoted(std::string& field) {
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    field += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return true;
            }
            if (c == '\n') ++line_;
            // A line break inside a field reads as "\n" whichever way the file was saved.
            if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
                ++pos_;
                continue;
            }
            field += c;
            ++pos_;
        }
        return false;
    }

    static CsvRecord Malformed(CsvRecord record, std::string why) {
        record.malformed = true;
        record.error = std::move(why);
        return record;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

std::vector<CsvRecord> Csv::Parse(std::string_view text) { return Reader(text).ReadAll(); }

}  // namespace engine
