#include "hostsim/icons/imaging_win32.h"

#include <cstdio>

namespace hostsim {

Imaging::Imaging() {
  // S_FALSE: already started on this thread; RPC_E_CHANGED_MODE: started in the other model,
  // which serves the factory as well. Only a start of our own is ended again.
  const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  comStarted_ = SUCCEEDED(started);
  result_ = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                             IID_PPV_ARGS(factory_.GetAddressOf()));
  if (FAILED(result_)) factory_.Reset();
}

Imaging::~Imaging() {
  factory_.Reset();
  if (comStarted_) CoUninitialize();
}

std::string Imaging::error() const {
  return "the Windows Imaging Component is not available (" + ResultText(result_) + ")";
}

std::string ResultText(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

}  // namespace hostsim
