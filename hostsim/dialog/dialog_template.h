// Reader of classic Windows dialog templates, as a module carries them in its resources: the
// dialog's header (style, size, menu, class, caption, font), then one record per item (style,
// place, id, class, text, creation data), each record aligned to 4 bytes.
#ifndef HOSTSIM_DIALOG_DIALOG_TEMPLATE_H
#define HOSTSIM_DIALOG_DIALOG_TEMPLATE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

// A field that is empty, a 16-bit number, or a string (kept as UTF-8).
struct TemplateName {
  enum Kind { kNone, kNumber, kText };
  Kind kind = kNone;
  uint16_t number = 0;
  std::string text;
};

// The standard control classes by their numbers.
const uint16_t kButtonClass = 0x0080;
const uint16_t kEditClass = 0x0081;
const uint16_t kStaticClass = 0x0082;

// Dialog style bits that change the template's layout or that the host's layer reads.
const uint32_t kDialogSetFontStyle = 0x00000040;  // a font follows the caption

// What the dialog's header and each item's record both begin with: the window's styles and
// its place and size in dialog units.
struct DialogBox {
  uint32_t style = 0;
  uint32_t extendedStyle = 0;
  int16_t x = 0;
  int16_t y = 0;
  int16_t width = 0;
  int16_t height = 0;
};

struct DialogItemTemplate : DialogBox {
  uint16_t id = 0;
  TemplateName windowClass;
  TemplateName title;
  std::vector<uint8_t> creationData;
};

struct DialogTemplate : DialogBox {
  TemplateName menu;
  TemplateName windowClass;
  std::string caption;
  bool hasFont = false;
  uint16_t fontPointSize = 0;
  std::string fontName;
  std::vector<DialogItemTemplate> items;
};

// False with a message naming the place of the fault: truncated data, an unterminated string,
// or an extended template (which this reader does not take).
bool ParseDialogTemplate(const uint8_t* data, std::size_t size, DialogTemplate* dialog, std::string* error);

// "button", "edit", "static" for the standard classes, the class name for a named one.
std::string ClassNameOf(const TemplateName& windowClass);

}  // namespace hostsim

#endif
