#include "hostsim/dialog/dialog_template.h"

#include "common/byte_span.h"

namespace hostsim {

namespace {

// The fixed part of the dialog's header and of each item's record.
const uint64_t kHeaderSize = 18;
// Two 32-bit styles, four 16-bit numbers for the box and a 16-bit id: 8 + 8 + 2 = 18 bytes.
const uint64_t kItemFixedSize = 18;
// A name field that starts with this unit holds a number in the next one.
const uint16_t kNumberMarker = 0xFFFF;
// An extended template starts with version 1 and this signature.
const uint16_t kExtendedSignature = 0xFFFF;
// Texts of a template are short; the bound keeps a corrupt one from running away.
const size_t kMaxTextUnits = 4096;

// Reads one field at *offset and moves past it; `what` names the field for messages.
bool ReadName(ByteSpan span, uint64_t* offset, const std::string& what, TemplateName* name, std::string* error) {
  // The first unit decides the form: zero is an empty field of 2 bytes, the marker announces a
  // number and makes 4 bytes, anything else is already the first character of a string.
  uint16_t first = 0;
  if (!ReadLe16(span, *offset, &first)) {
    *error = what + " at " + HexText(*offset) + ": the template ends early";
    return false;
  }
  if (first == 0) {
    *name = TemplateName{};
    *offset += 2;
    return true;
  }
  if (first == kNumberMarker) {
    uint16_t number = 0;
    if (!ReadLe16(span, *offset + 2, &number)) {
      *error = what + " at " + HexText(*offset) + ": the number is cut off";
      return false;
    }
    *name = TemplateName{TemplateName::kNumber, number, ""};
    *offset += 4;
    return true;
  }
  std::string text;
  uint64_t units = 0;
  // Reading restarts at *offset because the unit looked at above belongs to the text. The offset
  // then moves by units * 2, so units has to count the closing zero as well.
  if (!ReadZeroEndedUtf16(span, *offset, kMaxTextUnits, &text, &units)) {
    *error = what + " at " + HexText(*offset) + ": the text has no end";
    return false;
  }
  *name = TemplateName{TemplateName::kText, 0, text};
  *offset += units * 2;
  return true;
}

// Unlike ReadName, this gives the marker no special meaning: captions and font names are always
// strings.
bool ReadText(ByteSpan span, uint64_t* offset, const std::string& what, std::string* text, std::string* error) {
  uint64_t units = 0;
  if (!ReadZeroEndedUtf16(span, *offset, kMaxTextUnits, text, &units)) {
    *error = what + " at " + HexText(*offset) + ": the text has no end";
    return false;
  }
  *offset += units * 2;
  return true;
}

// Places are stored as 16-bit two's complement, so 0xFFFF reads as -1.
int16_t Signed(uint16_t value) { return static_cast<int16_t>(value); }

// Style, extended style and four 16-bit numbers of the place and size, in the header's order
// (the item's record has its extended style second as well).
bool ReadBox(ByteSpan span, uint64_t offset, uint64_t placeOffset, DialogBox* box) {
  if (!ReadLe32(span, offset, &box->style) || !ReadLe32(span, offset + 4, &box->extendedStyle)) return false;
  int16_t* const place[4] = {&box->x, &box->y, &box->width, &box->height};
  for (uint64_t i = 0; i < 4; ++i) {
    uint16_t value = 0;
    if (!ReadLe16(span, placeOffset + 2 * i, &value)) return false;
    *place[i] = Signed(value);
  }
  return true;
}

bool ReadItem(ByteSpan span, uint64_t* offset, size_t index, DialogItemTemplate* item, std::string* error) {
  const std::string what = "item " + std::to_string(index + 1);
  *offset = AlignUp4(*offset);
  if (!InSpan(span, *offset, kItemFixedSize)) {
    *error = what + " at " + HexText(*offset) + ": the template ends early";
    return false;
  }
  ReadBox(span, *offset, *offset + 8, item);
  ReadLe16(span, *offset + 16, &item->id);
  *offset += kItemFixedSize;
  if (!ReadName(span, offset, what + " class", &item->windowClass, error)) return false;
  if (!ReadName(span, offset, what + " text", &item->title, error)) return false;
  // The count of creation-data bytes, then the bytes themselves.
  uint16_t extra = 0;
  if (!ReadLe16(span, *offset, &extra)) {
    *error = what + " creation data at " + HexText(*offset) + ": the template ends early";
    return false;
  }
  *offset += 2;
  if (!InSpan(span, *offset, extra)) {
    *error = what + " creation data at " + HexText(*offset) + ": " + std::to_string(extra) +
             " bytes announced, the template ends before";
    return false;
  }
  item->creationData = CopyBytes(SubSpan(span, *offset, extra));
  *offset += extra;
  return true;
}

}  // namespace

bool ParseDialogTemplate(const uint8_t* data, std::size_t size, DialogTemplate* dialog, std::string* error) {
  const ByteSpan span = MakeByteSpan(data, size);
  DialogTemplate read;
  uint16_t version = 0;
  uint16_t signature = 0;
  if (ReadLe16(span, 0, &version) && ReadLe16(span, 2, &signature) && version == 1 &&
      signature == kExtendedSignature) {
    *error = "an extended dialog template; only classic templates are read";
    return false;
  }
  if (!InSpan(span, 0, kHeaderSize)) {
    *error = "the template is " + std::to_string(size) + " bytes, shorter than its " +
             std::to_string(kHeaderSize) + "-byte header";
    return false;
  }
  uint16_t itemCount = 0;
  ReadBox(span, 0, 10, &read);
  ReadLe16(span, 8, &itemCount);

  uint64_t offset = kHeaderSize;
  if (!ReadName(span, &offset, "menu", &read.menu, error)) return false;
  if (!ReadName(span, &offset, "class", &read.windowClass, error)) return false;
  if (!ReadText(span, &offset, "caption", &read.caption, error)) return false;
  if ((read.style & kDialogSetFontStyle) != 0) {
    read.hasFont = true;
    if (!ReadLe16(span, offset, &read.fontPointSize)) {
      *error = "font size at " + HexText(offset) + ": the template ends early";
      return false;
    }
    offset += 2;
    if (!ReadText(span, &offset, "font name", &read.fontName, error)) return false;
  }
  for (size_t i = 0; i < itemCount; ++i) {
    DialogItemTemplate item;
    if (!ReadItem(span, &offset, i, &item, error)) {
      *error += " (the header announces " + std::to_string(itemCount) + " items)";
      return false;
    }
    read.items.push_back(std::move(item));
  }
  *dialog = std::move(read);
  return true;
}

// Numbers other than the three known classes give "class " and the number in hex; an empty field
// gives an empty string.
std::string ClassNameOf(const TemplateName& windowClass) {
  switch (windowClass.kind) {
    case TemplateName::kText:
      return windowClass.text;
    case TemplateName::kNumber:
      if (windowClass.number == kButtonClass) return "button";
      if (windowClass.number == kEditClass) return "edit";
      if (windowClass.number == kStaticClass) return "static";
      return "class " + HexText(windowClass.number);
    case TemplateName::kNone:
      break;
  }
  return "";
}

}  // namespace hostsim
