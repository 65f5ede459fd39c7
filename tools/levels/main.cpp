// flagrun-levels: compiles level sources into TMX maps, with optional previews.
//   flagrun-levels --out DIR [--preview DIR --rendered DIR] SOURCE...
// Each source must be named after its map (Level1.txt -> DIR/Level1.tmx). A
// preview is painted over the map as the engine drew it, read from
// <rendered>/<map>.png (flagrun-inspect --render of the compiled map).
#include "AtomicFile.h"
#include "LevelCompiler.h"
#include "LevelError.h"
#include "PreviewPainter.h"
#include "TmxWriter.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr, "usage: flagrun-levels --out DIR [--preview DIR --rendered DIR] SOURCE...\n");
    return 2;
}

// Compiles one source; returns false after printing its error.
bool buildOne(const std::string& sourcePath, const std::string& outDir, const std::string& previewDir,
              const std::string& renderedDir) {
    try {
        const levels::LevelSource source = levels::readLevelSource(sourcePath);
        const levels::CompiledLevel level = levels::compileLevel(source);
        const std::string stem = std::filesystem::path(sourcePath).stem().string();
        if (stem != level.mapName)
            throw levels::LevelError(sourcePath, source.levelPlace.line, source.levelPlace.column,
                                     "this source makes " + level.mapName + ".tmx, so it must be named " +
                                         level.mapName + std::filesystem::path(sourcePath).extension().string());
        std::string error = tools::saveTextAtomically(outDir + "/" + level.mapName + ".tmx", levels::writeTmx(level));
        if (error.empty() && !previewDir.empty())
            error = levels::paintPreview(level, renderedDir + "/" + level.mapName + ".png",
                                         previewDir + "/" + level.mapName + ".png");
        if (!error.empty()) {
            std::fprintf(stderr, "%s: error: %s\n", sourcePath.c_str(), error.c_str());
            return false;
        }
        return true;
    } catch (const levels::LevelError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, previewDir, renderedDir;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--out" || argument == "--preview" || argument == "--rendered") && i + 1 < argc) {
            (argument == "--out" ? outDir : argument == "--preview" ? previewDir : renderedDir) = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            return usage();
        } else {
            sources.push_back(argument);
        }
    }
    if (outDir.empty() || sources.empty() || previewDir.empty() != renderedDir.empty()) return usage();
    bool ok = true;
    for (const std::string& source : sources) ok = buildOne(source, outDir, previewDir, renderedDir) && ok;
    return ok ? 0 : 1;
}
