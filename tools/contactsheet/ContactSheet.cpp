// Draws every shape of a shapes file on one sheet and writes it as PNG:
// a grid of cells with each shape enlarged over its hit rectangle and at
// its real size in the cell's corner, and below the grid all shapes at
// game size in a row, followed by the digits at score spacing in the
// two players' score colours. Exits with 1 when the file cannot be read
// or a shape leaves its cell empty.
#include "SDL.h"
#include <GL/gl.h>
#include <png.h>

#include "support/CException.h"
#include "vector/CShapeReader.h"
#include "vector/CVectorShape.h"

#include <cstdio>
#include <iostream>
#include <list>
#include <string>
#include <vector>

// Six columns by three rows give 18 cells. With the strip below them the sheet measures 960 by 3 *
// 160 + 140 = 620 pixels.
static const int kColumns = 6;
static const int kCell = 160;
static const int kRows = 3;
static const int kStrip = 140;
static const int kWidth = kColumns * kCell;
static const int kHeight = kRows * kCell + kStrip;
static const float kZoom = 3.0f;
static const float kGameSpacing = 48.0f;
static const float kDigitSpacing = 32.0f;
static const float kPointAlpha = 0.6f;
static const float kPlayer1Score[4] = {0.0f, 0.5f, 0.0f, 0.5f};
static const float kPlayer2Score[4] = {0.3f, 0.3f, 0.6f, 0.5f};

// Sets up a GL context in which one unit is one pixel. It has to succeed before a shape is drawn,
// as drawing compiles display lists.
static bool OpenWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::cout << "SDL: " << SDL_GetError() << std::endl;
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    if (SDL_SetVideoMode(kWidth, kHeight, 0, SDL_OPENGL) == 0) {
        std::cout << "SDL: " << SDL_GetError() << std::endl;
        return false;
    }
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The origin is at the bottom left and y grows upwards, which is why code that counts rows
    // from the top subtracts from kHeight.
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    // Line smoothing puts its coverage into alpha, so it shows only with blending switched on.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

static void DrawCellFrame(int column, int row)
{
    float x0 = column * kCell + 2.0f;
    // Row 0 is the top row: its frame runs from y = 462 to 618, two pixels inside the cell. The
    // frame colour stays dark enough for LitPixels to ignore it.
    float y0 = kHeight - (row + 1) * kCell + 2.0f;
    float x1 = x0 + kCell - 4.0f;
    float y1 = y0 + kCell - 4.0f;
    glLineWidth(1.0f);
    glColor4f(0.2f, 0.2f, 0.25f, 1.0f);
    glBegin(GL_LINE_LOOP);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

// The hit rectangle, enlarged like the drawing, in dim grey.
static void DrawBound(CVectorShape& shape, const CTransform2d& t)
{
    glPushMatrix();
    // Translating before scaling means the points are scaled first and the position is not
    // multiplied by the zoom.
    glTranslatef(t.mPosition.x, t.mPosition.y, 0.0f);
    glScalef(t.mScale, t.mScale, 1.0f);
    glLineWidth(1.0f);
    glColor4f(0.3f, 0.3f, 0.3f, 1.0f);
    shape.mBound.Draw();
    glPopMatrix();
}

// Draws twice: the first draw of a shape only compiles its lists.
static void DrawShape(CVectorShape& shape, float x, float y, float scale)
{
    CTransform2d t;
    t.mPosition = CVector2{x, y};
    t.mScale = scale;
    // A shape whose lists exist is drawn just once, because blending its smoothed edges over
    // themselves would make them brighter.
    if (!shape.mListsBuilt) {
        shape.Draw(t);
    }
    shape.Draw(t);
}

// Counts the pixels of a square that have a channel above 128. The frame reaches about 64 and the
// hit rectangle about 77, so neither can make an empty cell look drawn. Rows count from the
// bottom, as glReadPixels delivers them.
static int LitPixels(const std::vector<unsigned char>& rgb, int x0, int y0, int size)
{
    int lit = 0;
    for (int y = y0; y < y0 + size; ++y) {
        for (int x = x0; x < x0 + size; ++x) {
            const unsigned char* p = &rgb[((size_t)y * kWidth + x) * 3];
            lit += (p[0] > 128 || p[1] > 128 || p[2] > 128) ? 1 : 0;
        }
    }
    return lit;
}

static void DrawGameRow(std::list<CVectorShape*>& shapes)
{
    float x = 24.0f;
    float y = kStrip - 40.0f;
    for (CVectorShape* shape : shapes) {
        // Skips the digits, which DrawDigitRow looks up as "z0" to "z9". Skipping comes before x
        // advances, so they leave no gap in the row.
        if (shape->mName.size() == 2 && shape->mName[0] == 'z') {
            continue;
        }
        DrawShape(*shape, x, y, 1.0f);
        x += kGameSpacing;
    }
}

static void DrawDigitRow(std::list<CVectorShape*>& shapes, const float* colour, float x, float y)
{
    for (char digit = '0'; digit <= '9'; ++digit) {
        for (CVectorShape* shape : shapes) {
            if (shape->mName == std::string("z") + digit) {
                // Only the pointer is stored, so the colour array must outlive the draw.
                // Afterwards the shape gets the defaults of a new shape back, not whatever was set
                // before.
                shape->mDrawColor = colour;
                shape->mAlpha = kPointAlpha;
                DrawShape(*shape, x, y, 1.0f);
                shape->mDrawColor = shape->mColor;
                shape->mAlpha = 1.0f;
                break;
            }
        }
        // Advances even if a digit has no shape, so the other digits keep their places.
        x += kDigitSpacing;
    }
}

static bool WritePng(const char* fileName, const std::vector<unsigned char>& rgb)
{
    FILE* file = std::fopen(fileName, "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, NULL, NULL);
    png_infop info = png ? png_create_info_struct(png) : NULL;
    // libpng reports errors by jumping back to this setjmp, so a failure in the calls below ends
    // in this branch. The test of info comes first because png may be null, and then info is null
    // too. None of the variables used here change between setjmp and such a jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : NULL);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = kHeight - 1; row >= 0; --row) { // GL rows run bottom up
        png_write_row(png, (png_const_bytep)&rgb[(size_t)row * kWidth * 3]);
    }
    png_write_end(png, NULL);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only on closing, so a failed close counts as a failed
    // write.
    return std::fclose(file) == 0;
}

// The list holds plain pointers, so Run has to call this on its ways out after a successful read.
static void FreeShapes(std::list<CVectorShape*>& shapes)
{
    for (CVectorShape* shape : shapes) {
        delete shape;
    }
    shapes.clear();
}

// Reads the shapes before opening a window, so an unreadable file fails early. The sheet is drawn,
// read back and checked cell by cell, and the PNG is written even when a cell is empty, so that
// the result can still be looked at.
static int Run(const char* shapesFile, const char* pngFile)
{
    std::list<CVectorShape*> shapes;
    try {
        CShapeReader reader;
        reader.ReadShapeFile(shapesFile, shapes);
    } catch (CException& e) {
        std::cout << "***** " << e.mText << ": " << shapesFile << std::endl;
        return 1;
    }
    if (!OpenWindow()) {
        FreeShapes(shapes);
        return 1;
    }
    int index = 0;
    for (CVectorShape* shape : shapes) {
        int column = index % kColumns;
        int row = index / kColumns;
        float cx = column * kCell + kCell * 0.5f;
        // Eight pixels above the middle of the cell, which leaves room for the small copy: in the
        // first cell the large one is centred at (80, 548) and the small one at (24, 484).
        float cy = kHeight - row * kCell - kCell * 0.5f + 8.0f;
        DrawCellFrame(column, row);
        CTransform2d big;
        big.mPosition = CVector2{cx, cy};
        big.mScale = kZoom;
        // Drawn before the shape so that the shape's lines lie on top of the grey rectangle.
        DrawBound(*shape, big);
        DrawShape(*shape, cx, cy, kZoom);
        DrawShape(*shape, column * kCell + 24.0f, kHeight - (row + 1) * kCell + 24.0f, 1.0f);
        ++index;
    }
    DrawGameRow(shapes);
    DrawDigitRow(shapes, kPlayer1Score, 24.0f, 32.0f);
    // Ten digits and one blank place: the first row's last digit is at x = 312 and this row starts
    // at 376.
    DrawDigitRow(shapes, kPlayer2Score, 24.0f + 11 * kDigitSpacing, 32.0f);
    std::vector<unsigned char> rgb((size_t)kWidth * kHeight * 3);
    // LitPixels and WritePng expect rows without padding. At this width a row has 2880 bytes,
    // which the default alignment of 4 would leave unpadded too, but another width might not
    // divide evenly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The buffers are not swapped, so the finished drawing is still in the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

    int result = 0;
    index = 0;
    for (CVectorShape* shape : shapes) {
        // Checks the middle half of the cell, for the first one x from 40 and y from 500, 80
        // pixels each way. The small copy is centred outside it. The index runs in the same order
        // as in the drawing loop, which ties each cell to its shape.
        int x0 = (index % kColumns) * kCell + kCell / 4;
        int y0 = kHeight - (index / kColumns + 1) * kCell + kCell / 4;
        if (LitPixels(rgb, x0, y0, kCell / 2) == 0) {
            std::cout << "***** shape draws nothing: " << shape->mName << std::endl;
            result = 1;
        }
        ++index;
    }
    if (index > kColumns * kRows) {
        std::cout << "***** more shapes than cells: " << index << std::endl;
        result = 1;
    }
    if (!WritePng(pngFile, rgb)) {
        std::cout << "***** Could not open " << pngFile << std::endl;
        result = 1;
    } else {
        std::cout << "Contact sheet of " << index << " shapes: " << pngFile << std::endl;
    }
    FreeShapes(shapes);
    SDL_Quit();
    return result;
}

int main(int argc, char** argv)
{
    // Both arguments are optional, and the default paths are relative to the working directory.
    const char* shapesFile = argc > 1 ? argv[1] : "files/shapes.vsh";
    const char* pngFile = argc > 2 ? argv[2] : "contactsheet.png";
    return Run(shapesFile, pngFile);
}
