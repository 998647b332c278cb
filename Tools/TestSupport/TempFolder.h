#pragma once
// A fresh folder under the system's temporary folder for one test (or one suite),
// removed with everything in it when the object goes. Paths are built with `/`.

#include <string>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // A path inside the folder.
    std::string operator/(const std::string& name) const { return path + name; }
    // The folder, ending with a separator.
    const std::string& folder() const { return path; }

    // A whole file's bytes; "" when it cannot be read.
    static std::string read(const std::string& file);
    // Writes (replaces) a whole file, making the folders above it; false when it cannot.
    static bool write(const std::string& file, const std::string& bytes);

private:
    std::string path; // ending with a separator; "" when it could not be made
};
