#pragma once

#include "text/FLetterQuad.h"
#include "ui2d/FMemoryPoolSimple.h"

namespace text {

/// The stacks that glyph quads, their groups and lines are recycled through while pooling is switched on: the text
/// layout takes from them and a label gives back what it laid out when it lays its text out again or goes away.
struct FTextBuilderPools {
    static inline ui2d::FMemoryPoolSimple<FLetterQuad> FLetterQuadPool;
    static inline ui2d::FMemoryPoolSimple<FLetterQuadGroup> FLetterQuadGroupPool;
    static inline ui2d::FMemoryPoolSimple<FLetterQuadLine> FLetterQuadLinePool;
};

}  // namespace text
