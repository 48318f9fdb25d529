#pragma once
// Test access to the built ViradurDNK.so: loaded by absolute path from the machine root, never linked,
// and the committed fixtures in tests/data.
#include "TextTableFormat.h"
#include "platform/DynamicLibrary.h"
#include "platform/SysString.h"

#include <QString>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using GetWResFunction = void (*)(int32_t, SysChar**);

inline std::string languageLibraryPath() {
    const char* root = std::getenv("FASTRION_MACHINE_ROOT");
    return std::string(root ? root : "") + "/common-files/Brakvik/dll/ViradurDNK.so";
}

inline std::string testDataPath(const std::string& name) {
    const char* data = std::getenv("FASTRION_TEST_DATA");
    return std::string(data ? data : "") + "/" + name;
}

class LanguageLibrary {
public:
    LanguageLibrary() {
        library_ = platform::DynamicLibrary::load(QString::fromStdString(languageLibraryPath()), &error_);
        if (library_) getWRes_ = library_->function<GetWResFunction>("GetWRes");
    }

    bool loaded() const { return getWRes_ != nullptr; }
    // Why the library did not load; empty when it did.
    std::string error() const { return error_.toStdString(); }
    GetWResFunction getWRes() const { return getWRes_; }

    void unload() {
        library_.reset();
        getWRes_ = nullptr;
    }

    // The answer for `id` fetched into a fresh variable and copied out; `isNull` tells the null answer.
    std::u16string text(int32_t id, bool* isNull = nullptr) const {
        SysChar* answer = nullptr;
        getWRes_(id, &answer);
        if (isNull) *isNull = answer == nullptr;
        std::u16string copy(answer ? answer : u"", SysStringLen(answer));
        SysFreeString(answer);
        return copy;
    }

private:
    std::unique_ptr<platform::DynamicLibrary> library_;
    QString error_;
    GetWResFunction getWRes_ = nullptr;
};

inline std::vector<texttable::Row> readFixtureRows(const std::string& name) {
    std::ifstream in(testDataPath(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << testDataPath(name);
    std::string error;
    auto rows = texttable::readTable(in, error);
    EXPECT_TRUE(rows.has_value()) << name << ": " << error;
    return rows ? *rows : std::vector<texttable::Row>{};
}
