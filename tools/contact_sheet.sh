#!/usr/bin/env bash
# Builds the contact-sheet tool and draws every picture of resources/image on
# its intended background into one PNG:  bash tools/contact_sheet.sh out.png
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-contact_sheet.png}")"
cmake -S "$root/tools/contact_sheet" -B "$root/build-contact-sheet" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build-contact-sheet" -j4 >/dev/null
QT_QPA_PLATFORM=offscreen "$root/build-contact-sheet/contact_sheet" "$root/resources/image" "$out"
