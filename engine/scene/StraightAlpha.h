// Pictures whose colours are premultiplied by their alpha (as some packers
// export them), turned into straight alpha, the form every blend mode of the
// renderer expects: drawn so, they look as the premultiplied blend shows them.
#pragma once

#include "engine/platform/Image.h"

namespace eng {

// Divides each colour by its alpha (rounded; fully clear pixels stay as they are).
void straightenAlpha(Image& picture);

}  // namespace eng
