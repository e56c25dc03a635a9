/*
 * Lays out the ADM dialog suite: modal runs a dialog, and the dialog's own procedures use the
 * other two calls to reach its data and items.
 */
#ifndef HOST_ADM_DIALOG_SUITE_H
#define HOST_ADM_DIALOG_SUITE_H

#include "host/suite.h"

#define kAdmDialogSuiteName "ADM Dialog Suite"
#define kAdmDialogSuiteVersion 10

typedef struct AdmDialogSuite {
  void* reserved0; /* 0 */
  /* 1: runs dialog resource dialogId modally; direct: the item that ended it */
  int32_t(HOST_API* modal)(PluginRef self, const char* name, int32_t dialogId, int32_t style,
                           DialogInitProc init, void* userData, int32_t options);
  void* reserved2_23[22]; /* 2-23 */
  /* Untyped, so the caller must cast to the type it passed to modal as userData. */
  void*(HOST_API* getUserData)(DialogRef dialog); /* 24: direct */
  void* reserved25_77[53]; /* 25-77 */
  ItemRef(HOST_API* getItem)(DialogRef dialog, int32_t itemId); /* 78: direct */
} AdmDialogSuite;
HOST_ASSERT_ENTRY(AdmDialogSuite, modal, 1);
HOST_ASSERT_ENTRY(AdmDialogSuite, getUserData, 24);
HOST_ASSERT_ENTRY(AdmDialogSuite, getItem, 78);

#endif
