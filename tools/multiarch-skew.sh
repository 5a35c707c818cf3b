#!/usr/bin/env bash
# Says why packages of another architecture cannot be installed beside the build machine's when the
# reason is Multi-Arch version skew: a `Multi-Arch: same` package (libc6, say) must have one version
# on every architecture, and the archive's for ARCH lags behind the one installed here (a security
# update built for some architectures first). Prints one line per such package and exits 0;
# exits 1, printing nothing, when the packages can be installed; exits 2, printing apt's errors,
# when they cannot for another reason.
#   bash tools/multiarch-skew.sh ARCH PACKAGE:ARCH...
set -euo pipefail

if (($# < 2)); then
    echo "usage: $0 ARCH PACKAGE:ARCH..." >&2
    exit 2
fi
arch=$1
shift
if simulated=$(apt-get install -s --no-install-recommends "$@" 2>&1); then
    exit 1
fi
host=$(dpkg --print-architecture)
# Every package of the architecture that apt names in its complaint whose build machine's version
# is installed and Multi-Arch: same, with that version; then the archive's candidates for them.
names=$(grep -o "[a-z0-9][a-z0-9+.-]*:$arch" <<<"$simulated" | sed "s/:$arch\$/:$host/" | sort -u)
declare -A here
while read -r name status multiarch version; do
    [[ $status == installed && $multiarch == same ]] && here[$name]=$version
done < <(dpkg-query -W -f='${Package} ${db:Status-Status} ${Multi-Arch} ${Version}\n' $names \
    2>/dev/null || true)
skew=()
if ((${#here[@]})); then
    while read -r name there; do
        if [[ $there != "(none)" && $there != "${here[$name]}" ]]; then
            skew+=("$name is $there for $arch in the archive but ${here[$name]} for $host here")
        fi
    done < <(printf "%s:$arch\n" "${!here[@]}" | sort | xargs apt-cache policy |
        awk '/^[^ ].*:$/ { sub(/:[^:]*:$/, ""); name = $0 } /^  Candidate:/ { print name, $2 }')
fi
if ((${#skew[@]})); then
    printf '%s\n' "${skew[@]}"
else
    grep '^E:' <<<"$simulated" >&2 || echo "$simulated" >&2
    exit 2
fi
