#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace macularium::cli {

// A streaming JSON writer, indented by two blanks. Reals are written with 17 significant digits,
// which the JSON libraries at hand do not offer (they print the shortest form).
class JsonWriter {
 public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void key(std::string_view name);
    void value(std::string_view text);  // UTF-8
    void value(const char* text) { value(std::string_view(text)); }
    void value(double number);
    void value(std::int64_t number);
    void value(int number) { value(static_cast<std::int64_t>(number)); }
    void value(unsigned number) { value(static_cast<std::int64_t>(number)); }

    template <typename T>
    void member(std::string_view name, const T& v) {
        key(name);
        value(v);
    }

    // The innermost array or object holds values already, written by another writer: the next
    // value follows a comma. For a long array written in pieces.
    void holdsValues() { levels_.back().empty = false; }

    // The text written since the last clearText(); clearing it leaves the structure open.
    const std::string& text() const { return out_; }
    void clearText() { out_.clear(); }

 private:
    void beforeValue();
    void newline();
    void close(char bracket);

    struct Level {
        bool empty = true;
    };
    std::string out_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace macularium::cli
