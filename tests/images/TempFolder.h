#pragma once
// A fresh folder for one test, mapped as a drive letter so the code under test sees it
// through Windows-style paths; removed and unmapped again afterwards.

#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
  public:
    explicit TempFolder(char driveLetter = 'd'); // "D:/" names the folder
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& hostPath() const { return folder_; }
    std::filesystem::path hostPath(const std::string& name) const { return folder_ / name; }
    // Writes a file in the folder and returns its host path.
    std::filesystem::path write(const std::string& name, const std::vector<unsigned char>& bytes) const;

  private:
    std::filesystem::path folder_;
};

std::vector<unsigned char> readFile(const std::filesystem::path& hostPath); // empty when missing
