#include "frontends/outputs/png_dump.h"

#include <cstring>

#include "frontends/platform/files.h"
#include "frontends/outputs/screen_image.h"

#ifdef ORBITS_PLAIN_PNG
#include "frontends/outputs/png_plain.h"
#else
#include <png.h>
#endif

namespace orbits {

bool writeScreenPng(const std::string& path, const ScreenModel& screen, std::string* error,
                    PaletteChoice palette) {
  const IndexedImage picture = renderScreen(screen);
  std::string why;
#ifdef ORBITS_PLAIN_PNG
  const std::string bytes = encodePalettePng(picture, palette);
  const bool encoded = true;
#else
  const std::array<Rgb, 16>& colours = paletteColours(palette);
  png_byte colourMap[colours.size() * 3];
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colourMap[3 * i] = colours[i].r;
    colourMap[3 * i + 1] = colours[i].g;
    colourMap[3 * i + 2] = colours[i].b;
  }
  // The simplified interface writes a 4-bit palette image for 16 entries and
  // reports failures in `message` instead of jumping out.  It is encoded in
  // memory: libpng's own file writer removes its target when a write fails.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = colours.size();
  std::string bytes;
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, picture.pixels.data(),
                                           picture.width, colourMap) != 0;
  if (encoded) {
    bytes.resize(size);
    encoded = png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(),
                                        picture.width, colourMap) != 0;
    bytes.resize(size);
  }
  if (!encoded) why = image.message;
  png_image_free(&image);
#endif
  const bool written = encoded && replaceFile(path, bytes, why);
  if (!written && error) *error = why;
  return written;
}

}  // namespace orbits
