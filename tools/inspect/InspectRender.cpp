#include "InspectRender.h"

namespace inspect {

bool renderMap(const std::string& mapAssetPath, const std::string& outputPng, std::string& error) {
    error = "--render needs the headless renderer, which is not built yet";
    return false;
}

}  // namespace inspect
