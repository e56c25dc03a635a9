#ifndef HOST_ADM_ITEM_SUITE_H
#define HOST_ADM_ITEM_SUITE_H

#include "host/suite.h"

#define kAdmItemSuiteName "ADM Item Suite"
#define kAdmItemSuiteVersion 7

/* All entries are direct. The module passes the values of 37, 83 and 88 unchanged. */
typedef struct AdmItemSuite {
  void* reserved0_9[10]; /* 0-9 */
  void(HOST_API* setNotifyProc)(ItemRef item, ItemNotifyProc proc); /* 10 */
  void* reserved11; /* 11 */
  void(HOST_API* defaultNotify)(ItemRef item, NotifierRef notifier); /* 12 */
  void* reserved13_22[10]; /* 13-22 */
  DialogRef(HOST_API* getDialog)(ItemRef item); /* 23 */
  void* reserved24_36[13]; /* 24-36 */
  void(HOST_API* entry37)(ItemRef item, int32_t value); /* 37 */
  void* reserved38_82[45]; /* 38-82 */
  void(HOST_API* entry83)(ItemRef item); /* 83 */
  void* reserved84_87[4]; /* 84-87 */
  void(HOST_API* entry88)(ItemRef item, int32_t value); /* 88 */
  void* reserved89_93[5]; /* 89-93 */
  void(HOST_API* setIntValue)(ItemRef item, int32_t value); /* 94 */
  int32_t(HOST_API* getIntValue)(ItemRef item);             /* 95 */
  void* reserved96_99[4]; /* 96-99 */
  void(HOST_API* setMinIntValue)(ItemRef item, int32_t value); /* 100 */
  void* reserved101_103[3]; /* 101-103 */
  void(HOST_API* setMaxIntValue)(ItemRef item, int32_t value); /* 104 */
} AdmItemSuite;
HOST_ASSERT_ENTRY(AdmItemSuite, setNotifyProc, 10);
HOST_ASSERT_ENTRY(AdmItemSuite, defaultNotify, 12);
HOST_ASSERT_ENTRY(AdmItemSuite, getDialog, 23);
HOST_ASSERT_ENTRY(AdmItemSuite, entry37, 37);
HOST_ASSERT_ENTRY(AdmItemSuite, entry83, 83);
HOST_ASSERT_ENTRY(AdmItemSuite, entry88, 88);
HOST_ASSERT_ENTRY(AdmItemSuite, setIntValue, 94);
HOST_ASSERT_ENTRY(AdmItemSuite, getIntValue, 95);
HOST_ASSERT_ENTRY(AdmItemSuite, setMinIntValue, 100);
HOST_ASSERT_ENTRY(AdmItemSuite, setMaxIntValue, 104);

#endif
