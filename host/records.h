/* Records that cross the host boundary, with their 32-bit offsets asserted under each. A record
   passed to an entry stays the caller's; the host reads it during the call only. */
#ifndef HOST_RECORDS_H
#define HOST_RECORDS_H

#include "host/types.h"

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

/* One point of a flattened path; the third field is the host's (the substitute host writes 0). */
typedef struct FlatPoint {
  Real x;
  Real y;
  uint32_t unused;
} FlatPoint;
HOST_STATIC_ASSERT(sizeof(FlatPoint) == 12, "FlatPoint size");

/* Category and title of a filter: two zero-ended texts, the caller's; the host copies them. */
typedef struct CategoryTitle {
  const char* category;
  const char* title;
} CategoryTitle;
HOST_ASSERT_SIZE(CategoryTitle, 8);
HOST_ASSERT_OFFSET(CategoryTitle, title, 4);

/* A menu item: the name of the group it goes into, and its text, a string the caller made
   and still owns; the host copies the text. */
typedef struct MenuItemRecord {
  const char* groupName;
  UStringRef itemText;
} MenuItemRecord;
HOST_ASSERT_SIZE(MenuItemRecord, 8);
HOST_ASSERT_OFFSET(MenuItemRecord, itemText, 4);

/* A tool: its texts are the caller's and copied by the host; icon is one the host gave. */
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

/* Art of one type whose attribute bits under mask equal those of value. */
typedef struct ArtQuery {
  int16_t artType;
  int16_t padding;
  int32_t mask;
  int32_t value;
} ArtQuery;
HOST_STATIC_ASSERT(sizeof(ArtQuery) == 12, "ArtQuery size");
HOST_STATIC_ASSERT(offsetof(ArtQuery, mask) == 4, "ArtQuery.mask offset");
HOST_STATIC_ASSERT(offsetof(ArtQuery, value) == 8, "ArtQuery.value offset");

/* Callbacks handed to the host. The host calls each on the calling thread, only inside the
   entry it was handed to (or, for an item's procedure, inside the modal call of its dialog);
   none may let an exception out. */
/* Memory for a flattening: size bytes that the caller of curvesToPoints gets and gives back
   through the free procedure; null when there is no memory, and the flattening then fails
   ('!mem' here). */
typedef void*(HOST_API* FlattenAllocateProc)(int32_t size);
typedef Err(HOST_API* FlattenFreeProc)(void* block);
/* Called once while the modal dialog is built; on a non-zero code the substitute host shows
   no dialog, and the modal call gives 0. */
typedef Err(HOST_API* DialogInitProc)(DialogRef dialog);
/* Called when the item is used; the host takes nothing back from it. */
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
