#ifndef HOST_ADM_ITEM_SUITE_H
#define HOST_ADM_ITEM_SUITE_H

#include "host/suite.h"

#define kAdmItemSuiteName "ADM Item Suite"
#define kAdmItemSuiteVersion 7

/* All entries are direct, for the items of a dialog during its modal call; on an item the host
   does not know they do nothing and give null or 0. */
typedef struct AdmItemSuite {
  void* reserved0_9[10]; /* 0-9 */
  /* 10: proc is called when the item is used, inside the modal call */
  void(HOST_API* setNotifyProc)(ItemRef item, ItemNotifyProc proc);
  void* reserved11; /* 11 */
  /* 12: the host's own handling of the notification under way; for OK and Cancel it ends the
     modal call, which gives the button's number */
  void(HOST_API* defaultNotify)(ItemRef item, NotifierRef notifier);
  void* reserved13_22[10]; /* 13-22 */
  DialogRef(HOST_API* getDialog)(ItemRef item); /* 23: the dialog that holds the item */
  void* reserved24_36[13]; /* 24-36 */
  /* 37: shows the field's unit beside its number (1) or not (0) */
  void(HOST_API* showUnits)(ItemRef item, Bool32 show);
  void* reserved38_82[45]; /* 38-82 */
  /* 83: selects the field's whole text, so that what the user types replaces it */
  void(HOST_API* selectAll)(ItemRef item);
  void* reserved84_87[4]; /* 84-87 */
  /* 88: the unit of the field's number: 0 none (a count), 1 points */
  void(HOST_API* setUnits)(ItemRef item, int32_t units);
  void* reserved89_93[5]; /* 89-93 */
  /* 94: the field shows value as given; its bounds apply to what the user types */
  void(HOST_API* setIntValue)(ItemRef item, int32_t value);
  int32_t(HOST_API* getIntValue)(ItemRef item);             /* 95: the field's number */
  void* reserved96_99[4]; /* 96-99 */
  void(HOST_API* setMinIntValue)(ItemRef item, int32_t value); /* 100: the least it takes */
  void* reserved101_103[3]; /* 101-103 */
  void(HOST_API* setMaxIntValue)(ItemRef item, int32_t value); /* 104: the most it takes */
} AdmItemSuite;
HOST_ASSERT_ENTRY(AdmItemSuite, setNotifyProc, 10);
HOST_ASSERT_ENTRY(AdmItemSuite, defaultNotify, 12);
HOST_ASSERT_ENTRY(AdmItemSuite, getDialog, 23);
HOST_ASSERT_ENTRY(AdmItemSuite, showUnits, 37);
HOST_ASSERT_ENTRY(AdmItemSuite, selectAll, 83);
HOST_ASSERT_ENTRY(AdmItemSuite, setUnits, 88);
HOST_ASSERT_ENTRY(AdmItemSuite, setIntValue, 94);
HOST_ASSERT_ENTRY(AdmItemSuite, getIntValue, 95);
HOST_ASSERT_ENTRY(AdmItemSuite, setMinIntValue, 100);
HOST_ASSERT_ENTRY(AdmItemSuite, setMaxIntValue, 104);

#endif
