#!/usr/bin/python3
"""Starts the Orca screen reader as its own launcher does, for a test that reads what it says.

Usage: orca_launcher.py ORCA_LAUNCHER ORCA_ARGUMENTS...

Three things differ from running the launcher itself:
- its debug file is written line by line, so a test reading it sees each utterance as it is
  spoken rather than in late blocks;
- it does not refuse to start when another Orca of the same user runs, on any display: this one
  has an X server and buses of its own, which no other Orca reaches;
- it keeps the interpreter's process name rather than taking the name "orca", so that it does
  not keep another Orca of the user from starting either, nor is ended by one started with
  --replace, which ends every process of that name.
"""

import builtins
import sys


def open_line_buffered(file, mode="r", *arguments, **options):
    if "w" in mode or "a" in mode:
        options["buffering"] = 1
    return builtins.open(file, mode, *arguments, **options)


def main(argv):
    if len(argv) < 2:
        print(f"usage: {argv[0]} ORCA_LAUNCHER ORCA_ARGUMENTS...", file=sys.stderr)
        return 2
    launcher = argv[1]
    with open(launcher, encoding="utf-8") as file:
        source = file.read()
    # The launcher's own globals come before the built-ins: its open() is the only one changed.
    namespace = {"__name__": "orca_launcher", "__file__": launcher, "open": open_line_buffered}
    exec(compile(source, launcher, "exec"), namespace)
    namespace["otherOrcas"] = lambda: []
    namespace["setProcessName"] = lambda name: False
    sys.argv = [launcher, *argv[2:]]
    return namespace["main"]()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
