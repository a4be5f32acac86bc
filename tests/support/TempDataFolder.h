#pragma once

#include <string>
#include <string_view>

// A fresh, empty data folder for one test: the save file, the preferences and the logs go there
// while it lives, and it is removed with everything in it when the test ends.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path; }
    // The path of a file inside the folder.
    std::string File(std::string_view name) const;

private:
    std::string path;
};
