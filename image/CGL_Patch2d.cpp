/*
 * Draws a texture, or a plain rectangle, as a two-triangle strip in the 2D pixel view. Positions
 * count down from the window's top, so FlipY turns them into GL's upward y; DrawRect takes GL
 * coordinates directly.
 */
#include "image/CGL_Patch2d.h"

#include "support/DebugLog.h"

int gScreenHeight = 0;

static const int kTraceLevel = 10;

// Afterwards a <= b.
static void OrderInts(int& a, int& b)
{
    if (b < a) {
        int t = a;
        a = b;
        b = t;
    }
}

// V runs from 1 at the lower edge to 0 at the upper, so the first uploaded row appears on top.
CGL_Patch2d::CGL_Patch2d()
    : PosX(0.0f), PosY(0.0f), Width(0.0f), Height(0.0f), TexU0(0.0f), TexV0(1.0f), TexU1(1.0f), TexV1(0.0f)
{
}

// With a screen height of 600, y = 50 and h = 100 give 450; the upper edge is then at 550, 50
// below the top.
float CGL_Patch2d::FlipY(float y, int h)
{
    return (float)(gScreenHeight - h) - y;
}

void CGL_Patch2d::SetRect(int x0, int y0, int x1, int y1)
{
    Width = (float)(x1 - x0);
    Height = (float)(y1 - y0);
    // A texture without a size keeps its old coordinates instead of dividing by zero. Columns 16
    // to 32 of 64 become 0.25 to 0.5.
    if (SizeX != 0) {
        TexU0 = (float)x0 / (float)SizeX;
        TexU1 = (float)x1 / (float)SizeX;
    }
    if (SizeY != 0) {
        TexV0 = (float)y0 / (float)SizeY;
        TexV1 = (float)y1 / (float)SizeY;
    }
}

void CGL_Patch2d::Draw()
{
    // Replaces the size stored by SetRect; the texture coordinates stay.
    Width = (float)SizeX;
    Height = (float)SizeY;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TexHandle);
    glBegin(GL_TRIANGLE_STRIP);
    float y = FlipY(PosY, (int)Height);
    glTexCoord2f(TexU0, TexV0);
    glVertex3f(PosX, y, 0.0f);
    glTexCoord2f(TexU1, TexV0);
    glVertex3f(PosX + Width, y, 0.0f);
    glTexCoord2f(TexU0, TexV1);
    glVertex3f(PosX, y + Height, 0.0f);
    glTexCoord2f(TexU1, TexV1);
    glVertex3f(PosX + Width, y + Height, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void CGL_Patch2d::DrawNoTex(int w, int h)
{
    float y = FlipY(PosY, h);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex3f(PosX, y, 0.0f);
    glVertex3f(PosX + (float)w, y, 0.0f);
    glVertex3f(PosX, y + (float)h, 0.0f);
    glVertex3f(PosX + (float)w, y + (float)h, 0.0f);
    glEnd();
    Debug0("CGL_Patch2d::DrawNoTex END", kTraceLevel);
}

// Uses Width and Height as they stand, which are 0 until SetRect or Draw has set them.
void CGL_Patch2d::DrawRotated(float angle)
{
    glPushMatrix();
    glEnable(GL_TEXTURE_2D);
    glTranslatef(PosX, FlipY(PosY, (int)Height), 0.0f);
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, TexHandle);
    glBegin(GL_TRIANGLE_STRIP);
    float w = Width * 0.5f;
    float h = Height * 0.5f;
    glTexCoord2f(TexU0, TexV0);
    glVertex3f(-w, -h, 0.0f);
    glTexCoord2f(TexU1, TexV0);
    glVertex3f(w, -h, 0.0f);
    glTexCoord2f(TexU0, TexV1);
    glVertex3f(-w, h, 0.0f);
    glTexCoord2f(TexU1, TexV1);
    glVertex3f(w, h, 0.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

void CGL_Patch2d::DrawRect(int x0, int y0, int x1, int y1)
{
    // Sorted so that the lower-left corner gets TexU0 and TexV0, and swapped corners do not mirror
    // the picture.
    OrderInts(x0, x1);
    OrderInts(y0, y1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TexHandle);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(TexU0, TexV0);
    glVertex3f((float)x0, (float)y0, 0.0f);
    glTexCoord2f(TexU1, TexV0);
    glVertex3f((float)x1, (float)y0, 0.0f);
    glTexCoord2f(TexU0, TexV1);
    glVertex3f((float)x0, (float)y1, 0.0f);
    glTexCoord2f(TexU1, TexV1);
    glVertex3f((float)x1, (float)y1, 0.0f);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_TEXTURE_2D);
}
