/*
 * Reads and writes whole text files under the engine's writable folder. Reading measures the file,
 * copies it through a temporary heap buffer and hands back a string; a failure to open or allocate
 * gives the same empty string as an empty file, so callers cannot tell them apart. Saving goes
 * through a sibling temporary file that replaces the target once its content has been flushed.
 */
#include "game/app/FileContentUtils.h"

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"

namespace {

std::string fullPath(const std::string& name) {
    return eng::FileSystem::instance().writableDir() + "/" + name;
}

}  // namespace

std::string FileContentUtils::getFileByName(const std::string& name) {
    std::string path = fullPath(name);
    ENG_LOG_DEBUG("path = %s", path.c_str());
    // Only a regular file: opening a FIFO left there would wait forever.
    struct stat info {};
    std::FILE* file = ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? std::fopen(path.c_str(), "rb") : nullptr;
    if (!file) {
        ENG_LOG_DEBUG("open file error.");
        return {};
    }
    std::fseek(file, 0, SEEK_END);
    long length = std::ftell(file);
    std::rewind(file);
    // A size that cannot be told counts as 0, which makes the result an empty text.
    if (length < 0) length = 0;
    ENG_LOG_DEBUG("count the file content len = %d", int(length));
    // One byte more than the file, because the debug log below prints the buffer as a terminated
    // string.
    char* buffer = static_cast<char*>(std::malloc(size_t(length) + 1));
    if (!buffer) {
        ENG_LOG_DEBUG("malloc space is not enough.");
        std::fclose(file);
        return {};
    }
    size_t read = std::fread(buffer, 1, size_t(length), file);
    buffer[read] = '\0';
    ENG_LOG_DEBUG("has read Length = %d", int(read));
    ENG_LOG_DEBUG("has read content = %s", buffer);
    std::fclose(file);
    // Built from the count actually read, so zero bytes inside the file survive and a short read
    // adds no padding.
    std::string content(buffer, read);
    std::free(buffer);
    return content;
}

void FileContentUtils::saveFile(const char* content, const std::string& name) {
    std::string path = fullPath(name);
    ENG_LOG_DEBUG("wanna save file path = %s", path.c_str());
    // Written beside the file and renamed over it, so a crash mid-write
    // leaves either the old content or the new, never half of it.
    std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        ENG_LOG_DEBUG("save file error.");
        return;
    }
    // A null content is saved as an empty file.
    const char* text = content ? content : "";
    bool written = std::fputs(text, file) >= 0;
    // The stdio buffer must be emptied before fsync, which sees just what has reached the system.
    // Each call stands left of `&& written`, so it still runs, and the file is still closed, after
    // an earlier step failed.
    written = (std::fflush(file) == 0) && written;
    written = (fsync(fileno(file)) == 0) && written;
    written = (std::fclose(file) == 0) && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        ENG_LOG_DEBUG("save file error.");
    }
}
