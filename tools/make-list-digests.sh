#!/usr/bin/env bash
# Writes the digests of the lists that the cross builds compare with this machine's: for each case,
# the first 16 hex digits of the SHA-256 of what `Project1 --count COUNT --seed SEED` writes in the
# C locale. The cases are seeds spread over the whole state space with counts mostly short, every
# tenth a few hundred to a few thousand values and every hundredth up to 15,000, then the two
# longest lists the tests know and a count past the longest. The command line's comparison takes
# every tenth case from the first and the second on (compare-list-texts.cmake).
#   bash tools/make-list-digests.sh BUILD_FOLDER > tests/sampling/data/list-digests.txt
set -euo pipefail

if (($# != 1)); then
    echo "usage: $0 BUILD_FOLDER" >&2
    exit 2
fi
project1=$1/app/Project1
[[ -x $project1 ]] || { echo "make-list-digests: no $project1" >&2; exit 1; }
export LC_ALL=C
unset DISPLAY WAYLAND_DISPLAY

cases() {
    local i seed count
    for ((i = 0; i < 2000; i++)); do
        # Knuth's multiplicative step spreads the seeds over all 32 bits.
        seed=$(((i * 2654435761 + 12345) & 0xFFFFFFFF))
        if ((i % 100 == 0)); then
            count=$((5000 + seed % 10000))
        elif ((i % 10 == 0)); then
            count=$((300 + seed % 2700))
        else
            count=$((1 + seed % 100))
        fi
        echo "$seed $count"
    done
    echo "2161464080 17289" # 0x80D55310, the longest list
    echo "2161464080 17290" # one past it: refused, nothing written
    echo "2132680493 15159" # 0x7F1E1F2D, the longest list of the other alignment
    echo "0 1"
    echo "4294967295 1000"
}

echo "# The lists' text on $(dpkg --print-architecture): seed, count, the first 16 hex digits of"
echo "# the SHA-256 of what Project1 --count COUNT --seed SEED writes in the C locale; by"
echo "#   bash tools/make-list-digests.sh build/release > tests/sampling/data/list-digests.txt"
text=$(mktemp)
trap 'rm -f "$text"' EXIT
while read -r seed count; do
    # Project1 ends with 1 where it refuses the count, writing nothing to standard output.
    status=0
    "$project1" --count "$count" --seed "$seed" >"$text" 2>/dev/null || status=$?
    if ((status > 1)); then
        echo "make-list-digests: Project1 --count $count --seed $seed ended with $status" >&2
        exit 1
    fi
    digest=$(sha256sum <"$text")
    echo "$seed $count ${digest:0:16}"
done < <(cases)
