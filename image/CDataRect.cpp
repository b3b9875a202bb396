/*
 * Starts an image record with no buffers and zero size.
 */
#include "image/CDataRect.h"

#include <cstddef>

CDataRect::CDataRect() : mData(NULL), mPalette(NULL), mWidth(0), mHeight(0), mBits(0)
{
}
