// The GBEAMG records of the tube, I/H and box cross-sections, with section
// constants computed from their dimensions.
#ifndef RAF2SIF_SIF_BEAMS_H_
#define RAF2SIF_SIF_BEAMS_H_

#include <array>
#include <cstdint>

#include "io/work_array.h"

namespace sif {

// The section routines read the dimensions G(1) .. G(20) of a section.
inline constexpr int kSectionDimensions = 20;

// The constants a GBEAMG record of a computed section holds, in the record's
// order: area, torsion constant, moments of inertia about y and z, the ninth
// constant (for a tube the torsional section modulus, for an I/H section the
// web area), section moduli about y and z, shear areas along y and z.
inline constexpr int kBeamConstants = 9;

// The GBEAMG constants of a section of type 1 (tube), 2 (I/H) or 3 (box) with
// dimensions g (missing ones 0), the section moduli taken about the
// half-dimensions the constants were computed with. Returns false when the
// section routines reject the geometry, with their blocks on lpu.
bool beam_constants(int32_t type, const std::array<double, kSectionDimensions>& g, int32_t lpu,
                    std::array<double, kBeamConstants>& out);

// For every section j of type 1 (tube), 2 (I/H) or 3 (box) in MGETYP, writes
// in the scaled style a GBEAMG record of 16 values under MEXGEO(j): the area,
// the torsion constant, the two moments of inertia, the ninth constant, the
// two section moduli about the half-dimensions of the section and the two
// shear areas. Sections of other types are skipped. Geometry the section
// routines reject: their blocks, the WGBeamG block, istat = -1, and no further
// record.
void WGBeamG(io::IntView mexgeo, io::RealView tcrgeo, int32_t nge, int32_t mxgepr,
             io::IntView mgetyp, int32_t unit, int32_t& istat);

}  // namespace sif

#endif  // RAF2SIF_SIF_BEAMS_H_
