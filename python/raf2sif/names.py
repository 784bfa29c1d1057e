"""The names the package gives to results and section constants, each table
defined once: the columns of displacements(), the points and components of
forces(), the constants of sections() and section_constants()."""

# Per node: three translations, three rotations, in the global axes.
DOFS = ("ux", "uy", "uz", "rx", "ry", "rz")

# Per element: the points where the SIF file gives its forces, and the
# components at each point, in the member's axes.
POINTS = ("end1", "middle", "end2")
COMPONENTS = ("Fx", "Fy", "Fz", "Mx", "My", "Mz")

# The constants of a GBEAMG record: area, torsion constant, moments of
# inertia about y and z, torsional section modulus (the ninth constant),
# section moduli about y and z, shear areas along y and z.
SECTION_CONSTANTS = ("A", "Ix", "Iy", "Iz", "Wx", "Wy", "Wz", "Ay", "Az")

# SC(1) to SC(20) of the cross-section routines: area, torsion constant,
# moments of inertia, plastic section moduli, shear areas, the
# kind-specific items SC(9) to SC(19) and the taper flag.
SC_NAMES = ("A", "Ix", "Iy", "Iz", "Zy", "Zz", "Ay", "Az") + tuple(f"sc{k}" for k in range(9, 20)) + ("taper",)

# The cell data names of the forces in a mesh, e.g. "My_end1".
FORCE_CELL_DATA = tuple(f"{c}_{p}" for p in POINTS for c in COMPONENTS)

# The views of a picture: a parallel projection from a corner, or the model
# seen across one of the global planes (the first letter across, the
# second up).
VIEWS = ("iso", "xy", "xz", "yz")
