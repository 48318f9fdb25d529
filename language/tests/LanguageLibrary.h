#pragma once
// Test access to the built ViradurDNK.so: loaded by absolute path from the machine root, never linked,
// and the committed fixtures in tests/data.
#include "TextTableFormat.h"
#include "platform/SysString.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>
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
        handle_ = dlopen(languageLibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_) getWRes_ = reinterpret_cast<GetWResFunction>(dlsym(handle_, "GetWRes"));
    }
    ~LanguageLibrary() { unload(); }
    LanguageLibrary(const LanguageLibrary&) = delete;
    LanguageLibrary& operator=(const LanguageLibrary&) = delete;

    bool loaded() const { return getWRes_ != nullptr; }
    GetWResFunction getWRes() const { return getWRes_; }

    void unload() {
        if (handle_) dlclose(handle_);
        handle_ = nullptr;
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
    void* handle_ = nullptr;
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
