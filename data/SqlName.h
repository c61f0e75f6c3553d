#pragma once

#include <string>
#include <string_view>

namespace data {

// A table or column name as an SQL identifier, whatever characters it holds.
inline std::string sqlName(std::string_view name) {
    std::string text = "\"";
    for (char c : name) {
        text += c;
        if (c == '"')
            text += c;
    }
    return text + "\"";
}

} // namespace data
