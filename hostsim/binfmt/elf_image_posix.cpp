// ELF files read through libelf (elfutils), from a copy of their bytes in memory: the library
// checks the headers and that every section it is asked for lies inside the file.
#include <gelf.h>
#include <libelf.h>

#include <memory>

#include "hostsim/binfmt/elf_image.h"

namespace hostsim {

namespace {

// Deleter for the unique_ptr in ParseElf, so that each return after elf_memory ends the libelf
// descriptor.
struct ElfEnd {
  void operator()(Elf* elf) const { elf_end(elf); }
};

std::string LibraryError() {
  // The argument -1 asks for the most recent libelf error, so this has to run before another
  // libelf call replaces it.
  const char* message = elf_errmsg(-1);
  return message != nullptr ? message : "unknown libelf error";
}

// The string at `offset` of the string table section `table`, or null.
const char* StringAt(Elf* elf, size_t table, size_t offset) {
  Elf_Scn* section = elf_getscn(elf, table);
  GElf_Shdr header;
  // The table index comes from the file and can name a section of another kind, hence the type
  // test. The returned text belongs to the descriptor and ends with it, so callers copy it into a
  // std::string.
  if (section == nullptr || gelf_getshdr(section, &header) == nullptr || header.sh_type != SHT_STRTAB) return nullptr;
  return elf_strptr(elf, table, offset);
}

// Copies the header fields first, then the name, then the contents, so that an error about the
// contents can give the section's name.
bool ReadSection(Elf* elf, size_t index, size_t namesIndex, ElfSection* section, std::string* error) {
  const std::string what = "section " + std::to_string(index);
  Elf_Scn* scn = elf_getscn(elf, index);
  GElf_Shdr header;
  if (scn == nullptr || gelf_getshdr(scn, &header) == nullptr) {
    *error = what + ": " + LibraryError();
    return false;
  }
  section->type = header.sh_type;
  section->flags = header.sh_flags;
  section->address = header.sh_addr;
  section->offset = header.sh_offset;
  section->size = header.sh_size;
  section->link = header.sh_link;
  section->info = header.sh_info;
  section->entrySize = header.sh_entsize;
  // Entry 0 of an ELF section table is reserved and has no name to look up.
  if (index != 0) {
    const char* name = StringAt(elf, namesIndex, header.sh_name);
    if (name == nullptr) {
      *error = what + ": its name lies outside the section name table";
      return false;
    }
    section->name = name;
  }
  // These have no contents to copy. A SHT_NOBITS section of 4096 bytes keeps size 4096 while its
  // bytes stay empty, so size and bytes.size() can differ.
  if (header.sh_type == SHT_NOBITS || header.sh_type == SHT_NULL || header.sh_size == 0) return true;
  // Raw data is the section as it stands in the file, without the conversion to memory form that
  // elf_getdata makes. The size test refuses a section that libelf could give only in part.
  Elf_Data* data = elf_rawdata(scn, nullptr);
  if (data == nullptr || data->d_buf == nullptr || data->d_size != header.sh_size) {
    *error = what + " (" + section->name + "): its data cannot be read: " + LibraryError();
    return false;
  }
  const uint8_t* bytes = static_cast<const uint8_t*>(data->d_buf);
  section->bytes.assign(bytes, bytes + data->d_size);
  return true;
}

// The defined global or weak symbols of default or protected visibility of a .dynsym section.
bool ReadExportedSymbols(Elf* elf, size_t index, const ElfSection& table, std::vector<ElfSymbol>* symbols,
                         std::string* error) {
  Elf_Data* data = elf_getdata(elf_getscn(elf, index), nullptr);
  // A symbol takes 16 bytes in a 32-bit file and 24 in a 64-bit one. The section's own entry size
  // must agree, because the loop below counts by it: 240 bytes in a 64-bit file are 10 symbols.
  const size_t symbolSize = gelf_fsize(elf, ELF_T_SYM, 1, EV_CURRENT);
  if (data == nullptr || symbolSize == 0 || table.entrySize != symbolSize) {
    *error = "section " + table.name + ": its symbol size " + std::to_string(table.entrySize) + " is not " +
             std::to_string(symbolSize);
    return false;
  }
  for (size_t i = 0; i < data->d_size / symbolSize; ++i) {
    GElf_Sym symbol;
    if (gelf_getsym(data, static_cast<int>(i), &symbol) == nullptr) {
      *error = "section " + table.name + ": symbol " + std::to_string(i) + ": " + LibraryError();
      return false;
    }
    // st_info holds the binding in its high four bits and the type in its low four: 0x12 is
    // binding 1 (global) and type 2 (function).
    const unsigned binding = GELF_ST_BIND(symbol.st_info);
    const unsigned visibility = GELF_ST_VISIBILITY(symbol.st_other);
    // Undefined symbols are imports, and the reserved symbol 0 drops out with them. Local, hidden
    // and internal symbols cannot be reached from other modules.
    if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK) ||
        (visibility != STV_DEFAULT && visibility != STV_PROTECTED)) {
      continue;
    }
    // The section's link field gives the index of the string table that holds its symbol names.
    const char* name = StringAt(elf, table.link, symbol.st_name);
    if (name == nullptr) {
      *error = "section " + table.name + ": the name of symbol " + std::to_string(i) + " has no string table (link " +
               std::to_string(table.link) + " is not a string table)";
      return false;
    }
    ElfSymbol exported;
    exported.name = name;
    exported.binding = static_cast<uint8_t>(binding);
    exported.type = static_cast<uint8_t>(GELF_ST_TYPE(symbol.st_info));
    exported.visibility = static_cast<uint8_t>(visibility);
    exported.sectionIndex = symbol.st_shndx;
    exported.value = symbol.st_value;
    exported.size = symbol.st_size;
    symbols->push_back(exported);
  }
  return true;
}

// The DT_NEEDED entries of a .dynamic section, in order.
bool ReadNeededLibraries(Elf* elf, size_t index, const ElfSection& dynamic, std::vector<std::string>* needed,
                         std::string* error) {
  Elf_Data* data = elf_getdata(elf_getscn(elf, index), nullptr);
  const size_t entrySize = gelf_fsize(elf, ELF_T_DYN, 1, EV_CURRENT);
  if (data == nullptr || entrySize == 0) {
    *error = "section " + dynamic.name + ": " + LibraryError();
    return false;
  }
  for (size_t i = 0; i < data->d_size / entrySize; ++i) {
    GElf_Dyn entry;
    if (gelf_getdyn(data, static_cast<int>(i), &entry) == nullptr) {
      *error = "section " + dynamic.name + ": entry " + std::to_string(i) + ": " + LibraryError();
      return false;
    }
    // DT_NULL closes the array; entries after it are padding and must not be read as libraries.
    if (entry.d_tag == DT_NULL) break;
    if (entry.d_tag != DT_NEEDED) continue;
    // For DT_NEEDED the value is an offset into the string table that the section links to.
    const char* name = StringAt(elf, dynamic.link, entry.d_un.d_val);
    if (name == nullptr) {
      *error = "section " + dynamic.name + ": a needed library's name is not in a string table";
      return false;
    }
    needed->push_back(name);
  }
  return true;
}

// Fills the image step by step and may stop halfway; ParseElfImage clears what a failure leaves
// behind.
bool ParseElf(const uint8_t* data, size_t size, ElfImage* image, std::string* error) {
  // The identification bytes must all be there, since the class and the data encoding are read
  // from them directly below.
  if (!LooksLikeElfImage(data, size) || size < EI_NIDENT) {
    *error = "not an ELF file (no ELF magic)";
    return false;
  }
  if (data[EI_CLASS] != ELFCLASS32 && data[EI_CLASS] != ELFCLASS64) {
    *error = "unknown ELF class " + std::to_string(data[EI_CLASS]);
    return false;
  }
  if (data[EI_DATA] != ELFDATA2LSB) {
    *error = "not a little-endian ELF file (data encoding " + std::to_string(data[EI_DATA]) + ")";
    return false;
  }
  // libelf requires this call before a descriptor is opened.
  elf_version(EV_CURRENT);
  // libelf may convert a memory image in place; it works on a copy.
  std::vector<char> copy(data, data + size);
  // Declared after the copy and so destroyed before it: the descriptor uses that memory until
  // elf_end.
  std::unique_ptr<Elf, ElfEnd> elf(elf_memory(copy.data(), copy.size()));
  GElf_Ehdr header;
  if (elf == nullptr || elf_kind(elf.get()) != ELF_K_ELF || gelf_getehdr(elf.get(), &header) == nullptr) {
    *error = "the ELF header cannot be read: " + LibraryError();
    return false;
  }
  image->is64Bit = data[EI_CLASS] == ELFCLASS64;
  image->type = header.e_type;
  image->machine = header.e_machine;
  size_t count = 0;
  size_t namesIndex = 0;
  if (elf_getshdrnum(elf.get(), &count) != 0 || elf_getshdrstrndx(elf.get(), &namesIndex) != 0) {
    *error = "the section headers cannot be read: " + LibraryError();
    return false;
  }
  // libelf reads what lies inside the file and passes over a section table that does not (it
  // then counts no sections): a module whose table is cut off or misplaced is refused here. The
  // count is the header's own, unless it is kept in section 0 (more than 65279 sections).
  const size_t declared = header.e_shnum != 0 ? header.e_shnum : count;
  const size_t headerSize = gelf_fsize(elf.get(), ELF_T_SHDR, 1, EV_CURRENT);
  // The division below relies on this size, which is 40 bytes in a 32-bit file and 64 in a 64-bit
  // one.
  if (declared != 0 && header.e_shentsize != headerSize) {
    *error = "section header size " + std::to_string(header.e_shentsize) + " is not " + std::to_string(headerSize);
    return false;
  }
  // The offset is compared first so that the subtraction cannot wrap, and dividing avoids a
  // product that could overflow. With 64-byte headers at offset 9000 of a 10000-byte file, 1000 /
  // 64 leaves room for 15 headers; 16 are refused.
  if (declared != count || header.e_shoff > size || declared > (size - header.e_shoff) / headerSize) {
    *error = "section headers (" + std::to_string(declared) + " at " + std::to_string(header.e_shoff) +
             ") run past the end of the file";
    return false;
  }
  if (count != 0 && namesIndex >= count) {
    *error = "the section name table index " + std::to_string(namesIndex) + " names no section";
    return false;
  }
  // Sized once, so the elements stay in place while they are filled and later referred to.
  image->sections.resize(count);
  for (size_t i = 0; i < count; ++i) {
    if (!ReadSection(elf.get(), i, namesIndex, &image->sections[i], error)) return false;
  }
  // A second pass, because the symbol and library readers take the link, entry size and name that
  // ReadSection stored.
  for (size_t i = 0; i < count; ++i) {
    const ElfSection& section = image->sections[i];
    if (section.type == SHT_DYNSYM && !ReadExportedSymbols(elf.get(), i, section, &image->exportedSymbols, error)) {
      return false;
    }
    if (section.type == SHT_DYNAMIC &&
        !ReadNeededLibraries(elf.get(), i, section, &image->neededLibraries, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseElfImage(const uint8_t* data, size_t size, ElfImage* image, std::string* error) {
  *image = ElfImage();
  // Collected apart so that the "ELF: " prefix is added in one place.
  std::string reason;
  if (!ParseElf(data, size, image, &reason)) {
    *image = ElfImage();
    *error = "ELF: " + reason;
    return false;
  }
  return true;
}

}  // namespace hostsim
