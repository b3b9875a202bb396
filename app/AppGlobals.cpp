/*
 * Holds the shared drawing factors, both 1 until the command line or the video set-up changes
 * them.
 */
#include "app/AppGlobals.h"

float gScale = 1.0f;
float gLineWidth = 1.0f;
