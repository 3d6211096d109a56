#include "app/assets/image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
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
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return true;
}

ImageData halved(const ImageData& image) {
    ImageData out;
    out.width = std::max(1, image.width / 2);
    out.height = std::max(1, image.height / 2);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
            for (int k = 0; k < 4; ++k) {
                unsigned sum = image.pixel(x0, y0)[k] + image.pixel(x1, y0)[k] + image.pixel(x0, y1)[k] +
                               image.pixel(x1, y1)[k];
                out.pixel(x, y)[k] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return out;
}

bool writePng(const std::string& path, const ImageData& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) !=
           0;
}

} // namespace wf::assets
