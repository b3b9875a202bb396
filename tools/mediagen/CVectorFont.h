#ifndef TOOLS_MEDIAGEN_CVECTORFONT_H
#define TOOLS_MEDIAGEN_CVECTORFONT_H

#include "tools/mediagen/CGlowCanvas.h"

// Capital letters of straight strokes, as a vector screen writes them, for
// the few letters the game's pictures need (A E G I M O R V X) and the
// blank. Each letter fills a box of the letter size; letters follow one
// another with a gap, a blank takes the width of a letter.
class CVectorFont
{
public:
    CVectorFont(float letterWidth, float letterHeight, float gap);

    // Width of text laid out in this font.
    float TextWidth(const char* text) const;

    // Draws text with the top-left corner of its first letter at (x, y);
    // characters without strokes are left out.
    void DrawText(CGlowCanvas& canvas, const char* text, float x, float y) const;

    float mLetterWidth;
    float mLetterHeight;
    float mGap;
};

#endif
