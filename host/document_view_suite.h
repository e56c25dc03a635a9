#ifndef HOST_DOCUMENT_VIEW_SUITE_H
#define HOST_DOCUMENT_VIEW_SUITE_H

#include "host/suite.h"

#define kDocumentViewSuiteName "AI Document View Suite"
#define kDocumentViewSuiteVersion 10

typedef struct DocumentViewSuite {
  void* reserved0; /* 0 */
  /* 1: centre of the view in document coordinates; a null view is the current one (the only
     one the substitute host has: any other view fails) */
  Err(HOST_API* getViewCenter)(ViewRef view, RealPoint* center);
} DocumentViewSuite;
HOST_ASSERT_ENTRY(DocumentViewSuite, getViewCenter, 1);

#endif
