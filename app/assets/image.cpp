/*
 * Reads picture files into four-channel ImageData and writes such data as PNG, leaving the file
 * formats to stb.
 */
#include "app/assets/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

namespace wf::assets {

bool loadImage(const std::string& path, ImageData& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = why && *why ? why : "not a PNG, JPEG, BMP, TGA or GIF picture that can be read";
        return false;
    }
    out.width = w;
    out.height = h;
    // The cast makes the product a size_t, not an int. A 2 by 3 picture takes 2 * 3 * 4 = 24
    // bytes, copied before stb's own buffer is freed.
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

bool writePng(const std::string& path, const ImageData& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) !=
           0;
}

} // namespace wf::assets
