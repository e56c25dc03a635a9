// The host's own document file: JSON, for people to write by hand and for the host to save.
//
// {"format": "grifonet-document", "version": 1,
//  "canvas": {"width": 612, "height": 792}, "view_center": [306, 396], "current_layer": 0,
//  "layers": [{"name": "Layer 1", "art": [
//     {"type": "path", "closed": true, "selected": false,
//      "segments": [[0, 0], {"anchor": [10, 0], "in": [5, 0], "out": [15, 5], "corner": false}]},
//     {"type": "group", "children": [ ... ]},
//     {"type": "compound", "children": [ ... ]},
//     {"type": "text", "name": "a caption"}]}]}
//
// A segment given as [x, y] is a corner point whose handles lie on its anchor. Every
// coordinate of a path and of the view centre lies in the plot range (hostsim/document/plot_range.h).
#ifndef HOSTSIM_DOCUMENT_DOCUMENT_FILE_H
#define HOSTSIM_DOCUMENT_DOCUMENT_FILE_H

#include <cstdint>
#include <cstdio>
#include <string>

#include "hostsim/document/document.h"

namespace hostsim {

// Art types by name, as the file spells them.
const char* ArtTypeName(int16_t type);

// The largest document file read: 64 MB, some two million segments, which take about 1 GB of
// memory while they are read. Far beyond any drawing a plotter cuts.
constexpr std::uint64_t kDocumentFileLimit = 64ull * 1024 * 1024;

// Replaces the document with the file's; false with a message naming the file and the place.
// The file must be a regular file of at most kDocumentFileLimit bytes.
bool LoadDocumentFile(const std::string& path, Document* document, std::string* error);
bool ParseDocumentText(const std::string& text, const std::string& source, Document* document, std::string* error);
// The document as the text of a document file, in `text`; false with a message naming the
// path when it has a coordinate past the plot range or when the text would pass
// kDocumentFileLimit: whatever is saved can be read back.
bool DocumentFileText(const std::string& path, const Document& document, std::string* text, std::string* error);
// Writes the text as the file; false with a message when it cannot.
bool WriteDocumentFile(const std::string& path, const std::string& text, std::string* error);
// Both: refuses, without writing, what DocumentFileText refuses.
bool SaveDocumentFile(const std::string& path, const Document& document, std::string* error);
// Writes the text into an open stream, which stays open; `name` stands for it in messages.
bool WriteDocumentStream(std::FILE* stream, const std::string& name, const std::string& text, std::string* error);
std::string DocumentText(const Document& document);

}  // namespace hostsim

#endif
