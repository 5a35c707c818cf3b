#!/usr/bin/python3
"""Runs each guard of the test command against stand-ins for the tools it runs, and wants it red
when a tool does not do its work: one that ends with status 1 without a word, and one that dies
of SIGSEGV. Each guard is first run with stand-ins that work, and must pass then, so that the
red that follows comes from the tool stood in and not from the set-up.

The stand-ins are small shell scripts: on the PATH for the tools the guards find there, and in a
build folder of the test's own for the programs a guard builds (the fuzz targets, the
benchmarks). cmake itself is stood in by one that does nothing, so no guard builds anything and
the whole test takes seconds.

Usage: guards_test.py SOURCE_FOLDER WORK_FOLDER
"""

import os
import re
import shutil
import subprocess
import sys
import textwrap

SILENT = "#!/bin/sh\nexit 1\n"
CRASH = "#!/bin/sh\nkill -SEGV $$\n"
DOES_NOTHING = "#!/bin/sh\nexit 0\n"
GUARD_TIMEOUT = 60


def script(text):
    return "#!/bin/bash\n" + textwrap.dedent(text)


def listed(path, variable):
    """The names in a bash array assignment such as `targets=(A B)` of a guard."""
    with open(path) as file:
        match = re.search(rf"^{variable}=\(([^)]*)\)", file.read(), re.MULTILINE)
    return match.group(1).split()


class Case:
    """A guard's command and its stand-ins, by where they go: "bin" (on the PATH) or a folder
    under the work folder."""

    def __init__(self, name, command, stand_ins, tools, message=None):
        self.name = name
        self.command = command
        self.stand_ins = stand_ins
        self.tools = tools
        self.message = message


def install(work, stand_ins, replaced=None, text=None):
    for (folder, name), body in stand_ins.items():
        path = os.path.join(work, folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text if name == replaced else body)
        os.chmod(path, 0o755)


def run(source, work, case, replaced=None, text=None):
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    install(work, case.stand_ins, replaced, text)
    for prepare in getattr(case, "prepare", []):
        prepare(work)
    environment = dict(os.environ, PATH=os.path.join(work, "bin") + ":" + os.environ["PATH"],
                       WORK=work, KALVETRA_FUZZ_BUILD=os.path.join(work, "fuzz-build"))
    environment.pop("KALVETRA_REQUIRE_X_TESTS", None)
    command = [part.replace("WORK", work) for part in case.command]
    try:
        result = subprocess.run(command, cwd=source, env=environment, capture_output=True,
                                text=True, timeout=GUARD_TIMEOUT)
    except subprocess.TimeoutExpired:
        return None, f"still running after {GUARD_TIMEOUT} s"
    return result.returncode, result.stdout + result.stderr


def clazy_case(source, sources, name="tools/clazy.sh", message=None):
    """clazy.sh over a build folder whose compile commands name these sources of the program,
    as the clazy preset writes them."""
    commands = ",\n".join(f'{{\n  "file": "{source}/{path}"\n}}' for path in sources)
    case = Case(name, ["bash", "tools/clazy.sh", "WORK/clazy-build"],
                {("bin", "cmake"): DOES_NOTHING, ("bin", "clazy-standalone"): DOES_NOTHING},
                [] if message else ["clazy-standalone"], message)

    def compile_commands(work):
        os.makedirs(os.path.join(work, "clazy-build"), exist_ok=True)
        with open(os.path.join(work, "clazy-build", "compile_commands.json"), "w") as file:
            file.write("[\n" + commands + "\n]\n")
    case.prepare = [compile_commands]
    return case


FUZZING_TARGET = script("""\
    echo '#1000 DONE cov: 10 ft: 20 corp: 3/12b exec/s: 1000 rss: 30Mb'
    printf 'stat::number_of_executed_units: 1000\\nstat::average_exec_per_sec: 1000\\n'
    printf 'stat::peak_rss_mb: 30\\n'
    """)


def fuzz_case(source, target=FUZZING_TARGET, name="tools/fuzz.sh", message=None):
    """fuzz.sh with its targets stood in by one that fuzzes (prints libFuzzer's final lines), or
    by another that must make it fail with the message."""
    targets = listed(os.path.join(source, "tools/fuzz.sh"), "targets")
    stand_ins = {("bin", "cmake"): DOES_NOTHING}
    stand_ins.update({("fuzz-build/fuzz", target_name): target for target_name in targets})
    return Case(name, ["bash", "tools/fuzz.sh", "1"], stand_ins, [] if message else targets,
                message)


def bench_case(source):
    program = script("""\
        if [[ $1 == --benchmark_list_tests ]]; then echo BM_One; exit; fi
        for argument; do
            [[ $argument == --benchmark_out=* ]] &&
                echo '{"benchmarks": [{"name": "BM_One"}]}' >"${argument#*=}"
        done
        echo 'BM_One 1 ns 1 ns 1'
        """)
    programs = listed(os.path.join(source, "tools/bench.sh"), "programs")
    stand_ins = {("bin", "cmake"): DOES_NOTHING}
    stand_ins.update({("bench-build/bench", name): program for name in programs})
    return Case("tools/bench.sh --smoke", ["bash", "tools/bench.sh", "--smoke", "WORK/bench-build"],
                stand_ins, programs)


def package_case():
    app_id = "example.kalvetra.NormalDistribution"
    cpack = script("""\
        while (($#)); do [[ $1 == -B ]] && out=$2; shift; done
        mkdir -p "$out" && cp "$WORK/kalvetra.deb" "$out/"
        """)
    fine = DOES_NOTHING
    stand_ins = {("bin", "cpack"): cpack, ("bin", "lintian"): fine,
                 ("bin", "appstreamcli"): fine, ("bin", "desktop-file-validate"): fine}

    def package(work):
        tree = os.path.join(work, "tree")
        files = {
            "DEBIAN/control": "Package: kalvetra\nVersion: 1.0.0\nArchitecture: all\n"
                              "Maintainer: Kalvetra <kalvetra@example>\nDescription: test\n",
            f"usr/share/metainfo/{app_id}.metainfo.xml": '<release version="1.0.0"/>\n',
            f"usr/share/applications/{app_id}.desktop": "[Desktop Entry]\n",
            "usr/bin/Project1": "#!/bin/sh\necho 'Project1 (Kalvetra) 1.0.0'\n",
        }
        for name, text in files.items():
            path = os.path.join(tree, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as file:
                file.write(text)
            os.chmod(path, 0o755 if name.startswith("usr/bin") else 0o644)
        # The build folder of the build machine's own package: no emulator, no other architecture.
        build = os.path.join(work, "package-build")
        os.makedirs(build)
        for name in ("CPackConfig.cmake", "CMakeCache.txt"):
            open(os.path.join(build, name), "w").close()
        subprocess.run(["dpkg-deb", "--root-owner-group", "--build", tree,
                        os.path.join(work, "kalvetra.deb")], check=True, capture_output=True)

    case = Case("tools/check-package.sh", ["bash", "tools/check-package.sh", "WORK/package-build"],
                stand_ins, ["cpack", "lintian", "appstreamcli", "desktop-file-validate"])
    case.prepare = [package]
    return case


def set_up_prefix(work):
    """A prefix as tools/windows-test.sh leaves it, to the scripts that look for its mark."""
    prefix = os.path.join(work, "prefixes", "wine-en_US-dot")
    os.makedirs(prefix)
    open(os.path.join(prefix, ".set-up"), "w").close()


def wine_launcher_case():
    """The launcher CTest puts before each Windows test: a Wine that fails or dies is a failed
    test, whatever the program would have printed."""
    wine = script("""\
        echo '[==========] 1 test from 1 test suite ran.'
        echo '[  PASSED  ] 1 test.'
        """)
    case = Case("tests/wine/wine-launcher.sh",
                ["env", "KALVETRA_WINE=WORK/bin/wine64", "KALVETRA_WINE_PREFIXES=WORK/prefixes",
                 "LC_ALL=C.UTF-8", "bash", "tests/wine/wine-launcher.sh", "tests.exe"],
                {("bin", "wine64"): wine}, ["wine64"])
    case.prepare = [set_up_prefix]
    return case


def comparison_case():
    """The zip's command line against the Linux build: a Wine that fails or dies is a difference,
    never a match."""
    same = script("""\
        echo '0,25'
        """)
    case = Case("tests/wine/compare-with-linux.sh",
                ["env", "KALVETRA_WINE=WORK/bin/wine64", "bash", "tests/wine/compare-with-linux.sh",
                 "WORK/bin/Project1", "Project1.com", "C.UTF-8", "WORK/prefixes/wine-en_US-dot",
                 "WORK/compared/seed1", "--count", "1"],
                {("bin", "wine64"): same, ("bin", "Project1"): same}, ["wine64"])
    case.prepare = [set_up_prefix]
    return case


def x_session_case():
    """The X tests' session: an X server that does not start ends the test with its name."""
    return Case("tests/e2e/run_e2e.py", ["/usr/bin/python3", "tests/e2e/run_e2e.py", "/bin/true",
                                         "WORK/screens"],
                {("bin", "Xvfb"): DOES_NOTHING}, [], "Xvfb did not start")


def clean_install_case(name, debootstrap, message):
    """The clean install's system: a debootstrap that fails, dies or makes no system stops it,
    named, before anything is mounted."""
    case = Case(name, ["/usr/bin/python3", "tools/check-clean-install.py", "--work",
                       "WORK/clean-install", "WORK/kalvetra.deb"],
                {("bin", "debootstrap"): debootstrap}, [], message)

    def package(work):
        tree = os.path.join(work, "tree", "DEBIAN")
        os.makedirs(tree)
        with open(os.path.join(tree, "control"), "w") as file:
            file.write("Package: kalvetra\nVersion: 1.0.0\nArchitecture: all\n"
                       "Maintainer: Kalvetra <kalvetra@example>\nDescription: test\n")
        subprocess.run(["dpkg-deb", "--root-owner-group", "--build", os.path.dirname(tree),
                        os.path.join(work, "kalvetra.deb")], check=True, capture_output=True)
    case.prepare = [package]
    return case


def wayland_session_case():
    """The Wayland tests' session: a compositor that does not start ends the test with its name."""
    return Case("tests/e2e/wayland.py", ["/usr/bin/python3", "tests/e2e/wayland.py", "/bin/true",
                                         "WORK/screens"],
                {("bin", "weston"): DOES_NOTHING}, [], "weston did not start")


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} SOURCE_FOLDER WORK_FOLDER", file=sys.stderr)
        return 2
    source, work = os.path.realpath(argv[1]), os.path.realpath(argv[2])
    cases = [clazy_case(source, ("app/CommandLine.cpp", "app/StandardStreams.cpp")),
             clazy_case(source, (), "tools/clazy.sh given no sources", "no sources"),
             fuzz_case(source),
             fuzz_case(source, DOES_NOTHING, "tools/fuzz.sh with targets that do not run",
                       "without a run"),
             bench_case(source), package_case(),
             wine_launcher_case(), comparison_case()]
    # The X tests' session needs its other tools and python-xlib before it starts Xvfb; a machine
    # without them is the X tests' own failure (KALVETRA_REQUIRE_X_TESTS).
    x_tools = ("openbox", "xdotool", "xclip", "convert")
    has_xlib = subprocess.run(["/usr/bin/python3", "-c", "import Xlib"],
                              capture_output=True).returncode == 0
    if has_xlib and all(shutil.which(tool) for tool in x_tools):
        cases.append(x_session_case())
    if has_xlib:
        cases += [clean_install_case("tools/check-clean-install.py when debootstrap fails "
                                     "silently", SILENT, "debootstrap ended with status 1"),
                  clean_install_case("tools/check-clean-install.py when debootstrap crashes",
                                     CRASH, "debootstrap ended with status killed by signal"),
                  clean_install_case("tools/check-clean-install.py when debootstrap makes "
                                     "nothing", DOES_NOTHING, "debootstrap made no system")]
    if has_xlib and all(shutil.which(tool) for tool in ("Xvfb", "xdotool", "convert", "weston",
                                                         "wl-paste", "wl-copy")):
        cases.append(wayland_session_case())
    failures = []
    for case in cases:
        if case.message is not None:
            status, output = run(source, work, case)
            ok = status not in (0, None) and case.message in output
            print(f"{'red' if ok else 'WRONG'}: {case.name}: status {status}, "
                  f"{'says' if ok else 'does not say'} \"{case.message}\"")
            if not ok:
                failures.append(f"{case.name}\n{output}")
            continue
        status, output = run(source, work, case)
        if status != 0:
            print(f"WRONG: {case.name} with working stand-ins: status {status}")
            failures.append(f"{case.name} with working stand-ins\n{output}")
            continue
        print(f"green: {case.name} with working stand-ins")
        for tool in case.tools:
            for kind, text in (("fails silently", SILENT), ("crashes", CRASH)):
                status, output = run(source, work, case, tool, text)
                ok = status not in (0, None)
                print(f"{'red' if ok else 'WRONG'}: {case.name} when {tool} {kind}: "
                      f"status {status}")
                if not ok:
                    failures.append(f"{case.name} when {tool} {kind}\n{output}")
    shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(f"---- {failure}----")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
