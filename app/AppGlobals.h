#ifndef APP_APPGLOBALS_H
#define APP_APPGLOBALS_H

// Size factor of the game: sizes, speeds, positions, and the shapes as
// they are read.
extern float gScale;

// Base of the line width and point size of shape drawing.
extern float gLineWidth;

#endif
