/*
 * Holds one process-wide pointer to the active renderer, null until set.
 */
#include "engine/platform/Renderer.h"

namespace eng {
namespace {
Renderer* g_active = nullptr;
}

Renderer* Renderer::active() { return g_active; }
void Renderer::setActive(Renderer* renderer) { g_active = renderer; }

}  // namespace eng
