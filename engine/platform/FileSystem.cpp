/*
 * Finds and reads assets beneath a root folder, and picks and creates the folder for saved data.
 * An asset path is first cleaned as text by normaliseAssetPath(), then joined to the root and
 * judged again by its canonical location, because links do not show in the text. readAsset() runs
 * both steps and hands the full path to readWholeFile(). The asset root and language folder are
 * read anew on each lookup, so a change takes effect at once.
 */
#include "engine/platform/FileSystem.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace eng {
namespace {

// A lone "/" is kept, since stripping it would turn the filesystem root into an empty path.
std::string withoutTrailingSlashes(std::string directory) {
    while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    return directory;
}

std::string homeDirectory() {
    // An empty HOME counts as unset; the user database is asked next, and the current folder is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>. A relative
// XDG_DATA_HOME is ignored, as the XDG rules ask.
std::string defaultWritableDir(const std::string& applicationName) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return withoutTrailingSlashes(xdg) + "/" + applicationName;
    return homeDirectory() + "/.local/share/" + applicationName;
}

// realpath() needs the file to exist, so an empty result also stands for a missing file or a
// broken link.
std::string canonicalPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (!::realpath(path.c_str(), buffer)) return {};
    return buffer;
}

// Both paths must be canonical. The slash test keeps "/data/assets2/a.png" out of "/data/assets",
// which a bare prefix test would let in. The directory itself does not count as inside.
bool isInside(const std::string& path, const std::string& directory) {
    if (directory == "/") return true;
    return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
           path[directory.size()] == '/';
}

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

FileSystem& FileSystem::instance() {
    static FileSystem fileSystem;
    return fileSystem;
}

void FileSystem::setAssetRoot(std::string directory) {
    assetRoot_ = withoutTrailingSlashes(std::move(directory));
}

std::optional<std::string> FileSystem::normaliseAssetPath(std::string_view path,
                                                          std::string_view relativeTo) {
    // An absolute path has to be refused before joining: after "spine/" its leading slash would
    // just be an empty part, skipped below.
    if (path.empty() || path.front() == '/') return std::nullopt;
    // Backslashes and NULs never appear in our asset names; refusing them keeps
    // a Windows-style "..\\" or a truncated C string from slipping through.
    auto hostile = [](std::string_view text) {
        return text.find('\\') != std::string_view::npos || text.find('\0') != std::string_view::npos;
    };
    if (hostile(path)) return std::nullopt;

    std::string joined;
    if (!relativeTo.empty()) {
        // The base passes the same checks as the path. This call gives no base of its own, so the
        // recursion ends after one level.
        std::optional<std::string> base = normaliseAssetPath(relativeTo);
        if (!base) return std::nullopt;
        std::size_t slash = base->rfind('/');
        if (slash != std::string::npos) joined = base->substr(0, slash + 1);
    }
    joined.append(path);

    // "../boss.png" named by "spine/a/x.json" joins to "spine/a/../boss.png"; ".." drops "a",
    // leaving "spine/boss.png". The parts are views into `joined`, which must stay unchanged until
    // they are put together again.
    std::vector<std::string_view> parts;
    std::string_view rest = joined;
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Climbing above the root is refused at once, even if later parts would lead back in.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // Paths such as "." or "a/.." name the root itself, not an asset.
    if (parts.empty()) return std::nullopt;

    std::string normalised;
    for (std::string_view part : parts) {
        if (!normalised.empty()) normalised.push_back('/');
        normalised.append(part);
    }
    return normalised;
}

std::optional<std::string> FileSystem::resolveAsset(std::string_view path,
                                                    std::string_view relativeTo) const {
    std::optional<std::string> normalised = normaliseAssetPath(path, relativeTo);
    if (!normalised) return std::nullopt;
    const std::string root = assetRoot_.empty() ? std::string(".") : assetRoot_;
    // The translated file goes through the same checks as the plain one; if it fails any of them,
    // the untranslated asset is used.
    if (!languageFolder_.empty())
        if (auto translated = resolveUnder(root, languageFolder_ + "/" + *normalised)) return translated;
    return resolveUnder(root, *normalised);
}

std::optional<std::string> FileSystem::resolveUnder(const std::string& root, const std::string& normalised) const {
    std::string full = root + "/" + normalised;

    // A symlink inside the root may point anywhere: judge where it really lands.
    std::string realRoot = canonicalPath(root);
    std::string realFile = canonicalPath(full);
    if (realRoot.empty() || realFile.empty() || !isInside(realFile, realRoot)) return std::nullopt;
    // Folders, FIFOs and devices also have canonical paths, so the file type needs its own test.
    struct stat info {};
    if (::stat(realFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return full;
}

std::string FileSystem::whyNotUsable(const std::string& normalised) const {
    const std::string root = assetRoot_.empty() ? std::string(".") : assetRoot_;
    const std::string full = root + "/" + normalised;
    struct stat link {};
    // lstat() looks at a final link itself, so a dangling link gets past here and realpath() below
    // can say what is wrong with it.
    if (::lstat(full.c_str(), &link) != 0) return "not found";
    const std::string realRoot = canonicalPath(root);
    char buffer[PATH_MAX];
    if (!::realpath(full.c_str(), buffer)) {
        if (errno == ELOOP) return "is a symbolic link that loops";
        if (errno == ENOENT) return "is a symbolic link to nothing";
        return std::string("cannot be followed (") + std::strerror(errno) + ")";
    }
    if (realRoot.empty() || !isInside(buffer, realRoot)) return "is a symbolic link out of the asset root";
    struct stat info {};
    if (::stat(buffer, &info) != 0) return "not found";
    // These texts end in a comma because readAsset() continues the sentence with " in " and the
    // root.
    if (S_ISDIR(info.st_mode)) return "is a folder, not a file,";
    if (S_ISFIFO(info.st_mode)) return "is a FIFO, not a file,";
    if (S_ISSOCK(info.st_mode)) return "is a socket, not a file,";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "is a device, not a file,";
    return "not found";
}

bool FileSystem::readAsset(std::string_view path, std::string& bytes, std::string* error) const {
    bytes.clear();
    // Checked apart from resolveAsset(), whose nullopt does not tell a refused path from a missing
    // file. It also guarantees that the second normalisation below has a value to dereference.
    if (!normaliseAssetPath(path)) {
        setError(error, "asset path \"" + std::string(path) + "\" is not a path inside the asset root");
        return false;
    }
    std::optional<std::string> full = resolveAsset(path);
    if (!full) {
        setError(error, "asset \"" + std::string(path) + "\" " + whyNotUsable(*normaliseAssetPath(path)) + " in " +
                            (assetRoot_.empty() ? std::string(".") : assetRoot_));
        return false;
    }
    return readWholeFile(*full, bytes, error);
}

void FileSystem::setWritableDir(std::string directory) {
    std::error_code ignored;
    // Made absolute now, so a later change of working directory does not move the saved data. If
    // no absolute path can be formed, the given name is kept.
    std::filesystem::path absolute = std::filesystem::absolute(directory, ignored);
    writableDir_ = withoutTrailingSlashes(absolute.empty() ? directory : absolute.string());
}

const std::string& FileSystem::writableDir() const {
    // The default is worked out once and stored; changing the application name after that has no
    // effect on it.
    if (writableDir_.empty()) writableDir_ = defaultWritableDir(applicationName_);
    std::error_code error;
    // Tried on every call, so a folder deleted during the run is made again. On failure the path
    // is still returned, so a caller cannot take it as proof that the folder exists.
    std::filesystem::create_directories(writableDir_, error);
    // Said once per folder: callers ask for the folder often.
    static std::string lastReported;
    if (error && lastReported != writableDir_) {
        ENG_LOG_ERROR("cannot create the data folder %s: %s", writableDir_.c_str(), error.message().c_str());
        lastReported = writableDir_;
    }
    return writableDir_;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::string* error) {
    bytes.clear();
    // Opened without blocking: a FIFO or a device would otherwise wait for a
    // writer forever before fstat could refuse it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        setError(error, "cannot open " + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the answer is about the very file that
    // will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, "cannot read " + path + ": " +
                            (S_ISDIR(info.st_mode) ? "it is a folder" : "not a regular file"));
        return false;
    }
    // The size only saves reallocations; the loop reads until end of file, so a file that grows or
    // shrinks meanwhile does no harm to the count.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // A signal interrupted the read before any data arrived; try again.
            if (errno == EINTR) continue;
            // The reason is taken before close(), which may overwrite errno. Clearing `bytes`
            // afterwards keeps a partial file from reaching the caller.
            setError(error, "cannot read " + path + ": " + std::strerror(errno));
            ::close(fd);
            bytes.clear();
            return false;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return true;
}

}  // namespace eng
