// Makes the game's pictures from scratch: the window icon (icon.bmp), the
// title (morvix.png) and the game-over picture (gameover.png), written into
// the folder named on the command line. The words are glowing vector
// letters on a transparent ground; the icon is player 1's ship on black.
#include "image/CPictrelPng.h"
#include "tools/mediagen/CGlowCanvas.h"
#include "tools/mediagen/CVectorFont.h"

#include "SDL.h"

#include <utility>
#include <iostream>
#include <string>
#include <vector>

// The title: big violet letters with a white-hot core.
static const int kTitleWidth = 624;
static const int kTitleHeight = 168;
static const CGlowStyle kTitleStyle = {
    2.2f, {1.0f, 1.0f, 1.0f},
    2.6f, {0.85f, 0.65f, 1.0f},
    9.0f, {0.7f, 0.25f, 1.0f}, 0.85f};
static const float kTitleLetterWidth = 76.0f;
static const float kTitleLetterHeight = 104.0f;
static const float kTitleGap = 20.0f;

// Game over: smaller letters, red glow with a yellow-white core.
static const int kGameOverWidth = 600;
static const int kGameOverHeight = 128;
static const CGlowStyle kGameOverStyle = {
    1.8f, {1.0f, 0.95f, 0.8f},
    2.3f, {1.0f, 0.55f, 0.2f},
    8.0f, {0.95f, 0.18f, 0.08f}, 0.9f};
static const float kGameOverLetterWidth = 46.0f;
static const float kGameOverLetterHeight = 70.0f;
static const float kGameOverGap = 12.0f;

// The icon: player 1's jet outline (from the shapes file), green.
static const int kIconSize = 32;
static const CGlowStyle kIconStyle = {
    0.7f, {0.8f, 1.0f, 0.8f},
    1.0f, {0.35f, 1.0f, 0.35f},
    2.0f, {0.2f, 0.8f, 0.2f}, 0.6f};
static const float kJet[] = {0, -16, 3, -8, 3, -2, 14, 10, 14, 14, 3, 10, 5, 16, -5, 16,
                             -3, 10, -14, 14, -14, 10, -3, -2, -3, -8, 0, -16};
static const float kJetScale = 0.85f;

// A word centred on its canvas.
static CGlowCanvas DrawWord(const char* word, int width, int height, const CGlowStyle& style,
                            float letterWidth, float letterHeight, float gap)
{
    CGlowCanvas canvas(width, height, style);
    CVectorFont font(letterWidth, letterHeight, gap);
    float x = (width - font.TextWidth(word)) * 0.5f;
    float y = (height - letterHeight) * 0.5f;
    font.DrawText(canvas, word, x, y);
    return canvas;
}

// The canvas as an RGBA PNG (the writer takes blue, green, red, alpha).
static bool WritePng(const CGlowCanvas& canvas, const std::string& file)
{
    std::vector<unsigned char> rgba = canvas.ToRGBA();
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        std::swap(rgba[i], rgba[i + 2]);
    }
    CPictrelPng png;
    png.mData = rgba.data();
    png.mWidth = canvas.mWidth;
    png.mHeight = canvas.mHeight;
    png.mBits = 32;
    int written = png.Write(file.c_str());
    png.mData = NULL;  // the vector keeps the pixels
    return written == 1;
}

static bool WriteIcon(const std::string& file)
{
    CGlowCanvas canvas(kIconSize, kIconSize, kIconStyle);
    int points = (int)(sizeof(kJet) / sizeof(kJet[0])) / 2;
    float centre = kIconSize * 0.5f;
    for (int i = 0; i + 1 < points; i++) {
        const float* a = &kJet[i * 2];
        canvas.DrawLine(centre + a[0] * kJetScale, centre + a[1] * kJetScale,
                        centre + a[2] * kJetScale, centre + a[3] * kJetScale);
    }
    // A 24-bit surface whose bytes are blue, green, red.
    std::vector<unsigned char> bgr = canvas.ToRGBOverBlack(2, 1, 0);
    SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(bgr.data(), kIconSize, kIconSize, 24, kIconSize * 3,
                                                    0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    if (!surface) {
        return false;
    }
    bool ok = SDL_SaveBMP(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cout << "usage: morvix_mediagen <folder>" << std::endl;
        return 2;
    }
    std::string folder = argv[1];
    CGlowCanvas title = DrawWord("MORVIX", kTitleWidth, kTitleHeight, kTitleStyle, kTitleLetterWidth,
                                 kTitleLetterHeight, kTitleGap);
    CGlowCanvas gameOver = DrawWord("GAME OVER", kGameOverWidth, kGameOverHeight, kGameOverStyle,
                                    kGameOverLetterWidth, kGameOverLetterHeight, kGameOverGap);
    bool ok = true;
    if (!WritePng(title, folder + "/morvix.png")) {
        std::cout << "***** Could not write " << folder << "/morvix.png" << std::endl;
        ok = false;
    }
    if (!WritePng(gameOver, folder + "/gameover.png")) {
        std::cout << "***** Could not write " << folder << "/gameover.png" << std::endl;
        ok = false;
    }
    if (!WriteIcon(folder + "/icon.bmp")) {
        std::cout << "***** Could not write " << folder << "/icon.bmp: " << SDL_GetError() << std::endl;
        ok = false;
    }
    return ok ? 0 : 1;
}
