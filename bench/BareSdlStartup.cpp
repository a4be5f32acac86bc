// The floor for the game's start-up: a bare SDL program that opens the game's window, loads one
// SVG and draws one line of TrueType text, then presents, as the game's first frame would.
// bench/StartupTime.sh times it beside the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return 2;
    }
    const std::string assets = argv[1];
    SDL_Init(SDL_INIT_VIDEO);
    IMG_Init(0);
    TTF_Init();
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_Surface* picture = IMG_Load((assets + "/sprites/dude.svg").c_str());
    TTF_Font* font = TTF_OpenFont((assets + "/fonts/DejaVuSans-Bold.ttf").c_str(), 40);
    const SDL_Color ink{40, 40, 60, 255};
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Level 1", ink);
    SDL_Texture* pictureTexture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Texture* textTexture = SDL_CreateTextureFromSurface(renderer, text);
    SDL_SetRenderDrawColor(renderer, 190, 225, 245, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect pictureRect{238, 400, 64, 64};
    const SDL_Rect textRect{200, 100, text->w, text->h};
    SDL_RenderCopy(renderer, pictureTexture, nullptr, &pictureRect);
    SDL_RenderCopy(renderer, textTexture, nullptr, &textRect);
    SDL_RenderPresent(renderer);
    SDL_Quit();
    return 0;
}
