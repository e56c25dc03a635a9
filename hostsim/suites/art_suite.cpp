// "AI Art Suite": the document's art tree.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/document/document.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// Fetched on each call, so the entries follow the current host's document.
Document& Doc() { return Host::Current().document(); }
// A reference is the object's own address, and null stays null. The tree-walking entries rely on
// this to report that there is no further object.
ArtRef RefOf(Art* art) { return reinterpret_cast<ArtRef>(art); }

// Creates an object placed relative to prep; the placing itself is done by PlaceNewArt.
Err HOST_API NewArt(int16_t type, int16_t placement, ArtRef prep, ArtRef* art) {
  EntryCall call(SERVED_ENTRY(ArtSuite, newArt), Args(type, placement, prep, art));
  if (call.failed()) return call.Return(call.fault_code());
  if (art == nullptr) return call.Return(kHostBadParameterErr);
  Art* reference = nullptr;
  // A null prep is allowed and passes on as a null reference. One that is given must resolve in
  // this document, or the call stops before the tree changes.
  if (prep != nullptr && (reference = Doc().Resolve(prep)) == nullptr) return call.Return(kHostBadParameterErr);
  *art = RefOf(Doc().PlaceNewArt(type, placement, reference));
  return call.Return(kNoErr);
}

Err HOST_API GetFirstArtOfLayer(LayerRef layer, ArtRef* art) {
  EntryCall call(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), Args(layer, art));
  if (call.failed()) return call.Return(call.fault_code());
  if (art == nullptr) return call.Return(kHostBadParameterErr);
  Document& document = Doc();
  // A null layer stands for the document's current layer; any other reference has to resolve to a
  // layer of this document.
  const Layer* found = layer == nullptr ? &document.layer(document.current_layer()) : document.ResolveLayer(layer);
  if (found == nullptr) return call.Return(kHostBadParameterErr);
  *art = RefOf(found->first);
  return call.Return(kNoErr);
}

Err HOST_API GetArtType(ArtRef art, int16_t* type) {
  EntryCall call(SERVED_ENTRY(ArtSuite, getArtType), Args(art, type));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  // Both the object and the place for the answer are needed, and *type is written only when both
  // are there.
  if (found == nullptr || type == nullptr) return call.Return(kHostBadParameterErr);
  *type = found->type;
  return call.Return(kNoErr);
}

Err HOST_API SetArtUserAttr(ArtRef art, int32_t mask, int32_t value) {
  EntryCall call(SERVED_ENTRY(ArtSuite, setArtUserAttr), Args(art, mask, value));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr) return call.Return(kHostBadParameterErr);
  // Only the bits set in mask change; bits of value outside it are ignored. With attributes 1100,
  // mask 0110 and value 0010 in binary, 1000 is kept and 0010 added, giving 1010. A mask of 0
  // changes nothing.
  found->userAttr = (found->userAttr & ~mask) | (value & mask);
  return call.Return(kNoErr);
}

// Steps down one level of the tree. An object without children gives a null reference with kNoErr,
// so callers must test the reference and not just the code.
Err HOST_API GetArtFirstChild(ArtRef art, ArtRef* child) {
  EntryCall call(SERVED_ENTRY(ArtSuite, getArtFirstChild), Args(art, child));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr || child == nullptr) return call.Return(kHostBadParameterErr);
  *child = RefOf(found->firstChild);
  return call.Return(kNoErr);
}

// Steps along one level. Together with GetArtFirstChild this lets a module walk a whole subtree; a
// null reference with kNoErr marks the end of the siblings.
Err HOST_API GetArtSibling(ArtRef art, ArtRef* sibling) {
  EntryCall call(SERVED_ENTRY(ArtSuite, getArtSibling), Args(art, sibling));
  if (call.failed()) return call.Return(call.fault_code());
  Art* found = Doc().Resolve(art);
  if (found == nullptr || sibling == nullptr) return call.Return(kHostBadParameterErr);
  *sibling = RefOf(found->next);
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr ArtSuite ServedTable() {
  // Starts with all entries null, so each served one must be assigned by name below.
  ArtSuite table{};
  table.newArt = CodeEntry<NewArt>;
  table.getFirstArtOfLayer = CodeEntry<GetFirstArtOfLayer>;
  table.getArtType = CodeEntry<GetArtType>;
  table.setArtUserAttr = CodeEntry<SetArtUserAttr>;
  table.getArtFirstChild = CodeEntry<GetArtFirstChild>;
  table.getArtSibling = CodeEntry<GetArtSibling>;
  return table;
}

}  // namespace

const ArtSuite kArtSuite = ServedTable();

}  // namespace hostsim
