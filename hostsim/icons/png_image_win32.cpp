// PNG decoding through the Windows Imaging Component: its PNG decoder, then its format
// converter to 32-bit BGRA with straight alpha, which every version of it (Wine's too) offers.
#include "hostsim/icons/imaging_win32.h"
#include "hostsim/icons/png_image.h"

namespace hostsim {

using Microsoft::WRL::ComPtr;

namespace {

// Returns false in every case, so a failed step can set its message and leave DecodePng in one
// statement.
bool Refuse(const char* step, HRESULT result, std::string* error) {
  *error = std::string("not a PNG image that decodes: ") + step + " failed (" + ResultText(result) + ")";
  return false;
}

}  // namespace

bool DecodePng(const uint8_t* data, std::size_t size, RgbaImage* image, std::string* error) {
  *image = RgbaImage();
  if (!CheckPngSize(data, size, error)) return false;
  // The stream takes its length as a DWORD, and the cast below would cut a larger size short.
  if (size > MAXDWORD) return Refuse("reading", E_INVALIDARG, error);
  // Declared before the ComPtr objects so that it is destroyed after them: they must be released
  // before its destructor ends COM.
  Imaging imaging;
  if (imaging.factory() == nullptr) {
    *error = imaging.error();
    return false;
  }
  ComPtr<IWICStream> stream;
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  ComPtr<IWICFormatConverter> converter;
  // Each step runs only if the one before it succeeded, so result keeps the first failure for the
  // message.
  HRESULT result = imaging.factory()->CreateStream(&stream);
  if (SUCCEEDED(result)) {
    // The stream reads the caller's buffer in place, so data has to stay valid until the pixels
    // are copied.
    result = stream->InitializeFromMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
  }
  if (SUCCEEDED(result)) {
    result = imaging.factory()->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder);
  }
  if (SUCCEEDED(result)) result = decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand);
  if (SUCCEEDED(result)) result = decoder->GetFrame(0, &frame);
  if (FAILED(result)) return Refuse("reading the header", result, error);

  UINT width = 0;
  UINT height = 0;
  result = frame->GetSize(&width, &height);
  if (FAILED(result)) return Refuse("reading the size", result, error);
  // Checked again on the size the decoder reports, as the buffer is allocated from it. The bound
  // also keeps the byte count at or below 67108864, which fits the UINT that CopyPixels takes.
  if (static_cast<uint64_t>(width) * height > kLargestDecodedPixels) {
    *error = "the image of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels is too large for an icon";
    return false;
  }
  const UINT stride = width * 4;
  std::vector<uint8_t> pixels(static_cast<std::size_t>(stride) * height);
  result = imaging.factory()->CreateFormatConverter(&converter);
  if (SUCCEEDED(result)) {
    result = converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom);
  }
  if (SUCCEEDED(result)) {
    result = converter->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data());
  }
  if (FAILED(result)) return Refuse("decoding the pixels", result, error);
  // Swaps blue and red, since the converter delivers BGRA and the image holds RGBA: 10 20 30 FF
  // becomes 30 20 10 FF.
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) std::swap(pixels[i], pixels[i + 2]);
  image->width = width;
  image->height = height;
  image->rgba.swap(pixels);
  return true;
}

}  // namespace hostsim
