#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks it the way a distribution
# would: lintian, the AppStream metainfo and the desktop entry as they are installed. Fails on any
# error or warning, and on lintian's notes that a program is not hardened or keeps its .comment
# section; other informational and pedantic notes are printed and let through.
#   tools/check-package.sh BUILD_FOLDER
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 BUILD_FOLDER" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
app_id=example.kalvetra.NormalDistribution
out="$build/package"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
fail() {
    echo "check-package: $*" >&2
    failed=1
}

# A cross build's package (cmake/toolchains): dpkg-shlibdeps reads its programs with that
# architecture's objdump and looks up that architecture's libraries, and its programs run under
# the build's emulator.
architecture=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "\(.*\)")$/\1/p' \
    "$build/CPackConfig.cmake")
[[ -z $architecture ]] || export DEB_HOST_ARCH=$architecture
read -ra emulator <<<"$(sed -n 's/^CMAKE_CROSSCOMPILING_EMULATOR:[A-Z]*=//p' \
    "$build/CMakeCache.txt" | tr ';' ' ')"

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$work/cpack.log") || {
    cat "$work/cpack.log" >&2
    echo "check-package: cpack failed" >&2
    exit 1
}
shopt -s nullglob
debs=("$out"/*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || { echo "check-package: cpack made ${#debs[@]} packages in $out, not one" >&2; exit 1; }
deb=${debs[0]}
echo "== $(basename "$deb")"
dpkg-deb --contents "$deb"

# Lintian warns about being run as root, which is how the test command runs; the package itself is
# what is judged.
echo "== lintian"
lintian --allow-root --fail-on error,warning --display-info --pedantic --display-experimental \
    "$deb" | tee "$work/lintian.log" || fail "lintian reports errors or warnings"
# The programs are built hardened and stripped of .comment; lintian only notes the lack of either,
# so these notes are failures here.
for tag in hardening-no-relro hardening-no-bindnow hardening-no-pie hardening-no-fortify-functions \
    binary-has-unneeded-section; do
    if grep -qE "^[A-Z]: [^ ]+: $tag( |$)" "$work/lintian.log"; then
        fail "lintian: $tag"
    fi
done

root="$work/root"
dpkg-deb --extract "$deb" "$root"

# appstreamcli exits 0 on warnings, so its report is read: E: and W: lines are failures.
echo "== appstreamcli validate"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" | tee "$work/appstream.log" ||
    fail "appstreamcli validate failed"
appstreamcli validate-tree --no-net --pedantic "$root" | tee -a "$work/appstream.log" ||
    fail "appstreamcli validate-tree failed"
if grep -qE '^[EW]: ' "$work/appstream.log"; then
    fail "the AppStream metainfo has errors or warnings"
fi

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" | tee "$work/desktop.log" ||
    fail "desktop-file-validate failed"
if grep -qE ': (error|warning): ' "$work/desktop.log"; then
    fail "the desktop entry has errors or warnings"
fi

# The package, the program and its release notes all carry the project's one version.
version=$(dpkg-deb --field "$deb" Version)
# Under an emulator the command line's own program, which the packaged Project1 becomes when given
# arguments: qemu-user cannot follow Project1's exec into another of the architecture's programs.
command=$root/usr/bin/Project1
((${#emulator[@]} > 0)) && command=$root/usr/libexec/kalvetra/Project1-command
reported=$(env -u DISPLAY -u WAYLAND_DISPLAY "${emulator[@]}" "$command" --version) ||
    { echo "check-package: the packaged Project1 --version ended with status $?" >&2; exit 1; }
echo "== package $version, program: $reported"
[[ $reported == *" $version" ]] || fail "the program reports '$reported', the package is $version"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the metainfo has no release $version"

exit "$failed"
