// The Windows Imaging Component, which decodes and encodes the host's PNG images on Windows
// (Wine implements it too): COM on the calling thread and the imaging factory, for as long as
// one of these lives.
#ifndef HOSTSIM_ICONS_IMAGING_WIN32_H
#define HOSTSIM_ICONS_IMAGING_WIN32_H

#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <string>

namespace hostsim {

class Imaging {
 public:
  Imaging();
  ~Imaging();
  Imaging(const Imaging&) = delete;
  Imaging& operator=(const Imaging&) = delete;

  // Null when COM or the factory could not be had; error() then says why.
  IWICImagingFactory* factory() const { return factory_.Get(); }
  std::string error() const;

 private:
  bool comStarted_ = false;
  HRESULT result_ = S_OK;
  Microsoft::WRL::ComPtr<IWICImagingFactory> factory_;
};

// "0x88982F50" for messages.
std::string ResultText(HRESULT result);

}  // namespace hostsim

#endif
