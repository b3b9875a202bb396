#include "image/CGL_Texture.h"

#include "SharedGl.h"

#include <cstring>

// Run with the extension switched off in the driver: uploads still work and
// raise no GL error.
TEST_F(GlTest, UploadWithoutAnisotropyExtension)
{
    const char* list = (const char*)glGetString(GL_EXTENSIONS);
    ASSERT_NE(list, nullptr);
    if (strstr(list, "GL_EXT_texture_filter_anisotropic") != NULL) {
        FAIL() << "driver still offers anisotropic filtering: run with MESA_EXTENSION_OVERRIDE=-GL_EXT_texture_filter_anisotropic";
    }
    std::vector<unsigned char> rgb = Pattern(3 * 2 * 3);
    CGL_Texture t;
    EXPECT_EQ(t.CreateRGB(rgb.data(), 3, 2), 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_EQ(TexBytes(GL_RGB, 3), rgb);
    t.Delete();
}
