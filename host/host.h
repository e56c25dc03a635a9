/* The whole host interface as the module sees it. */
#ifndef HOST_HOST_H
#define HOST_HOST_H

#include "host/errors.h"
#include "host/messages.h"
#include "host/basic_suite.h"
#include "host/filter_suite.h"
#include "host/blocks_suite.h"
#include "host/art_suite.h"
#include "host/path_suite.h"
#include "host/real_math_suite.h"
#include "host/random_suite.h"
#include "host/document_view_suite.h"
#include "host/tool_suite.h"
#include "host/matching_art_suite.h"
#include "host/action_manager_suite.h"
#include "host/menu_suite.h"
#include "host/unicode_string_suite.h"
#include "host/adm_basic_suite.h"
#include "host/adm_dialog_suite.h"
#include "host/adm_item_suite.h"
#include "host/adm_icon_suite.h"
#include "host/md_memory_suite.h"
#include "host/path_construction_suite.h"

#endif
