// Feeds arbitrary bytes to the shapes reader as a shapes file, then places
// and hit-tests every shape read.
#include "FuzzScratchDir.h"

#include "vector/CShapeReader.h"

#include "support/CException.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <list>
#include <string>

// The file sits in a folder of this process's own.
static const char* InputFile()
{
    static const std::string path = FuzzScratchFile("shape-fuzz-input.vsh");
    return path.c_str();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::ofstream out(InputFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    }
    std::list<CVectorShape*> shapes;
    try {
        CShapeReader reader;
        reader.ReadShapeFile(InputFile(), shapes);
    } catch (CException&) {
        return 0;
    }
    CTransform2d t;
    t.mPosition = CVector2{100.0f, 50.0f};
    t.Rotate(30.0f);
    for (CVectorShape* shape : shapes) {
        shape->mBound.Transform(t);
        shape->IsInside(100.0f, 50.0f);
        shape->Collides(*shapes.front());
    }
    for (CVectorShape* shape : shapes) {
        delete shape;
    }
    return 0;
}
