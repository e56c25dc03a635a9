/* Basic types of the host interface: error codes, four-character codes, opaque references
   and the calling convention. Everything the host passes is 32 bits wide on the real host
   (32-bit Windows); other platforms use the same declarations with their natural sizes. */
#ifndef HOST_TYPES_H
#define HOST_TYPES_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(__i386__)
#define HOST_API __cdecl
#else
#define HOST_API
#endif

#ifdef __cplusplus
#define HOST_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define HOST_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

/* The 32-bit layout checks run only where the real host's layout applies. */
#if defined(__i386__) || defined(_M_IX86)
#define HOST_LAYOUT_IS_32BIT 1
#define HOST_ASSERT_SIZE(type, size) HOST_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define HOST_ASSERT_OFFSET(type, field, offset) \
  HOST_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field " offset")
#else
#define HOST_LAYOUT_IS_32BIT 0
#define HOST_ASSERT_SIZE(type, size) HOST_STATIC_ASSERT(1, "")
#define HOST_ASSERT_OFFSET(type, field, offset) HOST_STATIC_ASSERT(1, "")
#endif

typedef int32_t Err;      /* 0 is success, otherwise a four-character code */
typedef float Real;       /* 32-bit IEEE float, points (1/72 inch) for artwork */
typedef int32_t Bool32;   /* non-zero is true */
typedef uint32_t FourCC;  /* first character in the most significant byte */

#define HOST_FOURCC(a, b, c, d) \
  ((FourCC)(((uint32_t)(uint8_t)(a) << 24) | ((uint32_t)(uint8_t)(b) << 16) | \
            ((uint32_t)(uint8_t)(c) << 8) | (uint32_t)(uint8_t)(d)))

/* Opaque host references: pointer-sized, null means none. Each names an object that the host
   made and owns; the entry that gives one out says how long it stays valid. */
typedef struct PluginOpaque* PluginRef;
typedef struct ArtOpaque* ArtRef;
typedef struct LayerOpaque* LayerRef;
typedef struct FilterOpaque* FilterRef;
typedef struct ToolOpaque* ToolRef;
typedef struct MenuItemOpaque* MenuItemRef;
typedef struct MenuGroupOpaque* MenuGroupRef;
typedef struct UStringOpaque* UStringRef;
typedef struct ViewOpaque* ViewRef;
typedef struct IconOpaque* IconRef;
typedef struct DialogOpaque* DialogRef;
typedef struct ItemOpaque* ItemRef;
typedef struct NotifierOpaque* NotifierRef;
typedef struct ParamDescOpaque* ParamDescRef;
typedef struct ValueBlockOpaque* ValueBlockRef;

/* A memory handle: a pointer to the pointer to a block. The handle is the host's; the block's
   bytes belong to whoever asked for the handle, and the host does not read them. */
typedef void** Handle;

#endif
