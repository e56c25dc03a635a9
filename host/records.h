/* Records that cross the host boundary, with their 32-bit offsets asserted under each. */
#ifndef HOST_RECORDS_H
#define HOST_RECORDS_H

#include "host/types.h"

/* The filter's two numbers, in an 8-byte host memory handle. */
typedef struct FilterParameters {
  int32_t corners;
  int32_t size;
} FilterParameters;
HOST_ASSERT_SIZE(FilterParameters, 8);
HOST_ASSERT_OFFSET(FilterParameters, corners, 0);
HOST_ASSERT_OFFSET(FilterParameters, size, 4);

typedef struct RealPoint {
  Real x;
  Real y;
} RealPoint;
HOST_STATIC_ASSERT(sizeof(RealPoint) == 8, "RealPoint size");

/* One path segment: the anchor, the handle leading into it (from the previous segment),
   the handle leading out of it (to the next), and the corner flag. */
typedef struct SegmentRecord {
  RealPoint anchor;
  RealPoint in;
  RealPoint out;
  Bool32 corner;
} SegmentRecord;
HOST_STATIC_ASSERT(sizeof(SegmentRecord) == 28, "SegmentRecord size");
HOST_STATIC_ASSERT(offsetof(SegmentRecord, in) == 8, "SegmentRecord.in offset");
HOST_STATIC_ASSERT(offsetof(SegmentRecord, out) == 16, "SegmentRecord.out offset");
HOST_STATIC_ASSERT(offsetof(SegmentRecord, corner) == 24, "SegmentRecord.corner offset");

/* One point of a flattened path; the third field is the host's. */
typedef struct FlatPoint {
  Real x;
  Real y;
  uint32_t unused;
} FlatPoint;
HOST_STATIC_ASSERT(sizeof(FlatPoint) == 12, "FlatPoint size");

/* Category and title of a filter. */
typedef struct CategoryTitle {
  const char* category;
  const char* title;
} CategoryTitle;
HOST_ASSERT_SIZE(CategoryTitle, 8);
HOST_ASSERT_OFFSET(CategoryTitle, title, 4);

typedef struct MenuItemRecord {
  const char* groupName;
  UStringRef itemText;
} MenuItemRecord;
HOST_ASSERT_SIZE(MenuItemRecord, 8);
HOST_ASSERT_OFFSET(MenuItemRecord, itemText, 4);

typedef struct ToolRecord {
  const char* title;
  const char* tooltip;
  uint32_t notSet;  /* left as it is by the module */
  IconRef icon;
  int16_t firstToolRef;
  int16_t secondToolRef;
} ToolRecord;
HOST_ASSERT_SIZE(ToolRecord, 20);
HOST_ASSERT_OFFSET(ToolRecord, tooltip, 4);
HOST_ASSERT_OFFSET(ToolRecord, notSet, 8);
HOST_ASSERT_OFFSET(ToolRecord, icon, 12);
HOST_ASSERT_OFFSET(ToolRecord, firstToolRef, 16);
HOST_ASSERT_OFFSET(ToolRecord, secondToolRef, 18);

typedef struct ArtQuery {
  int16_t artType;
  int16_t padding;
  int32_t mask;
  int32_t value;
} ArtQuery;
HOST_STATIC_ASSERT(sizeof(ArtQuery) == 12, "ArtQuery size");
HOST_STATIC_ASSERT(offsetof(ArtQuery, mask) == 4, "ArtQuery.mask offset");
HOST_STATIC_ASSERT(offsetof(ArtQuery, value) == 8, "ArtQuery.value offset");

/* Callbacks handed to the host. */
typedef void*(HOST_API* FlattenAllocateProc)(int32_t size);  /* null when no memory */
typedef Err(HOST_API* FlattenFreeProc)(void* block);
typedef Err(HOST_API* DialogInitProc)(DialogRef dialog);
typedef void(HOST_API* ItemNotifyProc)(ItemRef item, NotifierRef notifier);

typedef struct FlattenMemoryProcs {
  FlattenAllocateProc allocate;
  FlattenFreeProc free;
} FlattenMemoryProcs;
HOST_ASSERT_SIZE(FlattenMemoryProcs, 8);
HOST_ASSERT_OFFSET(FlattenMemoryProcs, free, 4);

/* Art type codes and attribute bits that the module relies on. */
#define kGroupArt 1
#define kPathArt 2
#define kCompoundPathArt 3
#define kPlaceAboveAll 5
#define kArtSelectedAttr 1

#endif
