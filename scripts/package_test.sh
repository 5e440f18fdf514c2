#!/usr/bin/env bash
# A packager's build from a clean tree: Release, the program alone, with Debian's hardening
# flags, its Debian package made with CPack. The same sources copied to another folder are
# built the same way at the same time, and the two packages must be the same to the byte
# (a reproducible build: no build folder in the binary, file times from SOURCE_DATE_EPOCH).
# The package is checked by lintian (no error, no warning), its binary for the hardening
# flags, its fields and files; it is unpacked into a scratch root (dpkg -x) and the installed
# game plays a script from another working folder, its screenshot checked against the title
# screen's reference picture; `cmake --install` to a second prefix is played the same way.
# The build leaves LH_ASSET_DIR empty, so the game can only have found its installed data.
#
# Cost: two builds of the program target side by side, each on half the cores (about as long
# as one build on all of them): about a minute on 13 cores, five minutes on 2; lintian takes a
# few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
src=$(pwd)
build=${LH_PACKAGE_BUILD:-build-package}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

# File times in the package: the time of the commit built (or, outside git, of the newest
# entry of the Debian changelog).
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || dpkg-parsechangelog -l packaging/debian/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH

# The second copy: the files a commit of this tree would hold, in a folder of another name.
copy="$scratch/elsewhere/lanternhall-sources"
mkdir -p "$copy"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f || -L $f ]] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$copy"
else
  tar --exclude='./build*' -cf - . | tar -xf - -C "$copy"
fi

# Configures and builds the package of the sources in $1 in the folder $2 with $3 jobs.
# Debian's flags for a package (hardening=+all: also immediate binding), the source and build
# folders mapped to '.' in whatever the compiler writes down, CPPFLAGS (the fortify level)
# joined to the C++ flags, which is where CMake takes them from.
build_package() {
  local sources=$1 out=$2 jobs=$3
  rm -rf "$out"
  (
    cd "$sources"
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$sources=. -ffile-prefix-map=$out=."
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
    export CXXFLAGS LDFLAGS
    cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DLH_TESTS=OFF -DLH_ASSET_DIR= \
      -DCMAKE_INSTALL_PREFIX=/usr -DLH_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
    cmake --build "$out" -j"$jobs" --target lanternhall >/dev/null
    cd "$out" && cpack -G DEB >/dev/null
  )
}

jobs=$lh_jobs
half=$(( jobs > 1 ? jobs / 2 : 1 ))
build_package "$src" "$src/$build" "$half" > "$scratch/build-1.log" 2>&1 & first=$!
build_package "$copy" "$scratch/elsewhere/build" "$half" > "$scratch/build-2.log" 2>&1 & second=$!
wait "$first" || { cat "$scratch/build-1.log" >&2; fail "the package build failed"; }
wait "$second" || { cat "$scratch/build-2.log" >&2; fail "the package build of the copy failed"; }
deb=$(ls "$build"/lanternhall_*.deb)
other=$(ls "$scratch"/elsewhere/build/lanternhall_*.deb)
echo "package: $deb"

# Reproducible: the same bytes from both folders; where not, what differs.
if ! cmp -s "$deb" "$other"; then
  mkdir -p "$scratch/a" "$scratch/b"
  dpkg-deb -R "$deb" "$scratch/a"
  dpkg-deb -R "$other" "$scratch/b"
  diff -r "$scratch/a" "$scratch/b" >&2 || true
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$other") >&2 || true
  fail "two builds of the same sources in different folders made different packages"
fi
echo "reproducible: the package built in $copy is byte for byte the same"

# The fields of the package.
[[ $(dpkg-deb -f "$deb" Version) == "$(dpkg-parsechangelog -l packaging/debian/changelog -S Version)" ]] ||
  fail "the version $(dpkg-deb -f "$deb" Version) is not the Debian changelog's"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 fonts-dejavu-core; do
  [[ $depends == *"$lib"* ]] || fail "the package does not depend on $lib (Depends: $depends)"
done
[[ $(dpkg-deb -f "$deb" Maintainer) != *localhost* ]] || fail "the maintainer has no real address"
[[ -n $(dpkg-deb -f "$deb" Homepage) ]] || fail "the package names no homepage"

# lintian: info tags only (each kept one is said in docs/packaging.md).
# (lintian leaves a folder of its own in the temporary folder: it gets the scratch folder's.)
mkdir -p "$scratch/lintian-tmp"
lintian_out=$(TMPDIR="$scratch/lintian-tmp" lintian --display-info --fail-on error,warning "$deb" 2>&1) ||
  fail "lintian found errors or warnings:"$'\n'"$lintian_out"
lintian_out=$(grep -v '^running with root privileges' <<<"$lintian_out" || true)
echo "lintian: no error, no warning${lintian_out:+; it notes:}"
[[ -z $lintian_out ]] || sed 's/^/  /' <<<"$lintian_out"

dpkg -x "$deb" "$scratch/root"
for f in usr/games/lanternhall usr/share/lanternhall/art/shell.art usr/share/lanternhall/sounds/button.wav \
         usr/share/applications/lanternhall.desktop usr/share/metainfo/org.lanternhall.Lanternhall.metainfo.xml \
         usr/share/icons/hicolor/48x48/apps/lanternhall.png usr/share/icons/hicolor/256x256/apps/lanternhall.png \
         usr/share/doc/lanternhall/README.md usr/share/doc/lanternhall/LICENSE usr/share/doc/lanternhall/copyright \
         usr/share/doc/lanternhall/changelog.gz usr/share/doc/lanternhall/changelog.Debian.gz \
         usr/share/man/man6/lanternhall.6.gz; do
  [[ -e "$scratch/root/$f" ]] || fail "the package has no $f"
done
[[ ! -e "$scratch/root/usr/bin" ]] || fail "the package has a usr/bin (a game goes in usr/games)"
# The documents the README links to are beside it in the package too.
for doc in $(grep -o '](docs/[a-z-]*\.md' README.md | cut -c3- | sort -u); do
  [[ -e "$scratch/root/usr/share/doc/lanternhall/$doc" ]] || fail "the package has no $doc, which the README links to"
done

# Hardening of the packaged binary: position independent, read-only relocations bound at
# start, the stack protector and the fortified library calls.
binary="$scratch/root/usr/games/lanternhall"
readelf -h "$binary" | grep -q 'Type:.*DYN' || fail "the binary is not position independent"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "the binary has no read-only relocations (relro)"
readelf -dW "$binary" | grep -Eq 'BIND_NOW|FLAGS.*NOW' || fail "the binary does not bind at start (-z now)"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q '__stack_chk_fail' <<<"$symbols" || fail "the binary has no stack protector"
grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || fail "the binary calls no fortified function (_FORTIFY_SOURCE)"
echo "hardening: PIE, relro, bind now, stack protector, fortified calls"

# No path of the build machine in the packaged program: neither source folder nor build folder
# (each lies under $src or $scratch), as `strings` reads it. The compiler may keep a path in
# pieces of 16 bytes, which `strings` shows run into other text: the first 16 characters of
# each folder are looked for too. (A folder's name in the program would also make the two
# builds above differ.) The check must find a path planted in a copy of the program.
build_paths() { strings -a "$1" | grep -F -e "$src" -e "${src:0:16}" -e "$scratch" -e "${scratch:0:16}" || true; }
named=$(build_paths "$binary")
[[ -z $named ]] || fail "the packaged program names folders of the build machine:"$'\n'"$named"
printf '%s/tests/levels/walkthroughs\0' "$src" > "$scratch/planted-path"
objcopy --add-section .lh_planted="$scratch/planted-path" "$binary" "$scratch/planted-program"
[[ -n $(build_paths "$scratch/planted-program") ]] || fail "the check for build paths misses one planted in the program"
rm "$scratch/planted-path" "$scratch/planted-program"
echo "build paths: strings finds none of $src and $scratch in the program (and finds one planted in a copy)"

# The developers' tools are not in the player's program: their own program is lanternhall-headless.
if "$binary" --monkey 1 >/dev/null 2>"$scratch/monkey.err"; then fail "the packaged program ran the monkey"; fi
grep -q 'lanternhall-headless' "$scratch/monkey.err" || fail "--monkey does not say where the tools are: $(cat "$scratch/monkey.err")"
# (The explorer's words and the folder the tools read walkthroughs from are in lanternhall-headless.)
tools_words=$(strings -a "$binary" | grep -e 'the explorer stopped' -e 'tests/levels/walkthroughs' || true)
[[ -z $tools_words ]] || fail "the packaged program holds the developers' tools:"$'\n'"$tools_words"
echo "tools apart: --monkey points to lanternhall-headless; neither the explorer nor the tools' folder is in the program"

desktop-file-validate "$scratch/root/usr/share/applications/lanternhall.desktop" ||
  fail "the desktop entry is not valid"
grep -qx 'Exec=/usr/games/lanternhall' "$scratch/root/usr/share/applications/lanternhall.desktop" ||
  fail "the desktop entry does not start /usr/games/lanternhall"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/org.lanternhall.Lanternhall.metainfo.xml" >/dev/null ||
  fail "the AppStream metainfo is not valid"

# Plays the title script with the program at $1 from a folder of its own; $2 names the run.
play() {
  local program=$1 name=$2 work="$scratch/work-$2"
  mkdir -p "$work/saves"
  cp tests/render/screens/title.txt "$work/title.txt"
  local out
  out=$(cd "$work" && "$program" --headless --script title.txt --data-dir saves --screenshot title.png) ||
    fail "$name: the installed game failed: $out"
  [[ -f "$work/title.png" ]] || fail "$name: no screenshot was written"
  local off
  off=$(compare -metric AE -fuzz 1% "$work/title.png" "$src/tests/render/reference/screen_title.png" null: 2>&1) ||
    fail "$name: the title screen differs from its reference in $off pixels"
  echo "$name: the installed game played from $work; its title screen matches the reference"
}
play "$binary" deb

# The package's build installed to another prefix (in its games/ folder, as configured).
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
play "$scratch/prefix/games/lanternhall" install

# Without its data beside it, it says where it looked; --assets points it at the data.
mv "$scratch/prefix/share/lanternhall" "$scratch/moved"
if msg=$("$scratch/prefix/games/lanternhall" --headless --script "$scratch/work-install/title.txt" 2>&1); then
  fail "the game ran without its data"
fi
[[ $msg == *"$scratch/prefix/share/lanternhall/art"* ]] || fail "the message does not say where it looked: $msg"
"$scratch/prefix/games/lanternhall" --assets "$scratch/moved" --headless --script "$scratch/work-install/title.txt" >/dev/null ||
  fail "--assets did not find the moved data"
echo "moved data: found with --assets, and missed with a message naming where it looked"
