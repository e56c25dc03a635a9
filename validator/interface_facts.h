// The values that the interface itself fixes for any module of this kind, written once: what
// the validator expects a module to write and to ask the host for. None of them comes from a
// module's code; a check that needs one takes it from here.
#ifndef VALIDATOR_INTERFACE_FACTS_H
#define VALIDATOR_INTERFACE_FACTS_H

#include <cstdint>

#include "host/types.h"

namespace validator {
namespace facts {

// The plot file: 2.835 points to the millimetre (not 72 / 25.4), 40 plotter units to the
// millimetre, each coordinate divided first and multiplied then, in double precision, and
// truncated toward zero into a signed 32-bit number.
constexpr double kPointsPerMm = 2.835;
constexpr double kUnitsPerMm = 40.0;
constexpr double kPointsPerUnit = kPointsPerMm / kUnitsPerMm;  // 0.070875

// The flattening call: the longest straight run and the largest distance of a run from its
// curve, both in points, the same 32-bit floats on every call.
constexpr Real kLongestRun = 10000.0f;
constexpr Real kFlatness = 0.01f;

// The tool's icon: the id asked for (the module carries the image under the next id) and the
// options of the request.
constexpr int32_t kToolIconId = 16050;
constexpr int32_t kToolIconOptions = 1;

// Menu items.
constexpr char kExportGroup[] = "Print";
constexpr char kExportItem[] = "To Grifonet...";
constexpr char kAboutGroup[] = "SDKAboutPluginsGroupName";
constexpr char kAboutGroupParent[] = "About";
constexpr char kAboutGroupText[] = "About SDK Plug-ins";
constexpr char kAboutItem[] = "Tutorial...";
constexpr char kAboutTitle[] = "About Tutorial";
constexpr uint32_t kItemOptions = 0;
constexpr uint32_t kAboutSubmenuOptions = 1;

// The filter, its menu item's automatic update and its parameters.
constexpr char kFilterName[] = "Tutorial";
constexpr char kFilterCategory[] = " SDK";
constexpr char kFilterTitle[] = " Tutorial...";
constexpr int32_t kFilterOptions = 1;
constexpr int32_t kFilterMenuUpdate[] = {1, 0, 0, 0, 0, 0x40, 0};
constexpr int32_t kDefaultCorners = 7;
constexpr int32_t kDefaultSize = 72;

// The filter's record, behind the memory handle of the filter message's parametersHandle: the
// corners, then the size, two 32-bit signed integers in 8 bytes.
struct FilterRecord {
  int32_t corners;
  int32_t size;
};
HOST_ASSERT_SIZE(FilterRecord, 8);
HOST_ASSERT_OFFSET(FilterRecord, corners, 0);
HOST_ASSERT_OFFSET(FilterRecord, size, 4);

// The record behind a parameters handle; null when there is no handle or no block behind it.
inline FilterRecord* RecordIn(Handle handle) {
  return handle != nullptr ? static_cast<FilterRecord*>(*handle) : nullptr;
}

// The filter's dialog: its resource, the modal call's other values, its items and bounds.
constexpr char kDialogName[] = "Tutorial Filter";
constexpr int32_t kDialogId = 16000;
constexpr int32_t kDialogStyle = 0;
constexpr int32_t kDialogOptions = 0;
constexpr int32_t kOkItem = 1;
constexpr int32_t kCornersItem = 4;
constexpr int32_t kSizeItem = 6;
constexpr int32_t kCornersMinimum = 1;
constexpr int32_t kCornersMaximum = 100;
constexpr int32_t kSizeMinimum = 72;
constexpr int32_t kSizeMaximum = 7200;

// The polygon: new art of the path type, placed above all, corners only.
constexpr int16_t kNewArtType = 2;
constexpr int16_t kNewArtPlacement = 5;

// The action, its registration, its keys and the recording of a run.
constexpr char kActionName[] = "AISDK_Tutorial";
constexpr char kActionTitle[] = "Tutorial Filter";
constexpr int32_t kActionVersion = 1;
constexpr int32_t kActionFlags = 0;
constexpr int32_t kRecordMode = 1;
constexpr Bool32 kParamKeyFlag = 1;
constexpr FourCC kCornersParameter = HOST_FOURCC('c', 'r', 'n', 'r');
constexpr FourCC kSizeParameter = HOST_FOURCC('s', 'i', 'z', 'e');
constexpr FourCC kIntegerType = HOST_FOURCC('l', 'o', 'n', 'g');
constexpr char kCornersLabel[] = "Number of Segments: ";
constexpr char kSizeLabel[] = "Size of Segments: ";

// The line tool, and the query for the selected paths it extends.
constexpr char kToolName[] = "Tutorial Line Tool";
constexpr int32_t kToolOptions = 1;
constexpr int16_t kToolReference = -2;
constexpr int16_t kQueryArtType = 2;
constexpr int32_t kSelectedMask = 1;
constexpr int32_t kSelectedValue = 1;

// The suites every framed message acquires, in this order, and releases in the same order.
struct SuiteRow {
  const char* name;
  int32_t version;
};
constexpr SuiteRow kSuiteTable[] = {
    {"AI Filter Suite", 2},         {"SP Blocks Suite", 2},         {"AI Art Suite", 14},
    {"AI Path Suite", 8},           {"AI Real Math Suite", 1},      {"AI Random Suite", 3},
    {"AI Document View Suite", 10}, {"AI Tool Suite", 10},          {"AI Matching Art Suite", 5},
    {"AI Action Manager Suite", 3}, {"AI Menu Suite", 9},           {"AI Unicode String Suite", 6},
    {"ADM Basic Suite", 10},        {"ADM Dialog Suite", 10},       {"ADM Item Suite", 7},
    {"ADM Icon Suite", 1},          {"AI MdMemory Suite", 1},       {"AI PathConstruction Suite", 2},
};

// The menu texts are made with encoding 0.
constexpr int32_t kTextEncoding = 0;

}  // namespace facts
}  // namespace validator

#endif
