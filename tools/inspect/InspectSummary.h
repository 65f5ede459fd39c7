// One-paragraph summaries of asset files, by their kind.
#pragma once

#include <string>

namespace inspect {

// Prints a summary of the asset at `assetPath` (inside the FileSystem's asset
// root) to stdout. False, with the reason in `error`, when it does not load.
bool printSummary(const std::string& assetPath, std::string& error);

}  // namespace inspect
