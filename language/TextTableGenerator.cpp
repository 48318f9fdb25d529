// Build-time tool: turns the readable text table into the sorted constant array of TextCatalogue.h.
//   TextTableGenerator <table.tsv> <output.cpp>
// Fails (exit code 1, message on stderr) on a malformed row, a duplicate id or an over-long text.
#include "TextTableFormat.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr size_t kMaxTextLength = 4095;

// A u"" literal of the text: printable ASCII as it stands, everything else escaped.
std::string literal(const std::u16string& text) {
    std::string out = "u\"";
    char buffer[16];
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += char(c);
        } else if (c == u'\r') {
            out += "\\r";
        } else if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const uint32_t code = 0x10000 + ((uint32_t(c) - 0xD800) << 10) + (uint32_t(text[i + 1]) - 0xDC00);
            std::snprintf(buffer, sizeof buffer, "\\U%08X", unsigned(code));
            out += buffer;
            ++i;
        } else {
            std::snprintf(buffer, sizeof buffer, "\\u%04X", unsigned(c));
            out += buffer;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: TextTableGenerator <table.tsv> <output.cpp>\n";
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::string error;
    auto rows = texttable::readTable(in, error);
    if (!rows) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::stable_sort(rows->begin(), rows->end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (size_t i = 0; i < rows->size(); ++i) {
        const auto& row = (*rows)[i];
        if (i > 0 && (*rows)[i - 1].id == row.id) {
            std::cerr << argv[1] << ": id " << row.id << " occurs twice\n";
            return 1;
        }
        if (row.text.size() > kMaxTextLength) {
            std::cerr << argv[1] << ": the text of id " << row.id << " is longer than " << kMaxTextLength
                      << " characters\n";
            return 1;
        }
    }
    std::ostringstream code;
    code << "// Generated from the text table by TextTableGenerator; do not edit.\n"
            "#include \"TextCatalogue.h\"\n\n"
            "namespace textcatalogue {\n\n"
            "const Entry kEntries[] = {\n";
    for (const auto& row : *rows)
        code << "    {" << row.id << ", " << row.text.size() << ", " << literal(row.text) << "},\n";
    code << "};\n\nconst std::size_t kEntryCount = " << rows->size() << ";\n\n} // namespace textcatalogue\n";
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << code.str();
    if (!out.flush()) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
