/*
 * Builds shapes from a text file of tab-separated directives, one per line. ReadShapeFile picks
 * the action by the first field and keeps what must last between lines in a CReadState: the shape
 * in progress, its settings and a stack of open blocks. VERT and SVG lines gather points, and END
 * closes the innermost block: a polyline goes to its shape, a finished object to the caller's
 * list. Unknown keywords and directives with too few fields are passed over silently.
 */
#include "vector/CShapeReader.h"

#include "app/AppGlobals.h"
#include "support/CException.h"
#include "support/CFileIO.h"
#include "support/CStringUtil.h"

#include <ios>
#include <memory>
#include <vector>

namespace {

const char* const kNotFoundText = "Shapefile not found";
const int kNotFoundCode = 1;

// Kinds of the open blocks.
const int BLOCK_NONE = 0;
const int BLOCK_POLY = 1;
const int BLOCK_BOUND = 2;
const int BLOCK_OBJECT = 3;

// Separate bits, since ParseSvgPath tests them with &. The directives assign rather than combine
// them, so a later mirror line replaces an earlier one.
const int MIRROR_NONE = 0;
const int MIRROR_X = 1;
const int MIRROR_Y = 2;

// Everything one reading of a file changes.
class CReadState
{
public:
    CReadState() : mScale(1.0f), mMirror(MIRROR_NONE), mBlocks(1, BLOCK_NONE)
    {
        for (float& c : mColor) {
            c = 1.0f;
        }
    }

    // back() needs an element: the constructor puts BLOCK_NONE at the bottom, and EndBlock never
    // pops it.
    int BlockKind() const { return mBlocks.back(); }

    // The shape being read; NULL between objects. Freed when the reading
    // ends with the object still open.
    std::unique_ptr<CVectorShape> mShape;
    float mScale;
    int mMirror;
    // BeginObject resets scale and mirror but not this, so a colour carries over to later objects
    // until another COLOR line.
    float mColor[4];
    CPolylineObject mPoly;
    CBoundingObject mBound;
    std::vector<int> mBlocks;
};

// Token counts, keyword included, of the directives that take arguments.
const std::size_t kObjectTokens = 2;
// These are minimum counts; extra fields at the end of a line are ignored.
const std::size_t kOriginTokens = 3;
const std::size_t kScaleTokens = 2;
const std::size_t kColorTokens = 5;
const std::size_t kSvgTokens = 2;
const std::size_t kVertTokens = 3;

void BeginObject(CReadState& state, const std::string& name)
{
    if (state.mShape) {
        return; // objects do not nest
    }
    state.mShape.reset(new CVectorShape);
    state.mShape->SetName(name);
    state.mBlocks.push_back(BLOCK_OBJECT);
    state.mScale = 1.0f;
    state.mMirror = MIRROR_NONE;
}

void FinishObject(CReadState& state, std::list<CVectorShape*>& shapes)
{
    CVectorShape* shape = state.mShape.get();
    shape->Normalize();
    // Scale and colour are applied once, at the object's END, so the last SCALE and COLOR lines
    // before it hold for the whole shape. gScale must have its value before the file is read.
    shape->Scale(state.mScale * gScale);
    shape->SetColor(state.mColor[0], state.mColor[1], state.mColor[2], state.mColor[3]);
    shapes.push_back(shape);
    // Released only after push_back, so the shape is still freed if that throws. From here the
    // list's owner must delete it, and the empty mShape lets the next OBJECT begin.
    state.mShape.release();
}

void EndBlock(CReadState& state, std::list<CVectorShape*>& shapes)
{
    if (state.mBlocks.size() < 2) {
        return; // no block open
    }
    int kind = state.BlockKind();
    // A polyline closed outside an object is dropped, but its block is still popped.
    if (kind == BLOCK_POLY && state.mShape) {
        state.mShape->AddPolyline(state.mPoly);
    } else if (kind == BLOCK_OBJECT && state.mShape) {
        FinishObject(state, shapes);
    }
    state.mBlocks.pop_back();
}

void AddVertex(CReadState& state, float x, float y)
{
    // The innermost block decides where a vertex goes; directly inside an object, or outside every
    // block, it is ignored.
    int kind = state.BlockKind();
    if (kind == BLOCK_POLY) {
        state.mPoly.AddPoint(x, y);
    } else if (kind == BLOCK_BOUND) {
        state.mBound.AddPoint(x, y);
    }
}

} // namespace

void CShapeReader::ReadShapeFile(const char* fileName, std::list<CVectorShape*>& shapes)
{
    CFileIO file;
    if (!file.OpenRead(fileName, std::ios::binary)) {
        // Thrown before any shape is read, so the caller's list is unchanged.
        CException notFound = {kNotFoundCode, kNotFoundText};
        throw notFound;
    }
    CStringUtil strings;
    CReadState state;
    std::string line;
    while (file.ReadLine(line)) {
        std::vector<std::string> tokens;
        strings.Split(line, tokens, '\t');
        // Relies on Split giving at least one token, even for an empty line.
        const std::string& key = tokens[0];
        std::size_t count = tokens.size();
        if (key == "OBJECT") {
            if (count >= kObjectTokens) {
                BeginObject(state, tokens[1]);
            }
        } else if (key == "ORIGIN") {
            if (count >= kOriginTokens && state.mShape) {
                state.mShape->mOriginX = strings.ToFloat(tokens[1]);
                state.mShape->mOriginY = strings.ToFloat(tokens[2]);
            }
        } else if (key == "POLY") {
            state.mPoly.mVertices.clear();
            state.mBlocks.push_back(BLOCK_POLY);
        } else if (key == "BOUND") {
            state.mBound.mVertices.clear();
            state.mBlocks.push_back(BLOCK_BOUND);
        } else if (key == "SCALE") {
            if (count >= kScaleTokens) {
                state.mScale = strings.ToFloat(tokens[1]);
            }
        } else if (key == "ROTATION") {
            // read by nothing
        } else if (key == "COLOR") {
            if (count >= kColorTokens) {
                for (int i = 0; i < 4; ++i) {
                    state.mColor[i] = strings.ToFloat(tokens[i + 1]);
                }
            }
        } else if (key == "SVG") {
            if (count >= kSvgTokens) {
                // Points are appended to mPoly, which POLY clears, so this line belongs between
                // POLY and its END. The mirror is applied now and so must be set earlier in the
                // object; VERT points are not mirrored.
                ParseSvgPath(tokens[1], state.mPoly, state.mMirror);
            }
        } else if (key == "MIRRORX") {
            state.mMirror = MIRROR_X;
        } else if (key == "MIRRORY") {
            state.mMirror = MIRROR_Y;
        } else if (key == "VERT") {
            if (count >= kVertTokens) {
                AddVertex(state, strings.ToFloat(tokens[1]), strings.ToFloat(tokens[2]));
            }
        } else if (key == "END") {
            EndBlock(state, shapes);
        }
    }
}

// Reads points separated by L, each as x,y, and appends them to poly without clearing it. With
// MIRROR_Y, "1,2L3,4" adds (1, -2) and (3, -4). Pieces that do not split into exactly two parts
// are skipped.
void CShapeReader::ParseSvgPath(const std::string& path, CPolylineObject& poly, int mirror)
{
    CStringUtil strings;
    std::vector<std::string> pieces;
    strings.Split(path, pieces, 'L');
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        if (strings.Split(piece, parts, ',') != 2) {
            continue;
        }
        float x = strings.ToFloat(parts[0]);
        float y = strings.ToFloat(parts[1]);
        if (mirror & MIRROR_Y) {
            y = -y;
        }
        // MIRROR_X negates x, which flips left and right about the line x = 0, not about the
        // outline's own centre.
        if (mirror & MIRROR_X) {
            x = -x;
        }
        poly.AddPoint(x, y);
    }
}
