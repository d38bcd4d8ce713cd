#!/usr/bin/env bash
# Builds assets/fonts from the pinned npm packages: the title and body families
# at weights 700 and 800 (static instances: Qt 6.4 ignores the weight axis of a
# variable application font), the handwriting font turned from WOFF2 into TTF,
# and the colour emoji font as the fallback of both families. The title and
# body fonts are cut down to what the app draws with them (see
# subset_fonts.py), and the outline fonts lose the overlap flags of their
# glyphs (see clear_overlap_flags.py).
set -euo pipefail
cd "$(dirname "$0")/.."
out=assets/fonts
stamp="$out/.stamp"
if [ -f "$stamp" ] && [ "$stamp" -nt package-lock.json ] && [ "$stamp" -nt scripts/clear_overlap_flags.py ] &&
  [ "$stamp" -nt scripts/subset_fonts.py ] &&
  [ -f "$out/PlaywritePT.ttf" ]; then
  exit 0
fi
mkdir -p "$out"
if [ ! -d node_modules/@expo-google-fonts/baloo-2 ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --ignore-scripts --no-audit --no-fund
fi
b=node_modules/@expo-google-fonts/baloo-2
n=node_modules/@expo-google-fonts/nunito
p=node_modules/@fontsource-variable/playwrite-pt
cp "$b/700Bold/Baloo2_700Bold.ttf" "$out/Baloo2-Bold.ttf"
cp "$b/800ExtraBold/Baloo2_800ExtraBold.ttf" "$out/Baloo2-ExtraBold.ttf"
cp "$n/700Bold/Nunito_700Bold.ttf" "$out/Nunito-Bold.ttf"
cp "$n/800ExtraBold/Nunito_800ExtraBold.ttf" "$out/Nunito-ExtraBold.ttf"
cp "$b/LICENSE_FONT" "$out/Baloo2-OFL.txt"
cp "$n/LICENSE_FONT" "$out/Nunito-OFL.txt"
cp "$p/LICENSE" "$out/PlaywritePT-OFL.txt"
tmp=$(mktemp -d)
cp "$p/files/playwrite-pt-fallback-wght-normal.woff2" "$tmp/PlaywritePT.woff2"
woff2_decompress "$tmp/PlaywritePT.woff2" >/dev/null
cp "$tmp/PlaywritePT.ttf" "$out/PlaywritePT.ttf"
rm -rf "$tmp"
# fontTools is the system's: a python3 of its own earlier on the path may lack it.
py=python3
python3 -c 'import fontTools' 2>/dev/null || py=/usr/bin/python3
families=("$out/Baloo2-Bold.ttf" "$out/Baloo2-ExtraBold.ttf" "$out/Nunito-Bold.ttf" "$out/Nunito-ExtraBold.ttf")
"$py" scripts/subset_fonts.py "${families[@]}" >/dev/null
python3 scripts/clear_overlap_flags.py "${families[@]}" "$out/PlaywritePT.ttf" >/dev/null
cp /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf "$out/NotoColorEmoji.ttf"
cp /usr/share/doc/fonts-noto-color-emoji/copyright "$out/NotoColorEmoji-LICENSE.txt"
# A new modification time for the folder: fontconfig's cache of it is read
# only while the folder keeps the time it was written for.
touch "$out" "$stamp"
