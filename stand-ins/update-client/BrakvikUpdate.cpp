// Stand-in update client: appends its arguments as one line to the record file and exits 0.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    std::string path;
    if (const char* record = std::getenv("FASTRION_UPDATE_CLIENT_RECORD"); record && *record) {
        path = record;
    } else {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/BrakvikUpdate.record";
    }
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += '\t';
        line += argv[i];
    }
    line += '\n';
    if (std::FILE* file = std::fopen(path.c_str(), "a")) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fclose(file);
    }
    return 0;
}
