#include "hostsim/svg/xml_reader.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace hostsim {
namespace svg {

namespace {

// What the SAX guards saw; hung on the parser context's _private field.
struct DeclarationGuard {
  bool refused = false;
  long line = 0;
  std::string what;
  // The first error the parser met: later ones are mostly its consequences.
  bool faulted = false;
  long faultLine = 0;
  std::string fault;
};

void Refuse(void* context, const char* what) {
  xmlParserCtxt* parser = static_cast<xmlParserCtxt*>(context);
  DeclarationGuard* guard = static_cast<DeclarationGuard*>(parser->_private);
  if (!guard->refused) {
    guard->refused = true;
    guard->line = parser->input != nullptr ? parser->input->line : 0;
    guard->what = what;
  }
  xmlStopParser(parser);
}

// A document type declaration is where entities (and so expansion bombs and external
// files) come from: the parse stops at its first sight, before anything in it is read.
void OnInternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
  Refuse(context, "a document type declaration (<!DOCTYPE ...>)");
}

void OnEntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  Refuse(context, "an entity declaration (<!ENTITY ...>)");
}

void OnError(void* context, xmlError* error) {
  if (error == nullptr || error->level < XML_ERR_ERROR) return;
  xmlParserCtxt* parser = static_cast<xmlParserCtxt*>(context);
  DeclarationGuard* guard = static_cast<DeclarationGuard*>(parser->_private);
  if (guard->faulted) return;
  guard->faulted = true;
  guard->faultLine = error->line;
  guard->fault = error->message != nullptr ? error->message : "";
}

// The text handed to the parser in pieces, so that its input window moves along instead of
// growing past its size limit on large drawings.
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

struct ParserFree {
  void operator()(xmlParserCtxt* parser) const { xmlFreeParserCtxt(parser); }
};

std::string Trimmed(const char* text) {
  std::string out = text != nullptr ? text : "";
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
  return out;
}

const char* Text(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

}  // namespace

XmlDocument ReadXml(const std::string& text, const std::string& source, std::string* error) {
  if (text.size() > kLargestDrawingBytes || text.size() > static_cast<std::size_t>(INT_MAX)) {
    *error = source + ": the file has " + std::to_string(text.size() >> 20) + " MB, more than the " +
             std::to_string(kLargestDrawingBytes >> 20) + " MB a drawing may have";
    return nullptr;
  }
  std::unique_ptr<xmlParserCtxt, ParserFree> parser(xmlNewParserCtxt());
  if (parser == nullptr) {
    *error = source + ": no memory to read the XML";
    return nullptr;
  }
  DeclarationGuard guard;
  parser->_private = &guard;
  parser->sax->internalSubset = OnInternalSubset;
  parser->sax->externalSubset = OnInternalSubset;
  parser->sax->entityDecl = OnEntityDeclaration;
  parser->sax->serror = OnError;

  // No network, no DTD loading, no entity substitution, no lifted size limits; errors come
  // back here instead of going to standard error.
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_BIG_LINES;
  TextReader reader{&text, 0};
  XmlDocument document(xmlCtxtReadIO(parser.get(), ReadPiece, ClosePieces, &reader, source.c_str(), nullptr, options));
  if (guard.refused) {
    *error = source + ":" + std::to_string(guard.line) + ": " + guard.what +
             " is refused: drawings are read without DTDs or entities";
    return nullptr;
  }
  const xmlError* last = xmlCtxtGetLastError(parser.get());
  if (!guard.faulted && last != nullptr && last->level >= XML_ERR_ERROR) {
    guard.faulted = true;
    guard.faultLine = last->line;
    guard.fault = last->message != nullptr ? last->message : "";
  }
  if (document == nullptr || guard.faulted) {
    *error = source + ":" + std::to_string(guard.faultLine) + ": not well-formed XML: " +
             (guard.faulted ? Trimmed(guard.fault.c_str()) : std::string("the parser gave up"));
    return nullptr;
  }
  if (xmlDocGetRootElement(document.get()) == nullptr) {
    *error = source + ": the file holds no XML element";
    return nullptr;
  }
  return document;
}

std::string AttributeText(const xmlNode* node, const char* name) {
  xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
  if (value == nullptr) return "";
  std::string out = Text(value);
  xmlFree(value);
  return out;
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
  if (!id.empty()) return std::string(Text(node->name)) + "#" + id;
  return std::string(Text(node->name)) + " (line " + std::to_string(xmlGetLineNo(node)) + ")";
}

}  // namespace svg
}  // namespace hostsim
