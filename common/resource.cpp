/*
 * Finds resources by a linear scan and puts their ids into words for messages. Two ids match only
 * when both are numbers or both are strings, so the string "16" is not the number 16. The first
 * match wins, and the pointer returned leads into the caller's vector, so it is good only until
 * that vector reallocates or goes away.
 */
#include "common/resource.h"

namespace hostsim {

namespace {

// Folds a to z alone, whatever the locale, so the bytes of non-ASCII UTF-8 characters must match
// exactly.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameNameIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

}  // namespace

bool SameResourceId(const ResourceId& a, const ResourceId& b) {
  if (a.named != b.named) return false;
  if (a.named) return SameNameIgnoringAsciiCase(a.name, b.name);
  return a.number == b.number;
}

std::string ResourceIdText(const ResourceId& id) {
  if (id.named) return "\"" + id.name + "\"";
  return std::to_string(id.number);
}

std::string ResourceText(const ResourceId& type, const ResourceId& name, uint16_t language) {
  return "resource " + ResourceIdText(type) + " " + ResourceIdText(name) + " language " +
         std::to_string(language);
}

const Resource* FindResource(const std::vector<Resource>& resources, const ResourceId& type,
                             const ResourceId& name, uint16_t language) {
  for (const Resource& resource : resources) {
    if (resource.language == language && SameResourceId(resource.type, type) &&
        SameResourceId(resource.name, name)) {
      return &resource;
    }
  }
  return nullptr;
}

}  // namespace hostsim
