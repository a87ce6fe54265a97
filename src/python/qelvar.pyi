"""WIMS-D multigroup cross-section libraries as numpy arrays (type hints)."""

import os
from typing import Literal, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

_Path = Union[str, "os.PathLike[str]"]
_Floats = npt.NDArray[np.float64]

class LibraryError(Exception):
    path: str
    line: Optional[int]

class LibraryWarning(UserWarning): ...

class Nuclide:
    nin: int
    name: Optional[str]
    symbol: Optional[str]
    class_code: Optional[str]
    fission_flag: int
    temperatures: list[int]

class Graph:
    @property
    def values(self) -> _Floats: ...
    @property
    def bounds(self) -> _Floats: ...
    type: str
    temperature: int
    description: str
    label: str
    nuclide: str
    symbol: str
    nin: int
    library: str
    spec: str
    def steps(self) -> Tuple[_Floats, _Floats]: ...

class ResonanceTable:
    kind: Literal["absorption", "nu-fission"]
    @property
    def temperatures(self) -> _Floats: ...
    @property
    def dilutions(self) -> _Floats: ...
    @property
    def values(self) -> _Floats: ...

class ResonanceGroup:
    group: int
    absorption: ResonanceTable
    fission: Optional[ResonanceTable]

class Finding:
    kind: str
    file: str
    line: Optional[int]
    text: str

class Library:
    path: str
    name: str
    groups: int
    fast_groups: int
    resonance_groups: int
    thermal_groups: int
    @property
    def boundaries(self) -> _Floats: ...
    nuclides: list[Nuclide]
    def __init__(self, path: _Path) -> None: ...
    def graph(self, *, nuclide: Optional[str] = None, nin: Optional[int] = None,
              type: str, temp: Optional[int] = None,
              abs: Optional[Tuple[float, float]] = None,
              fis: Optional[Tuple[float, float]] = None,
              scatter: Optional[Literal["out", "total"]] = None) -> Graph: ...
    def resonance_tables(self, *, nuclide: Optional[str] = None,
                         nin: Optional[int] = None) -> list[ResonanceGroup]: ...

def interpolate(table: ResonanceTable, *, dilution: float, temperature: float) -> float: ...
def check(path: _Path) -> list[Finding]: ...
def render(out_path: _Path, graphs: Sequence[Graph], *,
           mode: Literal["loglog", "linear", "ratio", "rit"] = "loglog",
           size: Optional[Tuple[int, int]] = None, reference: Optional[int] = None,
           vs: Optional[Literal["sigma", "temp"]] = None, group: Optional[int] = None,
           legend: bool = False, symbols: bool = False, range: Optional[str] = None,
           page: bool = False) -> None: ...
