#ifndef HOST_ART_SUITE_H
#define HOST_ART_SUITE_H

#include "host/suite.h"

#define kArtSuiteName "AI Art Suite"
#define kArtSuiteVersion 14

/* Art references name objects of the current document, which owns them; they stay valid while
   the object is in the document, and the caller never deletes one. */
typedef struct ArtSuite {
  /* 0: *art receives a new, empty art object of the type, placed relative to prep (none: the
     host decides); it belongs to the document from then on, whatever the caller does next */
  Err(HOST_API* newArt)(int16_t type, int16_t placement, ArtRef prep, ArtRef* art);
  void* reserved1_3[3]; /* 1-3 */
  /* 4: first art of a layer, null when it holds none; a null layer is the host's choice of
     layer (the substitute host's current one) */
  Err(HOST_API* getFirstArtOfLayer)(LayerRef layer, ArtRef* art);
  void* reserved5; /* 5 */
  Err(HOST_API* getArtType)(ArtRef art, int16_t* type); /* 6 */
  void* reserved7; /* 7 */
  /* 8: sets the attribute bits under mask to those of value, leaving the others */
  Err(HOST_API* setArtUserAttr)(ArtRef art, int32_t mask, int32_t value);
  void* reserved9; /* 9 */
  Err(HOST_API* getArtFirstChild)(ArtRef art, ArtRef* child);   /* 10: null when none */
  Err(HOST_API* getArtSibling)(ArtRef art, ArtRef* sibling);    /* 11: null after the last */
} ArtSuite;
HOST_ASSERT_ENTRY(ArtSuite, getFirstArtOfLayer, 4);
HOST_ASSERT_ENTRY(ArtSuite, getArtType, 6);
HOST_ASSERT_ENTRY(ArtSuite, setArtUserAttr, 8);
HOST_ASSERT_ENTRY(ArtSuite, getArtFirstChild, 10);
HOST_ASSERT_ENTRY(ArtSuite, getArtSibling, 11);

#endif
