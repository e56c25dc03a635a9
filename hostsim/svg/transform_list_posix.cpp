#include "hostsim/svg/transform_list.h"

#include <boost/array.hpp>
#include <svgpp/parser/transform_list.hpp>

namespace hostsim {
namespace svg {

namespace {

// The list's transforms arrive joined into one matrix.
struct JoinedTransform {
  Affine matrix;
  void transform_matrix(const boost::array<double, 6>& m) { matrix = Affine{m[0], m[1], m[2], m[3], m[4], m[5]}; }
};

}  // namespace

bool ParseTransformList(const std::string& text, Affine* out) {
  JoinedTransform joined;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    *out = Affine{};
    return true;
  }
  try {
    if (!svgpp::value_parser<svgpp::tag::type::transform_list>::parse(svgpp::tag::attribute::transform(), joined, text,
                                                                       svgpp::tag::source::attribute())) {
      return false;
    }
  } catch (const svgpp::exception_base&) {
    return false;
  }
  *out = joined.matrix;
  return true;
}

}  // namespace svg
}  // namespace hostsim
