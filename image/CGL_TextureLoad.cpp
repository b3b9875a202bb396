// CGL_Texture's loaders: image files through the PNG and TGA readers into
// textures, optionally with a separate alpha image, flipped or halved.
#include "image/CGL_Texture.h"

#include "image/CPictrel.h"
#include "image/CPictrelException.h"
#include "image/CPictrelPng.h"
#include "image/CPictrelTga.h"
#include "support/CException.h"
#include "support/CFileIO.h"
#include "support/DebugLog.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

static const int kTraceLevel = 2;
static const int kDetailLevel = 10;
static const int kBitsAlpha = 8;
static const int kBitsRGB = 24;
static const int kBitsRGBA = 32;
// Failure codes travel inside a CException and are not return values: code 1 means no visible
// alpha, while result 1 means loaded. The Report functions below translate them, so a code must
// not be returned directly.
static const int kCodeFailed = 0;
static const int kCodeNoAlpha = 1;
static const int kResultLoaded = 1;
static const int kResultFailed = 0;
static const int kResultNoAlpha = 2;

static const char* const kTextureNotFound = "CGL_Texture::LoadTransparentTexture Texture nicht gefunden";
static const char* const kAlphaNotFound = "Alpha-Texture not Found";
static const char* const kSizesDiffer = "Alpha-Textur und Grafik verschieden gro?";

// Owns one reader for the length of a load: frees its pixels, its palette
// and the reader itself on every way out, an exception included.
class CPictrelHolder
{
public:
    // NULL is accepted, so the result of a reader lookup can be stored first and tested through
    // Get afterwards.
    explicit CPictrelHolder(CPictrel* image = NULL) : mImage(image) {}
    ~CPictrelHolder() { Free(); }
    // A copy would hold the same reader and both destructors would delete it, so copying is
    // disabled.
    CPictrelHolder(const CPictrelHolder&) = delete;
    CPictrelHolder& operator=(const CPictrelHolder&) = delete;

    // May be called more than once: mImage becomes NULL, so the destructor finds nothing left
    // after an early Free.
    void Free()
    {
        if (mImage == NULL) {
            return;
        }
        // Deleting the reader does not release these buffers, so they have to go while the reader
        // still exists.
        delete[] mImage->mData;
        delete[] mImage->mPalette;
        delete mImage;
        mImage = NULL;
    }
    // Does no NULL check of its own; the loaders test Get before they use the arrow.
    CPictrel* operator->() const { return mImage; }
    CPictrel* Get() const { return mImage; }

private:
    CPictrel* mImage;
};

// Builds the exception that the two alpha-capable loaders throw to themselves. A NULL text is
// meaningful: the reporting functions then have no message of their own to show.
static CException Failure(int code, const char* text)
{
    CException e;
    e.mCode = code;
    e.mText = text;
    return e;
}

// The reader for a file type of EFileType, or NULL.
static CPictrel* NewReader(int type)
{
    // Types other than these two give NULL, the "no alpha" type included, so each caller has to
    // handle a missing reader.
    if (type == EFILETYPE_PNG) {
        return new CPictrelPng();
    }
    if (type == EFILETYPE_TGA) {
        return new CPictrelTga();
    }
    return NULL;
}

static int FileTypeOf(const char* fileName)
{
    CFileIO file;
    return file.GetFileType(fileName);
}

// Pixels of width x height at bits per pixel fit what the image holds.
static bool HoldsPixels(const CPictrel* image)
{
    // Looks only for a buffer and two positive sides; the depth is judged separately by each
    // loader, because the accepted depths differ.
    return image->mData != NULL && image->mWidth > 0 && image->mHeight > 0;
}

// The single-file loader's end for a file it cannot use.
static void QuitLoading(CPictrelHolder& reader, const char* message, const char* fileName)
{
    // std::exit does not unwind the stack, so the holder's destructor in the calling loader would
    // never run. The reader is therefore freed by hand, and the message is printed before the
    // program ends.
    reader.Free();
    std::cout << message << fileName << std::endl;
    std::exit(0);
}

CPictrel* CGL_Texture::CreatePictrelObject(const char* fileName, int* type)
{
    int fileType = FileTypeOf(fileName);
    CPictrel* reader = NewReader(fileType);
    if (reader == NULL) {
        std::stringstream text;
        text << "CreatePictrelObject" << "CGL_TextureU: unbekanntes Texturformat Dateiname: " << fileName;
        ErrorMessage(text);
        // The detected type may be one that has no reader here; the caller is told unknown, so a
        // NULL result and the type agree.
        fileType = EFILETYPE_UNKNOWN;
    }
    if (type != NULL) {
        *type = fileType;
    }
    return reader;
}

int CGL_Texture::LoadTexture(const char* fileName, const CGL_TextureParams* params)
{
    char label[64];
    std::snprintf(label, sizeof(label), "%s 0001", "LoadTexture");
    DebugTrace(label);
    Debug0("CGL_Texture::LoadTexture START", kTraceLevel);
    Debug0(fileName, kDetailLevel);
    params = GetParams(params);

    int type = FileTypeOf(fileName);
    if (type == EFILETYPE_PNG) {
        Debug0("EFILETYPE_PNG START", kTraceLevel);
    }
    CPictrelHolder reader(NewReader(type));
    if (type == EFILETYPE_PNG) {
        Debug0("EFILETYPE_PNG OK", kTraceLevel);
    }
    // QuitLoading does not return, so past this block the reader can be dereferenced without
    // another test.
    if (reader.Get() == NULL) {
        std::stringstream text;
        text << "LoadTexture" << ": Unbekanntes Grafikformat: " << fileName;
        ErrorMessage(text);
        QuitLoading(reader, "***** Textur ladefehler: ", fileName);
    }

    Debug0("Reading..", kDetailLevel);
    bool read = false;
    try {
        // A failed read shows up in two ways: a CPictrelException ends the program in the handler
        // below, while a false result is kept and judged together with depth and size further
        // down.
        read = reader->Read(fileName, NULL);
    } catch (CPictrelException&) {
        TexHandle = 0;
        QuitLoading(reader, "***** Datei nicht gefunden: ", fileName);
    }
    std::stringstream size;
    size << "Pictrel->mBits=" << reader->mBits << std::endl << "W=" << reader->mWidth << " H=" << reader->mHeight;
    Debug0(size, kDetailLevel);

    // The same constant serves as internal format and as pixel format, so a 24-bit image needs no
    // branch and only 32 bits switches to RGBA.
    GLenum format = GL_RGB;
    if (reader->mBits == kBitsRGBA) {
        format = GL_RGBA;
        Debug0("Format=GL_RGBA", kDetailLevel);
    }
    // Checked after the size trace, so the log already shows depth and dimensions when the program
    // ends over an unusable file.
    bool usable = reader->mBits == kBitsRGB || reader->mBits == kBitsRGBA;
    if (!read || !usable || !HoldsPixels(reader.Get())) {
        QuitLoading(reader, "***** Textur ladefehler: ", fileName);
    }

    // Passing true lets NoUpload take effect: the texture then gets a name and its size members
    // but no texels.
    Upload(params, true, (GLint)format, format, reader->mWidth, reader->mHeight, reader->mBits, reader->mData);
    DebugTrace("LoadTexture");
    DebugTrace("LoadTexture");
    std::stringstream handle;
    handle << "CGL_Texture::LoadTexture Texure handle=" << TexHandle;
    Debug0(handle, kDetailLevel);
    return kResultLoaded;
}

// The load failure as the alpha loader reports it.
static int ReportAlphaFailure(const CException& e)
{
    std::stringstream text;
    // The text may be NULL, as it is for an alpha image without visible texels, so the message
    // then carries the number alone.
    if (e.mText != NULL) {
        text << "***** Textur ladefehler:" << e.mText << " Num=" << e.mCode;
    } else {
        text << "***** Textur ladefehler Num=" << e.mCode;
    }
    Debug0(text, kDetailLevel);
    // Code 1 becomes result 2 here and is shown even without a text. Other failures reach
    // ErrorMessage only when they have one.
    if (e.mCode == kCodeNoAlpha) {
        ErrorMessage(text);
        return kResultNoAlpha;
    }
    if (e.mText != NULL) {
        ErrorMessage(text);
    }
    return kResultFailed;
}

int CGL_Texture::LoadTexture(const char* fileName, const char* alphaFileName, const CGL_TextureParams* params)
{
    Debug0("CGL_Texture::LoadTexture Alpha START File=", fileName, kDetailLevel);
    // An unknown extension has already been reported by CreatePictrelObject; the NULL reader is
    // kept and turned into a failure inside the try block.
    CPictrelHolder image(CreatePictrelObject(fileName));
    CPictrelHolder alpha(alphaFileName != NULL ? CreatePictrelObject(alphaFileName) : NULL);
    params = GetParams(params);
    // The alpha name alone decides the target: with one, the upload is RGBA at 32 bits, without
    // one RGB at 24.
    bool withAlpha = alphaFileName != NULL;
    GLenum format = withAlpha ? GL_RGBA : GL_RGB;
    int bits = withAlpha ? kBitsRGBA : kBitsRGB;

    int result = kResultLoaded;
    try {
        // The order matters: the reader must exist before Read is called, and only a successful
        // Read gives HoldsPixels something to judge.
        if (image.Get() == NULL || !image->Read(fileName, NULL) || !HoldsPixels(image.Get())) {
            throw Failure(kCodeFailed, fileName);
        }
        if (withAlpha) {
            if (alpha.Get() == NULL || !alpha->Read(alphaFileName, NULL)) {
                throw Failure(kCodeFailed, alphaFileName);
            }
            // Tested before the merge, so a fully transparent mask gives its own result instead of
            // an invisible texture.
            if (!HasAlpha(alpha.Get())) {
                throw Failure(kCodeNoAlpha, NULL);
            }
            // The return value is not needed for a 24-bit image: a refused merge leaves it at 24
            // bits, and the depth test below, which expects 32, then throws.
            image->AddAlpha(alpha.Get());
        }
        // RGB or RGBA is uploaded: the pixels must be that deep.
        if (image->mBits != bits) {
            throw Failure(kCodeFailed, fileName);
        }
        // The old texture goes only after the last throw above, which is what keeps it intact when
        // a load fails. New checks belong before this line.
        Delete();
        // Flipping after the merge moves colour and alpha rows together; flipping the colour image
        // earlier would pair its rows with the wrong alpha rows.
        if (params->Flip) {
            image->FlipVertical();
        }
        Upload(params, true, (GLint)format, format, image->mWidth, image->mHeight, bits, image->mData);
    } catch (CException& e) {
        result = ReportAlphaFailure(e);
    }
    image.Free();
    alpha.Free();
    Debug0("CGL_Texture::LoadTexture Alpha OK", kDetailLevel);
    return result;
}

int CGL_Texture::LoadTransparentTexture(const char* fileName, const CGL_TextureParams* params)
{
    params = GetParams(params);
    CPictrelHolder reader(NewReader(FileTypeOf(fileName)));
    if (reader.Get() == NULL) {
        std::stringstream text;
        text << "LoadTransparentTexture" << "Texture not known: " << fileName;
        ErrorMessage(text);
        return kResultFailed;
    }
    if (!reader->Read(fileName, NULL) || !HoldsPixels(reader.Get())) {
        std::stringstream text;
        text << "LoadTransparentTexture" << "Texture not known: " << fileName;
        ErrorMessage(text);
        // Freed by hand because std::exit skips the destructors of local objects.
        reader.Free();
        std::exit(0);
    }

    // Kept apart from format because the 8-bit case needs two constants: GL_ALPHA8 names a sized
    // storage format, and OpenGL does not accept it as a description of the source pixels.
    GLint internalFormat;
    GLenum format;
    if (reader->mBits == kBitsRGB) {
        internalFormat = GL_RGB;
        format = GL_RGB;
    } else if (reader->mBits == kBitsRGBA) {
        internalFormat = GL_RGBA;
        format = GL_RGBA;
    } else if (reader->mBits == kBitsAlpha) {
        internalFormat = GL_ALPHA8;
        format = GL_ALPHA;
    } else {
        char text[512];
        // snprintf cuts a long file name to fit, so the message may lose its end, depth included,
        // but stays terminated.
        std::snprintf(text, sizeof(text), "Unsupported Bitformat in: %s %d", fileName, reader->mBits);
        ErrorMessage(text);
        reader.Free();
        std::exit(0);
    }
    if (params->Flip) {
        reader->FlipVertical();
    }
    // False makes the upload ignore NoUpload, unlike the loaders that pass true.
    Upload(params, false, internalFormat, format, reader->mWidth, reader->mHeight, reader->mBits, reader->mData);
    return kResultLoaded;
}

// The typed loader reports a text, when there is one, and gives its code.
static int ReportTypedFailure(const CException& e)
{
    // Unlike ReportAlphaFailure this case stays silent; the caller learns of it only through
    // result 2.
    if (e.mCode == kCodeNoAlpha) {
        return kResultNoAlpha;
    }
    if (e.mText != NULL) {
        ErrorMessage(e.mText);
    }
    return kResultFailed;
}

int CGL_Texture::LoadTransparentTexture(const char* fileName, int type, int alphaType, CPictrelFileInfo* info,
                                        CPictrelFileInfo* alphaInfo, const CGL_TextureParams* params)
{
    params = GetParams(params);
    // The reader follows the given type and not the file name, since image and alpha can both lie
    // inside one larger file.
    CPictrelHolder image(NewReader(type));
    if (image.Get() == NULL) {
        ErrorMessage("CGL_Texture::LoadTransparentTexture Texture not known");
        return kResultFailed;
    }
    bool withAlpha = alphaType != EFILETYPE_NONE;
    CPictrelHolder alpha(withAlpha ? NewReader(alphaType) : NULL);
    // An alpha type that was asked for but has no reader is an error; only the "no alpha" type
    // selects the plain RGB path.
    if (withAlpha && alpha.Get() == NULL) {
        ErrorMessage("CGL_Texture::LoadTransparentTexture Texture not known");
        return kResultFailed;
    }
    GLenum format = withAlpha ? GL_RGBA : GL_RGB;
    int bits = withAlpha ? kBitsRGBA : kBitsRGB;

    int result = kResultLoaded;
    try {
        if (!image->Read(fileName, info) || !HoldsPixels(image.Get())) {
            throw Failure(kCodeFailed, kTextureNotFound);
        }
        if (!withAlpha) {
            // Without an alpha image exactly 24 bits are required, so a 32-bit image is refused
            // here rather than uploaded as RGB.
            if (image->mBits != kBitsRGB) {
                throw Failure(kCodeFailed, kTextureNotFound);
            }
            HalveRGB(params, image.Get());
        } else {
            // Reads the same file a second time; alphaInfo is what leads to the alpha image.
            if (!alpha->Read(fileName, alphaInfo)) {
                throw Failure(kCodeFailed, kAlphaNotFound);
            }
            if (!HasAlpha(alpha.Get())) {
                throw Failure(kCodeNoAlpha, NULL);
            }
            image->AddAlpha(alpha.Get());
            // AddAlpha refuses unequal sizes and leaves both images as they were, so comparing
            // afterwards still finds the difference and gives it a message of its own. The depth
            // test that follows catches an image that did not end up at 32 bits.
            if (image->mWidth != alpha->mWidth || image->mHeight != alpha->mHeight) {
                throw Failure(kCodeFailed, kSizesDiffer);
            }
            if (image->mBits != kBitsRGBA) {
                throw Failure(kCodeFailed, kTextureNotFound);
            }
            // Halving after the merge averages colour and alpha in one pass and keeps their sizes
            // equal.
            HalveRGBA(params, image.Get());
        }
        // Placed after the last throw, so a failed load leaves the previous texture in place.
        // Upload then takes the width and height from the image, which halving may have changed.
        Delete();
        Upload(params, true, (GLint)format, format, image->mWidth, image->mHeight, bits, image->mData);
    } catch (CException& e) {
        result = ReportTypedFailure(e);
    }
    return result;
}

int CGL_Texture::LoadAlphaTexture(const char* fileName, const CGL_TextureParams* params)
{
    CPictrelHolder reader(CreatePictrelObject(fileName));
    // Printed before the upload replaces these members, and also when no reader was found.
    std::cout << "SizeX=" << SizeX << std::endl << "SizeY=" << SizeY << std::endl;
    if (reader.Get() == NULL) {
        return kResultFailed;
    }
    params = GetParams(params);
    bool read = reader->Read(fileName, NULL);
    if (!read || !HoldsPixels(reader.Get())) {
        return kResultFailed;
    }
    // Every depth holds at least one byte per pixel: the alpha bytes are
    // the first width x height of them.
    Upload(params, false, GL_ALPHA8, GL_ALPHA, reader->mWidth, reader->mHeight, kBitsAlpha, reader->mData);
    return kResultLoaded;
}

// Halves image by 2 x 2 averages at bytes per pixel when it is wide enough.
static void HalveImage(const CGL_TextureParams* params, CPictrel* image, int bytes)
{
    // Resolved again because HalveRGB and HalveRGBA are public and may be called with NULL params.
    params = CGL_Texture::GetParams(params);
    // Only the width is compared. With a threshold of 256, a 300 x 200 image becomes 150 x 100,
    // while a 200 x 300 image stays as it is.
    if (params->HalveThreshold <= 0 || image->mWidth < params->HalveThreshold) {
        return;
    }
    if (image->mBits != bytes * 8 || image->mData == NULL) {
        return;
    }
    // Integer division drops an odd last column or row: 5 x 3 becomes 2 x 1.
    int width = image->mWidth / 2;
    int height = image->mHeight / 2;
    size_t inRow = (size_t)image->mWidth * (size_t)bytes;
    size_t outRow = (size_t)width * (size_t)bytes;
    unsigned char* halved = new unsigned char[outRow * (size_t)height];
    for (int j = 0; j < height; j++) {
        // Output row j is made from input rows 2j and 2j + 1. For a 300 pixel wide RGB image inRow
        // is 900 and outRow 450, so row 1 reads from byte 1800 and writes from byte 450.
        const unsigned char* in = image->mData + (size_t)(2 * j) * inRow;
        // Takes width and depth from image itself, so mWidth must keep its old value until the
        // loop has ended.
        image->AverageLine2x2(in, halved + (size_t)j * outRow, (int)inRow);
    }
    delete[] image->mData;
    image->mData = halved;
    image->mWidth = width;
    image->mHeight = height;
}

void CGL_Texture::HalveRGB(const CGL_TextureParams* params, CPictrel* image)
{
    // The third argument is bytes per pixel, 3 here; an image of another depth comes back
    // unchanged.
    HalveImage(params, image, kBitsRGB / 8);
}

void CGL_Texture::HalveRGBA(const CGL_TextureParams* params, CPictrel* image)
{
    HalveImage(params, image, kBitsRGBA / 8);
}
