#ifndef HOST_ART_SUITE_H
#define HOST_ART_SUITE_H

#include "host/suite.h"

#define kArtSuiteName "AI Art Suite"
#define kArtSuiteVersion 14

typedef struct ArtSuite {
  /* 0: a new art object of a type, placed relative to prep (none: the host decides) */
  Err(HOST_API* newArt)(int16_t type, int16_t placement, ArtRef prep, ArtRef* art);
  void* reserved1_3[3]; /* 1-3 */
  /* 4: first art of a layer; a null layer is the host's choice of layer */
  Err(HOST_API* getFirstArtOfLayer)(LayerRef layer, ArtRef* art);
  void* reserved5; /* 5 */
  Err(HOST_API* getArtType)(ArtRef art, int16_t* type); /* 6 */
  void* reserved7; /* 7 */
  Err(HOST_API* setArtUserAttr)(ArtRef art, int32_t mask, int32_t value); /* 8 */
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
