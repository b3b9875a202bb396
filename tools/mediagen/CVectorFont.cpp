/*
 * Looks each character up in a stroke table and scales the stroke points from the unit box to
 * pixels for the canvas. The points and end marks of a letter share one flat float array, and the
 * drawing loop trusts that layout without checking it. TextWidth and DrawText use the same letter
 * width and gap, so a word can be measured and centred before it is drawn.
 */
#include "tools/mediagen/CVectorFont.h"

#include <cstddef>
#include <cstring>

// A stroke is a polyline of points in the letter box, 0..1 across and
// 0..1 down; kEnd closes a stroke, kLast the letter.
static const float kEnd = -1.0f;
// Both marks lie outside 0..1, so an exact comparison cannot mistake a coordinate for one.
static const float kLast = -2.0f;
static const int kMaxValues = 48;

struct CLetter
{
    char mName;
    float mValues[kMaxValues];
};

static const CLetter kLetters[] = {
    {'A', {0, 1, 0, 0.35f, 0.5f, 0, 1, 0.35f, 1, 1, kEnd,
           0, 0.62f, 1, 0.62f, kEnd, kLast}},
    {'E', {1, 0, 0, 0, 0, 1, 1, 1, kEnd,
           0, 0.5f, 0.72f, 0.5f, kEnd, kLast}},
    {'G', {1, 0.22f, 0.78f, 0, 0.22f, 0, 0, 0.22f, 0, 0.78f, 0.22f, 1, 0.78f, 1, 1, 0.78f, 1, 0.56f,
           0.56f, 0.56f, kEnd, kLast}},
    {'I', {0.2f, 0, 0.8f, 0, kEnd, 0.5f, 0, 0.5f, 1, kEnd, 0.2f, 1, 0.8f, 1, kEnd, kLast}},
    {'M', {0, 1, 0, 0, 0.5f, 0.5f, 1, 0, 1, 1, kEnd, kLast}},
    {'O', {0.22f, 0, 0.78f, 0, 1, 0.22f, 1, 0.78f, 0.78f, 1, 0.22f, 1, 0, 0.78f, 0, 0.22f, 0.22f, 0,
           kEnd, kLast}},
    {'R', {0, 1, 0, 0, 0.78f, 0, 1, 0.16f, 1, 0.4f, 0.78f, 0.56f, 0, 0.56f, kEnd,
           0.5f, 0.56f, 1, 1, kEnd, kLast}},
    {'V', {0, 0, 0.5f, 1, 1, 0, kEnd, kLast}},
    {'X', {0, 0, 1, 1, kEnd, 1, 0, 0, 1, kEnd, kLast}},
};

static const CLetter* FindLetter(char c)
{
    for (const CLetter& letter : kLetters) {
        if (letter.mName == c) {
            return &letter;
        }
    }
    return NULL;
}

CVectorFont::CVectorFont(float letterWidth, float letterHeight, float gap)
    : mLetterWidth(letterWidth), mLetterHeight(letterHeight), mGap(gap)
{
}

float CVectorFont::TextWidth(const char* text) const
{
    size_t n = std::strlen(text);
    if (n == 0) {
        return 0.0f;
    }
    // The empty text has returned above because n - 1 is unsigned and would wrap. Six letters of
    // width 76 with gaps of 20 give 456 + 100 = 556.
    return n * mLetterWidth + (n - 1) * mGap;
}

void CVectorFont::DrawText(CGlowCanvas& canvas, const char* text, float x, float y) const
{
    for (const char* c = text; *c; c++, x += mLetterWidth + mGap) {
        const CLetter* letter = FindLetter(*c);
        if (!letter) {
            // The loop's step still runs, so a blank moves x on by one letter and gap.
            continue;
        }
        const float* v = letter->mValues;
        while (v[0] != kLast) {
            // One stroke: each point after the first draws a line to it.
            for (; v[2] != kEnd; v += 2) {
                canvas.DrawLine(x + v[0] * mLetterWidth, y + v[1] * mLetterHeight,
                                x + v[2] * mLetterWidth, y + v[3] * mLetterHeight);
            }
            // v stands on the stroke's last point, so three steps skip its x, its y and kEnd. For
            // V it stops at index 4 and moves to 7, where kLast ends the letter.
            v += 3;
        }
    }
}
