#pragma once
// Loads a shared library by absolute path, in place of LoadLibrary/GetProcAddress/FreeLibrary.
// Refuses relative paths, and files or folders on the path that anyone may write (checked for the path as
// given and for the file it resolves to). A world-writable folder with the sticky bit (such as /tmp) is
// accepted when the entry below it belongs to root or to the current user, since nobody else can replace
// that entry. A file that is no 64-bit x86 shared library, or whose program headers, segments, section
// headers or sections do not lie within the file (a truncated library), is refused before the loader maps
// it. Loads with RTLD_NOW | RTLD_LOCAL; path() is the resolved path.
#include <QString>

#include <memory>

namespace platform {

class DynamicLibrary {
public:
    // Null with *error set when the path is refused or the library does not load.
    static std::unique_ptr<DynamicLibrary> load(const QString& absolutePath, QString* error = nullptr);
    ~DynamicLibrary(); // unloads

    void* symbol(const char* name) const;
    template <typename Fn> Fn function(const char* name) const { return reinterpret_cast<Fn>(symbol(name)); }
    const QString& path() const { return FPath; }
    void unload();

    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

private:
    DynamicLibrary(QString path, void* handle);
    QString FPath;
    void* FHandle = nullptr;
};

} // namespace platform
