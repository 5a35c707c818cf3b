"""Wine for the Python checks under Wine, as tests/wine/wine-env.sh writes it."""

import pathlib
import subprocess

WINE_ENV = str(pathlib.Path(__file__).resolve().parent / "wine-env.sh")


def _wine_env(*arguments):
    return subprocess.run(["bash", WINE_ENV, *arguments], capture_output=True, text=True,
                          check=True, timeout=30).stdout


_PROGRAMS = dict(line.split("=", 1) for line in _wine_env("print").splitlines())
WINE = _PROGRAMS["KALVETRA_WINE"]
WINESERVER = _PROGRAMS["KALVETRA_WINESERVER"]


def win_path(path):
    """The host's path as Windows programs under Wine name it."""
    return _wine_env("win-path", str(path))
