#pragma once
// The readable text-table format shared by the table generator and the tests:
//
//   <id><TAB><text>          one row per text id; the text is UTF-8 and runs to the end of the line
//   # ...                    a comment line (an id never starts with '#'); blank lines are ignored
//
// Inside a text, \r, \n, \t and \\ stand for CR, LF, TAB and a backslash; any other backslash or a raw
// control character is an error, so a line break in a text is always written as \r\n.
// Header-only and free of Qt: the generator is a plain host tool.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace texttable {

struct Row {
    int32_t id = 0;
    std::u16string text;
};

// Decodes one escaped UTF-8 text into UTF-16. Returns nothing and sets `error` on malformed input.
inline std::optional<std::u16string> decodeText(const std::string& escaped, std::string& error) {
    std::u16string out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(escaped.data());
    const size_t size = escaped.size();
    for (size_t i = 0; i < size;) {
        unsigned char c = bytes[i];
        if (c == '\\') {
            if (i + 1 >= size) {
                error = "backslash at the end of the text";
                return std::nullopt;
            }
            switch (bytes[i + 1]) {
            case 'r':
                out += u'\r';
                break;
            case 'n':
                out += u'\n';
                break;
            case 't':
                out += u'\t';
                break;
            case '\\':
                out += u'\\';
                break;
            default:
                error = std::string("unknown escape \\") + char(bytes[i + 1]);
                return std::nullopt;
            }
            i += 2;
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            error = "raw control character in the text";
            return std::nullopt;
        }
        if (c < 0x80) {
            out += char16_t(c);
            ++i;
            continue;
        }
        const int extra = c >= 0xC2 && c <= 0xDF   ? 1
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xF0 && c <= 0xF4 ? 3
                                                   : -1;
        if (extra < 0 || i + size_t(extra) >= size) {
            error = "malformed UTF-8";
            return std::nullopt;
        }
        uint32_t code = c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) {
                error = "malformed UTF-8";
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        const uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            error = "malformed UTF-8";
            return std::nullopt;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            out += char16_t(0xD800 + (code >> 10));
            out += char16_t(0xDC00 + (code & 0x3FF));
        } else {
            out += char16_t(code);
        }
        i += size_t(extra) + 1;
    }
    return out;
}

// Reads all rows in file order. Returns nothing and sets `error` ("line N: ...") on the first bad line.
inline std::optional<std::vector<Row>> readTable(std::istream& in, std::string& error) {
    std::vector<Row> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        const std::string idText = line.substr(0, tab);
        size_t digits = idText[0] == '-' ? 1 : 0;
        bool valid = tab != std::string::npos && idText.size() > digits && idText.size() - digits <= 10;
        for (size_t k = digits; valid && k < idText.size(); ++k)
            valid = idText[k] >= '0' && idText[k] <= '9';
        const long long id = valid ? std::stoll(idText) : 0;
        if (!valid || id < INT32_MIN || id > INT32_MAX) {
            error = "line " + std::to_string(number) + ": expected <id><TAB><text>";
            return std::nullopt;
        }
        std::string textError;
        auto text = decodeText(line.substr(tab + 1), textError);
        if (!text) {
            error = "line " + std::to_string(number) + ": " + textError;
            return std::nullopt;
        }
        rows.push_back({int32_t(id), std::move(*text)});
    }
    return rows;
}

} // namespace texttable
