#pragma once
// Files for the Windows-only tests: where the test program lies, and a scratch folder on the
// real file system, named as the plugin names paths (UTF-8, "C:\...").

#include <filesystem>
#include <string>

std::filesystem::path besideThisProgram(const std::string& name); // a file in the test program's folder

class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& namePrefix); // made now in the temporary folder
    ~ScratchFolder();                                      // removed with everything in it
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string windowsPath() const { return path_.u8string(); } // "C:\users\...\Temp\prefix123"
    std::filesystem::path write(const std::string& utf8Name, const std::string& bytes) const;

  private:
    std::filesystem::path path_;
};
