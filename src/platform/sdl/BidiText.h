#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string_view>

#include "platform/render/TextLayout.h"

namespace stage {

// A white picture of a text that holds Arabic or Hebrew. SDL_ttf shapes one direction at a time
// (HarfBuzz joins the Arabic letters when told the run is Arabic), so each line is broken into its
// directional runs (VisualRuns), each run is shaped on its own and the runs are set side by side
// in screen order. Lines break at '\n' and, when `wrapWidth` is above 0, between words to fit it;
// they line up by `alignment`. Null when nothing shows. The face is left shaping left to right.
SDL_Surface* RenderBidiText(TTF_Font* face, std::string_view text, int wrapWidth,
                            TextAlignment alignment);

}  // namespace stage
