// "AI Art Suite": the document's art tree.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/document/document.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

const char kSuite[] = kArtSuiteName;

Document& Doc() { return Host::Current().document(); }
ArtRef RefOf(Art* art) { return reinterpret_cast<ArtRef>(art); }

Err HOST_API NewArt(int16_t type, int16_t placement, ArtRef prep, ArtRef* art) {
  EntryCall call(kSuite, 0, "newArt", Args(type, placement, prep, art));
  if (call.failed()) return call.Return(call.fault_code());
  if (art == nullptr) return call.Return(kHostBadParameterErr);
  Art* reference = nullptr;
  if (prep != nullptr && (reference = Doc().Resolve(prep)) == nullptr) return call.Return(kHostBadParameterErr);
  *art = RefOf(Doc().PlaceNewArt(type, placement, reference));
  return call.Return(kNoErr);
}

Err HOST_API GetFirstArtOfLayer(LayerRef layer, ArtRef* art) {
  EntryCall call(kSuite, 4, "getFirstArtOfLayer", Args(layer, art));
  if (call.failed()) return call.Return(call.fault_code());
  if (art == nullptr) return call.Return(kHostBadParameterErr);
  Document& document = Doc();
  const Layer* found = layer == nullptr ? &document.layer(document.current_layer()) : document.ResolveLayer(layer);
  if (found == nullptr) return call.Return(kHostBadParameterErr);
  *art = RefOf(found->first);
  return call.Return(kNoErr);
}

Err HOST_API GetArtType(ArtRef art, int16_t* type) {
  EntryCall call(kSuite, 6, "getArtType", Args(art, type));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr || type == nullptr) return call.Return(kHostBadParameterErr);
  *type = found->type;
  return call.Return(kNoErr);
}

Err HOST_API SetArtUserAttr(ArtRef art, int32_t mask, int32_t value) {
  EntryCall call(kSuite, 8, "setArtUserAttr", Args(art, mask, value));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr) return call.Return(kHostBadParameterErr);
  found->userAttr = (found->userAttr & ~mask) | (value & mask);
  return call.Return(kNoErr);
}

Err HOST_API GetArtFirstChild(ArtRef art, ArtRef* child) {
  EntryCall call(kSuite, 10, "getArtFirstChild", Args(art, child));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr || child == nullptr) return call.Return(kHostBadParameterErr);
  *child = RefOf(found->firstChild);
  return call.Return(kNoErr);
}

Err HOST_API GetArtSibling(ArtRef art, ArtRef* sibling) {
  EntryCall call(kSuite, 11, "getArtSibling", Args(art, sibling));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr || sibling == nullptr) return call.Return(kHostBadParameterErr);
  *sibling = RefOf(found->next);
  return call.Return(kNoErr);
}

}  // namespace

const ArtSuite kArtSuite = {
    CodeEntry<NewArt>, {}, CodeEntry<GetFirstArtOfLayer>, nullptr, CodeEntry<GetArtType>, nullptr,
    CodeEntry<SetArtUserAttr>, nullptr, CodeEntry<GetArtFirstChild>, CodeEntry<GetArtSibling>,
};

}  // namespace hostsim
