"""The records of a SIF file as read_sif gives them."""

import numpy as np


class SifRecords:
    """Record i is names[i] with values[offsets[i]:offsets[i + 1]].

    The names are kept as one small table of the record names the file holds
    (`kinds`) and, per record, the number of its name in it (`codes`, int16);
    `names` makes the array of every record's name when asked for it.
    """

    def __init__(self, kinds, codes, offsets, values):
        self.kinds = list(kinds)
        self.codes = codes
        self.offsets = offsets
        self.values = values

    @property
    def names(self):
        """Every record's name, in file order (a numpy array of strings)."""
        return np.array(self.kinds or [""])[self.codes]

    def __len__(self):
        return len(self.codes)

    def __getitem__(self, i):
        if i < 0:
            i += len(self)
        if not 0 <= i < len(self):
            raise IndexError(i)
        return self.kinds[self.codes[i]], self.values[self.offsets[i] : self.offsets[i + 1]]

    def __iter__(self):
        return (self[i] for i in range(len(self)))

    def indexes(self, name):
        """The numbers (0-based) of the records called `name`, in file order."""
        if name not in self.kinds:
            return np.empty(0, dtype=np.int64)
        return np.flatnonzero(self.codes == self.kinds.index(name))

    def named(self, name):
        """The values of every record called `name`, in file order."""
        return [self.values[self.offsets[i] : self.offsets[i + 1]] for i in self.indexes(name)]

    def table(self, name, width):
        """The values of the records called `name` that hold `width` values,
        one row each (a header of another length is left out)."""
        rows = self.indexes(name)
        rows = rows[self.offsets[rows + 1] - self.offsets[rows] == width]
        return self.values[self.offsets[rows][:, None] + np.arange(width)]

    def displacements(self, stored):
        """The (NNP, 6) displacements of stored step `stored` (1 to NSTORE) from its RVNODDIS records."""
        rows = self.table("RVNODDIS", 11)
        return rows[rows[:, 1] == stored][:, 5:11]
