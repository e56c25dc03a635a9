/*
 * Writes a document's text either to a named file or, for "-", to a private stream on what was
 * standard output. The two ways meet in WriteDocumentTextTo, which picks by the target's name. The
 * stream is shared state of this file: KeepStandardOutputForTheDocument has to succeed before a
 * "-" target can be written, and without it the write is refused with a message.
 */
#include "hostsim/cli/document_out.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "hostsim/document/document_file.h"

namespace hostsim {

namespace {

// The standard output the document goes to, once the report was moved off it.
std::FILE* documentStream = nullptr;

int DuplicateHandle(int handle) {
#ifdef _WIN32
  return _dup(handle);
#else
  return dup(handle);
#endif
}

int MoveHandle(int from, int to) {
#ifdef _WIN32
  return _dup2(from, to);
#else
  return dup2(from, to);
#endif
}

}  // namespace

bool KeepStandardOutputForTheDocument(std::string* error) {
  // Text still buffered in stdout would otherwise come out after the switch, on standard error.
  std::fflush(stdout);
  // The copy comes first: MoveHandle closes what handle 1 stood for, and only this copy still
  // reaches it.
  const int document = DuplicateHandle(1);
  if (document < 0 || MoveHandle(2, 1) < 0) {
    *error = "standard output cannot be kept for the document";
    return false;
  }
#ifdef _WIN32
  // Text mode would turn each "\n" of the document into "\r\n".
  _setmode(document, _O_BINARY);
  documentStream = _fdopen(document, "wb");
#else
  documentStream = fdopen(document, "wb");
#endif
  if (documentStream == nullptr) {
    *error = "standard output cannot be kept for the document";
    return false;
  }
  return true;
}

bool SaveDocumentTo(const std::string& target, const Document& document, std::string* error) {
  std::string text;
  // The text is complete before the target is touched, so a document that cannot be put into text
  // leaves an existing file as it was.
  return DocumentFileText(TargetName(target), document, &text, error) && WriteDocumentTextTo(target, text, error);
}

bool WriteDocumentTextTo(const std::string& target, const std::string& text, std::string* error) {
  if (target != "-") return WriteDocumentFile(target, text, error);
  if (documentStream == nullptr) {
    *error = "standard output was not kept for the document";
    return false;
  }
  return WriteDocumentStream(documentStream, TargetName(target), text, error);
}

std::string TargetName(const std::string& target) { return target == "-" ? "standard output" : target; }

}  // namespace hostsim
