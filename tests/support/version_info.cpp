/*
 * Parses a version resource, a tree of length-prefixed blocks, into a flat VersionInfo. ReadNode
 * decodes one block and checks it against its parent's end, ForEachChild walks the blocks inside
 * it, and ParseVersionInfo nests those walks to reach the strings and translations. Offsets are
 * counted from the start of the resource throughout, because the padding to four bytes is. The
 * first failure stops the whole walk, and its reason is passed up through one shared string.
 */
#include "tests/support/version_info.h"

#include "common/byte_span.h"

namespace hostsim {

namespace {

const uint32_t kFixedInfoSignature = 0xFEEF04BD;
// Thirteen 32-bit fields of 4 bytes each.
const uint32_t kFixedInfoSize = 52;
const uint16_t kNodeHeaderSize = 6;  // wLength, wValueLength, wType
const uint16_t kTextValue = 1;
const size_t kMaxKeyUnits = 256;

// One block of the version resource: a key, a value, and child blocks after it.
struct Node {
  std::string key;
  uint16_t type = 0;
  ByteSpan value;            // the value's bytes, as far as they lie within the block
  uint16_t valueLength = 0;  // in bytes for binary values, in UTF-16 units for text
  // May lie at or past `end`, which means there are no children.
  uint64_t childrenStart = 0;
  uint64_t end = 0;  // one past the block, relative to the resource
};

// `limit` is the parent's end. A block shorter than its own header is refused too, which also
// guarantees that a walk over siblings moves forward.
bool ReadNode(ByteSpan resource, uint64_t at, uint64_t limit, Node* node, std::string* error) {
  uint16_t length = 0;
  if (!ReadLe16(resource, at, &length) || length < kNodeHeaderSize || at + length > limit) {
    *error = "version block at " + HexText(at) + " has a length of " + std::to_string(length) +
             " that does not fit its parent";
    return false;
  }
  node->end = at + length;
  // Cut at the block's end but still starting at 0, so that `at` and the alignment below keep
  // counting from the resource.
  ByteSpan block = SubSpan(resource, 0, node->end);
  ReadLe16(block, at + 2, &node->valueLength);
  ReadLe16(block, at + 4, &node->type);
  uint64_t keyUnits = 0;
  if (!ReadZeroEndedUtf16(block, at + kNodeHeaderSize, kMaxKeyUnits, &node->key, &keyUnits)) {
    *error = "version block at " + HexText(at) + ": its key runs past the block";
    return false;
  }
  // For a block at 0 with 16 key units, 6 + 32 = 38 is rounded up to 40.
  uint64_t valueStart = AlignUp4(at + kNodeHeaderSize + 2 * keyUnits);
  uint64_t valueBytes = node->type == kTextValue ? 2u * node->valueLength : node->valueLength;
  // Padding can carry the start past a block without a value: with an end of 38, 40 becomes 38.
  // Without this the unsigned subtraction on the next line would wrap round.
  if (valueStart > node->end) valueStart = node->end;
  // A value that claims more than the block holds is shortened, not refused.
  if (valueBytes > node->end - valueStart) valueBytes = node->end - valueStart;
  node->value = SubSpan(block, valueStart, valueBytes);
  node->childrenStart = AlignUp4(valueStart + valueBytes);
  return true;
}

// Calls `visit` for each child block of `parent`.
template <typename Visit>
bool ForEachChild(ByteSpan resource, const Node& parent, std::string* error, Visit visit) {
  // Rounding up after the last child may step past the parent's end, hence the comparison with <
  // and not with equality.
  for (uint64_t at = parent.childrenStart; at < parent.end;) {
    Node child;
    if (!ReadNode(resource, at, parent.end, &child, error)) return false;
    if (!visit(child)) return false;
    at = AlignUp4(child.end);
  }
  return true;
}

// Takes the text up to its first zero, or all whole units of the value when there is none.
std::string TextValue(const Node& node) {
  std::string text;
  uint64_t units = 0;
  if (ReadZeroEndedUtf16(node.value, 0, node.value.size / 2, &text, &units)) return text;
  ReadUtf16(node.value, 0, node.value.size / 2, &text);  // no terminating zero
  return text;
}

bool ReadFixedInfo(const Node& root, VersionInfo* info, std::string* error) {
  uint32_t signature = 0;
  if (root.value.size < kFixedInfoSize || !ReadLe32(root.value, 0, &signature) ||
      signature != kFixedInfoSignature) {
    *error = "version resource has no fixed file information";
    return false;
  }
  uint32_t fields[13] = {};
  // The size check above covers all 52 bytes, so these reads stay inside the value.
  for (uint32_t i = 0; i < 13; ++i) ReadLe32(root.value, 4 * i, &fields[i]);
  // Each field holds two parts, the high half first: 0x000E0000 gives 14, 0.
  info->fileVersion = {static_cast<uint16_t>(fields[2] >> 16), static_cast<uint16_t>(fields[2]),
                       static_cast<uint16_t>(fields[3] >> 16), static_cast<uint16_t>(fields[3])};
  info->productVersion = {static_cast<uint16_t>(fields[4] >> 16), static_cast<uint16_t>(fields[4]),
                          static_cast<uint16_t>(fields[5] >> 16), static_cast<uint16_t>(fields[5])};
  info->fileFlagsMask = fields[6];
  info->fileFlags = fields[7];
  info->fileOs = fields[8];
  info->fileType = fields[9];
  info->fileSubtype = fields[10];
  return true;
}

}  // namespace

// `info` is reset first and filled during the walk, so after a failure it may hold part of the
// result; `error` is written only then.
bool ParseVersionInfo(const uint8_t* data, size_t size, VersionInfo* info, std::string* error) {
  *info = VersionInfo();
  ByteSpan resource = MakeByteSpan(data, size);
  Node root;
  std::string reason;
  bool ok = ReadNode(resource, 0, resource.size, &root, &reason) &&
            ReadFixedInfo(root, info, &reason) &&
            ForEachChild(resource, root, &reason, [&](const Node& section) {
              if (section.key == "StringFileInfo") {
                return ForEachChild(resource, section, &reason, [&](const Node& table) {
                  return ForEachChild(resource, table, &reason, [&](const Node& entry) {
                    // The table's key is stored with every string, so equal keys from different
                    // tables stay apart.
                    info->strings.push_back({table.key, entry.key, TextValue(entry)});
                    return true;
                  });
                });
              }
              if (section.key == "VarFileInfo") {
                return ForEachChild(resource, section, &reason, [&](const Node& var) {
                  // Each translation is two 16-bit numbers; a remainder of fewer than 4 bytes is
                  // ignored.
                  for (uint64_t at = 0; at + 4 <= var.value.size; at += 4) {
                    VersionTranslation translation;
                    ReadLe16(var.value, at, &translation.language);
                    ReadLe16(var.value, at + 2, &translation.codePage);
                    info->translations.push_back(translation);
                  }
                  return true;
                });
              }
              // Sections with other keys are skipped and do not fail the parse.
              return true;
            });
  if (!ok) *error = "version resource: " + reason;
  return ok;
}

// The pointer leads into `info` and holds only as long as its strings are left unchanged.
const std::string* FindVersionString(const VersionInfo& info, const std::string& key) {
  for (const VersionString& entry : info.strings) {
    if (entry.key == key) return &entry.value;
  }
  return nullptr;
}

}  // namespace hostsim
