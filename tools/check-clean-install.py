#!/usr/bin/python3
"""Installs the Debian package the way a user meets it, on a Debian 12 that has nothing else of
the project's, in the spirit of Debian's piuparts; fails on any fault it finds.

Usage: tools/check-clean-install.py [--work FOLDER] [--previous DEB] [--reuse-roots]
                                    PACKAGE_OR_BUILD_FOLDER...

Each argument is a package file or a build folder whose package tools/check-package.sh made
(FOLDER/package/*.deb). For each package's architecture a minimal Debian 12 is made once per run
with `debootstrap --variant=minbase bookworm` from the archive that apt uses here (the bookworm
suites of this machine's sources), brought up to date and packed into a tarball; every case
unpacks a fresh copy of it and runs in it under chroot, with /proc, /sys, /dev/pts and /dev/shm
mounted, this machine's X socket bound in, services kept from starting (policy-rc.d) and apt's
downloaded packages in one folder that every case shares, so nothing is downloaded twice:

  with Recommends      apt-get install ./PACKAGE
  without Recommends   apt-get install --no-install-recommends ./PACKAGE
  upgrade (amd64)      1.0.0, ../shared/third-party/kalvetra-normal-distribution_1.0.0_amd64.deb
                       beside the clone, installed first, then the package over it

In each case the installed command line writes the exact lists (tests/sampling/data), the GUI
program opens its banner on this run's X server (Xvfb through tests/e2e/e2e_session.py; a
screenshot of each is left in the work folder's screens/), and `apt-get purge` must leave no file
of the package and no new file named after it or holding its name: the root's files after the
purge are compared with the fresh root's, and dpkg's records are read. The output gives what apt pulled in
beside the package, with and without Recommends.

Runs as root. The work folder (default build/clean-install) keeps the tarballs, the shared
downloads, each case's log and the screenshots; --reuse-roots takes the tarballs an earlier run
left there instead of making them again (for working on this script; the test command makes them
afresh). Every mount is undone when the script ends, however it ends, and at its next start if it
was killed.
"""

import argparse
import concurrent.futures
import glob
import hashlib
import os
import re
import shutil
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.dont_write_bytecode = True

from missing_tool import missing  # noqa: E402

try:
    import e2e_session  # noqa: E402
except ImportError as error:
    missing("clean-install", f"the Python module {error.name}")
from e2e_session import BANNER_CAPTION, START_TIMEOUT  # noqa: E402

PACKAGE = "kalvetra-normal-distribution"
PREVIOUS = os.path.join(os.path.dirname(ROOT), "shared", "third-party",
                        f"{PACKAGE}_1.0.0_amd64.deb")
SUITE = "bookworm"
# What the package and the program are called, in any file name it could leave behind, and the
# name that a file's contents may not hold after the purge (Project1 alone is too short a word for
# that: it turns up in other libraries' bytes).
NAMED = re.compile(rb"kalvetra|project1|normaldistribution", re.IGNORECASE)
HOLDS_NAME = re.compile(rb"kalvetra", re.IGNORECASE)
# Left out of the comparison of the root before and after: kernel file systems, scratch space,
# apt's downloads and indexes, and the logs, which record the installation by design.
UNCOMPARED = ("proc", "sys", "dev", "tmp", "run", "var/cache/apt", "var/lib/apt/lists", "var/log")
# Files that changed are searched for the package's name up to this size.
SEARCHED_SIZE = 32 << 20
CHROOT_PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"

# Time limits, in seconds, of every command this script waits for.
DEBOOTSTRAP_TIMEOUT = 1800
APT_TIMEOUT = 1800
COMMAND_TIMEOUT = 120
TREE_TIMEOUT = 600  # packing, unpacking or removing a system
MOUNT_TIMEOUT = 30


# The commands running now, from every thread: what a signal to end the script ends first.
RUNNING = set()


class Failure(Exception):
    """A fault of the package, or a tool that did not do its work."""


def log(text):
    print(f"clean-install: {text}", flush=True)


# ---------------------------------------------------------------------------- commands and logs
def run(command, timeout, log_file=None, stdin=subprocess.DEVNULL, what=None):
    """Runs a command to its end within timeout seconds; its output, or Failure naming it and
    its status. With a log file the output goes there too, and its end is shown on a failure."""
    what = what or command[0]
    started = time.monotonic()
    try:
        process = subprocess.Popen(command, stdin=stdin, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT)
    except FileNotFoundError:
        raise Failure(f"{what}: {command[0]} is not installed")
    RUNNING.add(process)
    try:
        output, _ = process.communicate(timeout=timeout)
        status = process.returncode
    except subprocess.TimeoutExpired:
        process.kill()
        output, _ = process.communicate()
        status = f"no end within {timeout} s"
    except BaseException:
        # The script is ending (a signal): the command ends with it.
        process.kill()
        process.wait()
        raise
    finally:
        RUNNING.discard(process)
    output = output.decode(errors="replace")
    if log_file is not None:
        with open(log_file, "a") as file:
            file.write(f"$ {' '.join(command)}\n{output}"
                       f"[status {status}, {time.monotonic() - started:.1f} s]\n")
    if status != 0:
        if isinstance(status, int) and status < 0:
            status = f"killed by signal {-status}"
        tail = "\n".join(output.splitlines()[-30:])
        raise Failure(f"{what} ended with status {status}:\n{tail}")
    return output


def mounts_under(folder):
    """The mount points at or below a folder, deepest first."""
    folder = os.path.realpath(folder)
    points = []
    with open("/proc/self/mountinfo") as file:
        for line in file:
            point = line.split()[4].replace("\\040", " ")
            if point == folder or point.startswith(folder + "/"):
                points.append(point)
    return sorted(points, key=len, reverse=True)


def unmount_all(folder):
    """Undoes every mount at or below a folder; Failure if one stays."""
    for point in mounts_under(folder):
        for options in ([], ["--lazy"]):
            if subprocess.run(["umount", *options, point], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=MOUNT_TIMEOUT).returncode == 0:
                break
    left = mounts_under(folder)
    if left:
        raise Failure(f"could not unmount {', '.join(left)}")


def remove_tree(folder):
    """Removes a folder that held a system, never through a mount that is still in it."""
    if not os.path.lexists(folder):
        return
    unmount_all(folder)
    run(["rm", "-rf", "--one-file-system", folder], TREE_TIMEOUT)


def processes_in(root):
    """Process ids of the processes whose root is this system's root or below it: what a case
    started in it that is still running."""
    root = os.path.realpath(root)
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            their_root = os.readlink(f"/proc/{entry}/root")
        except OSError:
            continue
        if their_root == root or their_root.startswith(root + "/"):
            found.append(int(entry))
    return found


def end_processes_in(root):
    """Ends what is still running in a system, by process id: asked first, then killed."""
    for stop_signal, wait in ((signal.SIGTERM, 5.0), (signal.SIGKILL, 5.0)):
        pids = processes_in(root)
        if not pids:
            return []
        for pid in pids:
            try:
                os.kill(pid, stop_signal)
            except ProcessLookupError:
                pass
        e2e_session.wait_until(lambda: not processes_in(root), wait, 0.1)
    return processes_in(root)


# -------------------------------------------------------------------------------- the systems
class System:
    """One architecture's Debian under chroot, mounted for as long as a `with` block runs."""

    def __init__(self, root, architecture, archives, log_file):
        self.root = root
        self.architecture = architecture
        self.archives = archives
        self.log_file = log_file

    def __enter__(self):
        try:
            self.mount()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *_):
        self.close()

    def mount(self):
        os.makedirs(os.path.join(self.archives, "partial"), exist_ok=True)
        mounts = [
            (["-t", "proc", "proc"], "proc"),
            (["-t", "sysfs", "-o", "ro", "sysfs"], "sys"),
            (["-t", "devpts", "-o", "newinstance,ptmxmode=0666,gid=5,mode=620", "devpts"],
             "dev/pts"),
            (["-t", "tmpfs", "-o", "mode=1777", "tmpfs"], "dev/shm"),
            (["--bind", self.archives], "var/cache/apt/archives"),
        ]
        if os.path.isdir("/tmp/.X11-unix"):
            mounts.append((["--bind", "-o", "ro", "/tmp/.X11-unix"], "tmp/.X11-unix"))
        for options, point in mounts:
            target = os.path.join(self.root, point)
            os.makedirs(target, exist_ok=True)
            run(["mount", *options, target], MOUNT_TIMEOUT, what=f"mount {point}")

    def close(self):
        stayed = end_processes_in(self.root)
        unmount_all(self.root)
        if stayed:
            raise Failure(f"processes {stayed} in {self.root} would not end")

    def path(self, inside):
        return os.path.join(self.root, inside.lstrip("/"))

    def command(self, command, environment=None):
        """The command line that runs a command in the system with a clean environment."""
        variables = {"PATH": CHROOT_PATH, "HOME": "/root", "LC_ALL": "C.UTF-8",
                     "DEBIAN_FRONTEND": "noninteractive"}
        variables.update(environment or {})
        return ["chroot", self.root, "/usr/bin/env", "-i",
                *(f"{name}={value}" for name, value in variables.items()), *command]

    def run(self, command, timeout=COMMAND_TIMEOUT, environment=None, what=None):
        try:
            return run(self.command(command, environment), timeout, self.log_file,
                       what=what or " ".join(command))
        except Failure:
            end_processes_in(self.root)
            raise

    def apt(self, *arguments, what=None):
        return self.run(["apt-get", "-q", "-y", "-o", "Dpkg::Use-Pty=0", *arguments],
                        APT_TIMEOUT, what=what or f"apt-get {' '.join(arguments)}")

    def installed(self):
        """Installed packages by name (with the architecture), each with its size in KiB."""
        listed = self.run(["dpkg-query", "-W", "-f",
                           "${binary:Package} ${db:Status-Abbrev} ${Installed-Size}\n"])
        packages = {}
        for line in listed.splitlines():
            name, status, *size = line.split()
            if status.startswith("ii"):
                packages[name] = int(size[0]) if size and size[0].isdigit() else 0
        return packages


def sources():
    """The bookworm suites this machine's apt reads, as sources.list lines, and the main
    suite's address, debootstrap's mirror."""
    targets = run(["apt-get", "indextargets", "--format",
                   "$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)"], COMMAND_TIMEOUT)
    suites = {}
    for line in targets.splitlines():
        kind, uri, release, component = line.split()
        if kind == "deb" and (release == SUITE or release.startswith(SUITE + "-")):
            suites.setdefault((uri, release), set()).add(component)
    mirrors = [uri for uri, release in suites if release == SUITE]
    if not mirrors:
        raise Failure(f"this machine's apt sources have no {SUITE} suite")
    lines = [f"deb {uri} {release} {' '.join(sorted(components))}"
             for (uri, release), components in sorted(suites.items())]
    return lines, mirrors[0]


def make_root(work, architecture, reuse):
    """The tarball of a fresh, up-to-date minimal Debian 12 for an architecture."""
    tarball = os.path.join(work, "roots", f"{SUITE}-{architecture}.tar")
    if reuse and os.path.exists(tarball):
        log(f"{architecture}: the system of an earlier run, {tarball}")
        return tarball
    started = time.monotonic()
    lines, mirror = sources()
    folder = os.path.join(work, "roots", f"{SUITE}-{architecture}")
    log_file = os.path.join(work, "logs", f"{architecture}-debootstrap.log")
    open(log_file, "w").close()
    remove_tree(folder)
    log(f"{architecture}: debootstrap --variant=minbase {SUITE} from {mirror}")
    run(["debootstrap", f"--arch={architecture}", "--variant=minbase", SUITE, folder, mirror],
        DEBOOTSTRAP_TIMEOUT, log_file, what="debootstrap")
    if not all(os.path.exists(os.path.join(folder, path))
               for path in ("usr/bin/apt-get", "usr/bin/dpkg", "var/lib/dpkg/status")):
        raise Failure(f"debootstrap made no system in {folder} (no apt-get, dpkg or dpkg's "
                      "status there)")
    configure(folder, lines)
    # Its own folder of downloads: the other architecture's is made at the same time, and what
    # the update downloads is in the system already.
    archives = os.path.join(work, "roots", f"archives-{architecture}")
    with System(folder, architecture, archives, log_file) as system:
        got = system.run(["dpkg", "--print-architecture"]).strip()
        if got != architecture:
            raise Failure(f"the {architecture} system says its architecture is {got}")
        system.apt("update")
        system.apt("dist-upgrade")
    os.makedirs(os.path.dirname(tarball), exist_ok=True)
    run(["tar", "--numeric-owner", "--xattrs", "-C", folder, "-cf", tarball + ".part", "."],
        TREE_TIMEOUT, log_file, what="tar")
    os.replace(tarball + ".part", tarball)
    remove_tree(folder)
    log(f"{architecture}: made {tarball} ({os.path.getsize(tarball) >> 20} MiB) in "
        f"{time.monotonic() - started:.0f} s")
    return tarball


def configure(root, source_lines):
    """What every case's system has before the package: this machine's archive with its
    updates, no service started by a package's scripts, and dpkg without fsync."""
    files = {
        "etc/apt/sources.list": "\n".join(source_lines) + "\n",
        # invoke-rc.d and deb-systemd-invoke ask this before starting a service: 101, never.
        "usr/sbin/policy-rc.d": "#!/bin/sh\nexit 101\n",
        # A throw-away system: a lost write would only cost the case.
        "etc/dpkg/dpkg.cfg.d/unsafe-io": "force-unsafe-io\n",
        "etc/apt/apt.conf.d/90clean-install": 'Acquire::Languages "none";\n'
                                              'Acquire::Retries "3";\n',
    }
    for name, text in files.items():
        path = os.path.join(root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as file:
            file.write(text)
    os.chmod(os.path.join(root, "usr/sbin/policy-rc.d"), 0o755)
    for name in os.listdir(os.path.join(root, "etc/apt/sources.list.d")):
        os.remove(os.path.join(root, "etc/apt/sources.list.d", name))


# ---------------------------------------------------------------------------------- the checks
def exact_list(seed, count):
    """A list from tests/sampling/data/exact-lists.txt, worked out apart from the program."""
    header = f"seed {seed} count {count} "
    with open(os.path.join(ROOT, "tests/sampling/data/exact-lists.txt")) as file:
        lines = file.read().splitlines()
    for index, line in enumerate(lines):
        if line.startswith(header):
            return "".join(value + "\n" for value in lines[index + 1:index + 1 + count])
    raise Failure(f"exact-lists.txt has no list for seed {seed}, count {count}")


def list_digest(seed, count):
    """The digest of a list in tests/sampling/data/list-digests.txt, the build machine's."""
    with open(os.path.join(ROOT, "tests/sampling/data/list-digests.txt")) as file:
        for line in file:
            if line.split()[:2] == [str(seed), str(count)]:
                return line.split()[2]
    raise Failure(f"list-digests.txt has no digest for seed {seed}, count {count}")


# A list that took three draws, checked value by value, and the longest list there is, by its
# digest.
EXACT_LIST = (17, 300)
LONGEST_LIST = (2161464080, 17289)


def check_lists(system):
    seed, count = EXACT_LIST
    written = system.run(["Project1", "--count", str(count), "--seed", str(seed)],
                         environment={"LC_ALL": "C"})
    if written != exact_list(seed, count):
        raise Failure(f"Project1 --count {count} --seed {seed} writes another list than "
                      "exact-lists.txt's")
    seed, count = LONGEST_LIST
    written = system.run(["Project1", "--count", str(count), "--seed", str(seed)],
                         environment={"LC_ALL": "C"})
    digest = hashlib.sha256(written.encode()).hexdigest()[:16]
    if digest != list_digest(seed, count):
        raise Failure(f"Project1 --count {count} --seed {seed} writes a list of digest {digest}, "
                      f"the build machine's is {list_digest(seed, count)}")
    return f"the lists of seeds {EXACT_LIST[0]} and {LONGEST_LIST[0]} exact"


# The banner's header and slides are JPEG pictures: with them it shows over 10,000 colours, and
# without them (Qt's JPEG reader missing) under 300, its text and frame.
PICTURE_COLOURS = 2000


def check_banner(system, session, name):
    """Starts the GUI program in the system on the session's X server and waits for its
    banner, which must be this process's window and show its pictures."""
    command = system.command(["/usr/bin/Project1"], {
        "DISPLAY": os.environ["DISPLAY"], "HOME": "/tmp/home", "XDG_RUNTIME_DIR": "/tmp/runtime",
        "LANG": "C.UTF-8", "QT_QPA_PLATFORM": "xcb"})
    for folder, mode in (("tmp/home", 0o700), ("tmp/runtime", 0o700)):
        os.makedirs(system.path(folder), mode, exist_ok=True)
    program = session.spawn(command, f"{name}.log")
    try:
        banner = session.wait_window(BANNER_CAPTION, START_TIMEOUT, program)
        if banner is None:
            status = program.poll()
            session.show_log(name)
            raise Failure(f"no banner within {START_TIMEOUT:g} s"
                          + (f"; the program ended with status {status}"
                             if status is not None else ""))
        pid = banner.get_full_property(session.x.intern_atom("_NET_WM_PID"), 0)
        if pid is None or pid.value[0] != program.pid:
            raise Failure("the banner on the screen is not the installed program's")
        _, _, width, height = session.client_box(banner)
        box = (0, 0, width, height)
        session.wait_until_still(banner, box, 5.0)
        image = session.client_image(banner, box)
        colours = len(image.colours()) if image is not None else 0
        shot = session.screenshot(name)
        if not os.path.exists(shot):
            raise Failure(f"no screenshot {shot}")
        if colours < PICTURE_COLOURS:
            raise Failure(f"the banner shows {colours} colours, no picture (see {shot})")
    finally:
        session.stop(program)
    return f"the banner shown ({width}x{height}, {colours} colours, {shot})"


def snapshot(root):
    """Every path of a system but the uncompared folders, with its kind, size and time."""
    files = {}
    skipped = {os.path.join(root, folder) for folder in UNCOMPARED}
    for folder, folders, names in os.walk(root):
        folders[:] = [name for name in folders if os.path.join(folder, name) not in skipped]
        for name in folders + names:
            path = os.path.join(folder, name)
            status = os.lstat(path)
            files["/" + os.path.relpath(path, root)] = (status.st_mode >> 12, status.st_size,
                                                        status.st_mtime_ns)
    return files


def package_paths(deb):
    """The paths a package file holds, as they are installed."""
    names = run(["dpkg-deb", "--contents", deb], COMMAND_TIMEOUT).splitlines()
    paths = set()
    for line in names:
        path = line.split(None, 5)[5].split(" -> ")[0]
        path = "/" + path.removeprefix("./").rstrip("/")
        if path != "/":
            paths.add(path)
    return paths


def owners(system, paths):
    """The paths of these that some installed package owns."""
    owned = set()
    for chunk in range(0, len(paths), 200):
        command = system.command(["dpkg-query", "-S", *paths[chunk:chunk + 200]])
        # dpkg-query -S ends with 1 for any path no package owns; its lines say which it found.
        result = subprocess.run(command, capture_output=True, text=True, timeout=COMMAND_TIMEOUT)
        if result.returncode not in (0, 1) or (result.returncode == 1 and not result.stderr):
            raise Failure(f"dpkg-query -S ended with status {result.returncode}: {result.stderr}")
        for line in result.stdout.splitlines():
            owned.add(line.split(": ", 1)[1])
    return owned


def installed_paths(system):
    """Every path that the installed packages hold, from dpkg's lists of their files."""
    paths = set()
    for listing in glob.glob(system.path("var/lib/dpkg/info/*.list")):
        with open(listing, errors="surrogateescape") as file:
            paths.update(line.rstrip("\n") for line in file)
    if not paths:
        raise Failure("dpkg lists no file of any package")
    return paths


def check_purged(system, before, packaged):
    """What the purge left of the package: none of its files, nothing new named after it or
    holding its name, and no record of it in dpkg."""
    after = snapshot(system.root)
    new = sorted(set(after) - set(before))
    faults = []
    left = sorted(path for path in packaged if path in after and path not in before)
    left_owned = owners(system, left) if left else set()
    for path in left:
        if path not in left_owned:
            faults.append(f"a file of the package is left: {path}")
    for path in new:
        if NAMED.search(path.encode()) and path not in left:
            faults.append(f"a new file named after the package is left: {path}")
    # A package's name could only be in what a script or a trigger wrote: a file no package
    # installed (a cache, a list, a configuration made at installation), or one of the fresh
    # system's that changed. The files the dependencies installed are their packages' own.
    installed = installed_paths(system)
    changed = [path for path in after
               if after[path][0] == 0o10 and after[path][1] <= SEARCHED_SIZE
               and after[path] != before.get(path) and (path in before or path not in installed)]
    for path in changed:
        with open(system.path(path), "rb") as file:
            if HOLDS_NAME.search(file.read()):
                faults.append(f"a file {'new' if path not in before else 'changed'} since the "
                              f"fresh system holds the package's name: {path}")
    status = subprocess.run(system.command(["dpkg-query", "-W", "-f", "${db:Status-Abbrev}",
                                            PACKAGE]),
                            capture_output=True, text=True, timeout=COMMAND_TIMEOUT)
    if status.returncode == 0 and status.stdout.strip() not in ("", "un", "pn"):
        faults.append(f"dpkg still records the package as '{status.stdout.strip()}'")
    info = glob.glob(system.path(f"var/lib/dpkg/info/{PACKAGE}.*"))
    faults += [f"dpkg keeps {path[len(system.root):]}" for path in sorted(info)]
    if faults:
        raise Failure("apt-get purge left:\n  " + "\n  ".join(faults))
    return (f"nothing of the package after the purge ({len(packaged)} paths of it, {len(new)} "
            f"new paths of its dependencies, {len(changed)} files that scripts wrote searched)")


# ----------------------------------------------------------------------------------- the cases
class Case:
    def __init__(self, architecture, name, deb, recommends=True, previous=None):
        self.architecture = architecture
        self.name = name
        self.deb = deb
        self.recommends = recommends
        self.previous = previous
        self.slug = f"{architecture}-{name.replace(' ', '-').lower()}"
        self.pulled = None
        self.upgrade_pulled = None
        self.outcome = None
        self.seconds = 0.0


def install(system, deb, recommends):
    """apt-get install of a package file, as a user does it; what apt pulled in beside it."""
    before = system.installed()
    inside = f"/tmp/packages/{os.path.basename(deb)}"
    os.makedirs(os.path.dirname(system.path(inside)), exist_ok=True)
    shutil.copyfile(deb, system.path(inside))
    system.apt("install", *([] if recommends else ["--no-install-recommends"]), inside,
               what=f"apt-get install{'' if recommends else ' --no-install-recommends'} "
                    f"./{os.path.basename(deb)}")
    version = run(["dpkg-deb", "--field", deb, "Version"], COMMAND_TIMEOUT).strip()
    got = system.run(["dpkg-query", "-W", "-f", "${Version} ${db:Status-Abbrev}", PACKAGE])
    if got.split() != [version, "ii"]:
        raise Failure(f"after apt-get install, dpkg has {PACKAGE} as '{got}', not {version} ii")
    after = system.installed()
    added = [name for name in after if name not in before and name.split(":")[0] != PACKAGE]
    return len(added), sum(after[name] for name in added)


def run_case(case, tarball, work, archives, session):
    root = os.path.join(work, "cases", case.slug)
    log_file = os.path.join(work, "logs", f"{case.slug}.log")
    open(log_file, "w").close()
    steps = []
    remove_tree(root)
    os.makedirs(root)
    run(["tar", "--numeric-owner", "--xattrs", "-C", root, "-xf", tarball], TREE_TIMEOUT,
        log_file, what="tar")
    before = snapshot(root)
    packaged = package_paths(case.deb)
    with System(root, case.architecture, archives, log_file) as system:
        if case.previous:
            count, size = install(system, case.previous, case.recommends)
            case.pulled = (count, size)
            old_paths = package_paths(case.previous)
            packaged |= old_paths
            steps.append(f"1.0.0 installed, {count} packages pulled in ({size / 1024:.0f} MiB)")
        count, size = install(system, case.deb, case.recommends)
        case.pulled = case.pulled or (count, size)
        if case.previous:
            gone = sorted(path for path in old_paths - package_paths(case.deb)
                          if os.path.lexists(system.path(path))
                          and not os.path.isdir(system.path(path)))
            if gone:
                raise Failure("the upgrade kept 1.0.0's files: " + ", ".join(gone))
            case.upgrade_pulled = count
            steps.append(f"upgraded, {count} more packages pulled in")
        else:
            steps.append(f"{count} packages pulled in ({size / 1024:.0f} MiB)")
        steps.append(check_lists(system))
        steps.append(check_banner(system, session, case.slug))
        system.apt("purge", PACKAGE)
        steps.append(check_purged(system, before, packaged))
        # What a user's `apt autoremove` then takes away: everything the package pulled in, as
        # long as apt marked it installed automatically.
        removable = system.apt("--simulate", "autoremove", what="apt-get --simulate autoremove")
        removed = sum(line.startswith("Remv ") for line in removable.splitlines())
        steps.append(f"autoremove would take {removed} packages")
    remove_tree(root)
    return steps


def package_of(argument):
    """The package file an argument names: itself, or the one in a build folder's package/."""
    if os.path.isdir(argument):
        found = glob.glob(os.path.join(argument, "package", "*.deb"))
        if len(found) != 1:
            raise Failure(f"{argument}/package holds {len(found)} packages, not one (tools/"
                          f"check-package.sh {argument} makes it)")
        argument = found[0]
    if not os.path.isfile(argument):
        raise Failure(f"no package {argument}")
    return os.path.abspath(argument)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("packages", nargs="+", metavar="PACKAGE_OR_BUILD_FOLDER")
    parser.add_argument("--work", default=os.path.join(ROOT, "build", "clean-install"))
    parser.add_argument("--previous", default=PREVIOUS,
                        help="the 1.0.0 package amd64 upgrades from")
    parser.add_argument("--reuse-roots", action="store_true")
    options = parser.parse_args(argv[1:])
    started = time.monotonic()
    # debootstrap and chroot are in sbin, which a root shell's PATH may lack (su without -).
    os.environ["PATH"] += ":/usr/sbin:/sbin"
    work = os.path.abspath(options.work)
    for folder in ("logs", "roots", "cases", "archives", "screens"):
        os.makedirs(os.path.join(work, folder), exist_ok=True)
    # A run that was killed may have left processes in its systems, and its mounts.
    end_processes_in(work)
    unmount_all(work)
    try:
        return check(options, work, started)
    finally:
        # Each system undoes its own mounts; this is for what debootstrap left if it was killed.
        end_processes_in(work)
        unmount_all(work)


def check(options, work, started):
    cases = []
    for argument in options.packages:
        deb = package_of(argument)
        architecture = run(["dpkg-deb", "--field", deb, "Architecture"], COMMAND_TIMEOUT).strip()
        if any(case.architecture == architecture for case in cases):
            raise Failure(f"two packages for {architecture}")
        log(f"{architecture}: {deb}")
        cases += [Case(architecture, "with Recommends", deb),
                  Case(architecture, "without Recommends", deb, recommends=False)]
        if architecture == "amd64":
            if not os.path.isfile(options.previous):
                raise Failure(f"no 1.0.0 package {options.previous} to upgrade from")
            cases.append(Case(architecture, "upgrade from 1.0.0", deb,
                              previous=os.path.abspath(options.previous)))
    archives = os.path.join(work, "archives")

    # The architectures' systems are made side by side: debootstrap mostly waits for one
    # processor, and for the network.
    architectures = list(dict.fromkeys(case.architecture for case in cases))
    with concurrent.futures.ThreadPoolExecutor(len(architectures)) as pool:
        made = {architecture: pool.submit(make_root, work, architecture, options.reuse_roots)
                for architecture in architectures}
    tarballs = {architecture: future.result() for architecture, future in made.items()}

    screens = os.path.join(work, "screens")
    with e2e_session.Session(None, screens, tools=("convert",)) as session:
        for case in cases:
            case_started = time.monotonic()
            log(f"{case.architecture} {case.name} ...")
            try:
                steps = run_case(case, tarballs[case.architecture], work, archives, session)
                case.outcome = "passed: " + "; ".join(steps)
            except Failure as failure:
                case.outcome = f"FAILED: {failure}"
            case.seconds = time.monotonic() - case_started
            log(f"{case.architecture} {case.name} {case.outcome} ({case.seconds:.0f} s)")

    print("== clean Debian 12: what apt pulled in beside the package")
    for case in cases:
        if case.pulled:
            print(f"{case.architecture:5} {case.name:20} {case.pulled[0]:4} packages, "
                  f"{case.pulled[1] / 1024:5.0f} MiB installed"
                  + (f" with 1.0.0, {case.upgrade_pulled} more with the upgrade"
                     if case.previous else ""))
    print("== clean Debian 12: the cases")
    for case in cases:
        print(f"{case.architecture:5} {case.name:20} {case.seconds:4.0f} s  {case.outcome}")
    total = time.monotonic() - started
    failed = sum(not case.outcome.startswith("passed") for case in cases)
    print(f"clean-install: {len(cases)} cases, {failed} failed, in {total // 60:.0f} min "
          f"{total % 60:02.0f} s; logs in {work}/logs, screenshots in {screens}")
    return 1 if failed else 0


def end_on_signal(received, _):
    """Ends the commands running, so that the threads waiting for them return, and the script
    as an exception would, so that its mounts are undone."""
    print(f"clean-install: ended by signal {received}", file=sys.stderr, flush=True)
    for process in list(RUNNING):
        process.terminate()
    sys.exit(128 + received)


if __name__ == "__main__":
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(number, end_on_signal)
    try:
        sys.exit(main(sys.argv))
    except Failure as failure:
        print(f"clean-install: FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
