"""Wine's programs for the Python checks under Wine, as tests/wine/wine-env.sh names them."""

import pathlib
import subprocess

_PROGRAMS = dict(line.split("=", 1) for line in subprocess.run(
    ["bash", str(pathlib.Path(__file__).resolve().parent / "wine-env.sh"), "print"],
    capture_output=True, text=True, check=True).stdout.splitlines())
WINE = _PROGRAMS["KALVETRA_WINE"]
WINESERVER = _PROGRAMS["KALVETRA_WINESERVER"]
