/*
 * Rewrites each element's type, material and section in place by a four-entry table of mapped
 * types. prepared_type returns an unmapped type unchanged with both flags false. WSIF_CHG_MODEL
 * first checks that MELTYP, MELMAT and MELGEO each hold NEL elements, so a short array leaves all
 * three untouched.
 */
#include "sif/prepare.h"

#include <array>

#include "sif/check.h"

namespace sif {

namespace {

constexpr ErrorHeader kChgModelError{1, "  *** ERROR IN WSIF_CHG_MODEL ***"};

struct TypeMapping {
  int32_t type_in;
  PreparedType out;
};

constexpr std::array<TypeMapping, 4> kTypeMappings = {{
    {48, {18, true, false}},
    {481, {18, true, false}},
    {49, {16, true, true}},
    {491, {16, true, true}},
}};

}  // namespace

PreparedType prepared_type(int32_t type) {
  for (const TypeMapping& t : kTypeMappings) {
    if (t.type_in == type) return t.out;
  }
  return {type, false, false};
}

void WSIF_CHG_MODEL(Model& m, int32_t lpu, int32_t& istat) {
  RangeCheck check(kChgModelError, lpu, istat);
  if (!check.count("MELTYP", m.nel, m.meltyp.size(), Item::kElement) ||
      !check.count("MELMAT", m.nel, m.melmat.size(), Item::kElement) ||
      !check.count("MELGEO", m.nel, m.melgeo.size(), Item::kElement)) {
    return;
  }
  for (int32_t i = 1; i <= m.nel; ++i) {
    const PreparedType t = prepared_type(m.meltyp(i));
    m.meltyp.set(i, t.type);
    if (t.material_1) m.melmat.set(i, 1);
    if (t.section_1) m.melgeo.set(i, 1);
  }
}

}  // namespace sif
