#include "hostsim/svg/xml_reader.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include "hostsim/svg/markup_scan.h"

namespace hostsim {
namespace svg {

namespace {

// What the SAX guards saw; hung on the parser context's _private field. Filled from inside
// libxml2's C frames, so nothing here allocates: an exception must not cross them.
struct ParseGuard {
  bool refused = false;
  long line = 0;
  char what[160] = {};
  // The first error the parser met: later ones are mostly its consequences.
  bool faulted = false;
  long faultLine = 0;
  char fault[240] = {};
  bool outOfMemory = false;
  int depth = 0;
  std::size_t elements = 0;
};

ParseGuard* GuardOf(void* context) {
  return static_cast<ParseGuard*>(static_cast<xmlParserCtxt*>(context)->_private);
}

long LineOf(void* context) {
  const xmlParserCtxt* parser = static_cast<xmlParserCtxt*>(context);
  return parser->input != nullptr ? parser->input->line : 0;
}

void Refuse(void* context, const char* what) {
  ParseGuard* guard = GuardOf(context);
  if (!guard->refused) {
    guard->refused = true;
    guard->line = LineOf(context);
    std::snprintf(guard->what, sizeof guard->what, "%s", what);
  }
  xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

// Entities are where expansion bombs and external files come from: the parse stops at the
// first declaration of one, before its value is used.
void OnEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  Refuse(context, "an entity declaration (<!ENTITY ...>) is refused: drawings are read without entities");
}

void OnUnparsedEntityDeclaration(void* context, const xmlChar*, const xmlChar*, const xmlChar*, const xmlChar*) {
  OnEntityDeclaration(context, nullptr, 0, nullptr, nullptr, nullptr);
}

// The document type line that editors write ("<!DOCTYPE svg PUBLIC ... svg11.dtd>") names a
// DTD that is never fetched; what its internal subset declares is passed over.
void OnDocumentType(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}
void OnElementDeclaration(void*, const xmlChar*, int, xmlElementContent*) {}
void OnAttributeDeclaration(void*, const xmlChar*, const xmlChar*, int, int, const xmlChar*, xmlEnumeration* values) {
  xmlFreeEnumeration(values);
}
void OnNotationDeclaration(void*, const xmlChar*, const xmlChar*, const xmlChar*) {}

// Comments and processing instructions inside the internal subset would go into a DTD node
// that is never made: they are passed over with the rest of it.
bool InSubset(void* context) { return static_cast<xmlParserCtxt*>(context)->inSubset != 0; }
void OnComment(void* context, const xmlChar* text) {
  if (!InSubset(context)) xmlSAX2Comment(context, text);
}
void OnProcessingInstruction(void* context, const xmlChar* target, const xmlChar* data) {
  if (!InSubset(context)) xmlSAX2ProcessingInstruction(context, target, data);
}

// The parser itself keeps no bound on nesting once its size limits are lifted; the drawing's
// walk recurses once per level. Elements are counted before the tree takes them.
void OnStartElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri, int namespaces,
                    const xmlChar** namespaceList, int attributes, int defaulted, const xmlChar** attributeList) {
  ParseGuard* guard = GuardOf(context);
  if (++guard->depth > kDeepestNesting) {
    char what[160];
    std::snprintf(what, sizeof what, "elements nested more than %d deep are refused", kDeepestNesting);
    Refuse(context, what);
    return;
  }
  if (++guard->elements > kMostElements) {
    char what[160];
    std::snprintf(what, sizeof what, "the drawing has more than %zu elements; it is refused", kMostElements);
    Refuse(context, what);
    return;
  }
  xmlSAX2StartElementNs(context, name, prefix, uri, namespaces, namespaceList, attributes, defaulted, attributeList);
}

void OnEndElement(void* context, const xmlChar* name, const xmlChar* prefix, const xmlChar* uri) {
  --GuardOf(context)->depth;
  xmlSAX2EndElementNs(context, name, prefix, uri);
}

// libxml2 reports running out of memory as an error of its own, often without a message (it
// could not allocate one): it ends the read as every lack of memory ends.
void NoteFault(ParseGuard* guard, const xmlError* error) {
  if (error != nullptr && error->code == XML_ERR_NO_MEMORY) guard->outOfMemory = true;
  if (error == nullptr || error->level < XML_ERR_ERROR || guard->faulted) return;
  guard->faulted = true;
  guard->faultLine = error->line;
  std::snprintf(guard->fault, sizeof guard->fault, "%s", error->message != nullptr ? error->message : "");
}

void OnError(void* context, xmlError* error) { NoteFault(GuardOf(context), error); }

// The text handed to the parser in pieces, so that its input window moves along instead of
// growing with the drawing.
struct TextReader {
  const std::string* text;
  std::size_t offset;
};

int ReadPiece(void* context, char* buffer, int length) {
  TextReader* reader = static_cast<TextReader*>(context);
  const std::size_t left = reader->text->size() - reader->offset;
  const std::size_t piece = std::min(left, static_cast<std::size_t>(length));
  std::memcpy(buffer, reader->text->data() + reader->offset, piece);
  reader->offset += piece;
  return static_cast<int>(piece);
}

int ClosePieces(void*) { return 0; }

// libxml2 reports some faults (running out of memory among them) to its generic handler as
// well, which prints on standard error: the read says what went wrong itself.
void IgnoreGenericError(void*, const char*, ...) {}

class QuietGenericErrors {
 public:
  QuietGenericErrors() : saved_(xmlGenericError), savedContext_(xmlGenericErrorContext) {
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
  }
  ~QuietGenericErrors() { xmlSetGenericErrorFunc(savedContext_, saved_); }
  QuietGenericErrors(const QuietGenericErrors&) = delete;
  QuietGenericErrors& operator=(const QuietGenericErrors&) = delete;

 private:
  xmlGenericErrorFunc saved_;
  void* savedContext_;
};

struct ParserFree {
  void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

XmlDocument ReadXml(const std::string& text, const std::string& source, std::string* error) {
  if (text.size() > kLargestDrawingBytes || text.size() > static_cast<std::size_t>(INT_MAX)) {
    *error = source + ": the drawing has " + std::to_string(text.size() >> 20) + " MB, more than the " +
             std::to_string(kLargestDrawingBytes >> 20) + " MB a drawing may have";
    return nullptr;
  }
  const CrowdedTag crowded = FindCrowdedTag(text, kMostAttributesPerElement);
  if (crowded.found) {
    *error = source + ":" + std::to_string(crowded.line) + ": an element with more than " +
             std::to_string(kMostAttributesPerElement) + " attributes is refused";
    return nullptr;
  }
  std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
  if (parser == nullptr) throw std::bad_alloc();
  ParseGuard guard;
  parser->_private = &guard;
  xmlSAXHandler* sax = parser->sax;
  sax->internalSubset = OnDocumentType;
  sax->externalSubset = OnDocumentType;
  sax->entityDecl = OnEntityDeclaration;
  sax->unparsedEntityDecl = OnUnparsedEntityDeclaration;
  sax->elementDecl = OnElementDeclaration;
  sax->attributeDecl = OnAttributeDeclaration;
  sax->notationDecl = OnNotationDeclaration;
  sax->comment = OnComment;
  sax->processingInstruction = OnProcessingInstruction;
  sax->startElementNs = OnStartElement;
  sax->endElementNs = OnEndElement;
  sax->serror = OnError;

  // No network, no DTD loading, no entity substitution; errors come back here instead of
  // going to standard error. The parser's own size limits (10 MB for one attribute value or
  // text) are lifted: the drawing's size limit bounds them, nesting is bounded above, and
  // without entities nothing can be amplified.
  const int options =
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES | XML_PARSE_HUGE;
  TextReader reader{&text, 0};
  const QuietGenericErrors quiet;
  XmlDocument document(xmlCtxtReadIO(parser.get(), ReadPiece, ClosePieces, &reader, source.c_str(), nullptr, options));
  if (guard.refused) {
    *error = source + ":" + std::to_string(guard.line) + ": " + guard.what;
    return nullptr;
  }
  NoteFault(&guard, xmlCtxtGetLastError(parser.get()));
  if (guard.outOfMemory || parser->errNo == XML_ERR_NO_MEMORY) throw std::bad_alloc();
  if (document == nullptr || guard.faulted) {
    *error = source + ":" + std::to_string(guard.faultLine) + ": not well-formed XML: " +
             (guard.faulted ? boost::trim_right_copy_if(std::string(guard.fault), boost::is_any_of("\r\n "))
                            : std::string("the parser gave up"));
    return nullptr;
  }
  if (xmlDocGetRootElement(document.get()) == nullptr) {
    *error = source + ": the file holds no XML element";
    return nullptr;
  }
  return document;
}

std::string AttributeText(const xmlNode* node, const char* name) {
  // The first attribute of the name in any namespace, as xmlGetProp finds it (no DTD gives
  // defaults here); a value of one text node is read where it lies.
  for (const xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
    if (!xmlStrEqual(attribute->name, reinterpret_cast<const xmlChar*>(name))) continue;
    if (const char* inPlace = AttributeTextInPlace(attribute)) return inPlace;
    xmlChar* joined = xmlNodeListGetString(node->doc, attribute->children, 1);
    if (joined == nullptr) return "";
    std::string out = Text(joined);
    xmlFree(joined);
    return out;
  }
  return "";
}

const char* AttributeTextInPlace(const xmlAttr* attribute) {
  const xmlNode* only = attribute->children;
  if (only == nullptr || only->type != XML_TEXT_NODE || only->next != nullptr) return nullptr;
  return only->content != nullptr ? Text(only->content) : nullptr;
}

std::string ElementPlace(const std::string& source, const xmlNode* node) {
  if (node == nullptr) return source;
  const std::string id = AttributeText(node, "id");
  std::string place = source + ":" + std::to_string(xmlGetLineNo(node)) + ": <" + Text(node->name);
  if (!id.empty()) place += " id=\"" + id + "\"";
  return place + ">";
}

std::string ElementLabel(const xmlNode* node) {
  const std::string id = AttributeText(node, "id");
  std::string label;
  label.reserve(std::strlen(Text(node->name)) + 1 + std::max<std::size_t>(id.size(), 30));
  label.append(Text(node->name));
  if (!id.empty()) return label.append("#").append(id);
  char line[24];
  const std::to_chars_result end = std::to_chars(line, line + sizeof line, xmlGetLineNo(node));
  return label.append(" (line ").append(line, end.ptr).append(")");
}

}  // namespace svg
}  // namespace hostsim
