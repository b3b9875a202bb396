/*
 * Gives the image interface its virtual destructor, whose body frees nothing.
 */
#include "image/CPictrel.h"

CPictrel::~CPictrel()
{
}
