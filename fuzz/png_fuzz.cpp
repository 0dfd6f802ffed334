// PNG decoding of package images and downloaded pictures: a decoded image encodes and decodes
// back to the same pixels; a refused one leaves the texture as it was.

#include "fuzz_support.h"
#include "runtime/assets/texture2d.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  rt::Texture2D texture(1, 1);
  texture.SetPixel(0, 0, {1, 2, 3, 4});
  if (!texture.LoadImage(fuzz::Text(data, size))) {
    if (texture.width() != 1 || texture.GetPixel(0, 0).a != 4)
      fuzz::Fail("a refused image changed the texture");
    return 0;
  }
  rt::Texture2D again(1, 1);
  if (!again.LoadImage(texture.EncodeToPNG())) fuzz::Fail("an encoded image does not decode");
  if (again.GetPixels32() != texture.GetPixels32())
    fuzz::Fail("decode, encode, decode changed the pixels");
  return 0;
}
