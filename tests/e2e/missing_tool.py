"""How an X test ends when a tool it needs is missing.

Run by hand, it reports itself skipped (exit status 77, which ctest counts as skipped). Under the
test command, which sets KALVETRA_REQUIRE_X_TESTS=1, it fails instead and names the tool, so a
machine whose set-up missed a package cannot pass the suite without a window looked at.

Only the standard library: this is imported before anything that may be missing.
"""

import os
import sys

SKIPPED = 77
REQUIRE_VARIABLE = "KALVETRA_REQUIRE_X_TESTS"


def missing(test, tool):
    """Ends the test because `tool` is not installed."""
    if os.environ.get(REQUIRE_VARIABLE) == "1":
        print(f"{test}: FAIL, {tool} is not installed, and with {REQUIRE_VARIABLE}=1 this test "
              "may not be skipped (tools/install-packages.sh test installs what it needs)",
              flush=True)
        sys.exit(1)
    print(f"{test}: skipped, {tool} is not installed", flush=True)
    sys.exit(SKIPPED)
