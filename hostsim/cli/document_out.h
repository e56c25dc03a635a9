// Where a command's document goes: the file its line names, or standard output for "-". With
// "-" the command's report goes to standard error instead, so that standard output carries
// the document alone.
#ifndef HOSTSIM_CLI_DOCUMENT_OUT_H
#define HOSTSIM_CLI_DOCUMENT_OUT_H

#include <string>

#include "hostsim/document/document.h"

namespace hostsim {

// Before the command runs, when its line sends a document to standard output: keeps standard
// output for the document and sends what the command prints there to standard error.
bool KeepStandardOutputForTheDocument(std::string* error);

// Saves the document to `target` ("-": standard output); false with a message when it could
// not be saved.
bool SaveDocumentTo(const std::string& target, const Document& document, std::string* error);

// Writes a document file's text (DocumentFileText) to `target`, as SaveDocumentTo does.
bool WriteDocumentTextTo(const std::string& target, const std::string& text, std::string* error);

// The target as a report names it: the file, or "standard output".
std::string TargetName(const std::string& target);

}  // namespace hostsim

#endif
