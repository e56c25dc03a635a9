// Fill and stroke values as CSS reads them: "none", a colour, or a paint server (a gradient or
// pattern) by url(#id) with an optional fallback, which is "none" or a colour. A value that is
// none of these does not parse, so that the cascade passes over it.
#ifndef HOSTSIM_SVG_PAINT_H
#define HOSTSIM_SVG_PAINT_H

#include <string>
#include <string_view>

namespace hostsim {
namespace svg {

// A fill or stroke: none, a colour, or a paint server by id, whose absence leaves the paint
// none unless a fallback colour follows the reference. A colour that is wholly transparent
// ("transparent", an alpha of 0) paints nothing and counts as none.
struct Paint {
  bool none = false;
  std::string server;  // the id of url(#id), "" for a colour or none
  bool serverElsewhere = false;  // url(other.svg#id): never read
  bool noneWithoutServer = true;  // no fallback after the reference, or one that paints nothing

  template <class Ids>
  bool shows(const Ids& ids) const {
    if (none) return false;
    if (serverElsewhere) return !noneWithoutServer;
    return server.empty() || ids.count(server) != 0 || !noneWithoutServer;
  }
};

// A colour: false when the text is none. *visible is false for a colour that paints nothing
// (its alpha is 0). Keywords and function names are read in any case; currentColor counts as
// visible (the import does not read the color property).
bool ParseColor(std::string_view text, bool* visible);

// A paint value, trimmed and without "inherit" (the cascade's own): false when it does not parse.
bool ParsePaint(const std::string& text, Paint* paint);

// url(#id), url('#id') or url("#id"), in any case: the id, or the whole reference when it leads
// elsewhere (*elsewhere); false when the text is no reference.
bool ParseReference(const std::string& text, std::string* id, bool* elsewhere);

// Whether the text opens with "url(", in any case.
bool OpensUrl(const std::string& text);

}  // namespace svg
}  // namespace hostsim

#endif
