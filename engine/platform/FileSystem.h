// FileSystem: where assets are read from and saved data is written to.
//
// Asset paths are relative to the asset root ("bg/bg1.jpg"); a path that is
// absolute or would leave the root (through "..") is refused. Paths named
// inside asset files resolve relative to that file, with the same rule.
//
// A language folder ("zh") may stand in front of the root: an asset found
// under <root>/<folder>/ (a picture with words in that language) is used in
// place of the one at the root.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

class FileSystem {
public:
    static FileSystem& instance();

    // --- asset root ----------------------------------------------------------
    void setAssetRoot(std::string directory);
    const std::string& assetRoot() const { return assetRoot_; }
    // Full path of an existing asset, or nullopt when it is missing or the
    // path leaves the root. `relativeTo` is the asset path of the file that
    // names `path` ("spine/boss.json" makes "boss.png" mean "spine/boss.png").
    std::optional<std::string> resolveAsset(std::string_view path,
                                            std::string_view relativeTo = {}) const;
    // The normalised asset path (no "." or ".." parts), or nullopt when it leaves the root.
    static std::optional<std::string> normaliseAssetPath(std::string_view path,
                                                         std::string_view relativeTo = {});
    // The folder of the chosen language's assets, "" for none.
    void setLanguageFolder(std::string folder) { languageFolder_ = std::move(folder); }
    const std::string& languageFolder() const { return languageFolder_; }
    // Reads a whole asset. On failure returns false and says why in `error`.
    bool readAsset(std::string_view path, std::string& bytes, std::string* error = nullptr) const;

    // --- writable data folder ----------------------------------------------
    // Created on demand. Ends without a slash. Unless set, it is
    // $XDG_DATA_HOME/<application name>, else ~/.local/share/<application name>.
    void setWritableDir(std::string directory);
    const std::string& writableDir() const;
    // The folder name the default data folder uses (set before first use).
    void setApplicationName(std::string name) { applicationName_ = std::move(name); }

private:
    std::optional<std::string> resolveUnder(const std::string& root, const std::string& normalised) const;
    // Why an asset the root does not resolve cannot be used: "not found", or
    // what stands in its place (a folder, a FIFO, a link out of the root...).
    std::string whyNotUsable(const std::string& normalised) const;

    std::string assetRoot_;
    std::string languageFolder_;
    mutable std::string writableDir_;
    std::string applicationName_ = "app";
};

// Reads a whole file by full path (any file, not only assets). False with a reason on failure.
bool readWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);

}  // namespace eng
