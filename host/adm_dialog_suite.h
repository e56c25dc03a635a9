#ifndef HOST_ADM_DIALOG_SUITE_H
#define HOST_ADM_DIALOG_SUITE_H

#include "host/suite.h"

#define kAdmDialogSuiteName "ADM Dialog Suite"
#define kAdmDialogSuiteVersion 10

/* A dialog and its items exist only during the modal call that shows it. */
typedef struct AdmDialogSuite {
  void* reserved0; /* 0 */
  /* 1: runs dialog resource dialogId of the module self modally, calling init once while it
     is built and the items' procedures while it is shown, all inside this call. userData is
     the caller's, handed back by getUserData and never touched. Direct: the item that ended
     the dialog; the substitute host gives 0 when it could not show it. */
  int32_t(HOST_API* modal)(PluginRef self, const char* name, int32_t dialogId, int32_t style,
                           DialogInitProc init, void* userData, int32_t options);
  void* reserved2_23[22]; /* 2-23 */
  void*(HOST_API* getUserData)(DialogRef dialog); /* 24: direct, the modal call's userData */
  void* reserved25_77[53]; /* 25-77 */
  /* 78: direct, the dialog's item of that number; null when it has none */
  ItemRef(HOST_API* getItem)(DialogRef dialog, int32_t itemId);
} AdmDialogSuite;
HOST_ASSERT_ENTRY(AdmDialogSuite, modal, 1);
HOST_ASSERT_ENTRY(AdmDialogSuite, getUserData, 24);
HOST_ASSERT_ENTRY(AdmDialogSuite, getItem, 78);

#endif
