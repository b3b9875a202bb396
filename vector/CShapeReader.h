#ifndef VECTOR_CSHAPEREADER_H
#define VECTOR_CSHAPEREADER_H

#include "vector/CPolylineObject.h"
#include "vector/CVectorShape.h"

#include <list>
#include <string>

// Reads the shapes file (tab-separated directive lines) into shapes. Holds
// no data; use a local object.
class CShapeReader
{
public:
    // Appends every finished shape to shapes in file order; the new shapes
    // are owned by the list. Throws CException {1, "Shapefile not found"}
    // when the file cannot be opened.
    void ReadShapeFile(const char* fileName, std::list<CVectorShape*>& shapes);

    // Appends the vertices of an "x,yLx,y..." path to poly. mirror 1
    // negates x, 2 negates y.
    void ParseSvgPath(const std::string& path, CPolylineObject& poly, int mirror);
};

#endif
