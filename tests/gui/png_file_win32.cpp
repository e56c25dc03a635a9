// PNG encoding through the Windows Imaging Component, from 32-bit BGRA with straight alpha,
// the one form with alpha that every version of its PNG encoder (Wine's too) takes.
#include <shlwapi.h>

#include "hostsim/icons/imaging_win32.h"
#include "tests/gui/png_file.h"

namespace hostsim {

using Microsoft::WRL::ComPtr;

// Each step runs only while result still holds success, so the first failure skips the rest and
// reaches the single check at the end, which reports its code and leaves png empty.
bool EncodePng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error) {
  Imaging imaging;
  if (imaging.factory() == nullptr) {
    *error = imaging.error();
    return false;
  }
  // The picture is const, so red and blue are swapped in a copy: 10 20 30 ff becomes 30 20 10 ff.
  std::vector<uint8_t> bgra = image.rgba;
  for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) std::swap(bgra[i], bgra[i + 2]);
  const UINT stride = image.width * 4;

  ComPtr<IStream> stream(SHCreateMemStream(nullptr, 0));
  ComPtr<IWICBitmapEncoder> encoder;
  ComPtr<IWICBitmapFrameEncode> frame;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  HRESULT result = stream ? S_OK : E_OUTOFMEMORY;
  if (SUCCEEDED(result)) result = imaging.factory()->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
  if (SUCCEEDED(result)) result = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
  if (SUCCEEDED(result)) result = encoder->CreateNewFrame(&frame, nullptr);
  if (SUCCEEDED(result)) result = frame->Initialize(nullptr);
  if (SUCCEEDED(result)) result = frame->SetSize(image.width, image.height);
  if (SUCCEEDED(result)) result = frame->SetPixelFormat(&format);
  // SetPixelFormat writes back the format that the encoder settled on; with any other than BGRA,
  // the bytes given to WritePixels would be misread.
  if (SUCCEEDED(result) && format != GUID_WICPixelFormat32bppBGRA) result = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  if (SUCCEEDED(result)) {
    result = frame->WritePixels(image.height, stride, static_cast<UINT>(bgra.size()), bgra.data());
  }
  // The frame must be committed before the encoder, which then finishes the file in the stream.
  if (SUCCEEDED(result)) result = frame->Commit();
  if (SUCCEEDED(result)) result = encoder->Commit();

  STATSTG status = {};
  if (SUCCEEDED(result)) result = stream->Stat(&status, STATFLAG_NONAME);
  // Encoding moved the stream's position and Read starts from there, so it has to go back to the
  // start.
  if (SUCCEEDED(result)) result = stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
  ULONG read = 0;
  if (SUCCEEDED(result)) {
    png->resize(static_cast<std::size_t>(status.cbSize.QuadPart));
    result = stream->Read(png->data(), static_cast<ULONG>(png->size()), &read);
  }
  if (FAILED(result) || read != png->size()) {
    *error = "the Windows Imaging Component cannot encode the picture (" + ResultText(result) + ")";
    png->clear();
    return false;
  }
  return true;
}

}  // namespace hostsim
