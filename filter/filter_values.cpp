/*
 * Holds the single definitions of the names, parameter records and action table that registration,
 * dialog, recording and playback share.
 */
#include "filter/filter.h"

const char kFilterName[] = "Tutorial";
const char kFilterCategory[] = " SDK";
const char kFilterTitle[] = " Tutorial...";
const char kFilterDialogName[] = "Tutorial Filter";
const char kActionName[] = "AISDK_Tutorial";

const FilterParameters kDefaultParameters = {7, 72};
const FilterParameters kMinimumParameters = {1, 72};
const FilterParameters kMaximumParameters = {100, 7200};

// Each row pairs a key with a member pointer, so recording and playback can loop without naming
// fields.
const ActionParameter kActionParameters[kActionParameterCount] = {
    {kCornersKey, "Number of Segments: ", kLongType, &FilterParameters::corners},
    {kSizeKey, "Size of Segments: ", kLongType, &FilterParameters::size},
};
