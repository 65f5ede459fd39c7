// Reads or writes one whole text file in the app's writable folder.
#pragma once

#include <string>

class FileContentUtils {
public:
    // The file's content, or an empty text when it cannot be read.
    static std::string getFileByName(const std::string& name);
    // Replaces the file's content; logs and gives up when it cannot be written.
    static void saveFile(const char* content, const std::string& name);
};
