// The result part of the SIF file, all in the scaled style: the result
// definitions once, then the element forces of each stored step, then the
// nodal displacements of each stored step. Stored steps are numbered 1 ..
// nstore in step order; isto is that number, not the analysis step. Results
// are defined for the two-node beams (element type 15) only.
//
// An index out of range of the array it indexes stops a writer with its
// block on the unit and istat decreased by 1; the records written before it
// stay.
#ifndef RAF2SIF_SIF_RESULTS_H_
#define RAF2SIF_SIF_RESULTS_H_

#include <array>
#include <cstdint>
#include <span>

#include "io/work_array.h"
#include "sif/model.h"

namespace sif {

// The element type that has results, after the model's preparation.
inline constexpr int32_t kResultType = 15;

// An RVFORCES record holds six components (three forces, three moments) at
// three points of the beam: its first end, its middle and its second end.
inline constexpr int kForceComponents = 6;
// Values per element in TFLE: the forces at end 1, then at end 2.
inline constexpr int kTfleValues = 2 * kForceComponents;
inline constexpr int kForcePoints = 3;

// Signs that turn the analysis' forces into the SIF convention, component by
// component, at the first end, the middle and the second end.
inline constexpr std::array<std::array<double, kForceComponents>, kForcePoints> kForceSigns = {{
    {-1.0, 1.0, -1.0, -1.0, 1.0, -1.0},
    {1.0, -1.0, 1.0, 1.0, -1.0, 1.0},
    {1.0, -1.0, 1.0, 1.0, -1.0, 1.0},
}};

// The forces of one beam as its RVFORCES record holds them, point by point
// (first end, middle, second end): ends holds the beam's twelve end forces
// as TFLE does (first end, then second end), middle its six TMIDFO values.
inline void beam_forces(std::span<const double, 2 * kForceComponents> ends,
                        std::span<const double, kForceComponents> middle,
                        std::span<double, kForcePoints * kForceComponents> out) {
  for (int k = 0; k < kForceComponents; ++k) {
    out[k] = kForceSigns[0][k] * ends[k];
    out[kForceComponents + k] = kForceSigns[1][k] * middle[k];
    out[2 * kForceComponents + k] = kForceSigns[2][k] * ends[kForceComponents + k];
  }
}

// RDFORCES, RDNODRES, the RDPOINTS header and one RDPOINTS record per beam
// (its end points from COOELM, eccentricities applied, its middle and the
// rows of its TROT matrix), RDIELCOR, then RDRESREF and RBLODCMB for each
// stored step 1 .. nstore.
void WSIF_INI(const Model& m, int32_t nstore, int32_t unit, int32_t& istat);

// The element forces of stored step isto: the RVFORCES header when isto is
// 1, then one RVFORCES record per beam with the forces at its first end
// (from the step's TFLE at MPEVEC(i)), its middle (the step's TMIDFO) and its
// second end, signs turned to the SIF convention. Other elements have no
// result definition and get no record.
void WSIF_FOR(const Model& m, int32_t isto, io::RealView tfle, io::RealView tmidfo, int32_t nstore,
              int32_t unit, int32_t& istat);

// The nodal displacements of stored step isto: the RVNODDIS header when isto
// is 1, then one RVNODDIS record per node with its six values in the step's
// U.
void WSIF_DIS(const Model& m, int32_t isto, io::RealView u, int32_t nstore, int32_t unit,
              int32_t& istat);

}  // namespace sif

#endif  // RAF2SIF_SIF_RESULTS_H_
